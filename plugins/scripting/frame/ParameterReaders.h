#pragma once
// The readers of request parameters that every provider of the plug-in shares. Each answers kSuccess
// with the value, or the code to return: the host's report for an absent or ill-typed parameter.

#include "host/api/Database.h"
#include "host/api/Script.h"

namespace scripting {

ErrorCode ReadStringParameter(IScriptRequestData* request, ScriptID id, PMString& out);
ErrorCode ReadWideStringParameter(IScriptRequestData* request, ScriptID id, WideString& out);
/// A file, or a text taken as a path.
ErrorCode ReadFileParameter(IScriptRequestData* request, ScriptID id, IDFile& out);
ErrorCode ReadBooleanParameter(IScriptRequestData* request, ScriptID id, bool& out);
/// The object given for the ID, or null when it is absent or no object; then, when asked to, the host is
/// told that the parameter is missing (the caller decides its own result).
InterfacePtr<IScript> ReadOptionalObjectParameter(ScriptID id, IScriptRequestData* request,
                                                  bool reportMissing);
/// The document that an object is: what every parameter that takes a document reads. Null for anything
/// else, also for the pages and frames that a document holds.
IDataBase* DocumentItself(const IPMUnknown* object);
/// Whether the object is a document itself, for the rows of document parameters.
bool IsDocumentItself(const IScript& object);

} // namespace scripting
