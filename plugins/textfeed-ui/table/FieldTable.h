#pragma once
// The preview table that every provider dialog shows, and the routines the dialogs share around it:
// one column per field of the dialog's field list and one row for each of the first ten records, a
// key-field check box and a field-options button for the selected column.

#include "core/api/IQVFieldList.h"
#include "host/api/Subject.h"
#include "host/api/Widgets.h"
#include "widgets/api/IQVTableView.h"

namespace textfeedui {

/// How many records the preview table shows at most.
inline constexpr int32 kPreviewRows = 10;

/// Starts the table unselected and scrolled to the start.
void SetUpFieldTable(const IPMUnknown* dialogBoss);
/// Fills the table from the dialog's field list and record set; afterwards no field is selected.
void FillFieldTable(const IPMUnknown* dialogBoss);
InterfacePtr<IQVTableView> FindFieldTableView(const IPMUnknown* dialogBoss);
/// The selected column, -1 for none.
int32 GetSelectedRow(const IPMUnknown* dialogBoss);
IQVFieldDefinition* GetSelectedField(const IPMUnknown* dialogBoss);
/// The key box was clicked: the selected field takes its state, and its column shows it.
void OnKeyToggled(const IPMUnknown* dialogBoss);
/// Opens the field-options editor for the selected field.
void EditSelectedField(const IPMUnknown* dialogBoss);
/// Enables the key box and the field-options button; the fields of an existing delimited-text data
/// source stay as they are.
void EnableFieldButtons(const IPMUnknown* dialogBoss, bool enable);
/// The part of a dialog observer's Update that concerns the table and its two buttons.
void DispatchFieldTableChange(const IPMUnknown* dialogBoss, int32& lastSelectedColumn, ClassID change,
                              ISubject* subject, PMIID protocol);

/// The data source's field list becomes a copy of the dialog's.
void ApplyDialogOptions(const IPMUnknown* dialogBoss);
/// Clears the key flags of the dialog's fields through the dialog's worker.
bool ClearDialogKeyFlags(const IPMUnknown* dialogBoss);
/// Gives the dialog's fields the options of the data source's fields of the same name.
bool CopySourceFieldOptions(const IPMUnknown* dialogBoss);

void EnableDialogWidget(const IPMUnknown* dialogBoss, WidgetID widget, bool enable);
void ShowDialogPanel(const IPMUnknown* dialogBoss, WidgetID widget, bool show);

/// The header box changed; a dialog without text settings ignores it.
void OnTextHeaderToggled(const IPMUnknown* dialogBoss, int32& lastSelectedColumn);

} // namespace textfeedui
