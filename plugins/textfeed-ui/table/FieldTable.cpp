/*
 * Shows a dialog's fields as table columns over a few preview records and carries changes to the
 * selected field back into the dialog's field list. Everything is reached through the dialog boss,
 * so the functions keep no state; the observer owns the last selected column and passes it in. A
 * table or widget change enters through DispatchFieldTableChange, which leads to the selection,
 * key, options or header handling. Column index and field list index are the same number
 * throughout. The dialog's list is a working copy, which reaches a new data source through
 * ApplyDialogOptions.
 */
#include "table/FieldTable.h"

#include "core/api/IQVRecordSet.h"
#include "host/api/Session.h"
#include "table/IQVProviderDialogData.h"
#include "table/ProviderRow.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "textfeed/api/IQVCloudProcessor.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <algorithm>

namespace textfeedui {
namespace {

// Column widths in points: a field's column, and the narrow one of a field the list does not hold.
constexpr int32 kFieldColumnWidth = 100;
constexpr int32 kMissingFieldColumnWidth = 64;

void RefreshTable(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    if (!widgets)
        return;
    if (const InterfacePtr<IQVTableWidgetData> data{widgets->QueryWidget(kQVTableWidgetID)})
        data->RefreshTable();
}

void ShowSelectedFieldKey(const IPMUnknown* dialogBoss, const IQVFieldDefinition& field) {
    if (const InterfacePtr<IQVWidgetUtils> widgets{dialogBoss})
        widgets->SetCheckBoxState(kKeyFieldWidgetID, field.GetKeyFlag());
}

} // namespace

// Sets the flag to what the box shows instead of inverting it, so a second call with the same box
// state changes nothing.
void OnKeyToggled(const IPMUnknown* dialogBoss) {
    IQVFieldDefinition* field = GetSelectedField(dialogBoss);
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    const auto table = FindFieldTableView(dialogBoss);
    if (!field || !widgets || !table)
        return;
    // Several fields may be key fields: the others keep their flags.
    const bool on = widgets->GetCheckBoxState(kKeyFieldWidgetID);
    field->SetKeyFlag(on);
    // The table keeps its key mark apart from the field definition, so both have to be set or the
    // column would show the old state.
    table->SetColumnKeyMark(GetSelectedRow(dialogBoss), on);
    RefreshTable(dialogBoss);
}

void EditSelectedField(const IPMUnknown* dialogBoss) {
    IQVFieldDefinition* field = GetSelectedField(dialogBoss);
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    const auto editor = QueryUtils<IQVProductUIUtils>();
    if (!field || !fields || !editor)
        return;
    // When the editor returns false, the key mark, the key box and the table are left as they are.
    if (!editor->EditFieldOptions(*fields, *field))
        return;
    // The records read their fields through the definitions: redrawing shows the new options. The
    // editor may have made the field a key field, which its column and the key box then show.
    if (const auto table = FindFieldTableView(dialogBoss))
        table->SetColumnKeyMark(GetSelectedRow(dialogBoss), field->GetKeyFlag());
    ShowSelectedFieldKey(dialogBoss, *field);
    RefreshTable(dialogBoss);
    if (GetSelectedField(dialogBoss))
        EnableDialogWidget(dialogBoss, kFieldOptionsWidgetID, true);
}

InterfacePtr<IQVTableView> FindFieldTableView(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    return widgets ? InterfacePtr<IQVTableView>(widgets->QueryWidget(kQVTableWidgetID))
                   : InterfacePtr<IQVTableView>();
}

void SetUpFieldTable(const IPMUnknown* dialogBoss) {
    if (const auto table = FindFieldTableView(dialogBoss))
        table->ResetSelection();
}

// Rebuilds the whole table from the dialog's fields and records and ends with no selection and
// both field buttons disabled. Callers that track the selected column must set it back to -1
// afterwards; otherwise choosing the same column again would count as no change and leave the
// buttons disabled.
void FillFieldTable(const IPMUnknown* dialogBoss) {
    const auto table = FindFieldTableView(dialogBoss);
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    const InterfacePtr<IQVRecordSet> records(dialogBoss);
    if (!table || !fields || !records)
        return;
    // A source with fewer records than kPreviewRows gets just as many rows as it has records. The
    // table is sized before titles and rows are set, so each index used below lies within that
    // size.
    const int32 shown = std::min(records->GetCount(), kPreviewRows);
    table->SetTableSize(fields->GetCount(), shown);
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        if (const IQVFieldDefinition* field = fields->GetFieldDefinition(index)) {
            table->SetColumnTitle(index, field->GetName(), kFieldColumnWidth);
            table->SetColumnKeyMark(index, field->GetKeyFlag());
        } else {
            // A missing definition still takes up its column. Skipping it would shift the later
            // columns away from their list index, and GetSelectedField would then return the wrong
            // field.
            table->SetColumnTitle(index, PMString(), kMissingFieldColumnWidth);
        }
    }
    for (int32 index = 0; index < shown; ++index)
        table->SetRow(index, new ProviderRow(records->GetRecord(index)));
    EnableFieldButtons(dialogBoss, false);
    table->ResetSelection();
    RefreshTable(dialogBoss);
}

// The number returned is the first entry of the table's selection, which the callers here use as a
// column index, whatever the name says. It is -1 without a table or a selection.
int32 GetSelectedRow(const IPMUnknown* dialogBoss) {
    const auto table = FindFieldTableView(dialogBoss);
    if (!table)
        return -1;
    const auto selection = table->GetSelection();
    return selection.empty() ? -1 : selection.front();
}

// Null when nothing is selected or the list has no definition at that index. The pointer comes
// from the dialog's own field list, so changes made through it stay in the dialog until they are
// copied to the source.
IQVFieldDefinition* GetSelectedField(const IPMUnknown* dialogBoss) {
    const int32 column = GetSelectedRow(dialogBoss);
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    return column >= 0 && fields ? fields->GetFieldDefinition(column) : nullptr;
}

// The mode can only turn a request to enable into a disable; a request to disable goes through
// unchanged. The mode is looked up in two places, the text worker and the dialog's data, and
// Modify in either one is enough.
void EnableFieldButtons(const IPMUnknown* dialogBoss, bool enable) {
    if (const InterfacePtr<IQVTextfeedProcessor> worker(dialogBoss);
        worker && worker->GetDialogMode() == DialogMode::Modify)
        enable = false;
    // The cloud dialogs keep their mode with the dialog's data: the fields of an existing cloud data
    // source are not taken back from the dialog, so a key or option set there would be lost.
    if (const InterfacePtr<IQVProviderDialogData> data(dialogBoss);
        data && data->GetDialogMode() == DialogMode::Modify)
        enable = false;
    EnableDialogWidget(dialogBoss, kKeyFieldWidgetID, enable);
    EnableDialogWidget(dialogBoss, kFieldOptionsWidgetID, enable);
}

void DispatchFieldTableChange(const IPMUnknown* dialogBoss, int32& lastSelectedColumn, ClassID change,
                              ISubject* subject, PMIID protocol) {
    if (protocol == kQVTableChangeProtocol) {
        const IQVFieldDefinition* field = GetSelectedField(dialogBoss);
        const int32 column = GetSelectedRow(dialogBoss);
        // A repeated notice for the same column ends here. Starting from -1, choosing column 2
        // enables the buttons and stores 2; another notice for column 2 then does nothing.
        if (!field || column == lastSelectedColumn)
            return;
        lastSelectedColumn = column;
        EnableFieldButtons(dialogBoss, true);
        ShowSelectedFieldKey(dialogBoss, *field);
        return;
    }
    const InterfacePtr<IWidget> widget(subject);
    const WidgetID id = widget ? widget->GetWidgetID() : WidgetID();
    // A button counts only when pressed, while a check box notice is taken whatever its change id,
    // because the handlers read the box's state themselves.
    if (protocol == kButtonProtocol) {
        if (id == kFieldOptionsWidgetID && change == kPressedOrOnChange)
            EditSelectedField(dialogBoss);
    } else if (protocol == kTriStateProtocol) {
        if (id == kKeyFieldWidgetID) {
            OnKeyToggled(dialogBoss);
        } else if (id == kHeaderWidgetID) {
            OnTextHeaderToggled(dialogBoss, lastSelectedColumn);
        }
    }
}

// Reads the preview again under the new header setting. If an interface or the table is missing,
// it returns before the setting is touched, so settings and preview do not drift apart.
void OnTextHeaderToggled(const IPMUnknown* dialogBoss, int32& lastSelectedColumn) {
    const InterfacePtr<IQVTextfeedData> settings(dialogBoss);
    const InterfacePtr<IQVTextfeedProcessor> worker(dialogBoss);
    const InterfacePtr<IQVWidgetUtils> widgets(dialogBoss);
    if (!settings || !worker || !widgets || !FindFieldTableView(dialogBoss))
        return;
    // Stored before the preview is read, since PreviewTextFile takes no argument that could carry
    // the new state.
    settings->SetHeader(widgets->GetCheckBoxState(kHeaderWidgetID));
    worker->PreviewTextFile();
    FillFieldTable(dialogBoss);
    lastSelectedColumn = -1;
}

// Replaces the source's whole field list with the dialog's. CreateDataSource calls it before the
// source is added and opened; ChangeDataSource does not call it, so an existing source keeps its
// own list.
void ApplyDialogOptions(const IPMUnknown* dialogBoss) {
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<IQVFieldList> sourceFields(source.get());
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    if (sourceFields && fields)
        sourceFields->CopyFrom(*fields);
}

namespace {

/// Hands the worker of the dialog's own provider, the first of those given that its boss carries, to the
/// action; false without one. The key flags and the field options go through that worker.
template <typename... Workers, typename Action>
bool WithDialogWorker(const IPMUnknown* dialogBoss, Action action) {
    // Tries one worker type and reports whether the boss carries it, not whether the action
    // achieved anything.
    const auto tryWorker = [&]<typename Worker>() {
        const InterfacePtr<Worker> worker(dialogBoss);
        if (worker)
            action(*worker);
        return static_cast<bool>(worker);
    };
    // The fold stops at the first worker found, so the action runs at most once. For a boss that
    // carries only the second type, the first try gives false, the second runs the action and
    // later types are not queried.
    return (tryWorker.template operator()<Workers>() || ...);
}

} // namespace

// Only the text and Excel workers are tried; a dialog with neither gets false and keeps its flags.
// FileDialogObserver calls this before CopySourceFieldOptions when it matches a new preview to the
// source.
bool ClearDialogKeyFlags(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    return fields && WithDialogWorker<IQVTextfeedProcessor, IQVExcelDataProviderProcessor>(
                         dialogBoss, [&](auto& worker) { worker.ClearKeyFlags(*fields); });
}

bool CopySourceFieldOptions(const IPMUnknown* dialogBoss) {
    const InterfacePtr<IQVFieldList> fields(dialogBoss);
    const auto source = DataSourceOf(dialogBoss);
    const InterfacePtr<IQVFieldList> sourceFields(source.get());
    // Both lists are checked before the worker is sought, because the action dereferences them.
    return fields && sourceFields &&
           WithDialogWorker<IQVTextfeedProcessor, IQVExcelDataProviderProcessor,
                            IQVGoogleDocsDataProviderProcessor, IQVMSOfficeDataProviderProcessor>(
               dialogBoss, [&](auto& worker) { worker.CopyFieldOptions(*fields, *sourceFields); });
}

void EnableDialogWidget(const IPMUnknown* dialogBoss, WidgetID widget, bool enable) {
    if (const InterfacePtr<IQVWidgetUtils> widgets{dialogBoss})
        widgets->EnableWidget(widget, enable);
}

void ShowDialogPanel(const IPMUnknown* dialogBoss, WidgetID widget, bool show) {
    if (const InterfacePtr<IQVWidgetUtils> widgets{dialogBoss})
        widgets->ShowWidget(widget, show);
}

} // namespace textfeedui
