// Takes pictures of the window and of each dialog it reaches, as the X server shows them, into the
// folder given: for a person to look at. Run it under Xvfb:
//
//     xvfb-run -s "-screen 0 1280x900x24" build/dev/bin/desktop_screenshots OUT
#include "Person.h"
#include "desktop/DesktopEnvironment.h"
#include "desktop/DialogRunner.h"
#include "desktop/LayoutViewWidget.h"
#include "desktop/MainWindow.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"

#include <QAction>
#include <QDockWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

/// The window as the screen shows it, under a title bar of its own: the X server runs no window
/// manager to draw one.
void Picture(QWidget& window, const QString& file) {
    // Pending events run first, so that the window is laid out and painted before its pixels are
    // read.
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    // Window 0 stands for the whole screen, so the rectangle is in screen coordinates and whatever
    // lies over the window comes out in the picture too.
    const QPixmap pixels =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const int bar = window.fontMetrics().height() + 10;
    QPixmap framed(pixels.width(), pixels.height() + bar);
    framed.fill(QColor(0x3c, 0x3f, 0x45));
    QPainter painter(&framed);
    painter.setPen(Qt::white);
    QFont font = window.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, framed.width(), bar), Qt::AlignCenter, window.windowTitle());
    painter.drawPixmap(0, bar, pixels);
    painter.end();
    // A picture that cannot be written is only reported; the remaining ones are still taken and
    // the exit status does not change.
    if (!framed.save(file))
        std::cerr << "cannot write " << file.toStdString() << "\n";
}

// Finds a menu command by its object name and triggers it; a name that no action has does nothing.
// A command may open a modal dialog and come back only when that is closed, so the step that
// answers the dialog has to be given to Person before this call.
void Choose(QMainWindow& window, const char* command) {
    if (auto* action = window.findChild<QAction*>(command))
        action->trigger();
}

} // namespace

// Exits with 2 when the folder is missing from the command line, and otherwise with 0 or 1 by what
// Person reports at the end.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: desktop_screenshots OUT-FOLDER\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The working folder has a fixed name and is emptied at the start, so that sources stored by
    // an earlier run do not appear in the pictures.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorvel-screenshots";
    std::filesystem::remove_all(folder);
    // Creating the workspace also creates its parent, which the copy below needs.
    std::filesystem::create_directories(folder / "workspace");
    std::filesystem::copy_file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "examples" / "catalogue.csv",
                               folder / "catalogue.csv");
    const std::string book = (folder / "stock.xlsx").string();
    // The line breaks inside the Python text are real ones: Python takes no for statement after a
    // semicolon, so the loop has to start on a line of its own.
    std::system(
        ("/usr/bin/python3 -c \"import openpyxl\nwb = openpyxl.Workbook(); ws = wb.active; ws.title = "
         "'Stock'\nfor row in (['sku', 'qty', 'bin'], ['A1', 5, 'North'], ['B2', 7, 'South']): "
         "ws.append(row)\nwb.create_sheet('Orders')\nwb.save('" +
         book + "')\"")
            .c_str());

    // The order of these locals matters: they are destroyed in reverse, so the window goes first,
    // then the dialog scope, the runner and the host, and the environment last.
    desktop::DesktopEnvironment environment;
    // The product's plug-ins only, as a person has them.
    const std::filesystem::path build(QUORVEL_BINARY_DIR);
    HostApplication host(environment, HostOptions{{build / "plugins"}, folder / "workspace"});
    desktop::DialogRunner runner;
    const DialogRunnerScope dialogs(runner);
    desktop::MainWindow window;
    window.move(20, 20);
    // From 20, 20 the window reaches to 1260 by 860, which fits the 1280 by 900 screen named at
    // the top; a part outside the screen could not be grabbed.
    window.resize(1240, 840);
    window.show();
    window.OpenCommaSeparatedFile(QString::fromStdString((folder / "catalogue.csv").string()));
    Picture(window, out + "/main-window.png");

    // Makes the handler for one dialog: it takes the picture and then presses Escape, which closes
    // the dialog so that the command that opened it can return. The name is captured by value
    // because the handler runs after this call has ended; the folder name lives as long as main.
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
    // This dialog has the same title as the one for a new text source, so only the order of the
    // steps tells the two pictures apart.
    person.InDialog("Delimited Text Data Source", shoot("modify-dialog"));
    Choose(window, "modify");
    // The file chooser and a question, as the host environment puts them.
    person.Then({[](QWidget& modal) { return qobject_cast<QFileDialog*>(&modal) != nullptr; },
                 [&out](QWidget& modal) {
                     Picture(modal, out + "/file-chooser.png");
                     QTest::keyClick(&modal, Qt::Key_Escape);
                 }});
    Choose(window, "write-back");
    // The host's own boxes are recognised by their widget type, as no title is known for them
    // here.
    person.Then({[](QWidget& modal) { return qobject_cast<QMessageBox*>(&modal) != nullptr; },
                 [&out](QWidget& modal) {
                     Picture(modal, out + "/question.png");
                     QTest::keyClick(&modal, Qt::Key_Escape);
                 }});
    Choose(window, "remove");

    // The cloud providers' dialogs.
    person.InDialog("Google Sheets Data Source", shoot("google-dialog"));
    Choose(window, "new-Google Spreadsheet");
    person.InDialog("Excel Online Data Source", shoot("online-dialog"));
    Choose(window, "new-MSExcelOnline");

    // A new document's layout, with a frame that has a rule, selected.
    Choose(window, "new-document");
    RunScriptText("var card = app.documents[0].pages[0].textFrames.add([72, 72, 300, 250]);\n"
                  "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"
                  "var d = app.dataSources.item('catalogue'); if (d) d.views.add('All');\n",
                  "frame.js", std::vector<PMString>{});
    // The frame is selected with the selection tool, by a click.
    if (desktop::LayoutViewWidget* layout = window.CurrentLayout()) {
        // The script gives bounds as top, left, bottom, right, so the frame spans 72 to 250 across
        // and 72 to 300 down, and 150, 150 lies inside it. The click needs widget pixels, hence
        // the conversion.
        const PMPoint at = layout->View().PasteboardToView({150, 150});
        QTest::mouseClick(layout, Qt::LeftButton, {}, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    Picture(window, out + "/layout.png");

    // The pagination panel and its dialogs.
    Choose(window, "palette-0xda102");
    Picture(window, out + "/pagination-panel.png");
    // The dock widget has the same object name as the command that shows it; the type given to
    // findChild keeps the two apart.
    if (auto* panel = window.findChild<QDockWidget*>("palette-0xda102")) {
        if (auto* add = panel->findChild<QPushButton*>(desktop::WidgetObjectName(WidgetID(0xDA105)))) {
            // The step is added only once the button is found, so that Person is not left waiting
            // for a dialog that nothing opens.
            person.InDialog("Rule Action", shoot("rule-action-dialog"));
            add->click();
        }
    }
    // Two containers linked side to side, with the container panel beside them.
    RunScriptText("var page = app.documents[0].pages[0];\n"
                  "page.textFrames.add([320, 72, 420, 200]); page.textFrames.add([320, 260, 420, 388]);\n",
                  "containers.js", std::vector<PMString>{});
    if (const auto containers = QueryUtils<IQVPaginationContainerUtils>()) {
        IDataBase* document = window.CurrentLayout()->View().GetDocument();
        const UIDRef spread{document, DocumentUtils::QueryDocument(document)->GetNthSpreadUID(0)};
        const UIDList items = LayoutUtils::GetSpreadPageItems(spread);
        // The two frames just added are taken to be the last items of the spread; with the first
        // frame there are at least three.
        if (items.uids.size() >= 3) {
            const UIDRef left{document, items.uids[items.uids.size() - 2]};
            const UIDRef right{document, items.uids.back()};
            containers->MakeContainer(left);
            containers->MakeContainer(right);
            // The left frame spans 72 to 200 across and the right one 260 to 388, so the link runs
            // over the gap between the facing edges.
            containers->LinkSides(left, ContainerEdge::Right, right, ContainerEdge::Left);
            desktop::LayoutViewWidget* layout = window.CurrentLayout();
            // This point is inside the left container, which spans 72 to 200 across and 320 to 420
            // down, so the click selects it for the panel.
            const PMPoint at = layout->View().PasteboardToView({130, 370});
            QTest::mouseClick(layout, Qt::LeftButton, {},
                              QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
        }
    }
    Choose(window, "palette-0xda11c");
    Picture(window, out + "/container-panel.png");

    window.SelectDataSource("catalogue");
    person.InDialog("Paginate", shoot("paginate-dialog"));
    Choose(window, "paginate");
    return person.Done() ? 0 : 1;
}
