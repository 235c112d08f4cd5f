// quorvel-desktop: the host in a window, with the installed plug-ins and a stored workspace.
#include "desktop/DesktopEnvironment.h"
#include "desktop/DialogRunner.h"
#include "desktop/MainWindow.h"
#include "desktop/MenuRunner.h"
#include "desktop/Workspace.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <memory>
#include <optional>
#include <string_view>

namespace {

/// Whether the arguments ask for the help or the version, which need no display.
bool AsksForHelp(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-?")
            return true;
    }
    return false;
}

/// The host's options: the installed plug-ins, and the workspace in the folder given or the default one,
/// made when it is missing.
HostOptions HostOptionsFor(const std::optional<QString>& workspace) {
    HostOptions options;
    std::error_code error;
    if (const auto plugins = DefaultPluginFolder(); std::filesystem::is_directory(plugins, error))
        options.pluginFolders.push_back(plugins);
    options.workspaceFolder =
        workspace ? std::filesystem::path(workspace->toStdString()) : desktop::DefaultWorkspaceFolder();
    std::filesystem::create_directories(*options.workspaceFolder, error);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // The help is printed without a window, so that it reads on a terminal without a display too.
    const std::unique_ptr<QCoreApplication> application = AsksForHelp(argc, argv)
                                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                                              : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName("quorvel-desktop");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The Quorvel host in a window: the data sources of the workspace with their records, the "
        "providers' dialogs, and scripts.");
    parser.addHelpOption();
    const QCommandLineOption workspace(
        "workspace",
        "Folder where the workspace (data sources and settings) is kept; by default "
        "quorvel/workspace under $XDG_DATA_HOME or ~/.local/share.",
        "DIR");
    const QCommandLineOption open("open",
                                  "Shows a comma-separated UTF-8 file as a data source named after "
                                  "it, made first when the workspace has none of that name.",
                                  "FILE");
    parser.addOption(workspace);
    parser.addOption(open);
    parser.process(*application);

    const HostOptions options =
        HostOptionsFor(parser.isSet(workspace) ? std::optional(parser.value(workspace)) : std::nullopt);
    desktop::DesktopEnvironment environment;
    try {
        HostApplication host(environment, options);
        desktop::DialogRunner runner;
        const DialogRunnerScope dialogs(runner);
        desktop::MenuRunner menus;
        const MenuRunnerScope contextMenus(menus);
        const desktop::IdleTimer idle(host);
        desktop::MainWindow window;
        window.show();
        if (parser.isSet(open))
            window.OpenCommaSeparatedFile(parser.value(open));
        return QApplication::exec();
    } catch (const std::exception& failure) {
        QMessageBox::critical(nullptr, "Quorvel", QString("The host cannot start: %1").arg(failure.what()));
        return 1;
    }
}
