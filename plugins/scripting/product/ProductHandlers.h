#pragma once
// The handlers of the product object, one per row of its table.

#include "frame/ScriptRequest.h"

namespace scripting {

inline constexpr ScriptParameterInfo kPathParameter{"path", "path"};
inline constexpr ScriptParameterInfo kFieldSeparatorParameter{"pQVf", "fieldSeparator"};
inline constexpr ScriptParameterInfo kRecordSeparatorParameter{"pQVr", "recordSeparator"};
inline constexpr ScriptParameterInfo kKeyFieldsParameter{"pQVK", "keyFields"};
inline constexpr ScriptParameterInfo kEncodingParameter{"pEeK", "encoding", true};

ErrorCode GetVersionText(ScriptRequest& request);
ErrorCode GetVersionMajor(ScriptRequest& request);
ErrorCode GetVersionMinor(ScriptRequest& request);
ErrorCode GetVersionPatch(ScriptRequest& request);
ErrorCode GetVersionBuild(ScriptRequest& request);
ErrorCode AccessLogging(ScriptRequest& request);

ErrorCode CreateTextDataSource(ScriptRequest& request);

} // namespace scripting
