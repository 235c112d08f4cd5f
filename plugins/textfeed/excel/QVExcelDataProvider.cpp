// The Excel workbook provider: forwards to the settings and the worker on its boss.
#include "host/api/Alerts.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/QVCDataProvider.h"
#include "shared/api/SourceFiles.h"
#include "shared/api/StringHelpers.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

namespace {

using Data = IQVExcelDataProviderData;
using Option = ProviderOption<Data>;

// Each row ties a setting's name to its getter and setter on the settings interface, so a setting
// is added here and not in the class.
constexpr Option kOptions[] = {
    {"file", "file", SettingRole::Identity, Option::SourceText{&Data::GetFile, &Data::SetFile}},
    {"sheet", "sheet", SettingRole::Identity, Option::Text{&Data::GetSheet, &Data::SetSheet}},
    {"range", "range", SettingRole::Option, Option::Text{&Data::GetRange, &Data::SetRange}},
    {"template", "template", SettingRole::Option, Option::Flag{&Data::GetTemplate, &Data::SetTemplate}},
    {"ingoresinglecellrows", "ingoresinglecellrows", SettingRole::Option,
     Option::Flag{&Data::GetIgnoreSingleCellRows, &Data::SetIgnoreSingleCellRows}},
};
constexpr OptionTable<Data> kOptionTable{kOptions, FlagWords{"true", "false"}};

// The provider keeps no data members of its own. Each method asks the boss for the interfaces it
// needs and has its own answer for when one is absent: an error result, an empty value, the base
// class's behaviour or no action.
class QVExcelDataProvider final : public QVCTableProvider<IQVExcelDataProviderData> {
public:
    explicit QVExcelDataProvider(IPMUnknown* boss) : QVCTableProvider(boss, kOptionTable) {}

    void SetSourceFlags(uint16 flags) override {
        if (auto settings = Own<IQVExcelDataProviderData>())
            settings->SetFlags(flags);
    }

    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode,
                               PMString* errorText) override {
        // The book has to load before its records can be read, and the two failures differ. A
        // failed load passes on the processor's message and returns LoadFailed. A failed read gets
        // its message from ReportReadFailure and returns MissingInterface, the same result as for
        // an absent processor, which leaves errorText untouched.
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        if (!processor)
            return ProviderResult::MissingInterface;
        PMString message;
        if (processor->LoadBook(message)) {
            if (processor->ReadExcelRecords(records, fields, false))
                return ProviderResult::Done;
            ReportReadFailure(errorText);
            return ProviderResult::MissingInterface;
        }
        if (errorText)
            *errorText = message;
        // The message goes either to an alert or to the error string, not to both; errorText has
        // it in either case.
        if (GetShowErrorAlerts()) {
            CAlert::ErrorAlert(message);
        } else {
            SetErrorString(message);
        }
        return ProviderResult::LoadFailed;
    }

    ProviderResult WriteBackRecords(const IQVRecordSet& records, WriteOptions options) override {
        const auto settings = Own<IQVExcelDataProviderData>();
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        if (!settings || !processor)
            return ProviderResult::NoSettings;
        PMString message;
        // The processor is handed the file from the settings. NoSettings is returned for a failed
        // write as well as for absent interfaces, but only the failed write sets the error string.
        if (processor->WriteWorkbook(SourceFile(settings->GetFile()), records, options, &message) ==
            ExcelWriteResult::Written)
            return ProviderResult::Done;
        SetErrorString(message);
        return ProviderResult::NoSettings;
    }

    PMString GetSourceDescription() const override {
        const auto settings = Own<IQVExcelDataProviderData>();
        return settings ? settings->GetFile() : PMString();
    }

    /// A path may carry its sheet after "SHEET=".
    void SetSourcePath(const PMString& path) override {
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings)
            return;
        // In "/a/b.xlsSHEET=Q1" the marker is at 8, so the file is the first 8 characters and the
        // sheet starts at 8 + 6 = 14. A path that begins with the marker has no file part and is
        // taken whole as the file. Without a marker the sheet set earlier stays.
        const std::size_t at = path.IndexOf(u"SHEET=");
        if (at != PMString::kNotFound && at > 0) {
            settings->SetSheet(path.Substring(at + 6));
            settings->SetFile(path.Substring(0, at));
        } else {
            settings->SetFile(path);
        }
    }

    bool ReadWriteSettings(IPMStream& stream) override {
        // The check comes before the transfer, so a provider without settings leaves the stream
        // where it was.
        if (!Own<IQVExcelDataProviderData>())
            return false;
        int16 providerVersion = 1; // read back and ignored; the settings themselves are not streamed
        // The same call serves reading and writing, so the number must be transferred even though
        // nobody uses it, or whatever follows in the stream would be read two bytes off.
        stream.XferInt16(providerVersion);
        return true;
    }

    std::string GetProviderID() const override { return "Excel"; }
    PMString GetProviderDisplayName() const override { return Translated("0x8CF00kTFEEDExcelTextKey"); }

    std::optional<QVTable> ImportExcelTable(PMString& errorText, const PMString* sheet) override {
        const auto settings = Own<IQVExcelDataProviderData>();
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        if (!settings || !processor)
            return QVCDataProvider::ImportExcelTable(errorText, sheet);
        // The processor takes no sheet argument, so the sheet is put into the settings before the
        // import, and it stays there afterwards. A null sheet keeps the current one.
        if (sheet)
            settings->SetSheet(*sheet);
        return processor->ImportTable(errorText);
    }

    bool ExportToExcel(const IDFile& file, const QVTable* table, PMString& errorText) override {
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        // Unlike the import, this needs only the processor, since file and table come from the
        // caller.
        return processor ? processor->ExportTable(file, table, errorText)
                         : QVCDataProvider::ExportToExcel(file, table, errorText);
    }

private:
    /// A book that loaded but could not be read lacks the range it was asked for, or any visible sheet.
    void ReportReadFailure(PMString* errorText) {
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings)
            return;
        // The range setting alone decides the wording. With sheet "Q1" and range "Data" it reads
        // "The sheet 'Q1' has no range named 'Data'."; with no range set, the missing visible
        // sheet is reported.
        const PMString message = settings->GetRange().empty()
                                     ? PMString("The workbook has no visible sheet.")
                                     : PMString("The sheet '") + settings->GetSheet() +
                                           PMString("' has no range named '") + settings->GetRange() +
                                           PMString("'.");
        SetErrorString(message);
        if (errorText)
            *errorText = message;
    }
};

} // namespace

// The class is local to this source file, so its registration has to stand here too.
QV_REGISTER_IMPLEMENTATION(QVExcelDataProvider, IQVDataProvider, textfeed::kQVExcelDataProviderImpl)
