#include "frame/ParameterReaders.h"

#include "host/api/Document.h"

namespace scripting {
namespace {

/// Reads a required parameter and converts it; the host hears of an absent or ill-typed value.
template <typename Value, typename Convert>
ErrorCode ReadRequired(IScriptRequestData* request, ScriptID id, Value& out, Convert convert) {
    if (!request)
        return kFailure;
    ScriptData data;
    if (request->ReadRequestParameter(id, data) != kSuccess)
        return ScriptUtils::ReportMissingParameter(request, id);
    auto value = convert(data);
    if (!value)
        return ScriptUtils::ReportInvalidParameter(request, id);
    out = std::move(*value);
    return kSuccess;
}

} // namespace

ErrorCode ReadStringParameter(IScriptRequestData* request, ScriptID id, PMString& out) {
    return ReadRequired(request, id, out, [](const ScriptData& data) { return data.GetPMString(); });
}

ErrorCode ReadWideStringParameter(IScriptRequestData* request, ScriptID id, WideString& out) {
    return ReadRequired(request, id, out, [](const ScriptData& data) { return data.GetWideString(); });
}

ErrorCode ReadFileParameter(IScriptRequestData* request, ScriptID id, IDFile& out) {
    return ReadRequired(request, id, out, [](const ScriptData& data) { return data.GetFile(); });
}

ErrorCode ReadBooleanParameter(IScriptRequestData* request, ScriptID id, bool& out) {
    return ReadRequired(request, id, out, [](const ScriptData& data) { return data.GetBoolean(); });
}

InterfacePtr<IScript> ReadOptionalObjectParameter(ScriptID id, IScriptRequestData* request,
                                                  bool reportMissing) {
    if (!request)
        return {};
    ScriptData data;
    InterfacePtr<IScript> object;
    if (request->ReadRequestParameter(id, data) == kSuccess)
        object = data.QueryObject();
    if (!object && reportMissing)
        ScriptUtils::ReportMissingParameter(request, id);
    return object;
}

IDataBase* DocumentItself(const IPMUnknown* object) {
    const UIDRef ref = ::GetUIDRef(object);
    if (ref.IsNull() || ref.uid != ref.database->GetRootUID() || !DocumentUtils::QueryDocument(ref.database))
        return nullptr;
    return ref.database;
}

bool IsDocumentItself(const IScript& object) {
    return DocumentItself(&object) != nullptr;
}

} // namespace scripting
