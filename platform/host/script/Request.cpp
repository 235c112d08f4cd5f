/*
 * Parameters are searched in the order added, so the first of two with one ID wins; a failed read
 * leaves out untouched.
 */
#include "script/Request.h"

namespace host::script {

ErrorCode ScriptRequest::ReadRequestParameter(ScriptID id, ScriptData& out) const {
    for (const auto& [parameter, value] : parameters_) {
        if (parameter == id) {
            out = value;
            return kSuccess;
        }
    }
    return kFailure;
}

void ScriptRequest::AppendRequestResult(IScript*, ScriptID, const ScriptData& value) {
    results_.push_back(value);
}

} // namespace host::script
