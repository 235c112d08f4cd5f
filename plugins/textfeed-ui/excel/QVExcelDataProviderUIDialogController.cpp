// The Excel workbook dialog's controller: fills the widgets from the dialog's settings and, on OK, adds
// the new data source to the workspace or hands the changed settings to the existing one.
#include "core/api/IQVDataSourceState.h"
#include "excel/ExcelLists.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "table/FieldTable.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace textfeedui {
namespace {

/// The source flag without which the name of a new data source cannot be edited.
constexpr uint16 kNameEditableFlag = 2;

/// The data source's settings become a copy of the dialog's.
bool ApplyDialogData(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVExcelDataProviderData> settings(dialogBoss);
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<IQVExcelDataProviderData> sourceSettings(source.get());
    if (!settings || !sourceSettings)
        return false;
    sourceSettings->CopyFrom(*settings);
    sourceSettings->SetName(settings->GetName());
    return true;
}

class QVExcelDataProviderUIDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        SetUpFieldTable(Boss());
        FillFieldTable(Boss());
        const InterfacePtr<IQVExcelDataProviderData> settings(Boss());
        const InterfacePtr<IQVExcelDataProviderProcessor> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !worker || !widgets)
            return;
        widgets->SetWidgetText(kNameWidgetID, settings->GetName());
        PMString path = settings->GetFile();
        path.SetTranslatable(false);
        widgets->SetWidgetText(kPathWidgetID, path);
        FillExcelSheetList(Boss());
        if (FillExcelRangeList(Boss())) {
            // The preview shows the whole sheet, as the range list does.
            worker->PreviewExcel();
            if (worker->GetDialogMode() != DialogMode::New) {
                ClearDialogKeyFlags(Boss());
                CopySourceFieldOptions(Boss());
            }
            FillFieldTable(Boss());
        }
        EnableFieldButtons(Boss(), false);
        widgets->SetCheckBoxState(kIgnoreSingleCellRowsWidgetID, settings->GetIgnoreSingleCellRows());

        const bool isNew = worker->GetDialogMode() == DialogMode::New;
        widgets->EnableWidget(kNameWidgetID, isNew && (settings->GetFlags() & kNameEditableFlag) != 0);
        if (isNew)
            widgets->SetCheckBoxState(kKeyFieldWidgetID, false);
        widgets->EnableWidget(kKeyFieldWidgetID, isNew);
        widgets->EnableWidget(kIgnoreSingleCellRowsWidgetID, isNew);
        widgets->ShowWidget(kExistingSourcePanelID, !isNew);
        widgets->ShowWidget(kNewSourcePanelID, isNew);
    }

    WidgetID ValidateDialogFields() override {
        const InterfacePtr<IQVExcelDataProviderProcessor> worker(Boss());
        if (!worker)
            return kNameWidgetID;
        const WidgetID base = CDialogController::ValidateDialogFields();
        // Nothing is created or changed while the base validation fails.
        if (base)
            return base;
        if (worker->GetDialogMode() == DialogMode::New)
            return ValidateNewExcelSource();
        if (!ApplyDialogData(Boss()))
            return base;
        const auto source = DataSourceOf(Boss());
        if (const InterfacePtr<IQVDataSourceState> state{source.get()}) {
            // A failed commit is told, and the dialog still closes: the settings are the data source's now.
            PMString message;
            if (state->ApplyChanges(ChangeKind::ProviderSettings, message) != kSuccess && !message.empty())
                CAlert::ErrorAlert(message);
        }
        return base;
    }

    void ApplyDialogFields(WidgetID) override {
        if (const InterfacePtr<IQVProviderDialogData> data{Boss()})
            data->SetConfirmation(-1);
    }

private:
    WidgetID ValidateNewExcelSource() {
        const PMString name = GetTextControlData(kNameWidgetID);
        const auto source = DataSourceOf(Boss());
        const InterfacePtr<IQVExcelDataProviderData> settings(Boss());
        if (!source || !settings)
            return kNameWidgetID;
        settings->SetName(name);
        ApplyDialogData(Boss());
        ApplyDialogOptions(Boss());
        if (!AddAndOpenDataSource(Boss(), name))
            return kNameWidgetID;
        return WidgetID();
    }
};

} // namespace
} // namespace textfeedui

using textfeedui::QVExcelDataProviderUIDialogController;
QV_REGISTER_IMPLEMENTATION(QVExcelDataProviderUIDialogController, IDialogController,
                           textfeedui::kQVExcelDataProviderUIDialogControllerImpl)
