/*
 * Keeps the idle tasks with the time each is due and runs those whose time has come. The host
 * calls RunDueTasks again and again; each call answers how long it can wait before the next one. A
 * task's Run may install or remove tasks, itself included, so the list is searched anew around
 * each run. All times come from the environment's clock.
 */
#include "host/api/IdleTasks.h"

#include "environment/Environment.h"
#include "host/api/CPMUnknown.h"
#include "host/api/HostIDs.h"
#include "host/api/InterfacePtr.h"
#include "host/api/Registration.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

class IdleTaskManager final : public CPMUnknown<IIdleTaskMgr> {
public:
    using CPMUnknown::CPMUnknown;

    void InstallTask(IIdleTask* task, uint32 delayMilliseconds) override {
        if (!task)
            return;
        const auto due = Environment().Now() + std::chrono::milliseconds(delayMilliseconds);
        // Installing a task a second time moves its due time instead of adding an entry, so a task
        // is listed at most once.
        for (Scheduled& each : tasks_) {
            if (each.task.get() == task) {
                each.due = due;
                return;
            }
        }
        tasks_.push_back({InterfacePtr<IIdleTask>::Share(task), due});
    }

    void UninstallTask(IIdleTask* task) override {
        std::erase_if(tasks_, [task](const Scheduled& each) { return each.task.get() == task; });
    }

    std::optional<std::chrono::milliseconds> RunDueTasks() override {
        const auto now = Environment().Now();
        // The due tasks are copied first because Run may change tasks_ and invalidate its
        // iterators. The copy's pointer also keeps a task alive while it runs, even if it removes
        // itself. Tasks installed during this pass wait for the next call.
        std::vector<Scheduled> due;
        for (const Scheduled& each : tasks_) {
            if (each.due <= now)
                due.push_back(each);
        }
        // Earliest due first; tasks due at the same moment keep the order in which they were
        // installed.
        std::stable_sort(due.begin(), due.end(),
                         [](const Scheduled& left, const Scheduled& right) { return left.due < right.due; });
        for (const Scheduled& each : due) {
            // A task that an earlier one removed is not run.
            const auto installed = std::find_if(tasks_.begin(), tasks_.end(), [&each](const Scheduled& task) {
                return task.task == each.task;
            });
            if (installed == tasks_.end())
                continue;
            const uint32 delay = each.task->Run();
            // The iterator found before Run may no longer be valid, so the task is looked up
            // again. If it is gone, its returned delay is dropped.
            const auto after = std::find_if(tasks_.begin(), tasks_.end(), [&each](const Scheduled& task) {
                return task.task == each.task;
            });
            if (after == tasks_.end())
                continue;
            if (delay == IIdleTask::kEndOfTime) {
                tasks_.erase(after);
            } else {
                // The delay counts from the end of the run: a task that finishes at 1030 ms and
                // returns 100 is due at 1130. A delay of 0 means the next call, not this pass.
                after->due = Environment().Now() + std::chrono::milliseconds(delay);
            }
        }
        if (tasks_.empty())
            return std::nullopt;
        const auto next =
            std::min_element(tasks_.begin(), tasks_.end(), [](const Scheduled& left, const Scheduled& right) {
                return left.due < right.due;
            })->due;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Environment().Now());
        // A task that is already overdue would give a negative wait, so the answer stops at 0.
        // None, returned above, means that no task is left.
        return std::max(wait, std::chrono::milliseconds(0));
    }

private:
    struct Scheduled {
        InterfacePtr<IIdleTask> task;
        std::chrono::system_clock::time_point due;
    };

    std::vector<Scheduled> tasks_;
};

QV_REGISTER_IMPLEMENTATION(IdleTaskManager, IIdleTaskMgr, kIdleTaskManagerImpl)

} // namespace
} // namespace host
