#pragma once
// Readers of the parameters that name documents, pages and page items. Each ends the handler with the
// code to answer when the parameter cannot give what it asks for.

#include "frame/ScriptRequest.h"
#include "host/api/Database.h"

#include <optional>

namespace scripting {

/// The value of a parameter of no one kind, none when it is absent.
std::optional<ScriptData> ReadValue(const ScriptRequest& request, const ScriptParameter& parameter);

/// The document of an object: a document itself or anything in it; null for anything else.
IDataBase* DocumentOf(const IScript* object);

/// The page a parameter names in the document, as an index from 0: a page of it, or its number from 1.
/// None when absent, or when it names no page of the document.
std::optional<int32> ReadPageIndex(const ScriptRequest& request, const ScriptParameter& parameter,
                                   IDataBase* document);

/// The page items of a page-item parameter (one, or a list of them), all of one document; any other,
/// or none, the report of an invalid parameter.
UIDList RequiredPageItems(const ScriptRequest& request, const ScriptParameter& parameter);

/// Ends the handler with a dynamic code that carries the message, under the code given.
[[noreturn]] void FailWithMessage(ErrorCode code, const PMString& message);

} // namespace scripting
