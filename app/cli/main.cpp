// quorvel: the command line of the host. Each subcommand is a function of its own file.
#include "RunCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{
        "Runs Quorvel scripts in the host with the installed plug-ins.\n\n"
        "Scripts are JavaScript (ES5) and see `app` (the scripting root), `arguments` (the texts given "
        "after\n"
        "the script), `print(...)` and `File(path)`. A failure is an Error with `number` and `message`.\n"
        "Alerts go to standard error; progress too, when that is a terminal.",
        "quorvel"};
    app.require_subcommand(1);

    RunOptions run;
    CLI::App* runCommand =
        app.add_subcommand("run", "Runs a script, then exits: 0 when it succeeded, or 1 after "
                                  "writing \"file:line: message\" to standard error.");
    runCommand->add_option(
        "--workspace", run.workspace,
        "Folder where the workspace (data sources and settings) is kept; without it they live in "
        "memory and go when the script ends.");
    runCommand->add_option("script", run.script, "The script file to run.")->required();
    // Everything after the script belongs to the script, options included.
    runCommand->prefix_command();
    runCommand->footer("\nARG...  texts after the script, which it finds in `arguments`.");

    CLI11_PARSE(app, argc, argv);
    if (runCommand->parsed()) {
        run.arguments = runCommand->remaining();
        return RunScriptCommand(run);
    }
    return 1;
}
