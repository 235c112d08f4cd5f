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

    void Write(IQVSettingsWriter& writer) override {
        writer.ExchangeText(PMString("name"), name_, SettingRole::Identity);
        name_.SetTranslatable(false);
        // The refresh token keeps its key but travels sealed; one that cannot be opened (another
        // user's, a damaged one) is dropped, and the user signs in again.
        if (writer.IsLoading()) {
            std::string stored;
            writer.ExchangeUTF8Text(PMString("refreshtoken"), stored, SettingRole::Identity);
            refreshToken_ = UnsealToken(stored).value_or("");
        } else {
            std::string sealed =
                refreshToken_.empty() ? std::string() : SealToken(refreshToken_).value_or("");
            writer.ExchangeUTF8Text(PMString("refreshtoken"), sealed, SettingRole::Identity);
        }
        writer.ExchangeUTF8Text(PMString(table.bookKey), book_, SettingRole::Identity);
        writer.ExchangeUTF8Text(PMString(table.sheetKey), sheet_, SettingRole::Identity);
        writer.ExchangeUTF8Text(PMString("range"), range_, SettingRole::Identity);
        bool16 ignore = ignoreSingleCellRows_ ? 1 : 0;
        writer.ExchangeFlag(PMString("ingoresinglecellrows"), ignore, SettingRole::Identity);
        ignoreSingleCellRows_ = ignore != 0;
        bool16 isTemplate = template_ ? 1 : 0;
        writer.ExchangeFlag(PMString("template"), isTemplate, SettingRole::Identity);
        template_ = isTemplate != 0;
    }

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
class QVCloudDataProvider final : public QVCDataProvider {
public:
    using QVCDataProvider::QVCDataProvider;

    void SetSourceFlags(uint16) override {}

    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode,
                               PMString* errorText) override {
        const auto processor = Own<Processor>();
        if (!processor)
            return ProviderResult::LoadFailed;
        PMString message;
        if (processor->ReadCloudRecords(records, fields, false, &message))
            return ProviderResult::Done;
        SetErrorString(message);
        if (errorText)
            *errorText = message;
        // Failed even for an open source: its records are kept by the data source, which reads into a
        // fresh set, and an answer of done would put the empty set in their place.
        return ProviderResult::LoadFailed;
    }

    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions) override {
        const auto processor = Own<Processor>();
        if (!processor)
            return ProviderResult::MissingInterface;
        PMString message;
        if (processor->WriteCloudRecords(records, &message))
            return ProviderResult::Done;
        SetErrorString(message);
        return ProviderResult::MissingInterface;
    }

    PMString GetSourceDescription() const override {
        const auto settings = Own<Settings>();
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

    bool ExchangeSettings(IQVSettingsWriter& writer) override {
        const auto settings = Own<Settings>();
        if (!settings)
            return false;
        PMString provider(GetProviderID());
        writer.ExchangeKeyText(PMString("provider"), provider, SettingRole::Identity);
        settings->Write(writer);
        return true;
    }

    std::string GetProviderID() const override { return table.providerID; }
    PMString GetProviderDisplayName() const override {
        PMString key(table.displayKey);
        key.SetTranslatable(true);
        return key.Translate();
    }
    bool GetTemplateFlag() const override {
        const auto settings = Own<Settings>();
        return settings && settings->GetTemplate();
    }
    void SetTemplateFlag(bool isTemplate) override {
        if (auto settings = Own<Settings>())
            settings->SetTemplate(isTemplate);
    }

    bool ApplyOption(const WideString& key, const WideString& value) override {
        const auto settings = Own<Settings>();
        if (!settings)
            return false;
        const PMString option = key.ToLower();
        const bool flag = IsTrue(value);
        if (option == PMString(table.bookKey)) {
            settings->SetBook(value.ToUTF8());
        } else if (option == PMString(table.sheetKey)) {
            settings->SetSheet(value.ToUTF8());
        } else if (option == PMString("range")) {
            settings->SetRange(value.ToUTF8());
        } else if (option == PMString("ingoresinglecellrows")) {
            settings->SetIgnoreSingleCellRows(flag);
        } else if (option == PMString("template")) {
            settings->SetTemplate(flag);
        } else {
            return false;
        }
        return true;
    }
    bool GetOption(const WideString&, WideString&) const override { return false; }
    void ListCurrentOptions(std::vector<OptionDescriptor>&) const override {}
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
