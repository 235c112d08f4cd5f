#include "RunCommand.h"

#include "ConsoleEnvironment.h"
#include "host/api/Script.h"
#include "host/api/Session.h"

#include <csignal>
#include <ctime>
#include <iostream>

namespace {

/// Waits for one of the signals, for at most the time given (none: as long as it takes); true when one came.
bool WaitForSignal(const sigset_t& signals, std::optional<std::chrono::milliseconds> wait) {
    if (!wait)
        return ::sigwaitinfo(&signals, nullptr) > 0;
    const auto milliseconds = wait->count();
    const timespec timeout{static_cast<time_t>(milliseconds / 1000),
                           static_cast<long>(milliseconds % 1000) * 1000000L};
    return ::sigtimedwait(&signals, nullptr, &timeout) > 0;
}

/// Starts the host, runs the script and, when it succeeded, hands the host to what follows.
template <typename Then> int StartAndRun(const RunOptions& options, Then then) {
    const std::filesystem::path script(options.script);
    std::error_code error;
    if (!std::filesystem::is_regular_file(script, error)) {
        std::cerr << "quorvel: the script \"" << options.script << "\" does not exist or is no file."
                  << std::endl;
        return 1;
    }
    HostOptions host;
    // A build without plug-ins still runs scripts that need none.
    if (const auto plugins = DefaultPluginFolder(); std::filesystem::is_directory(plugins, error))
        host.pluginFolders.push_back(plugins);
    if (options.workspace)
        host.workspaceFolder = std::filesystem::path(*options.workspace);

    std::vector<PMString> arguments(options.arguments.begin(), options.arguments.end());
    ConsoleEnvironment environment;
    try {
        HostApplication application(environment, host);
        const ScriptResult result = RunScriptFile(IDFile(script), arguments);
        if (!result.succeeded) {
            std::cerr << result.error << std::endl;
            return 1;
        }
        return then(application);
    } catch (const std::exception& failure) {
        std::cerr << "quorvel: the host cannot start: " << failure.what() << std::endl;
        return 1;
    }
}

} // namespace

int RunScriptCommand(const RunOptions& options) {
    return StartAndRun(options, [](HostApplication&) { return 0; });
}

int ServeScriptCommand(const RunOptions& options) {
    // The signals wait until the host asks for them, so that a job that is running finishes first.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &signals, nullptr);
    return StartAndRun(options, [&signals](HostApplication& application) {
        while (!WaitForSignal(signals, application.RunIdleTasks())) {
        }
        return 0;
    });
}
