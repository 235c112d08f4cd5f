#pragma once
// The handlers of the pagination methods, one per row of their tables.

#include "frame/ScriptRequest.h"

namespace scripting {

// Views.
ErrorCode PaginateByRules(ScriptRequest& request);
ErrorCode PaginateStored(ScriptRequest& request);
ErrorCode PaginateUsingGuides(ScriptRequest& request);
ErrorCode PaginateByPage(ScriptRequest& request);
ErrorCode PlaceRule(ScriptRequest& request);
ErrorCode PlaceOnPageItems(ScriptRequest& request);
ErrorCode PlaceAsText(ScriptRequest& request);

// The product object: pagination properties of page items.
ErrorCode GetPaginationProperty(ScriptRequest& request);
ErrorCode SetPaginationProperty(ScriptRequest& request);
ErrorCode SetPaginationPropertyOfItems(ScriptRequest& request);

// The product object: formatting rules.
ErrorCode MakeFormattingRule(ScriptRequest& request);
ErrorCode SetFormattingRuleProperty(ScriptRequest& request);

// Data sources: their values into page items, frames and the selection.
ErrorCode FillPageItem(ScriptRequest& request);
ErrorCode FillPageItemByKey(ScriptRequest& request);
ErrorCode PlaceIntoFrame(ScriptRequest& request);
ErrorCode ApplyToSelection(ScriptRequest& request);
ErrorCode ApplyField(ScriptRequest& request);

} // namespace scripting
