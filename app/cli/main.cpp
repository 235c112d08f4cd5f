// quorvel: the command line of the host. Each subcommand is a function of its own file.
#include "HugePages.h"
#include "RunCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <optional>

namespace {

/// The exit code of a command line that cannot be run as given.
constexpr int kUsageError = 2;

CLI::App* AddScriptCommand(CLI::App& app, const std::string& name, RunOptions& options,
                           const std::string& what) {
    CLI::App* command = app.add_subcommand(name, what);
    command
        ->add_option("--workspace", options.workspace,
                     "Folder where the workspace (data sources and settings) is kept; without it they live "
                     "in memory and go when the script ends.")
        ->type_name("DIR");
    command->add_option("script", options.script, "The script file to run.")->required()->type_name("SCRIPT");
    // Everything after the script belongs to the script, options included.
    command->prefix_command();
    command->footer("\n  quorvel " + name +
                    " [--workspace DIR] SCRIPT [ARG...]\n\n"
                    "Everything after SCRIPT is passed to it as its `arguments`, options included.");
    return command;
}

/// Parses the command line; the exit code when that is all there is to do (help, version or a usage
/// error, which exits with 2 apart from a failed script's 1).
std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
    // An unknown subcommand is named.
    const std::vector<std::string> subcommands{"run", "serve"};
    if (argc > 1 && argv[1][0] != '-' &&
        std::find(subcommands.begin(), subcommands.end(), argv[1]) == subcommands.end()) {
        std::cerr << "quorvel: there is no subcommand '" << argv[1] << "'; the subcommands are run and serve."
                  << " See quorvel --help.\n";
        return kUsageError;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return kUsageError;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    StartAgainWithHugePages(argv);
    CLI::App app{
        "Runs Quorvel scripts in the host with the installed plug-ins.\n\n"
        "  quorvel run   [--workspace DIR] SCRIPT [ARG...]\n"
        "  quorvel serve [--workspace DIR] SCRIPT [ARG...]\n\n"
        "Scripts are JavaScript (ES5). They see `app` (the scripting root), `arguments` (the texts\n"
        "given after the script), `print(...)` (to standard output) and `File(path)`. A failure is\n"
        "an Error with `number` and `message`. Alerts go to standard error, and so does progress when\n"
        "standard error is a terminal. Nothing asks questions: a file chooser answers none.",
        "quorvel"};
    app.require_subcommand(1);

    RunOptions run;
    CLI::App* runCommand = AddScriptCommand(
        app, "run", run,
        "Runs a script, then exits: 0 when it succeeded, or 1 after writing \"file:line: message\" to "
        "standard error.");
    RunOptions serve;
    CLI::App* serveCommand = AddScriptCommand(
        app, "serve", serve,
        "Runs a script, then serves the watched folders and scheduled jobs it set up until SIGINT or "
        "SIGTERM, which end it with 0 once the job that is running has finished. A failing script exits "
        "with 1 at once; a job that fails writes \"server: file:line: message\" to standard error, and "
        "serving goes on.");

    app.set_version_flag("--version", std::string("quorvel ") + QUORVEL_VERSION, "Prints the version.");

    if (const auto exit = Parse(app, argc, argv))
        return *exit;
    if (runCommand->parsed()) {
        run.arguments = runCommand->remaining();
        return RunScriptCommand(run);
    }
    if (serveCommand->parsed()) {
        serve.arguments = serveCommand->remaining();
        return ServeScriptCommand(serve);
    }
    return kUsageError;
}
