// A new user at the window: makes a data source from a text file and one from a workbook through the
// providers' dialogs, by clicks and keys, and reads and edits the records.
#include "DesktopFixture.h"
#include "Person.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "desktop/MainWindow.h"
#include "host/api/Session.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"
#include "widgets/api/WidgetsIDs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace textfeedui;

/// One Qt application for all the tests, gone before the program's own exit handlers run.
class QtApplication final : public testing::Environment {
public:
    void SetUp() override {
        // Without a display the tests still run, on Qt's offscreen platform; a platform set by the
        // caller wins. The variable must be in place before QApplication is constructed, which is
        // when Qt reads it.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    // QApplication keeps references to argc and argv, so they are members that outlive it rather
    // than locals of SetUp. The name takes 13 characters and its terminating null.
    int argc_ = 1;
    char name_[14] = "desktop_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};
// The initialiser registers the environment before the tests run, and GoogleTest then owns and
// deletes it. The variable exists only to have that initialiser.
[[maybe_unused]] testing::Environment* const kQtApplication =
    testing::AddGlobalTestEnvironment(new QtApplication);

// These helpers read what the window shows, not the data source behind it, so a test that cares
// about the stored state asks the workspace as well. Rows and columns count from zero, and the
// titles are not a row.
class DesktopTest : public DesktopFixture {
protected:
    QString Cell(int row, int column) const { return window_->Model().index(row, column).data().toString(); }
    QStringList Titles() const {
        QStringList titles;
        for (int column = 0; column < window_->Model().columnCount({}); ++column)
            titles << window_->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return titles;
    }
    QStringList SourceNames() const {
        QStringList names;
        for (int row = 0; row < window_->Sources().count(); ++row)
            names << window_->Sources().item(row)->text();
        return names;
    }
};

TEST_F(DesktopTest, ANewUserMakesSourcesFromATextFileAndAWorkbookAndEditsARecord) {
    // The separator is a semicolon although the file is named .csv, so the dialog has to find it
    // in the data. 59 is the character code of ';'.
    const QString orders = Write("orders.csv", "id;name;price\r\n1;Apple;1.5\r\n2;Pear;2\r\n");
    Person person;
    // The person's steps are lined up before Choose, because triggering the command is what brings
    // up the file chooser and the dialog.
    person.ChoosesFile(orders).InDialog("Delimited Text Data Source", [](QDialog& dialog) {
        auto* name = Shown<QLineEdit>(dialog, kNameWidgetID);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "orders.csv") << "the dialog proposes the file's name";
        EXPECT_EQ(Shown<QComboBox>(dialog, kFieldSeparatorWidgetID)->currentText(), "CHR(59) ';'");
        auto* preview = Shown<QTableView>(dialog, kQVTableWidgetID);
        ASSERT_EQ(preview->model()->columnCount(), 3);
        EXPECT_EQ(preview->model()->headerData(1, Qt::Horizontal).toString(), "name");
        // The preview shows the file's records.
        ASSERT_EQ(preview->model()->rowCount(), 2);
        EXPECT_EQ(preview->model()->index(1, 1).data().toString(), "Pear");
        // The second column becomes a key too: a click on its title, then on the key box.
        QTest::mouseClick(preview->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          {preview->horizontalHeader()->sectionViewportPosition(1) + 5, 5});
        auto* key = Shown<QCheckBox>(dialog, kKeyFieldWidgetID);
        EXPECT_FALSE(key->isChecked());
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_TRUE(key->isChecked());
        // A bold title is how the preview shows a key field, so this proves the box reached the
        // field and did not merely change its own state.
        EXPECT_TRUE(preview->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        TypeInto(*name, "Orders");
        QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
    });
    Choose("new-File");
    EXPECT_TRUE(person.Done());
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(person.unexpected.empty()) << person.unexpected.front();

    EXPECT_EQ(SourceNames(), QStringList{"Orders"});
    EXPECT_EQ(window_->CurrentDataSourceName(), "Orders");
    EXPECT_EQ(Titles(), (QStringList{"id", "name", "price"}));
    ASSERT_EQ(window_->Model().rowCount({}), 2);
    EXPECT_EQ(Cell(1, 1), "Pear");

    // An edit in the records view goes into the data source as a person's edit.
    QTableView& records = window_->Records();
    records.setFocus();
    records.setCurrentIndex(window_->Model().index(1, 1));
    // F2 edits the current cell, so the focus and the current index must be set first. The line
    // edit exists only while the cell is being edited, which is why it is looked up after the key.
    QTest::keyClick(&records, Qt::Key_F2);
    auto* editor = records.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    TypeInto(*editor, "Quince");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the edit up once the key has been handled.
    QApplication::processEvents();
    EXPECT_EQ(Cell(1, 1), "Quince");
    const auto source = QueryWorkspaceInterface<IQVWorkspaceDataSources>()->FindDataSource("Orders");
    // The cell alone would only show what the view displays; the Updated state shows that the edit
    // reached the record in the data source.
    EXPECT_EQ(source->CountRecordsInState(RecordState::Updated), 1);

    // A workbook: its sheet is chosen by the keyboard in the dialog's list.
    const std::string script =
        "import openpyxl\nwb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Stock'\n"
        "for row in (['sku', 'qty'], ['A1', 5], ['B2', 7], ['C3', 9]): ws.append(row)\n"
        "wb.create_sheet('Empty')\nwb.save('" +
        (folder_ / "stock.xlsx").string() + "')\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\"").c_str()), 0);
    Person again;
    again.ChoosesFile(QString::fromStdString((folder_ / "stock.xlsx").string()))
        .InDialog("Excel Workbook Data Source", [](QDialog& dialog) {
            auto* sheets = Shown<QComboBox>(dialog, kSheetWidgetID);
            ASSERT_TRUE(sheets);
            sheets->setFocus();
            // Typing the name picks the entry in the list. The two columns in the preview below
            // confirm that the filled sheet was taken and not the empty one.
            QTest::keyClicks(sheets, "Stock");
            EXPECT_EQ(sheets->currentText(), "Stock");
            EXPECT_EQ(Shown<QTableView>(dialog, kQVTableWidgetID)->model()->columnCount(), 2);
            TypeInto(*Shown<QLineEdit>(dialog, kNameWidgetID), "Stock");
            // Return in the name field confirms the dialog, a different way out from the click on
            // OK used for the text file.
            QTest::keyClick(Shown<QLineEdit>(dialog, kNameWidgetID), Qt::Key_Return);
        });
    Choose("new-Excel");
    EXPECT_TRUE(again.Done());
    EXPECT_TRUE(again.unexpected.empty()) << again.unexpected.front();
    EXPECT_EQ(SourceNames(), (QStringList{"Orders", "Stock"}));
    EXPECT_EQ(window_->CurrentDataSourceName(), "Stock");
    EXPECT_EQ(Titles(), (QStringList{"sku", "qty"}));
    ASSERT_EQ(window_->Model().rowCount({}), 3);
    EXPECT_EQ(Cell(2, 0), "C3");

    // Back on the first source, the edit is still there.
    QTest::mouseClick(window_->Sources().viewport(), Qt::LeftButton, {},
                      window_->Sources().visualItemRect(window_->Sources().item(0)).center());
    EXPECT_EQ(window_->CurrentDataSourceName(), "Orders");
    EXPECT_EQ(Cell(1, 1), "Quince");
}

TEST_F(DesktopTest, AFileOpenedAtStartIsMadeOnceAndComesBackAtTheNextStart) {
    // The quoted field holds the separator itself. Read correctly, the second record has "Jug,
    // steel" as its name; split at that comma, it would have "Jug" there and one field too many.
    const QString catalogue =
        Write("catalogue.csv", "sku,name,price\nA-1,Cup,4.50\nA-2,\"Jug, steel\",12.00\n");
    // This way in shows no dialog, so no Person is needed. The source is named after the file
    // without its extension, whereas the dialog proposes the full "orders.csv".
    window_->OpenCommaSeparatedFile(catalogue);
    EXPECT_EQ(SourceNames(), QStringList{"catalogue"});
    EXPECT_EQ(Titles(), (QStringList{"sku", "name", "price"}));
    ASSERT_EQ(window_->Model().rowCount({}), 2);
    EXPECT_EQ(Cell(1, 1), "Jug, steel");

    // The window and the host go, and start again on the same workspace.
    Stop();
    // Start builds a new host and window on the same workspace folder but does not show the
    // window; the checks below read only its list and model.
    Start();
    EXPECT_EQ(SourceNames(), QStringList{"catalogue"}) << "stored with the workspace";
    window_->OpenCommaSeparatedFile(catalogue);
    EXPECT_EQ(SourceNames(), QStringList{"catalogue"}) << "not made twice";
    EXPECT_EQ(window_->Model().rowCount({}), 2);
}

TEST_F(DesktopTest, EscapeCancelsTheDialogAndLeavesNoTrace) {
    const QString orders = Write("orders.csv", "id,name\n1,Apple\n");
    Person person;
    person.ChoosesFile(orders).InDialog("Delimited Text Data Source", [](QDialog& dialog) {
        // A name is typed first so that Escape has a change to discard.
        TypeInto(*Shown<QLineEdit>(dialog, kNameWidgetID), "Never");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Choose("new-File");
    EXPECT_TRUE(person.Done());
    EXPECT_TRUE(SourceNames().isEmpty());
    // The list in the window could be empty while a source remained in the workspace, so both are
    // checked.
    EXPECT_TRUE(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->GetDataSourceNames().empty());
}

// The steps build on one another: each works on the source "Orders" as the one before left it, so
// their order matters.
TEST_F(DesktopTest, ModifyUpdateWriteBackAndRelinkGoThroughTheProvidersDialogs) {
    const QString orders = Write("orders.csv", "id;name\n1;Apple\n2;Pear\n");
    Person makes;
    makes.ChoosesFile(orders).InDialog("Delimited Text Data Source", [](QDialog& dialog) {
        TypeInto(*Shown<QLineEdit>(dialog, kNameWidgetID), "Orders");
        QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
    });
    Choose("new-File");
    ASSERT_TRUE(makes.Done());
    ASSERT_EQ(window_->Model().rowCount({}), 2);

    // Modify opens the dialog on the source's own settings.
    Person modifies;
    modifies.InDialog("Delimited Text Data Source", [](QDialog& dialog) {
        EXPECT_EQ(Shown<QLineEdit>(dialog, kNameWidgetID)->text(), "Orders");
        EXPECT_EQ(Shown<QComboBox>(dialog, kFieldSeparatorWidgetID)->currentText(), "CHR(59) ';'");
        QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
    });
    Choose("modify");
    EXPECT_TRUE(modifies.Done());
    EXPECT_TRUE(modifies.unexpected.empty()) << modifies.unexpected.front();
    // Confirming unchanged settings must neither lose the records nor read them in twice.
    EXPECT_EQ(window_->Model().rowCount({}), 2);

    // Update reads the file again.
    Write("orders.csv", "id;name\n1;Apple\n2;Pear\n3;Plum\n");
    Choose("update");
    ASSERT_EQ(window_->Model().rowCount({}), 3);
    EXPECT_EQ(Cell(2, 1), "Plum");

    // Write Back saves a copy where the person says; the source keeps its file.
    Person saves;
    saves.ChoosesFile(QString::fromStdString((folder_ / "copy.csv").string()));
    Choose("write-back");
    EXPECT_TRUE(saves.Done());
    EXPECT_TRUE(saves.unexpected.empty()) << saves.unexpected.front();
    std::ifstream copy(folder_ / "copy.csv");
    // The extra parentheses around the first iterator are needed: without them this line would
    // declare a function. Plum came in with the update, so finding it shows that the copy holds
    // the current records.
    const std::string copied((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_NE(copied.find("Plum"), std::string::npos) << copied;

    // Relink points the source at another file, whose records it then shows.
    const QString other = Write("other.csv", "id;name\n9;Fig\n");
    Person relinks;
    relinks.ChoosesFile(other);
    Choose("relink");
    EXPECT_TRUE(relinks.Done());
    EXPECT_TRUE(relinks.unexpected.empty()) << relinks.unexpected.front();
    // The count falls from three to one, so the new file's records replace the old ones and are
    // not added to them.
    ASSERT_EQ(window_->Model().rowCount({}), 1);
    EXPECT_EQ(Cell(0, 1), "Fig");
}

TEST_F(DesktopTest, TheCloudProvidersNewEntriesOpenTheirDialogsWithoutAFileChooser) {
    const std::pair<const char*, QString> providers[] = {
        {"new-Google Spreadsheet", "Google Sheets Data Source"},
        {"new-MSExcelOnline", "Excel Online Data Source"},
    };
    for (const auto& [command, title] : providers) {
        SCOPED_TRACE(command);
        // The provider's own dialog is the first window that comes up: no file chooser before it.
        Person person;
        person.InDialog(title, [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        Choose(command);
        EXPECT_TRUE(person.Done());
        // Escape leaves no source behind, so the second provider starts from an empty list as
        // well.
        EXPECT_TRUE(SourceNames().isEmpty());
    }
}

TEST_F(DesktopTest, RunScriptShowsWhatTheScriptPrintedAndItsErrorAndOpensTheDocumentItMade) {
    const std::pair<const char*, const char*> scripts[] = {
        {"var made = app.documents.add('Catalogue');\nprint('made ' + made.name);\n", "made Catalogue"},
        {"print('before');\nnoSuchThing();\n", "before"},
    };
    std::vector<std::string> shown;
    for (const auto& [source, printed] : scripts) {
        Person runs;
        runs.ChoosesFile(Write("script.js", source));
        Choose("run-script");
        EXPECT_TRUE(runs.Done());
        // No step is set up for the alert, so it lands among the unexpected windows. Here that
        // list must hold exactly one entry, where the other tests want it empty.
        ASSERT_EQ(runs.unexpected.size(), 1U) << "one alert shows the output";
        EXPECT_NE(runs.unexpected.front().find(printed), std::string::npos) << runs.unexpected.front();
        shown.push_back(runs.unexpected.front());
    }
    // The error follows what the script printed, with the line it stopped at.
    EXPECT_NE(shown[1].find("script.js:2"), std::string::npos) << shown[1];
    // Only the first script made a document, so the tabs are the records and that one layout.
    auto* tabs = window_->findChild<QTabWidget*>("tabs");
    ASSERT_EQ(tabs->count(), 2) << "the records and the new document's layout";
    EXPECT_EQ(tabs->tabText(1), "Catalogue");
    EXPECT_TRUE(window_->CurrentLayout());
}

} // namespace
