// The job queue on the session, the idle task that services it every 2000 ms, and the start-up service
// that installs that task while the host runs.
#include "host/api/CPMUnknown.h"
#include "host/api/HostIDs.h"
#include "host/api/IdleTasks.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "jobs/CronJob.h"
#include "jobs/HotFolderJob.h"
#include "jobs/IQVScriptingJobQueue.h"

#include <algorithm>
#include <memory>

namespace scripting::jobs {
namespace {

class JobQueue final : public CPMUnknown<IQVScriptingJobQueue> {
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
        hotFolders_.push_back(std::make_shared<HotFolderJob>(
            JobFolders{script.path(), drop.path(), processing.path(), processed.path(), errors.path()},
            pattern.ToUTF8()));
    }

    ErrorCode AddCronJob(const IDFile& script, const PMString& expression) override {
        auto job = CronJob::Parse(script, expression.ToUTF8());
        if (!job)
            return kCronExpressionRefusedError;
        cronJobs_.push_back(std::make_shared<CronJob>(std::move(*job)));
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
    std::vector<std::shared_ptr<HotFolderJob>> hotFolders_;
    std::vector<std::shared_ptr<CronJob>> cronJobs_;
};

constexpr uint32 kServiceInterval = 2000;

class JobIdler final : public CPMUnknown<IIdleTask> {
public:
    using CPMUnknown::CPMUnknown;

    uint32 Run() override {
        if (const auto queue = QuerySessionInterface<IQVScriptingJobQueue>())
            queue->ServiceJobs();
        return kServiceInterval;
    }

    const char* TaskName() const override { return "QVScriptingJobIdler: job servicing idler"; }
};

class JobStartupService final : public CPMUnknown<IStartupShutdownService> {
public:
    using CPMUnknown::CPMUnknown;

    void Startup() override {
        task_ = CreateObject<IIdleTask>(kJobIdlerBoss);
        if (const auto tasks = QuerySessionInterface<IIdleTaskMgr>(); tasks && task_)
            tasks->InstallTask(task_.get(), 0);
    }

    void Shutdown() override {
        if (!task_)
            return;
        if (const auto tasks = QuerySessionInterface<IIdleTaskMgr>())
            tasks->UninstallTask(task_.get());
        task_ = {};
    }

private:
    InterfacePtr<IIdleTask> task_;
};

class JobStartupProvider final : public CPMUnknown<IK2ServiceProvider> {
public:
    using CPMUnknown::CPMUnknown;

    ServiceID GetServiceID() const override { return kStartupShutdownService; }
};

} // namespace
} // namespace scripting::jobs

using scripting::jobs::JobIdler;
using scripting::jobs::JobQueue;
using scripting::jobs::JobStartupProvider;
using scripting::jobs::JobStartupService;
QV_REGISTER_IMPLEMENTATION(JobQueue, IQVScriptingJobQueue, scripting::kJobQueueImpl)
QV_REGISTER_IMPLEMENTATION(JobIdler, IIdleTask, scripting::kJobIdlerImpl)
QV_REGISTER_IMPLEMENTATION(JobStartupService, IStartupShutdownService, scripting::kJobStartupServiceImpl)
QV_REGISTER_IMPLEMENTATION(JobStartupProvider, IK2ServiceProvider, scripting::kJobStartupProviderImpl)
