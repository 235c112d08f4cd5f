#pragma once
// The controller that the two file dialogs share: it fills the name, the path and the field table, locks
// what an existing data source keeps, and on OK either adds the new data source to the workspace or
// hands the changed settings to the existing one. A dialog adds only its own widgets.

#include "frame/ProviderDialogApply.h"
#include "host/api/Alerts.h"
#include "host/api/Dialogs.h"
#include "table/FieldTable.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace textfeedui {

template <typename Settings, typename Worker> class FileDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields() final {
        SetUpFieldTable(Boss());
        FillFieldTable(Boss());
        const InterfacePtr<Settings> settings(Boss());
        const InterfacePtr<Worker> worker(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (!settings || !worker || !widgets)
            return;
        widgets->SetWidgetText(kNameWidgetID, settings->GetName());
        PMString path = settings->GetFile();
        path.SetTranslatable(false);
        widgets->SetWidgetText(kPathWidgetID, path);
        const bool isNew = worker->GetDialogMode() == DialogMode::New;
        ShowSourceSettings(*settings, *worker, *widgets, isNew);
        widgets->EnableWidget(kNameWidgetID, isNew && (settings->GetFlags() & kNameEditableFlag) != 0);
        // The fields of an existing data source keep their names and keys; a new one's key box waits
        // for a column to be selected.
        if (isNew)
            widgets->SetCheckBoxState(kKeyFieldWidgetID, false);
        EnableFieldButtons(Boss(), false);
        widgets->ShowWidget(kExistingSourcePanelID, !isNew);
        widgets->ShowWidget(kNewSourcePanelID, isNew);
    }

    WidgetID ValidateDialogFields() final {
        const InterfacePtr<Worker> worker(Boss());
        if (!worker)
            return kNameWidgetID;
        // Nothing is created or changed while the base validation fails.
        const WidgetID base = CDialogController::ValidateDialogFields();
        if (base)
            return base;
        if (worker->GetDialogMode() == DialogMode::New)
            return CreateDataSource<Settings>(Boss(), GetTextControlData(kNameWidgetID));
        ChangeDataSource<Settings>(Boss());
        return base;
    }

    void ApplyDialogFields(WidgetID) final {
        if (const InterfacePtr<IQVProviderDialogData> data{Boss()})
            data->SetConfirmation(-1);
    }

protected:
    /// The dialog's own widgets, filled from its settings.
    virtual void ShowSourceSettings(Settings& settings, Worker& worker, IQVWidgetUtils& widgets,
                                    bool isNew) = 0;

private:
    /// The source flag without which the name of a new data source cannot be edited.
    static constexpr uint16 kNameEditableFlag = 2;
};

} // namespace textfeedui
