// Views with documents: items selected from a document's selection, custom reports run into a document,
// and the view selected in the user interface.
#include "core/api/IQVDataSourceViewList.h"
#include "host/api/HostIDs.h"
#include "support/ProductsHost.h"

namespace {

class ViewDocuments : public ProductsHost {
protected:
    ViewDocuments() : ProductsHost("viewdocuments") {}

    // This runs ahead of the test's own script. s is not defined here, so the base fixture's Run
    // has to supply it. Frames are 50 high, so tops 100 apart never overlap. selected() lists keys
    // in the view's order, whatever order the document's selection had.
    static constexpr const char* kDocument = R"(
        var q = app.quorvel;
        var v = s.views.add('All');
        var doc = app.documents.add('Catalogue');
        function frame(top) { return doc.pages[0].textFrames.add([top, 0, top + 50, 100], ''); }
        function selected() { var k = []; for (var i = 0; i < v.records.length; ++i)
            if (v.records[i].selected) k.push(v.records[i].name); return k.join(','); }
    )";

    // Each call adds the view 'All' again, and a view's name cannot be taken twice, so a test puts
    // all its steps into one call.
    std::string Script(const std::string& body) { return Run(std::string(kDocument) + body); }
};

// Frame a shows record 3 and b record 1, yet the answer is 1,3 because the view's order counts;
// the untagged c adds nothing. The next selection replaces the first. Script arguments are
// evaluated left to right, so the empty brackets show that the failed call also cleared the
// selection.
TEST_F(ViewDocuments, TheItemsOfTheRecordsADocumentSelectsAreSelected) {
    EXPECT_EQ(Script(R"(
        var a = frame(0), b = frame(100), c = frame(200);
        q.tagPageItems(a, 'Products', 'name', '3');
        q.tagPageItems(b, 'Products', 'price', '1');
        doc.selection = [a, b, c];
        v.selectFromDocument(doc);
        print(selected());
        // Linked text names its record too.
        c.parentStory.insertionPoints[0].insertField(s.records.item('2').fields.item('name'));
        doc.selection = c.parentStory.textRange(0, 5);
        v.selectFromDocument(doc);
        print(selected());
        // Nothing tied to a record selects nothing and says why.
        doc.selection = [frame(300)];
        print(fails(function () { v.selectFromDocument(doc); }), '[' + selected() + ']');
        print(code(function () { v.selectFromDocument(s); }));
    )"),
              "1,3\n2\nThe document's selection shows no record of the view. []\n" +
                  std::to_string(kInvalidParameterError) + "\n");
}

// By name the records run Chair (1), Lamp (3), Table (2), hence #1, #3, #2. Two successful runs
// add a page each to the first one; both failures leave the count at 3.
TEST_F(ViewDocuments, AReportRunsIntoANewPageByFileOrByName) {
    Write(folder_ / "list.txt", "{{name}}: {{price}}");
    // A report asked for by name is found in the folder named after the data source. Letter case
    // counts: 'Keys' does not find this file.
    Write(folder_ / "workspace" / "Custom Reports" / "Products" / "keys", "#{{id}}");
    Write(folder_ / "wrong.txt", "{{colour}}");
    const std::string report = Path("list.txt");
    EXPECT_EQ(Script("v.sort('name', true);\n"
                     "v.runReport(doc, File('" +
                     report +
                     "'));\n"
                     "v.runReport(doc, 'keys');\n"
                     "print(doc.pages.length, doc.pages[1].textFrames[0].contents);\n"
                     "print(doc.pages[2].textFrames[0].contents);\n"
                     "print(fails(function () { v.runReport(doc, File('" +
                     Path("wrong.txt") +
                     "')); }), doc.pages.length);\n"
                     "print(fails(function () { v.runReport(doc, 'Keys'); }), doc.pages.length);\n"),
              "3 Chair: 12.00\rLamp: 25.50\rTable: 80.00\n#1\r#3\r#2\n"
              "The report names a field that the data source lacks: colour 3\n"
              "report not found Keys 3\n");
}

TEST_F(ViewDocuments, TheViewSelectedInTheUserInterfaceIsAnswered) {
    EXPECT_EQ(Run("print(code(function () { app.quorvel.selectedView(); }));\n"
                  "s.views.add('All'); s.views.add('Chosen').filter('price', '>', '20', true);\n"),
              std::to_string(0xA420E) + "\n");
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    ASSERT_TRUE(views && views->SelectView(views->FindView("Chosen")));
    // Prices above 20 leave records 2 and 3. Removing the selected view ends the selection too, so
    // the last call fails with the same code as before any view was selected.
    EXPECT_EQ(Run("var v = app.quorvel.selectedView();\n"
                  "print(v.name, v.records.length, v.records[0].name);\n"
                  "v.remove();\n"
                  "print(code(function () { app.quorvel.selectedView(); }));\n"),
              "Chosen 2 2\n" + std::to_string(0xA420E) + "\n");
}

} // namespace
