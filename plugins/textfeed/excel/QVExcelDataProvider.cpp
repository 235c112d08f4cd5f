// The Excel workbook provider: forwards to the settings and the worker on its boss.
#include "core/api/IQVUtilities.h"
#include "host/api/Alerts.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "provider/QVCDataProvider.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

namespace {

PMString FlagText(bool flag) {
    return PMString(flag ? "true" : "false");
}

class QVExcelDataProvider final : public QVCDataProvider {
public:
    using QVCDataProvider::QVCDataProvider;

    void SetSourceFlags(uint16 flags) override {
        if (auto settings = Own<IQVExcelDataProviderData>())
            settings->SetFlags(flags);
    }

    ProviderResult ReadRecords(IQVRecordSet* records, IQVFieldList* fields, OpenMode,
                               PMString* errorText) override {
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
        const auto fileUtils = QueryUtils<IQVFileUtils>();
        const IDFile file =
            fileUtils ? fileUtils->PathToIDFile(settings->GetFile()) : IDFile(settings->GetFile());
        PMString message;
        if (processor->WriteWorkbook(file, records, options, &message) == ExcelWriteResult::Written)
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
        const std::size_t at = path.IndexOf(u"SHEET=");
        if (at != PMString::kNotFound && at > 0) {
            settings->SetSheet(path.Substring(at + 6));
            settings->SetFile(path.Substring(0, at));
        } else {
            settings->SetFile(path);
        }
    }

    bool ReadWriteSettings(IPMStream& stream) override {
        if (!Own<IQVExcelDataProviderData>())
            return false;
        int16 providerVersion = 1; // read back and ignored; the settings themselves are not streamed
        stream.XferInt16(providerVersion);
        return true;
    }

    bool ExchangeSettings(IQVSettingsWriter& writer) override;

    std::string GetProviderID() const override { return "Excel"; }
    PMString GetProviderDisplayName() const override {
        PMString text("0x8CF00kTFEEDExcelTextKey");
        text.SetTranslatable(true);
        return text.Translate();
    }

    bool GetTemplateFlag() const override {
        const auto settings = Own<IQVExcelDataProviderData>();
        return settings && settings->GetTemplate();
    }
    void SetTemplateFlag(bool isTemplate) override {
        if (auto settings = Own<IQVExcelDataProviderData>())
            settings->SetTemplate(isTemplate);
    }

    bool ApplyOption(const WideString& key, const WideString& value) override;
    bool GetOption(const WideString& key, WideString& value) const override;
    void ListCurrentOptions(std::vector<OptionDescriptor>&) const override {}

    std::optional<QVTable> ImportExcelTable(PMString& errorText, const PMString* sheet) override {
        const auto settings = Own<IQVExcelDataProviderData>();
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        if (!settings || !processor)
            return QVCDataProvider::ImportExcelTable(errorText, sheet);
        if (sheet)
            settings->SetSheet(*sheet);
        return processor->ImportTable(errorText);
    }

    bool ExportToExcel(const IDFile& file, const QVTable* table, PMString& errorText) override {
        const auto processor = Own<IQVExcelDataProviderProcessor>();
        return processor ? processor->ExportTable(file, table, errorText)
                         : QVCDataProvider::ExportToExcel(file, table, errorText);
    }

private:
    /// A book that loaded but could not be read lacks the range it was asked for, or any visible sheet.
    void ReportReadFailure(PMString* errorText) {
        const auto settings = Own<IQVExcelDataProviderData>();
        if (!settings)
            return;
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

bool QVExcelDataProvider::ExchangeSettings(IQVSettingsWriter& writer) {
    const auto settings = Own<IQVExcelDataProviderData>();
    if (!settings)
        return false;
    using Data = IQVExcelDataProviderData;
    ExchangeProviderID(writer);
    ExchangeKeyText(writer, "file", *settings, &Data::GetFile, &Data::SetFile);
    ExchangeText(writer, "sheet", SettingRole::Identity, *settings, &Data::GetSheet, &Data::SetSheet);
    ExchangeText(writer, "range", SettingRole::Option, *settings, &Data::GetRange, &Data::SetRange);
    ExchangeFlag(writer, "template", SettingRole::Option, *settings, &Data::GetTemplate, &Data::SetTemplate);
    ExchangeFlag(writer, "ingoresinglecellrows", SettingRole::Option, *settings,
                 &Data::GetIgnoreSingleCellRows, &Data::SetIgnoreSingleCellRows);
    return true;
}

bool QVExcelDataProvider::ApplyOption(const WideString& key, const WideString& value) {
    const auto settings = Own<IQVExcelDataProviderData>();
    if (!settings)
        return false;
    const PMString option = key.ToLower();
    if (option == PMString("sheet")) {
        settings->SetSheet(value);
    } else if (option == PMString("range")) {
        settings->SetRange(value);
    } else if (option == PMString("ingoresinglecellrows")) {
        settings->SetIgnoreSingleCellRows(IsTrue(value));
    } else if (option == PMString("template")) {
        settings->SetTemplate(IsTrue(value));
    } else if (option == PMString("file")) {
        settings->SetFile(value);
    } else {
        return false;
    }
    return true;
}

bool QVExcelDataProvider::GetOption(const WideString& key, WideString& value) const {
    const auto settings = Own<IQVExcelDataProviderData>();
    if (!settings)
        return false;
    const PMString option = key.ToLower();
    if (option == PMString("sheet")) {
        value = settings->GetSheet();
    } else if (option == PMString("range")) {
        value = settings->GetRange();
    } else if (option == PMString("file")) {
        value = settings->GetFile();
    } else if (option == PMString("ingoresinglecellrows")) {
        value = FlagText(settings->GetIgnoreSingleCellRows());
    } else if (option == PMString("template")) {
        value = FlagText(settings->GetTemplate());
    } else {
        return false;
    }
    return true;
}

} // namespace

QV_REGISTER_IMPLEMENTATION(QVExcelDataProvider, IQVDataProvider, textfeed::kQVExcelDataProviderImpl)
