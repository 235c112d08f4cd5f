#pragma once
// The product object's methods that set up watched folders and cron jobs.

#include "frame/ScriptRequest.h"

namespace scripting {

inline constexpr ScriptParameterInfo kJobScriptParameter{"path", "script", false, "The script file to run."};
inline constexpr ScriptParameterInfo kDropFolderParameter{"eMna", "drop", false,
                                                          "The folder that is watched."};
inline constexpr ScriptParameterInfo kProcessingFolderParameter{"eMnb", "processing", false,
                                                                "Where a batch lies while its script runs."};
inline constexpr ScriptParameterInfo kProcessedFolderParameter{"eMnc", "processed", false,
                                                               "Where a batch goes after a successful run."};
inline constexpr ScriptParameterInfo kErrorsFolderParameter{"eMnd", "errors", false,
                                                            "Where failed batches go, one folder each."};
inline constexpr ScriptParameterInfo kTriggerPatternParameter{"eMne", "pattern", false,
                                                              "The shell pattern of trigger file names."};
inline constexpr ScriptParameterInfo kUnwatchedFolderParameter{"path", "drop", false,
                                                               "The drop folder of the watched folder."};
inline constexpr ScriptParameterInfo kCronExpressionParameter{
    "eCRp", "expression", false, "Six fields, seconds first, or five with the seconds left out."};

ErrorCode WatchFolder(ScriptRequest& request);
ErrorCode UnwatchFolder(ScriptRequest& request);
ErrorCode ScheduleScript(ScriptRequest& request);

} // namespace scripting
