#pragma once
// The product object's methods that set up watched folders and cron jobs.

#include "frame/ScriptIDs.h"
#include "frame/ScriptRequest.h"
#include "jobs/JobIDs.h"

namespace scripting {

inline constexpr ScriptParameter kJobScriptParameter =
    FileParameter(kPathID, "script", "The script file to run.");
inline constexpr ScriptParameter kDropFolderParameter =
    FileParameter(kDropFolderID, "drop", "The folder that is watched.");
inline constexpr ScriptParameter kProcessingFolderParameter =
    FileParameter(kProcessingFolderID, "processing", "Where a batch lies while its script runs.");
inline constexpr ScriptParameter kProcessedFolderParameter =
    FileParameter(kProcessedFolderID, "processed", "Where a batch goes after a successful run.");
inline constexpr ScriptParameter kErrorsFolderParameter =
    FileParameter(kErrorsFolderID, "errors", "Where failed batches go, one folder each.");
inline constexpr ScriptParameter kTriggerPatternParameter =
    TextParameter(kTriggerPatternID, "pattern", "The shell pattern of trigger file names.");
inline constexpr ScriptParameter kUnwatchedFolderParameter =
    FileParameter(kPathID, "drop", "The drop folder of the watched folder.");
inline constexpr ScriptParameter kCronExpressionParameter = TextParameter(
    kCronExpressionID, "expression", "Six fields, seconds first, or five with the seconds left out.");

ErrorCode WatchFolder(ScriptRequest& request);
ErrorCode UnwatchFolder(ScriptRequest& request);
ErrorCode ScheduleScript(ScriptRequest& request);

} // namespace scripting
