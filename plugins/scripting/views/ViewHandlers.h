#pragma once
// The handlers of the view class, one per row of its table.

#include "frame/ScriptRequest.h"

namespace scripting {

// What tells apart the methods that share a handler, in their rows; sort and addSort, by the core's
// SortMode.
enum class CountFrom { Zero, One };
enum class GroupMode { Replace, Add };
enum class FieldShown { Shown, Hidden };

// Properties.
ErrorCode GetViewName(ScriptRequest& request);
ErrorCode CountViewItems(ScriptRequest& request);
ErrorCode IsViewVisible(ScriptRequest& request);

// Making, removing and reading views.
ErrorCode AddView(ScriptRequest& request);
ErrorCode RemoveView(ScriptRequest& request);
ErrorCode GetShownFields(ScriptRequest& request);
ErrorCode GetSortFields(ScriptRequest& request);
ErrorCode RefreshView(ScriptRequest& request);
ErrorCode SaveViewChanges(ScriptRequest& request);

// Files and texts.
ErrorCode AddViewContent(ScriptRequest& request);
ErrorCode CanAddViewContent(ScriptRequest& request);
ErrorCode ExportViewRecords(ScriptRequest& request);
ErrorCode RunCustomReport(ScriptRequest& request);
ErrorCode WriteViewFile(ScriptRequest& request);

// Filters, sorts, groups and fields.
ErrorCode FilterView(ScriptRequest& request);
ErrorCode FilterViewByConditions(ScriptRequest& request);
ErrorCode ApplyNamedFilter(ScriptRequest& request);
ErrorCode EnableFilter(ScriptRequest& request);
ErrorCode SortView(ScriptRequest& request);
ErrorCode GroupView(ScriptRequest& request);
ErrorCode Ungroup(ScriptRequest& request);
ErrorCode ShowOrHideField(ScriptRequest& request);
ErrorCode IsFieldShown(ScriptRequest& request);

// Items, selection and records.
ErrorCode SelectItems(ScriptRequest& request);
ErrorCode SelectAllItems(ScriptRequest& request);
ErrorCode ClearSelection(ScriptRequest& request);
ErrorCode SelectGroup(ScriptRequest& request);
ErrorCode RemoveEmptyGroups(ScriptRequest& request);
ErrorCode RemoveItem(ScriptRequest& request);
ErrorCode ShowRecordsOfKeys(ScriptRequest& request);
ErrorCode NewViewFromSelection(ScriptRequest& request);
ErrorCode GetSelectedItemText(ScriptRequest& request);
ErrorCode SelectItemsOfDocumentSelection(ScriptRequest& request);
ErrorCode DrillDown(ScriptRequest& request);
ErrorCode LevelUp(ScriptRequest& request);

} // namespace scripting
