#include "views/ViewReaders.h"

namespace scripting {
namespace {

ScriptData ReadRequired(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    ScriptData data;
    if (request.Data().ReadRequestParameter(parameter.id, data) != kSuccess)
        Fail(ScriptUtils::ReportMissingParameter(&request.Data(), parameter.id));
    return data;
}

template <typename Value>
Value OrReport(std::optional<Value> value, const ScriptRequest& request, ScriptID id) {
    if (!value)
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), id));
    return std::move(*value);
}

} // namespace

bool RequiredBoolean(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    return OrReport(ReadRequired(request, parameter).GetBoolean(), request, parameter.id);
}

std::optional<bool> OptionalBoolean(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    ScriptData data;
    if (request.Data().ReadRequestParameter(parameter.id, data) != kSuccess)
        return std::nullopt;
    return data.GetBoolean();
}

int32 RequiredInt32(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    return OrReport(ReadRequired(request, parameter).GetInt32(), request, parameter.id);
}

ScriptData::List RequiredList(const ScriptRequest& request, const ScriptParameterInfo& parameter) {
    return OrReport(ReadRequired(request, parameter).GetList(), request, parameter.id);
}

} // namespace scripting
