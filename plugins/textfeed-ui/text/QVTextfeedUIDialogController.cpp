// The delimited-text dialog's controller: fills the widgets from the dialog's settings and, on OK, adds
// the new data source to the workspace or hands the changed settings to the existing one.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "frame/ProviderDialogData.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "table/FieldTable.h"
#include "text/SeparatorLists.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace textfeedui {
namespace {

/// The source flag without which the name of a new data source cannot be edited.
constexpr uint16 kNameEditableFlag = 2;

/// The data source's settings become a copy of the dialog's.
bool ApplyDialogData(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVTextfeedData> settings(dialogBoss);
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<IQVTextfeedData> sourceSettings(source.get());
    if (!settings || !sourceSettings)
        return false;
    sourceSettings->CopyFrom(*settings);
    sourceSettings->SetName(settings->GetName());
    return true;
}

class QVTextfeedUIDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() override {
        SetUpFieldTable(Boss());
        FillFieldTable(Boss());
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        const InterfacePtr<IQVTextfeedProcessor> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !worker || !widgets)
            return;
        widgets->SetWidgetText(kNameWidgetID, settings->GetName());
        PMString path = settings->GetFile();
        path.SetTranslatable(false);
        widgets->SetWidgetText(kPathWidgetID, path);
        ShowTextSettings(Boss());
        EnableFieldButtons(Boss(), false);
        widgets->SetCheckBoxState(kHeaderWidgetID, settings->GetHeader());
        widgets->SetCheckBoxState(kDetermineTypesWidgetID, settings->GetAutoDetermineTypes());

        const bool isNew = worker->GetDialogMode() == DialogMode::New;
        widgets->EnableWidget(kNameWidgetID, isNew && (settings->GetFlags() & kNameEditableFlag) != 0);
        for (const WidgetID id : {kRecordSeparatorWidgetID, kFieldSeparatorWidgetID, kEncodingWidgetID,
                                  kDetermineTypesWidgetID})
            widgets->EnableWidget(id, true);
        // The fields of an existing data source keep their names and keys.
        widgets->EnableWidget(kHeaderWidgetID, isNew);
        if (isNew)
            widgets->SetCheckBoxState(kKeyFieldWidgetID, false);
        widgets->EnableWidget(kKeyFieldWidgetID, isNew);
        widgets->ShowWidget(kExistingSourcePanelID, !isNew);
        widgets->ShowWidget(kNewSourcePanelID, isNew);
    }

    WidgetID ValidateDialogFields() override {
        const InterfacePtr<IQVTextfeedProcessor> worker(Boss());
        if (!worker)
            return kNameWidgetID;
        if (worker->GetDialogMode() == DialogMode::New)
            return ValidateNewTextSource();
        const WidgetID base = CDialogController::ValidateDialogFields();
        if (base)
            return base;
        if (!ApplyDialogData(Boss()))
            return base;
        const auto source = DataSourceOf(Boss());
        if (const InterfacePtr<IQVDataSourceState> state{source.get()}) {
            // A failed commit is told, and the dialog still closes: the settings are the data source's now.
            PMString message;
            if (state->ApplyChanges(ChangeKind::ProviderSettings, message) !=
                    kSuccess &&
                !message.empty())
                CAlert::ErrorAlert(message);
        }
        return base;
    }

    void ApplyDialogFields(WidgetID) override {
        if (const InterfacePtr<IQVProviderDialogData> data{Boss()})
            data->SetConfirmation(-1);
    }

private:
    WidgetID ValidateNewTextSource() {
        const WidgetID base = CDialogController::ValidateDialogFields();
        if (base)
            return base;
        const PMString name = GetTextControlData(kNameWidgetID);
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        const auto source = DataSourceOf(Boss());
        const InterfacePtr<IQVTextfeedData> settings(Boss());
        if (!sources || !source || !settings)
            return kNameWidgetID;
        settings->SetName(name);
        ApplyDialogData(Boss());
        ApplyDialogOptions(Boss());
        const InterfacePtr<IQVDataSourceState> state(source.get());
        if (!state) {
            CAlert::ErrorAlert(PMString("Error Creating Datasource - #1232"));
            return kNameWidgetID;
        }
        if (!AddAndOpenDataSource(Boss(), name))
            return kNameWidgetID;
        return base;
    }
};

} // namespace
} // namespace textfeedui

using textfeedui::QVTextfeedUIDialogController;
QV_REGISTER_IMPLEMENTATION(QVTextfeedUIDialogController, IDialogController,
                           textfeedui::kQVTextfeedUIDialogControllerImpl)
