#pragma once
// Readers of the product object's document parameters: page items, a document, a page position, a point
// and a script file to run. Each ends the handler with the code to answer when it cannot give its value.

#include "frame/ScriptRequest.h"
#include "host/api/Database.h"
#include "host/api/Text.h"

#include <optional>

namespace scripting {

inline constexpr ScriptParameterInfo kPageItemsParameter{
    "pEIp", "pageItems", false, "A page item, or a list of page items of one document."};
inline constexpr ScriptParameterInfo kDocumentParameter{"pQVD", "document", false, "A document."};

/// 'pEIp': kNotAnObjectError when it holds no page item.
UIDList ReadPageItems(const ScriptRequest& request);
/// 'pQVD': the document's root; kNotADocumentError when it is no document.
UIDRef ReadDocument(const ScriptRequest& request);
/// A flag that is false when absent or not a boolean.
bool OptionalFlag(const ScriptRequest& request, ScriptID id);
/// Whether the point 'DVxx', 'DVyy' lies on the page item 'pEIp'. Without a point, kValueMissingOrWrongError;
/// without the item, the host's report; with no page item, kNotAnObjectError.
bool PointOnPageItem(const ScriptRequest& request);
/// Runs the script file 'path' with alerts on; a relative path is taken in the data source's script
/// folder, or as it stands without a data source. A failed script's message reaches the script through
/// the error channel.
ErrorCode RunScriptFile(const ScriptRequest& request, const PMString& dataSource);
/// The story and index of an insertion-point or text object, or none.
std::optional<std::pair<UIDRef, TextRange>> TextPlaceOf(const IScript* object);

} // namespace scripting
