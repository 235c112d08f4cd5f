// The idle task that services the session's job queue every 2000 ms.
#include "host/api/CPMUnknown.h"
#include "host/api/IdleTasks.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "jobs/IQVScriptingJobQueue.h"

namespace scripting::jobs {
namespace {

constexpr uint32 kServiceInterval = 2000;

class QVScriptingJobIdler final : public CPMUnknown<IIdleTask> {
public:
    using CPMUnknown::CPMUnknown;

    uint32 Run() override {
        if (const auto queue = QuerySessionInterface<IQVScriptingJobQueue>())
            queue->ServiceJobs();
        return kServiceInterval;
    }
};

} // namespace
} // namespace scripting::jobs

using scripting::jobs::QVScriptingJobIdler;
QV_REGISTER_IMPLEMENTATION(QVScriptingJobIdler, IIdleTask, scripting::kJobIdlerImpl)
