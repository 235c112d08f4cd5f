#pragma once
// The session's jobs: watched folders and cron jobs, serviced by one idle task. Only scripts add them and
// nothing stores them, so the queue is empty at every start.

#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"
#include "scripting/api/ScriptingIDs.h"

class IQVScriptingJobQueue : public IPMUnknown {
public:
    static constexpr PMIID kIID = scripting::kScriptingJobQueueIID;

    /// Services every watched folder, then every cron job, in the order they were added.
    virtual void ServiceJobs() = 0;
    /// Adds a watched folder; the caller has checked the folders.
    virtual void AddHotFolderJob(const IDFile& script, const IDFile& drop, const IDFile& processing,
                                 const IDFile& processed, const IDFile& errors, const PMString& pattern) = 0;
    /// kSuccess, or kCronExpressionRefusedError when the expression is refused or never comes due.
    virtual ErrorCode AddCronJob(const IDFile& script, const PMString& expression) = 0;
    /// Removes the first watched folder with this drop folder; false when there is none.
    virtual bool RemoveHotFolderJob(const IDFile& drop) = 0;
    /// Whether a watched folder has this drop folder and exactly this pattern.
    virtual bool HasHotFolderJob(const IDFile& drop, const PMString& pattern) const = 0;
};
