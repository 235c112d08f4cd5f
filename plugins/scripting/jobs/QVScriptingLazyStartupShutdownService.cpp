// Installs the job idle task while the host runs: from start-up, so the first service comes at the first
// idle moment, to shutdown.
#include "host/api/CPMUnknown.h"
#include "host/api/HostIDs.h"
#include "host/api/IdleTasks.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting::jobs {
namespace {

class QVScriptingLazyStartupShutdownService final : public CPMUnknown<IStartupShutdownService> {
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

using JobStartupProvider = CServiceProvider<kStartupShutdownService>;

} // namespace
} // namespace scripting::jobs

using scripting::jobs::JobStartupProvider;
using scripting::jobs::QVScriptingLazyStartupShutdownService;
QV_REGISTER_IMPLEMENTATION(QVScriptingLazyStartupShutdownService, IStartupShutdownService,
                           scripting::kJobStartupServiceImpl)
QV_REGISTER_IMPLEMENTATION(JobStartupProvider, IK2ServiceProvider, scripting::kJobStartupProviderImpl)
