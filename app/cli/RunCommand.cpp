#include "RunCommand.h"

#include "ConsoleEnvironment.h"
#include "host/api/Script.h"
#include "host/api/Session.h"

#include <iostream>

int RunScriptCommand(const RunOptions& options) {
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
    } catch (const std::exception& failure) {
        std::cerr << "quorvel: the host cannot start: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
