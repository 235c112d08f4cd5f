// The whole way of a new user at the window: data sources from a text file and a workbook, a rule
// action edited on the pagination panel, a pagination from the Data Source menu, and two containers
// drawn and linked with the container and edge tools.
#include "DesktopFixture.h"
#include "Person.h"
#include "desktop/LayoutViewWidget.h"
#include "desktop/MainWindow.h"
#include "host/api/Actions.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "textfeed-ui/api/TextfeedUIIDs.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr WidgetID kName = textfeedui::kNameWidgetID;
constexpr WidgetID kNewAction{0xDA105};
constexpr WidgetID kRuleTable{0x8CC02};
constexpr WidgetID kField{0xDA108};
constexpr WidgetID kCondition{0xDA109};
constexpr WidgetID kKind{0xDA10B};
constexpr WidgetID kLibrary{0xDA10E};
constexpr WidgetID kPaginationType{0xDA1C1};

/// Chooses a closed list's entry with the arrow keys, as a person does.
void ChooseByKeys(QComboBox& box, const char* entry) {
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    for (int step = 0; step < box.findText(entry); ++step)
        QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentText().toStdString(), entry);
}

class NewUserTest : public DesktopFixture {
protected:
    static std::string Print(const std::string& expression) {
        std::string output;
        SetScriptOutput([&output](const std::string& text) { output += text; });
        const ScriptResult result =
            RunScriptText("print(" + expression + ");", "print.js", std::vector<PMString>{});
        SetScriptOutput({});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output;
    }
};

TEST_F(NewUserTest, MakesSourcesEditsARuleActionPaginatesAndDrawsAndLinksTwoContainers) {
    // A comma-separated file; the lamp has no price, which the rule action will hide.
    Person text;
    text.ChoosesFile(Write("products.csv", "id,name,price\n1,Chair,12.00\n2,Lamp,\n3,Desk,140.00\n"))
        .InDialog("Delimited Text Data Source", [](QDialog& dialog) {
            TypeInto(*Shown<QLineEdit>(dialog, kName), "Products");
            QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
        });
    Choose("new-File");
    ASSERT_TRUE(text.Done());
    EXPECT_TRUE(text.unexpected.empty()) << text.unexpected.front();

    const std::string stock = (folder_ / "stock.xlsx").string();
    const std::string script =
        "import openpyxl\nwb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Stock'\n"
        "for row in (['sku', 'qty'], ['A1', 5], ['B2', 7]): ws.append(row)\n"
        "wb.save('" +
        stock + "')\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\"").c_str()), 0);
    Person workbook;
    workbook.ChoosesFile(QString::fromStdString(stock))
        .InDialog("Excel Workbook Data Source", [](QDialog& dialog) {
            TypeInto(*Shown<QLineEdit>(dialog, kName), "Stock");
            QTest::keyClick(Shown<QLineEdit>(dialog, kName), Qt::Key_Return);
        });
    Choose("new-Excel");
    ASSERT_TRUE(workbook.Done());
    EXPECT_EQ(window_->Model().rowCount({}), 2);

    // A new document; a script the person runs puts a frame with a rule on its page.
    Choose("new-document");
    Person runs;
    runs.ChoosesFile(Write("card.js",
                           "var card = app.documents[0].pages[0].textFrames.add([100, 50, 300, 250]);\n"
                           "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"));
    Choose("run-script");
    ASSERT_TRUE(runs.Done());
    EXPECT_TRUE(runs.unexpected.empty()) << runs.unexpected.front();

    // The Window menu names its panels before any was opened.
    EXPECT_EQ(window_->findChild<QAction*>("palette-0xda102")->text(), "Pagination");
    EXPECT_EQ(window_->findChild<QAction*>("palette-0xda11c")->text(), "Containers");

    // The pagination panel, from the Window menu: with nothing selected it has only its "Actions" header.
    Choose("palette-0xda102");
    auto* panel = window_->findChild<QDockWidget*>("palette-0xda102");
    ASSERT_TRUE(panel && panel->isVisible());
    auto* table = Shown<QTableView>(*panel, kRuleTable);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->model()->rowCount(), 1);

    // A click on the frame with the selection tool, which the window starts with, selects it; the
    // panel follows with the frame's rule above the header.
    desktop::LayoutViewWidget* layout = window_->CurrentLayout();
    ASSERT_TRUE(layout);
    ILayoutView& view = layout->View();
    const auto at = [&view](PMPoint point) {
        const PMPoint shown = view.PasteboardToView(point);
        return QPoint(static_cast<int>(shown.x), static_cast<int>(shown.y));
    };
    EXPECT_TRUE(window_->findChild<QAction*>("tool-0x1d010")->isChecked());
    QTest::mouseClick(layout, Qt::LeftButton, {}, at({150, 200}));
    const UID card(static_cast<uint32>(std::stoul(Print("app.documents[0].pages[0].textFrames[0].id"))));
    EXPECT_EQ(LayoutUtils::GetSelectedPageItems(view.GetDocument()).uids, std::vector<UID>{card});
    EXPECT_EQ(table->model()->rowCount(), 2);

    // A right press on the rule's row shows the row's menu; dismissed, it changes nothing.
    struct Menus final : IMenuRunner {
        std::vector<MenuItem> shown;
        std::optional<ActionID> Run(const std::vector<MenuItem>& items, const PMPoint&) override {
            shown = items;
            return std::nullopt;
        }
    } menus;
    {
        const MenuRunnerScope shown(menus);
        QTest::mousePress(table->viewport(), Qt::RightButton, {},
                          table->visualRect(table->model()->index(0, 0)).center());
        QTest::mouseRelease(table->viewport(), Qt::RightButton, {},
                            table->visualRect(table->model()->index(0, 0)).center());
    }
    EXPECT_FALSE(menus.shown.empty());
    EXPECT_EQ(table->model()->rowCount(), 2);

    // A new rule action through the panel's dialog.
    Person edits;
    edits.InDialog("Rule Action", [](QDialog& dialog) {
        TypeInto(*Shown<QLineEdit>(dialog, kField), "price");
        ChooseByKeys(*Shown<QComboBox>(dialog, kCondition), "is empty");
        ChooseByKeys(*Shown<QComboBox>(dialog, kKind), "Hide");
        QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
    });
    QTest::mouseClick(Shown<QPushButton>(*panel, kNewAction), Qt::LeftButton);
    ASSERT_TRUE(edits.Done());
    EXPECT_TRUE(edits.unexpected.empty()) << edits.unexpected.front();
    // The rule's attribute, the "Actions" header and the new action.
    EXPECT_EQ(table->model()->rowCount(), 3);

    // Paginate, from the Data Source menu on the products: the lamp's card is hidden.
    QTest::mouseClick(window_->Sources().viewport(), Qt::LeftButton, {},
                      window_->Sources().visualItemRect(window_->Sources().item(0)).center());
    ASSERT_EQ(window_->CurrentDataSourceName(), "Products");
    const QString rules = Write("Card.qvrules", "");
    Person paginates;
    paginates.InDialog("Paginate", [rules](QDialog& dialog) {
        auto* library = Shown<QLineEdit>(dialog, kLibrary);
        ASSERT_TRUE(library);
        TypeInto(*library, rules);
        // Into the selected text would need an insertion point, and the frame is selected.
        ChooseByKeys(*Shown<QComboBox>(dialog, kPaginationType), "Along guides");
        QTest::mouseClick(Shown<QPushButton>(dialog, kOKButtonWidgetID), Qt::LeftButton);
    });
    Choose("paginate");
    ASSERT_TRUE(paginates.Done());
    EXPECT_TRUE(paginates.unexpected.empty()) << paginates.unexpected.front();
    EXPECT_EQ(
        Print("(function () { var d = app.documents[0], n = 0; for (var p = 1; p < d.pages.length; ++p) "
              "n += d.pages[p].textFrames.length; return n; })()"),
        "2\n");
    // The view the records were paginated through is the one selected, also for scripts.
    EXPECT_EQ(Print("app.quorvel.selectedView().name"), "Products View 1\n");

    // Back on the layout: two containers dragged out with the container tool, under the card.
    auto* tabs = window_->findChild<QTabWidget*>("tabs");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    ASSERT_EQ(window_->CurrentLayout(), layout);
    const auto drag = [&](PMPoint from, PMPoint to) {
        QTest::mousePress(layout, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(layout, at({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        QTest::mouseMove(layout, at(to));
        QTest::mouseRelease(layout, Qt::LeftButton, {}, at(to));
    };
    IDataBase* document = view.GetDocument();
    const UIDRef spread{document, DocumentUtils::QueryDocument(document)->GetNthSpreadUID(0)};
    const std::size_t before = LayoutUtils::GetSpreadPageItems(spread).uids.size();
    Choose("tool-0xda115");
    drag({60, 340}, {160, 420});
    drag({260, 340}, {360, 420});
    const UIDList items = LayoutUtils::GetSpreadPageItems(spread);
    ASSERT_EQ(items.uids.size(), before + 2);
    const UIDRef first{document, items.uids[before]};
    const UIDRef second{document, items.uids[before + 1]};
    EXPECT_TRUE(Instantiate<IQVPaginationContainerData>(first)->IsContainer());
    EXPECT_TRUE(Instantiate<IQVPaginationContainerData>(second)->IsContainer());

    // The edge tool: a click on the first one's right side, then on the second one's left side.
    Choose("tool-0xda114");
    QTest::mouseClick(layout, Qt::LeftButton, {}, at({161, 380}));
    QTest::mouseClick(layout, Qt::LeftButton, {}, at({259, 380}));
    const auto& links = Instantiate<IQVPaginationContainerLinkList>(first)->GetLinks();
    ASSERT_EQ(links.size(), 1U);
    ContainerLink expected;
    expected.kind = ContainerLink::Kind::Side;
    expected.sourceEdge = ContainerEdge::Right;
    expected.target = second.uid;
    expected.targetEdge = ContainerEdge::Left;
    EXPECT_TRUE(links[0].Joins(expected));

    // The container panel names its alignment choices, which the host draws as icons, by their tips.
    Choose("palette-0xda11c");
    auto* arrange = window_->findChild<QRadioButton*>(desktop::WidgetObjectName(WidgetID(0xDA12E)));
    ASSERT_TRUE(arrange);
    EXPECT_EQ(arrange->text(), "Arrange in columns");
    EXPECT_EQ(arrange->toolTip(), "Arrange in columns");
    auto* limit = window_->findChild<QPushButton*>(desktop::WidgetObjectName(WidgetID(0xDA144)));
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->accessibleName(), "Make the selected containers as wide as their minimum width")
        << "a button without text is named by its tip, which says what it does";
    // Its rows of limits line up, though their labels differ in length.
    const auto left = [this](uint32 id) {
        auto* field = window_->findChild<QLineEdit*>(desktop::WidgetObjectName(WidgetID(id)));
        return field ? field->mapTo(window_.get(), QPoint()).x() : -1;
    };
    EXPECT_EQ(left(0xDA143), left(0xDA149));
}

} // namespace
