// The product object's document methods through scripts: updates by page, document, item, point and book,
// tagging and listing tags, export to a file, script runs and messages.
#include "LinksHost.h"

#include <nlohmann/json.hpp>

namespace {

class DocumentMethods : public LinksHost {
protected:
    // Two pages, each with a frame whose text links a price: Chair on page 1, Table on page 2.
    static constexpr const char* kPrologue = R"(
        var q = app.quorvel;
        var prices = app.dataSources.item('Prices');
        function field(key, name) { return prices.records.item(key).fields.item(name); }
        var doc = app.documents.add('Catalogue');
        doc.pages.add();
        var one = doc.pages[0].textFrames.add([0, 0, 100, 200], '');
        var two = doc.pages[1].textFrames.add([0, 0, 100, 200], '');
        one.parentStory.insertionPoints[0].insertField(field('1', 'price'));
        two.parentStory.insertionPoints[0].insertField(field('2', 'price'));
        function raise() { field('1', 'price').content = '1.00'; field('2', 'price').content = '2.00'; }
        function show() { print(one.contents, two.contents); }
    )";

    std::string Script(const std::string& body) { return Run(std::string(kPrologue) + body); }
};

TEST_F(DocumentMethods, UpdatesReachTheirScopeOnly) {
    EXPECT_EQ(Script(R"(
        raise();
        q.updatePage(doc, 2); show();
        q.updatePageItem(one); show();
        raise(); field('1', 'price').content = '3.00'; field('2', 'price').content = '4.00';
        q.updateAtPoint(one, 500, 500); show();
        q.updateAtPoint(one, 10, 10); show();
        q.updatePages(doc, '2'); show();
        field('1', 'price').content = '5.00'; field('2', 'price').content = '6.00';
        q.updateAll(doc); show();
        field('1', 'price').content = '7.00';
        var book = app.books.add('Spring'); book.addDocument(doc);
        book.updateLinks(); show();
    )"),
              "12.00 2.00\n"
              "1.00 2.00\n"
              "1.00 2.00\n"
              "3.00 2.00\n"
              "3.00 4.00\n"
              "5.00 6.00\n"
              "7.00 6.00\n");
}

TEST_F(DocumentMethods, BadScopesAreRefused) {
    struct Case {
        const char* script;
        ErrorCode code;
    };
    const Case cases[] = {
        {"q.updatePage(doc, 0);", 0xA4216},
        {"q.updatePage(doc, 3);", 0xA4216},
        {"q.updatePage(doc, 'two');", kInvalidParameterError},
        {"q.updatePage(one, 1);", 0xA420B},
        {"q.updatePages(doc, '7');", 0xA4234},
        {"q.updatePageItem('frame');", kNotAnObjectError},
        {"q.updateAtPoint(one, 'x', 1);", kValueMissingOrWrongError},
        {"q.updateAtPoint(doc, 1, 1);", kNotAnObjectError},
        {"q.checkDataSourceFile('Nothing');", 0xA4205},
        {"q.tagText(one.parentStory.insertionPoints[0], 'all', 'Prices', 'name', '2');", kFailure},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        EXPECT_EQ(Fails(std::string(kPrologue) + each.script).code, each.code);
    }
    const ScriptResult closed =
        Fails(std::string(kPrologue) + "var b = app.books.add('B'); var d = app.documents.add('Gone'); "
                                       "b.addDocument(d); d.close(); b.updateLinks();");
    EXPECT_NE(closed.error.find("\"Gone\" is not open"), std::string::npos) << closed.error;
}

TEST_F(DocumentMethods, TagsAreMadeListedAndExportedToAFile) {
    const std::string file = (folder_ / "items.json").generic_string();
    EXPECT_EQ(Script(R"(
        q.tagPageItems(one, 'Prices', 'name', '1');
        var tags = q.getFieldTags(one);
        print(tags.length, tags.slice(0, 8).join(','), tags.slice(8, 11).join(','));
        var story = two.parentStory;
        story.insertionPoints[5].contents = ' for Table';
        q.tagText(story.insertionPoints[10], 5, 'Prices', 'name', '2');
        print(q.getTextFieldTags(story.insertionPoints[0], story.insertionPoints[15]).join(','));
        print(q.exportPageItems([one, two], File(')" +
                     file + R"(')).join(','));
    )"),
              "16 Prices,1,name,1,0,0,200,100 Prices,1,price\n"
              "Prices,2,name,Prices,2,price\n"
              "2,4\n");
    const auto exported = nlohmann::json::parse(*FileUtils::ReadFile(IDFile(folder_ / "items.json")));
    ASSERT_EQ(exported["items"].size(), 2u);
    EXPECT_EQ(exported["items"][1]["text"], "80.00 for Table");
    EXPECT_EQ(exported["items"][1]["tags"][1]["field"], "name");
    EXPECT_EQ(exported["items"][0]["tag"]["key"], "1");
    const ScriptResult unwritable = Fails(std::string(kPrologue) + "q.exportPageItems(one, File('" +
                                          (folder_ / "none" / "x.json").generic_string() + "'));");
    EXPECT_NE(unwritable.error.find("could not be written"), std::string::npos) << unwritable.error;
}

TEST_F(DocumentMethods, ScriptsRunAndMessagesAreWritten) {
    std::ofstream(folder_ / "good.js") << "app.quorvel.writeMessage('ran');";
    std::ofstream(folder_ / "bad.js") << "throw new Error('broken on purpose');";
    const std::string message = (folder_ / "message.txt").generic_string();
    Run("app.quorvel.writeMessage('nowhere');");
    Run("app.quorvel.messageFile = File('" + message +
        "');"
        "app.quorvel.runScript('" +
        (folder_ / "good.js").generic_string() + "');");
    EXPECT_EQ(*FileUtils::ReadFile(IDFile(message)), "ran");
    const ScriptResult failed =
        Fails("app.quorvel.runScript('" + (folder_ / "bad.js").generic_string() + "');");
    EXPECT_NE(failed.error.find("broken on purpose"), std::string::npos) << failed.error;
    EXPECT_EQ(Fails("app.quorvel.runScript('" + (folder_ / "missing.js").generic_string() + "');").code,
              0xA4200);
}

} // namespace

namespace {

TEST_F(DocumentMethods, ADataSourceOrItsViewUpdatesOnlyItsOwnLinks) {
    std::ofstream(folder_ / "stock.csv", std::ios::binary) << "id,count\n1,5\n";
    EXPECT_EQ(Script("app.quorvel.createTextDataSource('Stock', '" +
                     (folder_ / "stock.csv").generic_string() + "', ',', 'LF', 'id');" + R"(
        var stock = app.dataSources.item('Stock');
        var story = one.parentStory;
        story.insertionPoints[5].contents = ' x ';
        story.insertionPoints[8].insertField(stock.records.item('1').fields.item('count'));
        raise(); stock.records.item('1').fields.item('count').content = '9';
        stock.updateDocument(); show();
        var view = prices.views.add('All');
        view.updateFields(story); show();
        field('1', 'price').content = '8.00'; stock.records.item('1').fields.item('count').content = '7';
        view.updateDocument(doc); show();
    )"),
              "12.00 x 9 80.00\n"
              "1.00 x 9 80.00\n"
              "8.00 x 9 2.00\n");
}

} // namespace

namespace {

TEST_F(DocumentMethods, AViewsSelectionIsUpdatedAndSelectedInADocument) {
    EXPECT_EQ(Script(R"(
        var view = prices.views.add('All');
        view.makeSelection(2, 2);
        raise();
        view.updateSelection(doc); show();
        view.selectInDocument(doc);
        print(doc.selection.length, doc.selection[0].contents);
        view.makeSelection(3, 3);
        view.selectInDocument(doc);
        print(doc.selection.length);
        // Links come last found first: the last of the field's links is the one on page 1.
        field('2', 'price').content = '20.00';
        view.updateField('price', ' LaSt ', doc); show();
        view.updateField('price', 'every', doc); show();
    )"),
              "12.00 2.00\n"
              "1 2.00\n"
              "0\n"
              "1.00 2.00\n"
              "1.00 20.00\n");
    EXPECT_EQ(Fails(std::string(kPrologue) + "prices.views.add('None').updateSelection(doc);").code, 0xA420E);
}

} // namespace
