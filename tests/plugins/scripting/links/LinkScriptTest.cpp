// Document links through scripts: made by inserting fields, read, filtered, updated from edited records,
// repointed and removed.
#include "LinksHost.h"

#include <nlohmann/json.hpp>

namespace {

class LinkScripts : public LinksHost {
protected:
    // A page with a story "Chair: " that ends in a linked price, made through the insertion point.
    static constexpr const char* kPrologue = R"(
        var prices = app.dataSources.item('Prices');
        function field(key, name) { return prices.records.item(key).fields.item(name); }
        var doc = app.documents.add('Catalogue');
        var frame = doc.pages[0].textFrames.add([0, 0, 100, 200], 'Chair: ');
        var story = frame.parentStory;
        var after = story.insertionPoints[7].insertField(field('1', 'price'));
    )";

    std::string Script(const std::string& body) { return Run(std::string(kPrologue) + body); }
};

TEST_F(LinkScripts, AnInsertedFieldIsALinkThatFollowsItsRecord) {
    EXPECT_EQ(Script(R"(
        print(after, story.contents, story.links.length, doc.links.count(), frame.links.length);
        var link = story.links[0];
        print(link.dataSourceName, link.key, link.fieldName, link.content, link.linkType, link.state, link.linkKind);
        story.insertionPoints[0].contents = 'A ';
        field('1', 'price').content = '15.00';
        print(link.state, link.anchor.index, link.parentStory.contents);
        link.update();
        print(story.contents, link.state);
    )"),
              "12 Chair: 12.00 1 1 1\n"
              "Prices 1 price 12.00 TLtF TLsA TLtA\n"
              "TLoD 9 A Chair: 12.00\n"
              "A Chair: 15.00 TLsA\n");
}

TEST_F(LinkScripts, RepointingALinkRewritesItsTextButAWrittenContentStays) {
    EXPECT_EQ(Script(R"(
        var link = story.links[0];
        link.key = '3';
        print(story.contents);
        link.field = field('2', 'name');
        print(story.contents, link.key, link.fieldName);
        link.content = 'hand written';
        print(story.contents, link.state);
        link.unlink();
        print(story.links.length, story.contents);
    )"),
              "Chair: 9.50\n"
              "Chair: Table 2 name\n"
              "Chair: hand written TLoD\n"
              "0 Chair: hand written\n");
}

TEST_F(LinkScripts, LinksAreMadeOnTextAndFramesAndFoundByCriteria) {
    EXPECT_EQ(Script(R"(
        var second = doc.pages[0].textFrames.add([0, 300, 100, 400], 'Lamp at ');
        var point = second.parentStory.insertionPoints[8].insertFieldLink(field('3', 'price'));
        print(point.index, second.contents);
        // A frame linked as a whole shows its field in place of its text.
        var whole = second.links.add();
        whole.dataSourceName = 'Prices'; whole.key = '3'; whole.fieldName = 'name';
        print(second.contents, doc.links.length, whole.linkKind);
        var ranged = story.textRange(0, 5).links.add();
        print(ranged.content, ranged.state, story.links.length);
        var byKey = doc.links.filter([['key', '3']]);
        print(byKey.length, byKey[0].fieldName, doc.links.filter([['linkKind', 'TLsG']]).length);
        var records = doc.links.records([['dataSourceName', 'Prices']]);
        print(records.length, records[0].fields.item('name').content);
    )"),
              "12 Lamp at 9.50\n"
              "Lamp 3 TLsG\n"
              "Chair TLsU 2\n"
              "2 price 1\n"
              "2 Lamp\n");
}

TEST_F(LinkScripts, LinkErrorsAreReportedAndChangeNothing) {
    struct Case {
        const char* script;
        ErrorCode code;
        /// Part of the message, where the code alone would be read as something else.
        const char* message = nullptr;
    };
    const Case cases[] = {
        {"story.links[0].state = 'TLsA';", kReadOnlyPropertyError},
        {"story.insertionPoints[0].insertField();", kValueMissingOrWrongError},
        {"story.insertionPoints[0].insertField('price');", kValueMissingOrWrongError},
        {"story.textRange(0, 9).links.add();", 0xA4232},
        {"story.links[0].linkType = 'x';", kInvalidParameterError},
        {"var l = story.links[0]; l.remove(); l.content = 'x';", kObjectDeletedError},
        {"doc.links.filter([['nothing', 1]]);", kInvalidParameterError},
        {"doc.links.records([['key', true]]);", kFailure, "not of the kind of its property"},
        {"doc.links.filter([['linkType', 'field']]);", kFailure, "not of the kind of its property"},
        {"story.locked = true; story.links[0].content = 'x';", 0xA422E, "is locked"},
        {"var l = story.links[0]; l.key = '99'; l.update();", 0xA4204, "no record of the link's key"},
        {"story.insertFieldLink(prices.views.add('V').records[0].fields.item('name'));",
         kInvalidParameterError},
        // Last: it takes the data source away from the cases after it.
        {"var f = field('2', 'name'); prices.remove(); story.insertionPoints[0].insertField(f);", 0xA4206,
         "no longer in the workspace"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        const ScriptResult result = Fails(std::string(kPrologue) + each.script);
        EXPECT_EQ(result.code, each.code) << result.error;
        if (each.message) {
            EXPECT_NE(result.error.find(each.message), std::string::npos) << result.error;
        }
    }
}

} // namespace

namespace {

TEST_F(LinkScripts, ALinkInATableCellIsUpdatedExportedAndBroughtBackByUndo) {
    const std::string path = (folder_ / "items.json").generic_string();
    EXPECT_EQ(Script(R"(
        var table = story.tables.add(0, 1, 2);
        var cell = table.cells[1];
        cell.contents = 'price';
        var link = cell.links.add();
        link.dataSourceName = 'Prices'; link.key = '2'; link.fieldName = 'price';
        table.cells[0].insertionPoints[0].insertField(field('2', 'name'));
        var point = story.tables.add(0, 1, 1).cells[0].insertFieldLink(field('3', 'name'));
        print(point.parentStory.contents, point.index);
        print(cell.contents, table.links.length, story.links.length, doc.links.length, link.parentStory.name);
        field('2', 'price').content = '85.00';
        print(link.state, table.cells[0].links.length);
        app.quorvel.updateAll(doc);
        print(cell.contents, link.state);
        story.locked = true;
        try { link.content = 'x'; } catch (e) { print(e.number === 0xA422E, cell.contents); }
        story.locked = false;
        link.remove();
        print(cell.contents === '', cell.links.length);
        app.undo();
        print(cell.contents, cell.links.length, cell.links[0].key);
        app.quorvel.exportPageItems(frame, File(')" +
                     path + R"('));
    )"),
              "Lamp 4\n"
              "80.00 2 4 4 1:0\n"
              "TLoD 1\n"
              "85.00 TLsA\n"
              "true 85.00\n"
              "true 0\n"
              "85.00 1 2\n");
    const auto exported = nlohmann::json::parse(std::ifstream(path));
    const auto& cells = exported["items"][0]["tables"][0]["cells"];
    ASSERT_EQ(cells.size(), 2u) << exported.dump();
    EXPECT_EQ(cells[1]["text"], "85.00");
    EXPECT_EQ(cells[1]["tags"][0]["key"], "2");
    EXPECT_EQ(cells[0]["text"], "Table");
}

TEST_F(LinkScripts, PageItemsNameTheirFormattingRuleAndFindIt) {
    EXPECT_EQ(Script(R"(
        var rule = doc.pages[0].textFrames.add([300, 0, 400, 100], 'rule');
        print(frame.ruleState, frame.formattingRule === '', frame.findFormattingRule() === undefined);
        rule.ruleName = 'Price rule';
        rule.ruleLocked = true;
        frame.formattingRule = 'Price rule';
        print(frame.ruleState, frame.findFormattingRule().contents, rule.ruleLocked);
        rule.ruleName = 'Renamed';
        print(rule.ruleLocked, frame.ruleState);
        var twin = doc.pages[0].textFrames.add([500, 0, 600, 100], 'twin');
        twin.ruleName = 'Renamed';
        frame.formattingRule = 'Renamed';
        print(frame.ruleState, frame.findFormattingRule() === undefined);
        app.undo();
        print(frame.formattingRule);
        // The twin's name, the twin, then the renaming: name and lock come back as one step.
        app.undo(); app.undo(); app.undo();
        print(rule.ruleName, rule.ruleLocked);
    )"),
              "0 true true\n"
              "1 rule true\n"
              "false 2\n"
              "3 true\n"
              "Price rule\n"
              "Price rule true\n");
    EXPECT_EQ(Fails(std::string(kPrologue) + "frame.ruleState = 1;").code, kReadOnlyPropertyError);
}

} // namespace
