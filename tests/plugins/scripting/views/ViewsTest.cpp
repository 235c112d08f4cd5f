// Views of a delimited-text source, made, filtered, sorted, grouped, selected and walked by scripts.
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Prices as texts that sort wrongly as texts ("9.50" after "12.00"), and equal categories whose records
// must keep their order under a sort by category.
const char* kProducts = "id,name,category,price\n"
                        "1,Chair,Furniture,12.00\n"
                        "2,Table,Furniture,80.00\n"
                        "3,Lamp,Light,9.50\n"
                        "4,Desk,Furniture,140.00\n"
                        "5,Bulb,Light,\n"
                        "6,Shelf,Storage,45.00\n";

// Each test gets its own host, folder and data source. Tests mostly work by sending scripts
// through Run or Fails and comparing printed text or error codes. Views last as long as the host,
// so later scripts of a test look up by name what earlier ones made.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(QUORVEL_BINARY_DIR "/plugins/quorvel_textfeed.so"))
            GTEST_SKIP() << "The delimited-text provider is not built.";
        folder_ = TestFolder("views");
        // Files left by an interrupted run would otherwise be found by this one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const auto path = folder_ / "products.csv";
        // Binary mode keeps the line ends as LF, which the data source is told to expect. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // host reads it.
        std::ofstream(path, std::ios::binary) << kProducts;
        // The second option is the workspace. It is empty here; only the test of stored views sets
        // one.
        host_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, {}});
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        // Forward slashes keep the path intact inside a script string, where a backslash would
        // start an escape.
        Run("app.quorvel.createTextDataSource('Products', '" + path.generic_string() +
            "', ',', 'LF', 'id');");
    }

    void TearDown() override {
        // The output function refers to this fixture and goes first; the host goes before the
        // folder that holds its data source's file.
        SetScriptOutput({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    /// Runs a script after a prologue that names the source, a view of it and a printer of the view's
    /// records' keys; answers what it printed. A failed script fails the test.
    std::string Run(const std::string& source) {
        output_.clear();
        const std::string prologue =
            "function keys(v) { var k = []; for (var i = 0; i < v.records.length; ++i) "
            "k.push(v.records[i].name); return k.join(','); }\n";
        const ScriptResult result = RunScriptText(prologue + source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    /// Runs a script that must fail; answers its error number and text.
    ScriptResult Fails(const std::string& source) {
        // No prologue is added, so keys() is not available to these scripts. What ran before the
        // failure stays done, and tests use this: a view added by a failing script can be looked
        // up afterwards.
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_FALSE(result.succeeded) << source;
        return result;
    }

    // Declared before host_, which is built from it, so that it is destroyed after the host.
    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::string output_;
};

TEST_F(Views, AViewIsMadeFoundByItsOwnNameWalkedAndRemoved) {
    // Names are found without letter case. The edit made through the view's record appears in the
    // data source's own record, whose state becomes updated. Removing the first view moves the one
    // with the proposed name to index 0.
    EXPECT_EQ(Run("var s = app.dataSources.item('Products');\n"
                  "var v = s.views.add('All products');\n"
                  "var proposed = s.views.add();\n"
                  "print(v.name, s.views.length, proposed.name != v.name, v.itemCount);\n"
                  "print(keys(s.views.item('ALL PRODUCTS')), s.views[0].name);\n"
                  "print(v.records.item('4').fields.item('name').content);\n"
                  "v.records[0].fields.item('name').content = 'Armchair';\n"
                  "print(s.records.item('1').fields.item('name').content, s.records.item('1').state);\n"
                  "print(app.views.length, app.views.item('All products').name);\n"
                  "v.remove();\n"
                  "print(s.views.length, s.views[0].name == proposed.name);\n"),
              "All products 2 true 6\n"
              "1,2,3,4,5,6 All products\n"
              "Desk\n"
              "Armchair updated\n"
              "2 All products\n"
              "1 true\n");
    // A removed view is not found again: every request on an object that stood for it fails with 1, and
    // its name cannot be taken twice while it stands.
    const auto removed = Fails("var s = app.dataSources.item('Products');\n"
                               "var v = s.views.add('Gone'); v.remove(); v.sort('price', true);");
    EXPECT_EQ(removed.code, 1);
    const auto taken = Fails("var s = app.dataSources.item('Products');\n"
                             "s.views.add('Twice'); s.views.add('twice');");
    // 'twice' collides with 'Twice': names that differ only in letter case count as the same.
    EXPECT_EQ(taken.code, 0xA4209);
    // A view whose data source has gone keeps its name and answers that it has no data source.
    const auto orphan = Fails("var s = app.dataSources.item('Products');\n"
                              "var v = s.views.add('Orphan'); s.remove(); print(v.name); v.itemCount;");
    // This script removes the data source that SetUp made, so nothing that needs 'Products' can
    // follow it in this test.
    EXPECT_EQ(orphan.code, 0xA4205);
}

TEST_F(Views, FiltersCompareNumbersAsNumbersAndCombineConditions) {
    // The fourth argument of filter says whether the condition replaces the earlier ones (true) or
    // joins them (false). Compared as text, 9.50 would pass '> 10'; as a number it does not, and
    // 45.00 equals 45.0. The empty price of record 5 matches neither '>' nor '<'. In filterBy,
    // 'furniture' finds Furniture because the fourth argument, false, ignores letter case.
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        {"v.filter('price', '>', '10', true)", "1,2,4,6"},
        {"v.filter('price', 'greater than equals', '80', true)", "2,4"},
        {"v.filter('price', '<', '45', true)", "1,3"},
        {"v.filter('price', '<=', '45.0', true)", "1,3,6"},
        {"v.filter('category', 'is', 'Light', true)", "3,5"},
        {"v.filter('category', 'is not', 'Furniture', true)", "3,5,6"},
        {"v.filter('name', 'contains', 'a', true)", "1,2,3"},
        {"v.filter('name', 'does not contain', 'e', true)", "1,3,5"},
        {"v.filter('name', 'regex', '^[CD]', true)", "1,4"},
        {"v.filter('price', 'IS EMPTY', '', true)", "5"},
        {"v.filter('price', 'is not empty', '', true)", "1,2,3,4,6"},
        // A second condition beside the first: all of them, or any one with matchAny.
        {"v.filter('category', '=', 'Furniture', true); v.filter('price', '<', '100', false)", "1,2"},
        {"v.filter('category', '=', 'Light', true); v.filter('price', '>', '100', false, true)", "3,4,5"},
        {"v.filterBy(true, [['category', '==', 'furniture'], ['name', '!=', 'table']], false, false)", "1,4"},
        {"v.filter('price', '>', '10', true); v.filterBy(false, [])", "1,2,3,4,5,6"},
    };
    int number = 0;
    for (const auto& test : cases) {
        // Views stay in the data source between cases and a name cannot be used twice, so each
        // case gets its own: V1, V2 and so on.
        const std::string view = "V" + std::to_string(++number);
        EXPECT_EQ(Run("var v = app.dataSources.item('Products').views.add('" + view + "');\n" + test.script +
                      ";\nprint(keys(v));"),
                  std::string(test.expected) + "\n")
            << test.script;
    }
    // An unknown operator, an operator with a leading space and an unknown field change nothing.
    EXPECT_EQ(Fails("var v = app.dataSources.item('Products').views.add('Bad');\n"
                    "v.filter('price', ' >', '10', true);")
                  .code,
              0xA4210);
    // 'Bad' was added by the script before, which failed only at its filter call.
    EXPECT_EQ(
        Fails("app.dataSources.item('Products').views.item('Bad').filter('weight', '>', '1', true);").code,
        0xA4201);
    const auto unknown = Fails("var v = app.dataSources.item('Products').views.item('Bad');\n"
                               "v.filterBy(true, [['name', '=', 'Lamp'], ['weight', '>', '1']]);");
    EXPECT_NE(unknown.error.find("Field 'weight' not found"), std::string::npos) << unknown.error;
    // All six records are still shown, so the valid condition on name was not applied on its own
    // when the one beside it was refused.
    EXPECT_EQ(Run("print(keys(app.dataSources.item('Products').views.item('Bad')));"), "1,2,3,4,5,6\n");
}

TEST_F(Views, RegularExpressionsMatchLongFieldsAndABadOneIsRefused) {
    // A field far longer than any recursion could walk a character at a time.
    const auto path = folder_ / "long.csv";
    std::string longText;
    // The text becomes 120000 characters of a and b without any c, so record 1 can match
    // '^(a|b)*$' but none of the patterns that end in c.
    for (int index = 0; index < 60000; ++index)
        longText += "ab";
    std::ofstream(path, std::ios::binary) << "id,name\n1," << longText << "\n2,abc\n3,Chair\n";
    Run("app.quorvel.createTextDataSource('Long', '" + path.generic_string() + "', ',', 'LF', 'id');");
    // filter reads patterns with letter case: otherwise the capital C of Chair would match
    // '^(a|b)*c' and record 3 would be listed too. In filterBy the fourth argument decides: with
    // true '^CHAIR$' finds nothing, hence the empty line, and with false it finds record 3.
    EXPECT_EQ(Run("var v = app.dataSources.item('Long').views.add('L');\n"
                  "v.filter('name', 'regex', '^(a|b)*$', true); print(keys(v));\n"
                  "v.filter('name', 'regex', '^(a|b)*c', true); print(keys(v));\n"
                  // Unanchored, this backtracks from every position of the long field; it still ends in time.
                  "v.filter('name', 'regex', '(a|b)*c', true); print(keys(v));\n"
                  "v.filterBy(true, [['name', 'regex', '^CHAIR$']], false, true); print(keys(v));\n"
                  "v.filterBy(true, [['name', 'regular expression', '^CHAIR$']], false, false);\n"
                  "print(keys(v));\n"),
              "1\n2\n2\n\n3\n");
    // A pattern that does not compile is refused with its reason, and the view keeps its filter.
    const auto bad =
        Fails("app.dataSources.item('Long').views.item('L').filter('name', 'regex', '(a', true);");
    EXPECT_NE(bad.error.find("The regular expression '(a' is not valid"), std::string::npos) << bad.error;
    // Record 3 is the result of the last filterBy above, so the refused pattern has not replaced
    // it.
    EXPECT_EQ(Run("print(keys(app.dataSources.item('Long').views.item('L')));"), "3\n");
}

TEST_F(Views, APaginationWithoutADocumentFailsWithTheEnginesReason) {
    // The selection is checked before the document: without either, the message is about the
    // records. The second script selects all records to get past that check.
    const auto unselected = Fails("app.dataSources.item('Products').views.add('Paged').runPagination();");
    EXPECT_NE(unselected.error.find("The view has no selected records to paginate."), std::string::npos)
        << unselected.error;
    const auto result = Fails("var v = app.dataSources.item('Products').views.item('Paged');\n"
                              "v.selectAll(); v.runPagination();");
    EXPECT_NE(result.error.find("There is no document to paginate into."), std::string::npos) << result.error;
}

TEST_F(Views, SortsAreStableBySeveralKeysAndGroupsNestTheRecords) {
    // The empty price of record 5 comes after the numbers going up and before them going down.
    // Category descending gives Shelf, then 3,5 and 1,2,4 in file order; adding price descending
    // turns these into 5,3 and 4,2,1. A new sort call drops both keys.
    EXPECT_EQ(Run("var v = app.dataSources.item('Products').views.add('Sorted');\n"
                  "v.sort('price', true); print(keys(v));\n"
                  "v.sort('price', false); print(keys(v));\n"
                  // Equal categories keep the source's order; a second key orders them.
                  "v.sort('category', false); print(keys(v));\n"
                  "v.addSort('price', false); print(keys(v));\n"
                  "v.sort('name', true); print(keys(v));\n"),
              "3,1,6,2,4,5\n"
              "5,4,2,6,1,3\n"
              "6,3,5,1,2,4\n"
              "6,5,3,4,2,1\n"
              "5,1,4,3,6,2\n");
    // Three groups and six records make 9 items, counted from 1, so Furniture is item 1 and Light
    // item 5. The third argument, price, orders the records within a group in place of the earlier
    // sort by name. The second level adds six name groups, making 15; names descend, so Name Table
    // is item 2.
    EXPECT_EQ(Run("var v = app.dataSources.item('Products').views.item('Sorted');\n"
                  "v.group('category', true, 'price');\n"
                  "print(v.itemCount, keys(v));\n"
                  "v.makeSelection(1, 1); print(v.getSelectedText());\n"
                  "v.makeSelection(5, 5); print(v.getSelectedText());\n"
                  "v.addGroup('name', false, '', 'Name'); v.makeSelection(2, 2); print(v.getSelectedText(), "
                  "v.itemCount);\n"),
              "9 1,2,4,3,5,6\n"
              "Furniture\n"
              "Light\n"
              "Name Table 15\n");
    // Narrowed to a group and widened again, level by level.
    EXPECT_EQ(Run("var v = app.dataSources.item('Products').views.item('Sorted');\n"
                  "v.makeSelection(1, 1); v.drillDown(); print(v.itemCount, keys(v));\n"
                  "v.makeSelection(3, 3); v.drillDown(); print(v.itemCount, keys(v));\n"
                  "v.levelUp(); print(v.itemCount); v.levelUp(); print(v.itemCount);\n"),
              "6 2,4,1\n"
              "1 4\n"
              "6\n"
              "15\n");
    // Both levels have been left again, so there is no wider one to return to.
    EXPECT_EQ(Fails("app.dataSources.item('Products').views.item('Sorted').levelUp();").code, 1);
    // In the full list item 1 is Furniture, item 2 Name Table and item 3 the record Table. Only a
    // group can be narrowed to, so a record fails.
    EXPECT_EQ(Fails("var v = app.dataSources.item('Products').views.item('Sorted');\n"
                    "v.makeSelection(3, 3); v.drillDown();")
                  .code,
              1);
    EXPECT_EQ(Fails("app.dataSources.item('Products').views.item('Sorted').sort('weight', true);").code,
              0xA4201);
}

TEST_F(Views, SelectionsFieldsSubsetsAndItems) {
    // showRecords keeps the order of its list, skips unknown keys and shows a repeated key once,
    // hence 4,2. By name the later five run 5,1,3,6,2. makeSelection and removeItem count from 1,
    // so items 2 to 3 are records 1 and 3; selectRange counts from 0, and its 0 is record 5.
    EXPECT_EQ(Run("var s = app.dataSources.item('Products');\n"
                  "var v = s.views.add('Picked');\n"
                  "v.hideField('price'); print(v.getFieldNames().join('|'), v.isFieldShown('price'));\n"
                  "v.showField('price'); print(v.isFieldShown('price'));\n"
                  "v.showRecords(['4', 'nothing', '2', '4']); print(keys(v));\n"
                  "v.showRecords(['1', '2', '3', '5', '6']); v.sort('name', true);\n"
                  "v.makeSelection(2, 3);\n"
                  "var w = v.newViewFromSelection(); print(w.name != v.name, keys(w), s.views.length);\n"
                  "v.selectRange(0, 0); print(v.getSelectedText());\n"
                  "v.removeItem(1); print(keys(v));\n"),
              "id|name|category false\n"
              "true\n"
              "4,2\n"
              "true 1,3 2\n"
              "5\n"
              "1,3,6,2\n");
    // The view has six items, so valid positions are 1 to 6, and a range must not end before it
    // starts. The text of a selection can be asked only for a single item: two selected items give
    // error 1.
    const struct {
        const char* script;
        ErrorCode code;
    } failures[] = {
        {"v.makeSelection(0, 2)", 0xA4201},
        {"v.makeSelection(3, 2)", 0xA4201},
        {"v.makeSelection(1, 99)", 0xA4201},
        {"v.removeItem(0)", 0xA4211},
        {"v.removeItem(7)", 0xA4211},
        {"v.makeSelection(1, 2); v.getSelectedText()", 1},
        {"v.applyFilter('advanced placed only'); v.makeSelection(1, 1)", 0xA4201},
        {"v.applyFilter('no such filter')", 0xA4202},
    };
    // Each case adds a view of its own with a proposed name, so no selection or filter carries
    // over.
    for (const auto& test : failures) {
        const auto result =
            Fails("var v = app.dataSources.item('Products').views.add();\n" + std::string(test.script) + ";");
        EXPECT_EQ(result.code, test.code) << test.script;
    }
    // A single key as a string is refused; even one record has to be given in a list.
    const auto noList = Fails("app.dataSources.item('Products').views.add().showRecords('1');");
    EXPECT_NE(noList.error.find("list"), std::string::npos) << noList.error;
    EXPECT_EQ(Fails("app.dataSources.item('Products').views.add().newViewFromSelection();").code, 0xA420E);
}

TEST_F(Views, AWorkspaceKeepsItsViewsAsTheyWereSet) {
    const auto workspace = folder_ / "workspace";
    // Starts the host afresh on the same workspace, so what is found afterwards was read from the
    // store. The output function set in SetUp stays in place, and Run keeps working across
    // restarts.
    const auto start = [&] {
        // The old host has to be gone before the new one is built. Assignment alone would
        // construct the new one first, while the old one still used the workspace.
        host_.reset();
        host_ = std::make_unique<HostApplication>(environment_,
                                                  HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, workspace});
    };
    start();
    // The host from SetUp had no workspace, so its data source is not known here and is created
    // again. The third argument of filterBy, true, stores the conditions without applying them,
    // which is why all six records are listed later.
    Run("var s = app.quorvel.createTextDataSource('Products', '" +
        (folder_ / "products.csv").generic_string() +
        "', ',', 'LF', 'id');\n"
        "var v = s.views.add('Kept', false); v.removeEmptyGroups();\n"
        "v.filterBy(true, [['price', '>', '10'], ['category', '=', 'light']], true, false);\n"
        "v.sort('category', true); v.addSort('price', false); v.hideField('name');\n"
        "v.group('category', false, '', 'In');\n"
        "s.views.add('Gone').remove();\n");
    const std::string script = "var v = app.dataSources.item('Products').views.item('Kept');\n"
                               "print(app.dataSources.item('Products').views.length, keys(v), v.itemCount, "
                               "v.getFieldNames().join('|'), v.visible);\n"
                               // The emptied group goes too: removing an item follows the stored setting.
                               "v.removeItem(2); print(v.itemCount);\n";
    // Groups descend: Storage with 6, Light with 5,3, Furniture with 4,2,1. That makes 3 groups
    // and 6 records, 9 items. Item 2 is Shelf, the only record in Storage, so its group goes with
    // it and 7 remain.
    const std::string expected = "1 6,5,3,4,2,1 9 id|category|price false\n7\n";
    EXPECT_EQ(Run(script), expected);
    start();
    // The same script gives 9 items again, so removing an item in the first run was not stored,
    // while the setting for empty groups was.
    EXPECT_EQ(Run(script), expected);

    // A store that is not understood in parts keeps the rest; a view without a name is dropped.
    host_.reset();
    std::ofstream(workspace / "views.json", std::ios::binary)
        << R"({"version": 1, "views": [{"name": 7}, {"name": "Odd", "dataSource": "Products", "placement": "x",)"
           R"( "filter": {"enabled": true, "conditions": [{"field": "id", "operator": "5", "value": "1"}]},)"
           R"( "sort": [{"field": "price", "ascending": "no"}, 3]}]})";
    start();
    // The view named 7 is dropped. Odd shows all records by ascending price: its condition does
    // not filter, the unreadable direction "no" falls back to ascending, and the sort entry 3 is
    // passed over.
    EXPECT_EQ(Run("var views = app.dataSources.item('Products').views;\n"
                  "print(views.length, views[0].name, keys(views[0]));\n"),
              "1 Odd 3,1,6,2,4,5\n");
}

} // namespace
