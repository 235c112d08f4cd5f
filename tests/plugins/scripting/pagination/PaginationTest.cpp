// Records of a view paginated into documents by rules whose frames carry pagination properties.
#include "core/api/IQVCoreUtils.h"
#include "host/api/Document.h"
#include "host/api/HostIDs.h"
#include "host/api/Script.h"
#include "host/api/Selection.h"
#include "host/api/Text.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "support/PlugInTest.h"

namespace {

// Lamp has no price, so that actions on an empty price show; two records of one category for Ignore.
const char* kProducts = "id,name,category,price\n"
                        "1,Chair,Furniture,12.00\n"
                        "2,Table,Furniture,80.00\n"
                        "3,Lamp,Light,\n"
                        "4,Desk,Furniture,140.00\n";

class Pagination : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        const ScriptResult made = RunScriptText("app.quorvel.createTextDataSource('Products', '" +
                                                    Write("products.csv", kProducts) + "', ',', 'LF', 'id');",
                                                "setup.js", {});
        ASSERT_TRUE(made.succeeded) << made.error;
    }

    void TearDown() override {
        SetScriptOutput({});
        PlugInTest::TearDown();
    }

    /// Runs a script after a prologue: a document whose first page holds a rule "Card" of one frame 200
    /// high, a view "All" of the products, and a printer of the frames of a page.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(Prologue() + source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    ScriptResult Fails(const std::string& source) {
        const ScriptResult result = RunScriptText(Prologue() + source, "test.js", {});
        EXPECT_FALSE(result.succeeded) << source;
        return result;
    }

    static std::string Prologue() {
        return "var q = app.quorvel;\n"
               "var doc = app.documents.length ? app.documents[0] : app.documents.add('Catalogue');\n"
               "var card = doc.pages[0].textFrames.length ? doc.pages[0].textFrames[0]\n"
               "    : doc.pages[0].textFrames.add([100, 50, 300, 250], 'Card');\n"
               "q.setPaginationProperty(card, 'rule', 'Card');\n"
               "var source = app.dataSources.item('Products');\n"
               "var v = source.views.length ? source.views[0] : source.views.add('All');\n"
               "function frames(page) { var out = []; for (var i = 0; i < page.textFrames.length; ++i)\n"
               "    out.push(page.textFrames[i].geometricBounds.join(',')); return out.join(' '); }\n";
    }

    std::string output_;
};

TEST_F(Pagination, RecordsGoOneBelowTheOtherOntoNewPagesAndUndoTakesThemBack) {
    EXPECT_EQ(
        Run("print(q.getPaginationProperty(card, 'RULE'), q.getPaginationProperty(card, 'other') === '');\n"
            "v.makeSelection(1, 4);\n"
            "v.paginateByRules('Card', doc);\n"
            "print(doc.pages.length, frames(doc.pages[0]));\n"
            "print(frames(doc.pages[1]));\n"
            "print(frames(doc.pages[2]));\n"
            "app.undo();\n"
            "print(doc.pages.length);\n"),
        "Card true\n"
        "3 100,50,300,250\n"
        // The page keeps the rule's distance from the top at its bottom: two cards of 200 fit.
        "100,50,300,250 300,50,500,250\n"
        "100,50,300,250 300,50,500,250\n"
        "1\n");
}

TEST_F(Pagination, CopiesAreTaggedWithTheirRecordsAndFollowAnUpdate) {
    // The rule's tags name the first record; each copy's name the record it was made for.
    EXPECT_EQ(Run("card.contents = 'Name: ; ';\n"
                  "source.applyField('price', ' First', card.parentStory.insertionPoints[8]);\n"
                  "source.applyField('name', 'FIRST ', card.parentStory.insertionPoints[6]);\n"
                  "print(card.contents);\n"),
              "Name: Chair; 12.00\n");
    IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
    const auto utils = QueryUtils<IQVCoreUtils>();
    ASSERT_TRUE(utils);
    const std::string texts =
        "function texts(page) { var out = []; for (var i = 0; i < page.textFrames.length; ++i)\n"
        "    out.push(page.textFrames[i].contents); return out.join(' / '); }\n"
        "print(texts(doc.pages[1])); print(texts(doc.pages[2]));\n";
    EXPECT_EQ(Run("v.makeSelection(2, 4);\n"
                  "v.paginateByRules('Card', doc);\n" +
                  texts),
              "Name: Table; 80.00 / Name: Lamp; \nName: Desk; 140.00\n");
    Run("source.records.item('2').fields.item('price').content = '85.00';\n"
        "source.records.item('4').fields.item('name').content = 'Bureau';\n");
    EXPECT_EQ(utils->UpdateDocument(document), kSuccess);
    EXPECT_EQ(Run(texts), "Name: Table; 85.00 / Name: Lamp; \nName: Bureau; 140.00\n");

    // A copy filled again from another record, found by a field; table modes are not laid out here.
    EXPECT_EQ(Run("var copy = doc.pages[2].textFrames[0];\n"
                  "source.fillPageItem(copy, 'name', 'Specified By The Header', 'Chair');\n"
                  "source.fillPageItem(copy, 'name', 'specified by the header', 'Nobody');\n"
                  "print(copy.contents);\n"
                  "source.records.item('1').fields.item('price').content = '13.00';\n"
                  "source.fillPageItemByKey(copy);\n"
                  "print(copy.contents);\n"),
              "Name: Chair; 12.00\nName: Chair; 13.00\n");
    EXPECT_EQ(
        Fails("source.fillPageItem(doc.pages[2].textFrames[0], 'name', 'ENTIRE COLUMN', 'Chair');").code,
        kNotSupportedError);
}

TEST_F(Pagination, AFrameOfTheRuleIsCopiedOnlyForTheRecordsItsFilterLetsThrough) {
    Run("");
    IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
    const auto story =
        Instantiate<ITextModel>({document, DocumentUtils::QueryDocument(document)->GetNthStoryUID(0)});
    const ViewFilter light{
        true,
        ConditionMatch::Any,
        false,
        {{"category", ConditionOperator::Equal, "LIGHT"}, {"price", ConditionOperator::Greater, "100"}}};
    ASSERT_EQ(QueryUtils<IQVPaginationRuleCommands>()->SetFilter({document, {story->GetFrameUID()}}, light),
              kSuccess);
    EXPECT_EQ(Run("v.makeSelection(1, 4);\n"
                  "v.paginateByRules('Card', doc);\n"
                  "print(doc.pages[1].textFrames.length, frames(doc.pages[1]));\n"),
              // Lamp by its category, in any letter case, and Desk by its price; the others take no room.
              "2 100,50,300,250 300,50,500,250\n");
    // A frame's filter tests a record as a view does: the frames on the pages each pagination adds.
    const struct {
        ViewCondition condition;
        bool matchCase;
        int frames;
    } cases[] = {
        // Letter case is the expression's to ignore: \D stays "not a digit" (Table and Desk).
        {{"name", ConditionOperator::RegularExpression, "^\\D*E"}, false, 2},
        {{"name", ConditionOperator::RegularExpression, "^\\D*E"}, true, 0},
        // Lamp's empty price is no number, so neither at most nor above 100 (Chair and Table).
        {{"price", ConditionOperator::LessOrEqual, "100"}, false, 2},
        {{"price", ConditionOperator::Greater, "9"}, false, 3},
    };
    for (const auto& each : cases) {
        const ViewFilter filter{true, ConditionMatch::All, each.matchCase, {each.condition}};
        ASSERT_EQ(
            QueryUtils<IQVPaginationRuleCommands>()->SetFilter({document, {story->GetFrameUID()}}, filter),
            kSuccess);
        EXPECT_EQ(Run("var first = doc.pages.length;\n"
                      "v.paginateByRules('Card', doc);\n"
                      "var n = 0;\n"
                      "for (var i = first; i < doc.pages.length; ++i) n += doc.pages[i].textFrames.length;\n"
                      "print(n);\n"),
                  std::to_string(each.frames) + "\n")
            << each.condition.value.ToUTF8();
    }
}

TEST_F(Pagination, OneFieldIsAppliedForTheChosenRecords) {
    EXPECT_EQ(Run("var story = doc.pages[0].textFrames.add([0, 0, 50, 50], '[]').parentStory;\n"
                  "source.applyField('name', ' Last ', story.insertionPoints[1]);\n"
                  "source.applyField('id', 'all', story.insertionPoints[0], ',');\n"
                  "source.applyField('name', 'anything', card);\n"
                  "print(story.contents, card.contents);\n"),
              "1,2,3,4[Desk] Chair\n");
    EXPECT_EQ(Fails("source.applyField('name', 'aps', card);").code, kNotSupportedError);
    EXPECT_EQ(Fails("source.applyField('name', 'all', doc);").code, kNotSupportedError);
    EXPECT_EQ(Fails("source.applyField('colour', 'first', card);").code, 0xA4201);
}

TEST_F(Pagination, RecordsAreTakenInTheOrderOfTheFieldsGivenAndTheDataSourceKeepsItsOwn) {
    // Two records of one key: by key alone the first fills, in another order the other one.
    ASSERT_TRUE(RunScriptText("app.quorvel.createTextDataSource('Stock', '" +
                                  Write("stock.csv", "sku,shop,count\nA,North,5\nA,South,9\n") +
                                  "', ',', 'LF', 'sku');",
                              "stock.js", {})
                    .succeeded);
    EXPECT_EQ(Run("var stock = app.dataSources.item('Stock');\n"
                  "var box = doc.pages[0].textFrames.add([0, 0, 50, 50], '');\n"
                  "stock.applyField('count', 'first', box.parentStory.insertionPoints[0]);\n"
                  "stock.placeIntoFrame(box, 'count', '', true); print(box.contents);\n"
                  "stock.placeIntoFrame(box, 'shop', 'count'); print(box.contents);\n"),
              "9\n5\n");
    const std::string box =
        "var stock = app.dataSources.item('Stock'); var box = doc.pages[0].textFrames[1];\n";
    IDataBase* document = QuerySessionInterface<IDocumentList>()->GetFrontDocument();
    const auto selection = Instantiate<ISelection>({document, document->GetRootUID()});
    ASSERT_TRUE(selection);
    ASSERT_TRUE(
        selection->SelectPageItems({UID(static_cast<uint32>(std::stoul(Run(box + "print(box.id);"))))}));
    EXPECT_EQ(Run(box + "stock.applyToSelection('shop', '', true, true); print(box.contents);\n"
                        "stock.applyToSelection(); print(box.contents);\n"),
              "9\n5\n");

    // A page item filled from the first record of a value in an order of names.
    EXPECT_EQ(
        Run("card.contents = 'Name: ';\n"
            "source.applyField('name', 'first', card.parentStory.insertionPoints[6]);\n"
            "source.records.item('1').fields.item('name').content = 'Stool';\n"
            "source.fillPageItem(card, 'category', 'specified by the header', 'Furniture', 'name');\n"
            "print(card.contents);\n"
            "source.fillPageItem(card, 'category', 'specified by the header', 'Furniture', '', '', true);\n"
            "print(card.contents);\n"),
        "Name: Desk\nName: Stool\n");
    EXPECT_EQ(Fails(box + "stock.placeIntoFrame(box, 'colour');").code, 0xA4201);
    EXPECT_EQ(Fails("source.fillPageItem(card, 'name', '', 'Desk', 'id', 'colour');").code, 0xA4201);
    EXPECT_EQ(Fails("source.fillPageItem(card, 'name', '', 'Desk', '', '', 'yes');").code, kFailure);
}

TEST_F(Pagination, ActionsHideFramesAndLeaveOutRecords) {
    EXPECT_EQ(Run("var price = doc.pages[0].textFrames.add([100, 260, 300, 400], 'Price');\n"
                  "q.setPaginationProperty(price, 'rule', 'Card');\n"
                  "q.setPaginationProperty(price, 'price', 'Hide', '0x53500kQVPaginationIsEmptyKey', '');\n"
                  "v.makeSelection(1, 4);\n"
                  "v.paginateByRules('Card', doc);\n"
                  "app.undo();\n"
                  "v.paginateByPage(doc, 'pages', '', '', 1);\n"
                  "var counts = [];\n"
                  "for (var i = 1; i < doc.pages.length; ++i) counts.push(doc.pages[i].textFrames.length);\n"
                  "print(doc.pages.length, counts.join(','));\n"
                  "app.undo();\n"
                  "q.setPaginationProperty(card, 'category', 'Ignore', '0x53500kQVPaginationEqualsKey', "
                  "'Light');\n"
                  "q.setPaginationProperty(card, 'name', 'Keep With Next', '0x53500kQVPaginationEqualsKey', "
                  "'Table');\n"
                  "v.paginateByRules('Card', doc);\n"
                  "print(doc.pages.length, frames(doc.pages[1]).split(' ').length, "
                  "frames(doc.pages[2]).split(' ').length);\n"),
              // By page, from the first page (which holds the rule too): Lamp's page lacks the price.
              "4 2,1,2\n"
              // Lamp is left out; Table keeps with Desk, and both do not fit below Chair.
              "3 2 4\n");
}

TEST_F(Pagination, StoredSettingsAPlacedRuleAndTextBetweenInsertionPoints) {
    // A rules file names its rule by its name; the stored settings keep it for the next pagination.
    EXPECT_EQ(Run("v.makeSelection(2, 2);\n"
                  "v.paginateByRules(File('/rules/Card.rules'), doc);\n"
                  "doc.pages.add();\n"
                  "v.makeSelection(1, 1);\n"
                  "v.paginate(undefined, doc, 3);\n"
                  "print(doc.pages.length, frames(doc.pages[2]));\n"
                  "var placed = v.placeRule(doc.pages[0], 'Card', 400, 20);\n"
                  "print(placed.geometricBounds.join(','));\n"
                  "var story = doc.pages[0].textFrames.add([0, 0, 50, 50], 'a[x]b').parentStory;\n"
                  "v.makeSelection(3, 4);\n"
                  "v.placeAsText(story.insertionPoints[2], story.insertionPoints[3]);\n"
                  "print(story.contents.split('\\t').join('|').split('\\r').join('/'));\n"),
              "3 100,50,300,250\n"
              "20,400,220,600\n"
              "a[3|Lamp|Light|/4|Desk|Furniture|140.00]b\n");
}

TEST_F(Pagination, PropertiesAreSetOnEachItemUntilOneHasNone) {
    // The page between the two frames carries no properties: the call fails there, the first changed.
    EXPECT_EQ(Fails("var a = doc.pages[0].textFrames.add([0, 0, 10, 10], 'a');\n"
                    "var b = doc.pages[0].textFrames.add([0, 0, 10, 10], 'b');\n"
                    "q.setPaginationProperties([a, doc.pages[0], b], 'rule', 'Other');\n")
                  .code,
              0xA421C);
    EXPECT_EQ(Run("var a = doc.pages[0].textFrames[1], b = doc.pages[0].textFrames[2];\n"
                  "print(q.getPaginationProperty(a, 'rule'), q.getPaginationProperty(b, 'rule') === '');\n"
                  "v.makeSelection(1, 1);\n"
                  "v.paginateByRules('Card', doc);\n"
                  "v.placeRuleOnItems([b]);\n"
                  "print(q.getPaginationProperty(b, 'rule'));\n"),
              "Other true\nCard\n");
}

TEST_F(Pagination, APageItemBecomesAFormattingRuleUnderANameNoOtherRuleHas) {
    EXPECT_EQ(Run("var other = doc.pages[0].textFrames.add([0, 0, 9, 9], 'x');\n"
                  "q.makeFormattingRule(card, 'Price line');\n"
                  "print(card.ruleName);\n"),
              "Price line\n");
    EXPECT_EQ(Fails("q.makeFormattingRule(doc.pages[0].textFrames[1], 'PRICE LINE');").code, 0xA421A);
    EXPECT_EQ(
        Run("q.setFormattingRuleProperty(doc, 'price LINE', 'position', 'top');\n"
            "print(doc.pages[0].textFrames[1].ruleName === '', q.getPaginationProperty(card, 'Position'));"),
        "true top\n");
    const ScriptResult missing = Fails("q.setFormattingRuleProperty(doc, 'Nope', 'position', 'top');");
    EXPECT_NE(missing.error.find("formatting rule does not exist : Nope"), std::string::npos)
        << missing.error;
}

TEST_F(Pagination, FailuresAnswerTheirCodesAndMessages) {
    struct Case {
        const char* script;
        ErrorCode code;
        const char* message;
    };
    const Case cases[] = {
        {"v.paginateByRules('Card', doc);", kSuccess, "DSV has no selection to paginate"},
        {"v.makeSelection(1, 1); v.paginateByRules('Nope', doc);", kSuccess,
         "belongs to the pagination rule \"Nope\""},
        {"v.paginateByPage(doc, 'Spread', '', '', 1);", 0xA4217, nullptr},
        {"v.paginateByPage(doc, 'page', '', '', 9);", 0xA4216, nullptr},
        {"v.makeSelection(1, 1); v.paginateUsingGuides(doc, 'Card', 0);", 0xA4216, nullptr},
        {"v.placeRule(doc.pages[0], 'Nope', 0, 0);", 0xA4219, nullptr},
        // A rule of the document's makes the settings name rule sets; guides then need a known one.
        {"v.makeSelection(1, 1); v.paginateByRules('Card', doc); v.paginateUsingGuides(doc, 'Nope', 1);",
         kSuccess, "Rule Set 'Nope' does not exist"},
        {"var other = doc.pages[0].textFrames.add([0, 0, 9, 9], 'xy').parentStory;\n"
         "v.makeSelection(1, 1); v.placeAsText(card.parentStory.insertionPoints[0], "
         "other.insertionPoints[1]);",
         kFailure, nullptr},
        {"v.makeSelection(1, 1); v.placeAsText(card.parentStory.insertionPoints[2], "
         "card.parentStory.insertionPoints[1]);",
         kFailure, nullptr},
        {"q.getPaginationProperty(doc.pages[0], 'rule');", 0xA421C, nullptr},
        {"q.setPaginationProperty(card, 'price', 'Hide', '0x53500kQVPaginationIsEmptyKey');", 0x770F,
         "compared"},
        {"v.makeSelection(1, 1); v.paginate(File('/nonexistent/rules.txt'), source);", 0xA420B, nullptr},
        // The parameter is named as this method names it, though others give its ID another name.
        {"v.makeSelection(1, 1); v.paginateByRules('Card');", 0x770F, "\"target\" is missing"},
        {"q.updatePages(doc, '7');", 0xA4234, "name no page of the document"},
    };
    for (const Case& each : cases) {
        const ScriptResult result = Fails(each.script);
        if (each.code != kSuccess) {
            EXPECT_EQ(result.code, each.code) << each.script << ": " << result.error;
        }
        if (each.message) {
            EXPECT_NE(result.error.find(each.message), std::string::npos) << result.error;
        }
    }
}

} // namespace

TEST_F(Pagination, AFrameOrAPageIsNoDocumentToPaginateInto) {
    // Each method's document is a document itself; what a document holds is refused and nothing changes.
    for (const char* call :
         {"v.paginate(null, card);", "v.paginate(null, doc.pages[0]);",
          "v.paginateUsingGuides(card, 'Card', 1);", "v.paginateByPage(card, 'page', '', '', 1);",
          "v.paginateByRules('Card', card);"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Fails(std::string("v.makeSelection(1, 2);\n") + call).code, 0xA420B);
        EXPECT_EQ(Run("print(doc.pages.length, doc.pages[0].textFrames.length);"), "1 1\n");
    }
}

TEST_F(Pagination, NoSuccessIsAnsweredForWorkNotDone) {
    // A rule's action with a condition that the pagination does not test would never be taken.
    const auto bogus = Fails("q.setPaginationProperty(card, 'name', 'Hide', 'less than', '3');");
    EXPECT_NE(bogus.error.find("'less than' is none of the condition keys: 0x53500kQVPaginationIsEmptyKey"),
              std::string::npos)
        << bogus.error;
    EXPECT_EQ(Fails("q.setPaginationProperty(card, 'name', 'Hide', 'bogus', '3');").code, 0x770D);
    EXPECT_EQ(Run("q.setPaginationProperty(card, 'price', 'Hide', '0x53500kQVPaginationIsEmptyKey', '');"
                  "print('set');"),
              "set\n");
    // A book's documents would take a field in the core's own choice of places: refused, never answered
    // as done with nothing placed.
    EXPECT_EQ(Fails("var book = app.books.add('Spring'); book.addDocument(doc);"
                    "source.applyField('name', 'first', book);")
                  .code,
              0x7700);
    EXPECT_EQ(Fails("source.applyField('name', 'first', source);").code, 0x7796);
    // The rule that concerns a frame in a group is looked for upward: the group's. A filter made from it
    // is kept by panels this host lacks, which it says.
    const std::string grouped = "var a = doc.pages[0].textFrames.add([400, 50, 450, 250], 'a');"
                                "var b = doc.pages[0].textFrames.add([460, 50, 500, 250], 'b');"
                                "var group = doc.pages[0].groups.add([a, b]);";
    EXPECT_EQ(Run(grouped + "q.makeRecordFilter(b, 'x', 'y'); print('nothing to do');"), "nothing to do\n");
    EXPECT_EQ(Fails(grouped + "q.makeFormattingRule(card, 'Price rule'); group.formattingRule = 'Price rule';"
                              "q.makeRecordFilter(b, 'x', 'y');")
                  .code,
              0x7700);
}

TEST_F(Pagination, PaginatedCopiesCountAsPlacedAndUndoTakesThemBack) {
    const std::string counts = "function counts() { var out = [];\n"
                               "    for (var i = 0; i < source.records.length; ++i)\n"
                               "        out.push(source.records[i].fields.item('name').placedCount);\n"
                               "    return out.join(' '); }\n";
    EXPECT_EQ(Run(counts + "card.contents = 'Name: ';\n"
                           "source.applyField('name', 'first', card.parentStory.insertionPoints[6]);\n"
                           "print(counts());\n"
                           "v.makeSelection(1, 4);\n"
                           "v.paginateByRules('Card', doc);\n"
                           "print(counts());\n"
                           "app.undo();\n"
                           "print(counts());\n"),
              "1 0 0 0\n2 1 1 1\n1 0 0 0\n");
}
