// Takes pictures of the window and of each dialog it reaches, as the X server shows them, into the
// folder given: for a person to look at. Run it under Xvfb:
//
//     xvfb-run -s "-screen 0 1280x900x24" build/dev/bin/desktop_screenshots OUT
#include "Person.h"
#include "desktop/DesktopEnvironment.h"
#include "desktop/DialogRunner.h"
#include "desktop/MainWindow.h"
#include "host/api/Session.h"

#include <QAction>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void Picture(QWidget& window, const QString& file) {
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    const QPixmap pixels =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!pixels.save(file))
        std::cerr << "cannot write " << file.toStdString() << "\n";
}

void Choose(QMainWindow& window, const char* command) {
    if (auto* action = window.findChild<QAction*>(command))
        action->trigger();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: desktop_screenshots OUT-FOLDER\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvel-screenshots";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "workspace");
    std::filesystem::copy_file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "examples" / "catalogue.csv",
                               folder / "catalogue.csv");
    const std::string book = (folder / "stock.xlsx").string();
    std::system(
        ("/usr/bin/python3 -c \"import openpyxl\nwb = openpyxl.Workbook(); ws = wb.active; ws.title = "
         "'Stock'\nfor row in (['sku', 'qty', 'bin'], ['A1', 5, 'North'], ['B2', 7, 'South']): "
         "ws.append(row)\nwb.create_sheet('Orders')\nwb.save('" +
         book + "')\"")
            .c_str());

    desktop::DesktopEnvironment environment;
    // The host's user-interface test plug-in adds a tool and a palette to look at.
    const std::filesystem::path build(QUORVEL_BINARY_DIR);
    HostApplication host(
        environment, HostOptions{{build / "plugins", build / "test-plugins" / "ui"}, folder / "workspace"});
    desktop::DialogRunner runner;
    const DialogRunnerScope dialogs(runner);
    desktop::MainWindow window;
    window.move(20, 20);
    window.show();
    window.OpenCommaSeparatedFile(QString::fromStdString((folder / "catalogue.csv").string()));
    Picture(window, out + "/main-window.png");

    const auto shoot = [&](const char* name) {
        return [&out, name](QDialog& dialog) {
            Picture(dialog, out + "/" + name + ".png");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        };
    };
    Person person;
    person.ChoosesFile(QString::fromStdString((folder / "catalogue.csv").string()))
        .InDialog("Delimited Text Data Source", shoot("text-dialog"));
    Choose(window, "new-File");
    person.ChoosesFile(QString::fromStdString(book))
        .InDialog("Excel Workbook Data Source", shoot("workbook-dialog"));
    Choose(window, "new-Excel");
    person.InDialog("Delimited Text Data Source", shoot("modify-dialog"));
    Choose(window, "modify");
    // The file chooser and a question, as the host environment puts them.
    person.Then({[](QWidget& modal) { return qobject_cast<QFileDialog*>(&modal) != nullptr; },
                 [&out](QWidget& modal) {
                     Picture(modal, out + "/file-chooser.png");
                     QTest::keyClick(&modal, Qt::Key_Escape);
                 }});
    Choose(window, "write-back");
    person.Then({[](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; },
                 [&out](QWidget& modal) {
                     Picture(modal, out + "/question.png");
                     QTest::keyClick(&modal, Qt::Key_Escape);
                 }});
    Choose(window, "remove");

    // A new document's layout.
    Choose(window, "new-document");
    Choose(window, "palette-0x7e202");
    Picture(window, out + "/layout.png");
    return person.Done() ? 0 : 1;
}
