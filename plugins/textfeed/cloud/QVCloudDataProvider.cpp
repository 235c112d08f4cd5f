// The two cloud providers and their settings: one body each, told apart by a small table.
#include "cloud/TokenSealing.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "provider/QVCDataProvider.h"
#include "shared/api/StringHelpers.h"
#include "textfeed/api/IQVCloudDataProviderData.h"
#include "textfeed/api/IQVCloudProcessor.h"

namespace cloud {
namespace {

/// Where the two providers differ.
struct ProviderTable {
    const char* providerID;
    const char* displayKey;
    const char* bookKey;  ///< "workbook" or "spreadsheet"
    const char* sheetKey; ///< "worksheet" or "sheet"
};

constexpr ProviderTable kGoogleProvider{"Google Spreadsheet", "0x8CF00kQVGoogleDocsProviderNameStringKey",
                                        "spreadsheet", "sheet"};
constexpr ProviderTable kMicrosoftProvider{"MSExcelOnline", "0x8CF00kMSOfficeProviderNameStringKey",
                                           "workbook", "worksheet"};

using Option = ProviderOption<IQVCloudDataProviderData>;
using Data = IQVCloudDataProviderData;

/// The settings as the two providers exchange them, in the order stored; the name and the refresh token
/// are no options, and the token is stored only sealed.
template <const ProviderTable& table>
constexpr Option kOptions[] = {
    {nullptr, "name", SettingRole::Identity, Option::Text{&Data::GetName, &Data::SetName}},
    {nullptr, "refreshtoken", SettingRole::Identity,
     Option::Sealed{{&Data::GetRefreshToken, &Data::SetRefreshToken}, &SealToken, &UnsealToken}},
    {table.bookKey, table.bookKey, SettingRole::Identity, Option::UTF8Text{&Data::GetBook, &Data::SetBook}},
    {table.sheetKey, table.sheetKey, SettingRole::Identity,
     Option::UTF8Text{&Data::GetSheet, &Data::SetSheet}},
    {"range", "range", SettingRole::Identity, Option::UTF8Text{&Data::GetRange, &Data::SetRange}},
    {"ingoresinglecellrows", "ingoresinglecellrows", SettingRole::Identity,
     Option::Flag{&Data::GetIgnoreSingleCellRows, &Data::SetIgnoreSingleCellRows}},
    {"template", "template", SettingRole::Identity, Option::Flag{&Data::GetTemplate, &Data::SetTemplate}},
};
/// The cloud providers' options are set, never read back.
template <const ProviderTable& table>
constexpr OptionTable<IQVCloudDataProviderData> kOptionTable{kOptions<table>, std::nullopt};

template <typename Interface, const ProviderTable& table>
class QVCloudDataProviderData final : public CPMUnknown<Interface> {
public:
    explicit QVCloudDataProviderData(IPMUnknown* boss) : CPMUnknown<Interface>(boss) { Reset(); }

    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        name_ = name;
        name_.SetTranslatable(false);
    }
    const std::string& GetAccessToken() const override { return accessToken_; }
    void SetAccessToken(const std::string& token) override { accessToken_ = token; }
    const std::string& GetTokenType() const override { return tokenType_; }
    void SetTokenType(const std::string& type) override { tokenType_ = type; }
    const std::string& GetRefreshToken() const override { return refreshToken_; }
    void SetRefreshToken(const std::string& token) override { refreshToken_ = token; }
    const std::string& GetBook() const override { return book_; }
    void SetBook(const std::string& book) override { book_ = book; }
    const std::string& GetSheet() const override { return sheet_; }
    void SetSheet(const std::string& sheet) override { sheet_ = sheet; }
    const std::string& GetRange() const override { return range_; }
    void SetRange(const std::string& range) override { range_ = range; }
    bool GetIgnoreSingleCellRows() const override { return ignoreSingleCellRows_; }
    void SetIgnoreSingleCellRows(bool ignore) override { ignoreSingleCellRows_ = ignore; }
    bool GetTemplate() const override { return template_; }
    void SetTemplate(bool isTemplate) override { template_ = isTemplate; }

    void CopyFrom(const IQVCloudDataProviderData& other) override {
        SetName(other.GetName());
        SetIgnoreSingleCellRows(other.GetIgnoreSingleCellRows());
        SetAccessToken(other.GetAccessToken());
        SetTokenType(other.GetTokenType());
        SetRefreshToken(other.GetRefreshToken());
        SetBook(other.GetBook());
        SetSheet(other.GetSheet());
        SetRange(other.GetRange());
        SetTemplate(other.GetTemplate());
    }

    void Write(IQVSettingsWriter& writer) override { kOptionTable<table>.Exchange(writer, *this); }

    void Reset() override {
        name_.Clear();
        ignoreSingleCellRows_ = false;
        template_ = false;
        range_.clear();
        sheet_.clear();
        book_.clear();
        refreshToken_.clear();
        tokenType_.clear();
        accessToken_.clear();
    }

private:
    PMString name_;
    std::string accessToken_, tokenType_, refreshToken_, book_, sheet_, range_;
    bool ignoreSingleCellRows_ = false;
    bool template_ = false;
};

template <typename Settings, typename Processor, const ProviderTable& table>
class QVCloudDataProvider final : public QVCTableProvider<Settings, IQVCloudDataProviderData> {
public:
    explicit QVCloudDataProvider(IPMUnknown* boss)
        : QVCTableProvider<Settings, IQVCloudDataProviderData>(boss, kOptionTable<table>) {}

    void SetSourceFlags(uint16) override {}

    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode,
                               PMString* errorText) override {
        const auto processor = this->template Own<Processor>();
        if (!processor)
            return ProviderResult::LoadFailed;
        PMString message;
        if (processor->ReadCloudRecords(records, fields, false, &message))
            return ProviderResult::Done;
        this->SetErrorString(message);
        if (errorText)
            *errorText = message;
        // Failed even for an open source: its records are kept by the data source, which reads into a
        // fresh set, and an answer of done would put the empty set in their place.
        return ProviderResult::LoadFailed;
    }

    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions) override {
        const auto processor = this->template Own<Processor>();
        if (!processor)
            return ProviderResult::MissingInterface;
        PMString message;
        if (processor->WriteCloudRecords(records, &message))
            return ProviderResult::Done;
        this->SetErrorString(message);
        return ProviderResult::MissingInterface;
    }

    PMString GetSourceDescription() const override {
        const auto settings = this->template Own<Settings>();
        PMString description;
        if (!settings)
            return description;
        for (const std::string* part : {&settings->GetBook(), &settings->GetSheet(), &settings->GetRange()}) {
            if (!part->empty())
                description.Append(PMStringFromUTF8(*part)).Append(u'/');
        }
        if (!description.empty())
            description.Remove(description.size() - 1, 1);
        return description;
    }

    void SetSourcePath(const PMString&) override {}
    bool ReadWriteSettings(IPMStream&) override { return true; }

    /// The settings exchange themselves.
    bool ExchangeSettings(IQVSettingsWriter& writer) override {
        const auto settings = this->template Own<Settings>();
        if (!settings)
            return false;
        this->ExchangeProviderID(writer);
        settings->Write(writer);
        return true;
    }

    std::string GetProviderID() const override { return table.providerID; }
    PMString GetProviderDisplayName() const override { return Translated(table.displayKey); }
};

using QVGoogleDocsDataProviderData = QVCloudDataProviderData<IQVGoogleDocsDataProviderData, kGoogleProvider>;
using QVMSOfficeDataProviderData = QVCloudDataProviderData<IQVMSOfficeDataProviderData, kMicrosoftProvider>;
using QVGoogleDocsDataProvider =
    QVCloudDataProvider<IQVGoogleDocsDataProviderData, IQVGoogleDocsDataProviderProcessor, kGoogleProvider>;
using QVMSOfficeDataProvider =
    QVCloudDataProvider<IQVMSOfficeDataProviderData, IQVMSOfficeDataProviderProcessor, kMicrosoftProvider>;

} // namespace

QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProviderData, IQVGoogleDocsDataProviderData,
                           textfeed::kQVGoogleDocsDataImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProviderData, IQVMSOfficeDataProviderData,
                           textfeed::kQVMSOfficeDataImpl)
QV_REGISTER_IMPLEMENTATION(QVGoogleDocsDataProvider, IQVDataProvider, textfeed::kQVGoogleDocsImpl)
QV_REGISTER_IMPLEMENTATION(QVMSOfficeDataProvider, IQVDataProvider, textfeed::kQVMSOfficeImpl)

} // namespace cloud
