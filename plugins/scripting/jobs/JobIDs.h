#pragma once
// The script IDs of the parameters of the product object's methods that set up watched folders and cron
// jobs.

#include "host/api/Script.h"

namespace scripting {

inline constexpr ScriptID kDropFolderID("eMna");
inline constexpr ScriptID kProcessingFolderID("eMnb");
inline constexpr ScriptID kProcessedFolderID("eMnc");
inline constexpr ScriptID kErrorsFolderID("eMnd");
inline constexpr ScriptID kTriggerPatternID("eMne");
inline constexpr ScriptID kCronExpressionID("eCRp");

} // namespace scripting
