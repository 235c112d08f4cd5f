#pragma once
// Work that runs when the host is idle, and services that start and stop with the host.

#include "host/api/IPMUnknown.h"

#include <chrono>
#include <optional>

/// A task that the host calls when it is idle and its delay has passed.
class IIdleTask : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F2};
    /// What Run answers to be called no more.
    static constexpr uint32 kEndOfTime = 0xFFFFFFFF;

    /// Does one round of work; answers the delay in milliseconds until the next round.
    virtual uint32 Run() = 0;
};

/// The session's list of idle tasks.
class IIdleTaskMgr : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x14F};

    /// Calls the task once the delay has passed, and then as often as it asks. Installing it again
    /// only changes its delay.
    virtual void InstallTask(IIdleTask* task, uint32 delayMilliseconds) = 0;
    virtual void UninstallTask(IIdleTask* task) = 0;
    /// Runs every task that is due by the host's clock, each once, in the order they fell due. Answers
    /// how long until the next one is due; none when no task is installed.
    virtual std::optional<std::chrono::milliseconds> RunDueTasks() = 0;
};

/// Carried, beside a service provider of kStartupShutdownService, by a boss that wants to hear when the
/// host has started and when it stops.
class IStartupShutdownService : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F3};

    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};
