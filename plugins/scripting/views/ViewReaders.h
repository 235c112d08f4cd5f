#pragma once
// Readers of the view methods' parameters beyond texts: each ends the handler with the host's report
// when a required parameter is absent or of another type.

#include "frame/ScriptRequest.h"

namespace scripting {

bool RequiredBoolean(const ScriptRequest& request, const ScriptParameterInfo& parameter);
/// None when absent or not a boolean.
std::optional<bool> OptionalBoolean(const ScriptRequest& request, const ScriptParameterInfo& parameter);
int32 RequiredInt32(const ScriptRequest& request, const ScriptParameterInfo& parameter);
ScriptData::List RequiredList(const ScriptRequest& request, const ScriptParameterInfo& parameter);

} // namespace scripting
