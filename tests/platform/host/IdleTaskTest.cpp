/*
 * Drives the host's idle tasks with a clock that moves only when a test advances it. A counting
 * task writes its name into a shared log at each run and answers a prepared delay, so the log
 * shows the order of runs and RunIdleTasks shows the wait until the next one. The host is created
 * before the task manager is queried from the session.
 */
#include "host/api/IdleTasks.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

/// A task outside any boss, counted by hand: it answers the delays it is given, one per run.
class CountingTask final : public IIdleTask {
public:
    explicit CountingTask(std::string name, std::vector<uint32> delays, std::vector<std::string>& log)
        : name_(std::move(name)), delays_(std::move(delays)), log_(log) {}

    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override { ++references_; }
    // Only counts: the tasks live on the test's stack and must not delete themselves. The count
    // starts at 1 for the test's own hold.
    void Release() const override { --references_; }

    uint32 Run() override {
        log_.push_back(name_);
        if (onRun)
            onRun();
        // Once the prepared delays are used up, the task asks not to be run again.
        const uint32 delay = runs_ < delays_.size() ? delays_[runs_] : kEndOfTime;
        ++runs_;
        return delay;
    }

    std::function<void()> onRun;
    mutable int references_ = 1;

private:
    std::string name_;
    std::vector<uint32> delays_;
    std::vector<std::string>& log_;
    std::size_t runs_ = 0;
};

TEST(IdleTaskTest, TasksRunWhenDueByTheHostsClockAndAsOftenAsTheyAsk) {
    TestEnvironment environment;
    std::vector<std::string> log;
    CountingTask often("often", {1000, 1000}, log);
    CountingTask later("later", {IIdleTask::kEndOfTime}, log);
    {
        HostApplication host(environment, {});
        auto tasks = QuerySessionInterface<IIdleTaskMgr>();
        EXPECT_EQ(host.RunIdleTasks(), std::nullopt);
        tasks->InstallTask(&later, 1500);
        tasks->InstallTask(&often, 0);

        EXPECT_EQ(host.RunIdleTasks(), 1000ms);
        EXPECT_EQ(log, std::vector<std::string>{"often"});
        environment.Advance(999ms);
        EXPECT_EQ(host.RunIdleTasks(), 1ms);
        // The clock now stands at 1599 ms: "often" has been due since 1000 and "later" since 1500,
        // so both run, in that order.
        environment.Advance(600ms);
        host.RunIdleTasks();
        EXPECT_EQ(log, (std::vector<std::string>{"often", "often", "later"}));
        // "later" asked for no more runs; "often" runs once more and then stops too.
        environment.Advance(1000ms);
        EXPECT_EQ(host.RunIdleTasks(), std::nullopt);
        EXPECT_EQ(log, (std::vector<std::string>{"often", "often", "later", "often"}));
    }
    // The manager gave back every reference it took.
    EXPECT_EQ(often.references_, 1);
    EXPECT_EQ(later.references_, 1);
}

TEST(IdleTaskTest, ATaskRemovedByAnotherIsNotRun) {
    TestEnvironment environment;
    std::vector<std::string> log;
    CountingTask first("first", {100}, log);
    CountingTask second("second", {100}, log);
    HostApplication host(environment, {});
    auto tasks = QuerySessionInterface<IIdleTaskMgr>();
    tasks->InstallTask(&first, 0);
    tasks->InstallTask(&second, 0);
    // Both tasks are due in the same round, so the removal happens while the manager is working
    // through them.
    first.onRun = [&] { tasks->UninstallTask(&second); };
    host.RunIdleTasks();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

} // namespace
