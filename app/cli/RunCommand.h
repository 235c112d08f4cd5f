#pragma once

#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    std::optional<std::string> workspace;
    std::string script;
    std::vector<std::string> arguments;
};

/// Starts the host with the installed plug-ins and runs the script; answers the process's exit code.
int RunScriptCommand(const RunOptions& options);

/// As RunScriptCommand, then serves the host's idle tasks until SIGINT or SIGTERM, which end it with 0
/// once the task that is running has finished.
int ServeScriptCommand(const RunOptions& options);
