// A view's records written to files and taken in from content, its items following edits, and the
// smaller view methods, through scripts in the host's engine with the built plug-ins.
#include "host/api/Script.h"
#include "support/PlugInTest.h"

namespace {

const char* kProducts = "id,name,category,price\n"
                        "1,Chair,Furniture,12.00\n"
                        "2,Table,Furniture,80.00\n"
                        "3,Lamp,Light,9.50\n"
                        "4,Desk,Furniture,140.00\n";

// The base class brings up the host and the test folder; this fixture adds the data source and
// collects what scripts print. Views live in the data source, so one made in a Run is still there
// for later Run and Fails calls of the same test.
class ViewFiles : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // A skip leaves SetUp here, but the framework still calls TearDown, which must therefore
        // work without the output function or the data source having been set.
        if (!std::filesystem::exists(QUORVEL_BINARY_DIR "/plugins/quorvel_textfeed.so"))
            GTEST_SKIP() << "The delimited-text provider is not built.";
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        // The prologue looks up 'Products' before this script creates it. Run expects success, so
        // looking up a missing data source must not throw.
        Run("app.quorvel.createTextDataSource('Products', '" + Write("products.csv", kProducts) +
            "', ',', 'LF', 'id');");
    }

    void TearDown() override {
        // The output function holds this fixture's address, so it is taken away before the fixture
        // is torn down.
        SetScriptOutput({});
        PlugInTest::TearDown();
    }

    /// Runs a script in which s is the data source and keys(v) lists a view's record keys; answers what
    /// it printed. A failed script fails the test.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(kPrologue + source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    // Output is not cleared here, so text printed by a failing script stays in output_ until the
    // next Run. A misspelt script fails as well, so callers should check the code or the text of
    // the error.
    ScriptResult Fails(const std::string& source) {
        const ScriptResult result = RunScriptText(kPrologue + source, "test.js", {});
        EXPECT_FALSE(result.succeeded) << source;
        return result;
    }

    // s is looked up afresh for each script. A record's name is the content of its key field, here
    // id, which is why the expected lists are made of ids.
    static constexpr const char* kPrologue =
        "var s = app.dataSources.item('Products');\n"
        "function keys(v) { var k = []; for (var i = 0; i < v.records.length; ++i) "
        "k.push(v.records[i].name); return k.join(','); }\n";

    std::string output_;
};

// Below 50 are Lamp (9.50) and Chair (12.00), so 3,1. Desk at 1 enters the filter and sorts first.
// It is then records[0], and at 30 it moves behind Chair, giving 3,1,4. No refresh is called in
// between.
TEST_F(ViewFiles, ItemsFollowAnEditOfOneField) {
    EXPECT_EQ(Run("var v = s.views.add('Cheap'); v.filter('price', '<', '50', true); v.sort('price', true);\n"
                  "print(keys(v));\n"
                  "s.records.item('4').fields.item('price').content = '1';\n"
                  "print(keys(v));\n"
                  "v.records[0].fields.item('price').content = '30';\n"
                  "print(keys(v), v.itemCount);\n"),
              "3,1\n"
              "4,3,1\n"
              "3,1,4 3\n");
}

TEST_F(ViewFiles, TheRecordsAViewShowsAreExportedAsTextOrWorkbook) {
    // The ending of the path chooses between text and workbook, and the path may be a string or a
    // File. The doubled backslash reaches the script as \t, so the name really holds a tab.
    Run("var v = s.views.add('Out'); v.filter('category', '=', 'Furniture', true); v.sort('price', false);\n"
        "v.hideField('category');\n"
        "s.records.item('2').fields.item('name').content = 'Big\\ttable';\n"
        "v.exportRecords('" +
        Path("out.txt") + "');\nv.exportRecords(File('" + Path("out.xlsx") + "'));\n");
    // Rows follow the view's filter and sort, and the hidden category has no column. The name with
    // a tab is quoted, since the tab also parts the columns.
    EXPECT_EQ(Read(Path("out.txt")), "id\tname\tprice\n"
                                     "4\tDesk\t140.00\n"
                                     "2\t\"Big\ttable\"\t80.00\n"
                                     "1\tChair\t12.00\n");
    // The cells hold texts, not numbers: 140.00 keeps its two decimals. Python prints the tab
    // inside the name as backslash and t, and no quotes are added as in the text file.
    EXPECT_EQ(Python("import openpyxl\nws = openpyxl.load_workbook('out.xlsx').active\n"
                     "print([[c.value for c in row] for row in ws.iter_rows()])\n"),
              "[['id', 'name', 'price'], ['4', 'Desk', '140.00'], ['2', 'Big\\ttable', '80.00'], "
              "['1', 'Chair', '12.00']]\n");

    const auto notAFile = Fails("s.views.item('Out').exportRecords(5);");
    EXPECT_NE(notAFile.error.find("expects File or String"), std::string::npos) << notAFile.error;
    const auto unwritable =
        Fails("s.views.item('Out').exportRecords('" + Path("no/such/folder/out.txt") + "');");
    EXPECT_NE(unwritable.error.find("no/such/folder/out.txt"), std::string::npos) << unwritable.error;
}

TEST_F(ViewFiles, RecordsWrittenAsXmlAreTakenInAgain) {
    // The format name is matched whole: 'XML' writes XML, while 'xml ' with its trailing space is
    // not taken as XML and gives tab-delimited text.
    Run("var v = s.views.add('Light'); v.filter('category', '=', 'Light', true); v.hideField('category');\n"
        "v.writeFile('" +
        Path("light.xml") + "', 'XML');\nv.writeFile(File('" + Path("light.txt") + "'), 'xml ');\n");
    EXPECT_EQ(Read(Path("light.xml")), "<?xml version=\"1.0\"?>\n"
                                       "<records>\n"
                                       "  <record>\n"
                                       "    <field name=\"id\">3</field>\n"
                                       "    <field name=\"name\">Lamp</field>\n"
                                       "    <field name=\"price\">9.50</field>\n"
                                       "  </record>\n"
                                       "</records>\n");
    EXPECT_EQ(Read(Path("light.txt")), "id\tname\tprice\n3\tLamp\t9.50\n");
    // The file holds id 3, which the source already has. The content is neither merged nor
    // refused: a second Lamp is inserted behind the first, so it is records[1]. Its category is
    // empty because the hidden field was not written.
    EXPECT_EQ(
        Run("var w = s.views.add(); w.addContent('" + Path("light.xml") +
            "'); w.filter('name', '=', 'Lamp', true);\n"
            "print(w.itemCount, w.records[1].state, w.records[1].fields.item('category').content == '');\n"),
        "2 inserted true\n");
    EXPECT_EQ(Fails("s.views.item('Light').writeFile();").code, 1);
}

TEST_F(ViewFiles, ContentBecomesInsertedRecordsOrNothing) {
    // Columns are matched by the heading line, not by position, so name may stand before id. Mixed
    // line ends and the blank line between the records are accepted.
    Write("more.txt", "name\tid\tprice\r\nStool\t5\t20\r\n\r\nBench\t6\t35\n");
    // A field may be written as a field element with a name attribute or as an element named after
    // the field; both forms can stand in one record.
    Write("more.xml", "<records><record><field name='id'>7</field><name>Sofa</name></record>"
                      "<record><id>8</id><field name='price'>3</field></record></records>");
    // The three calls give the content as literal text, as a path in a string and as a File.
    EXPECT_EQ(Run("var v = s.views.add('In'); v.sort('id', false);\n"
                  "v.addContent('id\\tname\\n9\\tRug');\n"
                  "v.addContent('" +
                  Path("more.txt") + "');\nv.addContent(File('" + Path("more.xml") +
                  "'));\n"
                  "print(keys(v), s.records.item('6').fields.item('price').content, "
                  "s.records.item('6').state, s.records.item('7').fields.item('name').content);\n"),
              "9,8,7,6,5,4,3,2,1 35 inserted Sofa\n");

    // A field the data source lacks, or XML that is not well formed, adds nothing.
    const auto unknown = Fails("s.views.item('In').addContent('id\\tweight\\n10\\t3');");
    EXPECT_NE(unknown.error.find("no field \"weight\""), std::string::npos) << unknown.error;
    Write("broken.xml", "<records><record><id>11</id></record>");
    EXPECT_FALSE(
        RunScriptText(std::string(kPrologue) + "s.views.item('In').addContent('" + Path("broken.xml") + "');",
                      "test.js", {})
            .succeeded);
    // Four records from the file and five taken in make 9. The count shows that neither failed
    // call left a part of its content behind.
    EXPECT_EQ(Run("print(s.records.length);"), "9\n");
}

TEST_F(ViewFiles, WhetherContentCanBeAdded) {
    Write("good.txt", "id\tname\n12\tCup\n");
    Write("odd.xml", "<records><record><weight>1</weight></record></records>");
    std::filesystem::create_directories(folder_ / "a.xml.d");
    Write("a.xml.d/odd.xml", "<records><record><weight>1</weight></record></records>");
    // A three-character path of an existing file does not end in ".xml": its content is asked.
    const std::filesystem::path shortName = std::filesystem::current_path() / "q.x";
    std::ofstream(shortName) << "weight\n1\n";
    // The answer for an XML file is given without reading its fields: odd.xml names the unknown
    // field weight and still yields true. For text the heading decides, so weight yields false, as
    // does empty content.
    const struct {
        std::string content;
        bool expected;
    } cases[] = {
        {"id\\tname\\n1\\tx", true},      {"id\\tweight", false},  {"", false},
        {Path("good.txt"), true},         {Path("odd.xml"), true}, // taken as it stands
        {Path("a.xml.d/odd.xml"), false}, // the first ".xml" is not the end: the fields are asked
        {Path("missing.xml"), false},     {"q.x", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Run("print(s.views.add().canAddContent('" + test.content + "'));"),
                  test.expected ? "true\n" : "false\n")
            << test.content;
    // This file lies in the working directory and not in the test folder, so it has to be removed
    // here. The loop uses EXPECT, which lets a failed case go on to this line.
    std::filesystem::remove(shortName);
}

// Grouped, the six items are In Furniture, Desk, Table, Chair, In Light and Lamp, so item 6 is
// Lamp. Removing it leaves 5, or 4 once empty groups go too; refresh brings both back. Group names
// are matched without letter case, and an unknown one is no error. filterBy without its third
// argument only stores the condition: the list changes at enableFilter. The || at the end relies
// on makeSelection returning nothing, so that the right side runs.
TEST_F(ViewFiles, SelectionGroupsAndRefresh) {
    EXPECT_EQ(Run("var v = s.views.add('Small', false); var w = s.views.add('Seen');\n"
                  "print(v.visible, w.visible);\n"
                  "v.sort('category', true); v.addSort('price', false); print(v.getSortFields().join('|'));\n"
                  "v.selectAll(); print(v.itemCount);\n"
                  "v.group('category', true, '', 'In'); v.selectGroup('in light');\n"
                  "print(v.getSelectedText());\n"
                  "v.clearSelection(); v.selectGroup('nothing');\n"
                  // Without removeEmptyGroups the emptied group item stays; with it, it goes.
                  "v.removeItem(6); print(v.itemCount);\n"
                  "v.refresh(); v.removeEmptyGroups(); v.removeItem(6); print(v.itemCount);\n"
                  "v.refresh(); print(v.itemCount); v.ungroup(); print(v.itemCount, keys(v));\n"
                  "v.filterBy(false, [['price', '>', '50']]); print(keys(v));\n"
                  "v.enableFilter(); print(keys(v));\n"
                  "var n = v.makeSelection(1, 1) || v.newViewFromSelection(false); print(n.visible);\n"),
              "false true\n"
              "category|price\n"
              "4\n"
              "In Light\n"
              "5\n"
              "4\n"
              "6\n"
              "4 4,2,1,3\n"
              "4,2,1,3\n"
              "4,2\n"
              "false\n");
    // Clearing a selection that was never made is an error, unlike selecting an unknown group.
    EXPECT_EQ(Fails("var v = s.views.add(); v.clearSelection();").code, 1);
}

TEST_F(ViewFiles, AViewSavesItsDataSourcesChanges) {
    // Changing a record through the view alone does not show that the file is written; the test
    // reads products.csv after saveChanges for that.
    Run("var v = s.views.add(); v.records.item('3').fields.item('name').content = 'Lantern';\n"
        "v.saveChanges();\n");
    EXPECT_NE(Read(Path("products.csv")).find("3,Lantern,Light,9.50"), std::string::npos)
        << Read(Path("products.csv"));
}

TEST_F(ViewFiles, SortsReadNumbersAndLetterCaseAsPeopleDo) {
    // Numbers of any sign and form before texts; texts without letter case, equal ones in file order.
    Write("values.csv", "id,value\n1,banana\n2,10\n3,Apple\n4,-2.5\n5,\n6,\xC3\x89"
                        "clair\n7,apple\n8,+3\n"
                        "9,1e2\n10,-0\n11,0\n");
    Run("app.quorvel.createTextDataSource('Values', '" + Path("values.csv") + "', ',', 'LF', 'id');");
    // Ascending gives -2.5, -0, 0, +3, 10, 1e2, the empty value, then Apple, apple, banana and
    // Éclair. Descending is not the plain reverse: the equal pairs 10,11 and 3,7 keep their file
    // order both ways.
    EXPECT_EQ(
        Run("var v = app.dataSources.item('Values').views.add(); v.sort('value', true); print(keys(v));\n"
            "v.sort('value', false); print(keys(v));\n"),
        "4,10,11,8,2,9,5,3,7,1,6\n"
        "6,1,3,7,5,9,2,8,10,11,4\n");
}

TEST_F(ViewFiles, ARecordRemovedThroughAViewIsItsOwn) {
    // Keyed by category, so that three records share a key; the view shows the cheapest first.
    Run("app.quorvel.createTextDataSource('Kinds', '" + Path("products.csv") + "', ',', 'LF', 'category');");
    // In the view Chair is at index 1, but in the source Table is, so mixing up the two positions
    // would remove the wrong record. names() is used because keys(v) could not tell the three
    // Furniture records apart.
    EXPECT_EQ(Run("var k = app.dataSources.item('Kinds'); var v = k.views.add(); v.sort('price', true);\n"
                  "function names() { var n = []; for (var i = 0; i < v.records.length; ++i)\n"
                  "  n.push(v.records[i].fields.item('name').content); return n.join(','); }\n"
                  "var chair = v.records[1]; print(chair.fields.item('name').content);\n"
                  "chair.remove(); print(names(), k.records.length);\n"),
              "Chair\n"
              "Lamp,Table,Desk 3\n");
    // The view made by the script above is still views[0]. Once its record is removed, the object
    // r stands for nothing, and a second remove must fail rather than take another record.
    EXPECT_EQ(Fails("var v = app.dataSources.item('Kinds').views[0]; var r = v.records[0];\n"
                    "r.remove(); r.remove();")
                  .code,
              1);
}

} // namespace
