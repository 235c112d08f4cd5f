#pragma once
// Readers of the parameters that name documents, pages and page items. Each ends the handler with the
// code to answer when the parameter cannot give what it asks for.

#include "frame/ScriptRequest.h"
#include "host/api/Database.h"

namespace scripting {

/// The value of a parameter, none when it is absent.
std::optional<ScriptData> ReadValue(const ScriptRequest& request, const ScriptParameterInfo& parameter);

/// The document of an object: a document itself or anything in it; null for anything else.
IDataBase* DocumentOf(const IScript* object);

/// A required document: absent, the host's report; anything that is not a document itself (also a
/// page or a frame of one), kNotADocumentError.
IDataBase* RequiredDocument(const ScriptRequest& request, const ScriptParameterInfo& parameter);
/// The same for an optional one: null when absent.
IDataBase* OptionalDocument(const ScriptRequest& request, const ScriptParameterInfo& parameter);

/// The page a parameter names in the document, as an index from 0: a page of it, or its number from 1.
/// None when absent, or when it names no page of the document.
std::optional<int32> ReadPageIndex(const ScriptRequest& request, const ScriptParameterInfo& parameter,
                                   IDataBase* document);

/// The page items of a parameter: one page item, or (with list) a list of them, all of one document.
/// Absent: the host's report; anything else: the report of an invalid parameter.
UIDList RequiredPageItems(const ScriptRequest& request, const ScriptParameterInfo& parameter, bool list);

/// A required number, also one given as text.
double RequiredNumber(const ScriptRequest& request, const ScriptParameterInfo& parameter);

/// Ends the handler with a dynamic code that carries the message, under the code given.
[[noreturn]] void FailWithMessage(ErrorCode code, const PMString& message);

} // namespace scripting
