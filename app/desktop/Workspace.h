#pragma once
// Where the window keeps its workspace, and the timer that serves the host's idle tasks.

#include "host/api/Session.h"

#include <QTimer>
#include <filesystem>

namespace desktop {

/// "quorvel/workspace" under $XDG_DATA_HOME, or under ~/.local/share without it.
std::filesystem::path DefaultWorkspaceFolder();

/// Runs the host's idle tasks that are due whenever the event loop is free, and sleeps until the next.
class IdleTimer {
public:
    explicit IdleTimer(HostApplication& host);

private:
    void RunDue();

    HostApplication& host_;
    QTimer timer_;
};

} // namespace desktop
