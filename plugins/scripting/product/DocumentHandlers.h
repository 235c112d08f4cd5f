#pragma once
// The product object's handlers of document methods, one per row of its table.

#include "frame/ScriptRequest.h"

namespace scripting {

ErrorCode UpdatePageLinks(ScriptRequest& request);
ErrorCode UpdateAllLinks(ScriptRequest& request);
ErrorCode UpdateDocumentLinks(ScriptRequest& request);
ErrorCode UpdateItemLinks(ScriptRequest& request);
ErrorCode UpdateLinksAtPoint(ScriptRequest& request);
ErrorCode UpdatePagesLinks(ScriptRequest& request);
ErrorCode ListPageItemTags(ScriptRequest& request);
ErrorCode ListTextTags(ScriptRequest& request);
ErrorCode TagPageItems(ScriptRequest& request);
ErrorCode TagText(ScriptRequest& request);
ErrorCode ExportPageItems(ScriptRequest& request);
ErrorCode RunScript(ScriptRequest& request);
ErrorCode WriteMessage(ScriptRequest& request);
ErrorCode StoreDataSources(ScriptRequest& request);
ErrorCode UpdateFrontDocument(ScriptRequest& request);
ErrorCode CheckDataSourceFile(ScriptRequest& request);

} // namespace scripting
