#include "desktop/Workspace.h"

#include <cstdlib>

namespace desktop {

std::filesystem::path DefaultWorkspaceFolder() {
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        data = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        data = std::filesystem::temp_directory_path();
    }
    return data / "quorvel" / "workspace";
}

IdleTimer::IdleTimer(HostApplication& host) : host_(host) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { RunDue(); });
    timer_.start(0);
}

void IdleTimer::RunDue() {
    // Without tasks the host is asked again now and then: a script may install one at any time.
    constexpr std::chrono::milliseconds kWithoutTasks{250};
    const auto next = host_.RunIdleTasks();
    timer_.start(std::max(next.value_or(kWithoutTasks), std::chrono::milliseconds(1)));
}

} // namespace desktop
