// The job queue on the session: the watched folders and the cron jobs, serviced in the order they were added.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "jobs/IQVScriptingJobQueue.h"
#include "jobs/QVScriptingCRONJob.h"
#include "jobs/QVScriptingHotFolderJob.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace scripting::jobs {
namespace {

class QVScriptingJobQueue final : public CPMUnknown<IQVScriptingJobQueue> {
public:
    using CPMUnknown::CPMUnknown;

    void ServiceJobs() override {
        // A script that a job runs may add or remove jobs: the walk goes over the jobs there were when it
        // began and skips those that have gone since.
        const auto hotFolders = hotFolders_;
        for (const auto& job : hotFolders) {
            if (std::find(hotFolders_.begin(), hotFolders_.end(), job) != hotFolders_.end())
                job->Service();
        }
        const auto cronJobs = cronJobs_;
        for (const auto& job : cronJobs)
            job->RunIfDue();
    }

    void AddHotFolderJob(const IDFile& script, const IDFile& drop, const IDFile& processing,
                         const IDFile& processed, const IDFile& errors, const PMString& pattern) override {
        hotFolders_.push_back(std::make_shared<QVScriptingHotFolderJob>(
            JobFolders{script.path(), drop.path(), processing.path(), processed.path(), errors.path()},
            pattern.ToUTF8()));
    }

    ErrorCode AddCronJob(const IDFile& script, const PMString& expression) override {
        auto job = QVScriptingCRONJob::Parse(script, expression.ToUTF8());
        if (!job)
            return kCronExpressionRefusedError;
        cronJobs_.push_back(std::make_shared<QVScriptingCRONJob>(std::move(*job)));
        return kSuccess;
    }

    bool RemoveHotFolderJob(const IDFile& drop) override {
        const auto found = std::find_if(hotFolders_.begin(), hotFolders_.end(),
                                        [&](const auto& job) { return job->Folders().drop == drop.path(); });
        if (found == hotFolders_.end())
            return false;
        hotFolders_.erase(found);
        return true;
    }

    bool HasHotFolderJob(const IDFile& drop, const PMString& pattern) const override {
        const std::string wanted = pattern.ToUTF8();
        return std::any_of(hotFolders_.begin(), hotFolders_.end(), [&](const auto& job) {
            return job->Folders().drop == drop.path() && job->Pattern() == wanted;
        });
    }

private:
    std::vector<std::shared_ptr<QVScriptingHotFolderJob>> hotFolders_;
    std::vector<std::shared_ptr<QVScriptingCRONJob>> cronJobs_;
};

} // namespace
} // namespace scripting::jobs

using scripting::jobs::QVScriptingJobQueue;
QV_REGISTER_IMPLEMENTATION(QVScriptingJobQueue, IQVScriptingJobQueue, scripting::kJobQueueImpl)
