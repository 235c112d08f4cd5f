// quorvel: the command line of the host. Each subcommand is a function of its own file.
#include "RunCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{
        "Runs Quorvel scripts in the host with the installed plug-ins.\n\n"
        "  quorvel run [--workspace DIR] SCRIPT [ARG...]\n\n"
        "Scripts are JavaScript (ES5). They see `app` (the scripting root), `arguments` (the texts\n"
        "given after the script), `print(...)` (to standard output) and `File(path)`. A failure is\n"
        "an Error with `number` and `message`. Alerts go to standard error, and so does progress when\n"
        "standard error is a terminal. Nothing asks questions: a file chooser answers none.",
        "quorvel"};
    app.require_subcommand(1);

    RunOptions run;
    CLI::App* runCommand = app.add_subcommand(
        "run", "Runs a script, then exits: 0 when it succeeded, or 1 after writing \"file:line: message\" "
               "to standard error.");
    runCommand
        ->add_option("--workspace", run.workspace,
                     "Folder where the workspace (data sources and settings) is kept; without it they live "
                     "in memory and go when the script ends.")
        ->type_name("DIR");
    runCommand->add_option("script", run.script, "The script file to run.")->required()->type_name("SCRIPT");
    // Everything after the script belongs to the script, options included.
    runCommand->prefix_command();
    runCommand->footer("\n  quorvel run [--workspace DIR] SCRIPT [ARG...]\n\n"
                       "Everything after SCRIPT is passed to it as its `arguments`, options included.");

    CLI11_PARSE(app, argc, argv);
    if (runCommand->parsed()) {
        run.arguments = runCommand->remaining();
        return RunScriptCommand(run);
    }
    return 1;
}
