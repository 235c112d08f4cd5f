// Records and fields put into documents by scripts: onto page items, into the selection, selected where
// they are shown and updated there, checked in the frames, their text and their links.
#include "host/api/HostIDs.h"
#include "support/ProductsHost.h"

namespace {

class Placing : public ProductsHost {
protected:
    Placing() : ProductsHost("placing") {}

    // A document with three frames on its page: one tied to the name of record 1, two of plain text.
    static constexpr const char* kDocument = R"(
        var q = app.quorvel;
        var doc = app.documents.add('Catalogue');
        var tagged = doc.pages[0].textFrames.add([0, 0, 100, 200], '');
        var plain = doc.pages[0].textFrames.add([0, 300, 100, 500], 'Buy now');
        var spare = doc.pages[0].textFrames.add([0, 600, 100, 800], '');
        q.tagPageItems(tagged, 'Products', 'name', '1');
        function field(key, name) { return s.records.item(key).fields.item(name); }
    )";

    // Puts the document's script in front of the body, so a call starts with a new document and
    // three new frames, whatever an earlier call did to its own. The body can use q, doc, tagged,
    // plain, spare and field; s, print and code are not declared here and have to come with Run.
    std::string Script(const std::string& body) { return Run(std::string(kDocument) + body); }
};

// Placing changes the record a tag points to, not its field: tagged stays tied to name while its
// key goes from 1 to 2 and its text becomes "Table". Record 3 then reaches tagged through the
// group, while plain keeps "Buy now" and spare stays empty. Sorted by name, Chair comes before
// Lamp and Table, so the view's first record is record 1.
TEST_F(Placing, ARecordIsPlacedOntoThePageItemsTagsOfItsDataSource) {
    EXPECT_EQ(Script(R"(
        s.records.item('2').placeOnPageItems(tagged);
        print(tagged.contents, tagged.links[0].key, tagged.links[0].fieldName);
        // Untagged items take nothing; the group's items take the record too.
        var group = doc.pages[0].groups.add([tagged, plain]);
        s.records.item('3').placeOnPageItems([group, spare]);
        print(tagged.contents, plain.contents, spare.contents);
        // A record that a view lists is placed the same way.
        s.views.add('By name').sort('name', true);
        s.views.item('By name').records[0].placeOnPageItems(tagged);
        print(tagged.contents, tagged.links[0].key);
    )"),
              "Table 2 name\nLamp Buy now \nChair 1\n");
    struct Case {
        const char* script;
        ErrorCode code;
    };
    // A document is an object but no page item, so it is refused with the same code as a string; a
    // call without the argument has a code of its own.
    const Case cases[] = {
        {"s.records.item('2').placeOnPageItems('frame');", kNotAnObjectError},
        {"s.records.item('2').placeOnPageItems();", kMissingParameterError},
        {"s.records.item('2').placeOnPageItems(doc);", kNotAnObjectError},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.script);
        EXPECT_EQ(Script(std::string("print(code(function () { ") + each.script + " }));"),
                  std::to_string(each.code) + "\n");
    }
}

// A text range ends before its second offset: 4 to 7 of "Buy now" is "now", which becomes "Lamp".
// In the second script the insertion at 4 gives "Buy Chairnow" with the link over 4 to 9. The
// range 2 to 6 cuts that link, so the call fails and text and link count stay as they were; 0 to 9
// holds it whole, so "Buy Chair" gives way to "Table" and one link is left.
TEST_F(Placing, AFieldGoesIntoTheSelectedTextOrFrames) {
    EXPECT_EQ(Script(R"(
        // Selected text is replaced by the field's text in a link; an insertion point takes it in place.
        doc.selection = plain.parentStory.textRange(4, 7);
        field('3', 'name').applyTo(doc);
        print(plain.contents, plain.links.length, plain.links[0].key, plain.links[0].content);
        doc.selection = plain.parentStory.insertionPoints[0];
        field('1', 'price').applyTo(doc);
        print(plain.contents, plain.links.length);
        // Selected frames are tied to the field as a whole.
        doc.selection = [spare];
        field('2', 'price').applyTo(doc);
        print(spare.contents, spare.links[0].linkKind, spare.links[0].key, spare.links[0].fieldName);
    )"),
              "Buy Lamp 1 3 Lamp\n12.00Buy Lamp 2\n80.00 TLsG 2 price\n");
    // Nothing selected, or an object without a selection, changes nothing.
    EXPECT_EQ(Script(R"(
        doc.selection = [];
        print(code(function () { field('2', 'name').applyTo(doc); }));
        print(code(function () { field('2', 'name').applyTo(s); }));
        print(code(function () { field('2', 'name').applyTo(); }));
        print(plain.contents, plain.links.length);
        // Text that cuts through a link is refused as a whole.
        plain.parentStory.insertionPoints[4].insertField(field('1', 'name'));
        doc.selection = plain.parentStory.textRange(2, 6);
        print(code(function () { field('2', 'name').applyTo(doc); }) !== 0, plain.contents, plain.links.length);
        // Text that holds a whole link takes the new one in its place.
        doc.selection = plain.parentStory.textRange(0, 9);
        field('2', 'name').applyTo(doc);
        print(plain.contents, plain.links.length, plain.links[0].key);
    )"),
              "1\n" + std::to_string(kInvalidParameterError) + "\n" +
                  std::to_string(kValueMissingOrWrongError) +
                  "\nBuy now 0\ntrue Buy Chairnow 1\nTablenow 1 2\n");
}

// The first print gives "Chair" and not "true": the selected item is another script object than
// tagged, so the frame is known by its contents. Record 3 is shown nowhere, which leaves "Table"
// selected. Both records get their new names before the first update, so a call that updated too
// much would turn tagged into "Stool" one line early.
TEST_F(Placing, AFieldIsSelectedAndUpdatedWhereItIsShown) {
    EXPECT_EQ(Script(R"(
        plain.parentStory.insertionPoints[4].insertField(field('2', 'name'));
        q.updateAll(doc);
        // A frame tied to the field is selected; else the text of its link; else the selection stays.
        field('1', 'name').showInDocument(doc);
        print(doc.selection.length, doc.selection[0] === tagged || doc.selection[0].contents);
        field('2', 'name').showInDocument(doc);
        print(doc.selection[0].contents);
        field('3', 'name').showInDocument(doc);
        print(doc.selection[0].contents);
        // An update takes that field of that record only.
        field('1', 'name').content = 'Stool';
        field('2', 'name').content = 'Desk';
        field('2', 'name').updateInDocument(doc);
        print(tagged.contents, plain.contents);
        field('1', 'name').updateInDocument(doc);
        print(tagged.contents, plain.contents);
        print(code(function () { field('1', 'name').updateInDocument(s); }));
    )"),
              "1 Chair\nTable\nTable\nChair Buy Desknow\nStool Buy Desknow\n" + std::to_string(0xA420B) +
                  "\n");
}

// The call fails with 1 when nothing selected is tied to a record, whether the selection is empty
// or holds plain alone. One tied frame is enough, so plain beside tagged does no harm. The first
// updateAll gives tagged the text "Chair", against which an unwanted update would show.
TEST_F(Placing, TheSelectionIsUpdatedFromItsRecords) {
    EXPECT_EQ(Script(R"(
        q.updateAll(doc);
        field('1', 'name').content = 'Stool';
        doc.selection = [plain];
        print(code(function () { q.updateSelection(); }), tagged.contents);
        doc.selection = [];
        print(code(function () { q.updateSelection(); }), tagged.contents);
        doc.selection = [tagged, plain];
        q.updateSelection();
        print(tagged.contents);
    )"),
              "1 Chair\n1 Chair\nStool\n");
}

} // namespace

// Both filtered views are made once, before the first change, and counted again in each shown(),
// so their lists have to follow the placements without the filter being applied anew.
TEST_F(Placing, PlacementFollowsEveryLinkMadeMovedOrRemovedAndUndone) {
    // Each record as key:field and count of each placed field, or "-" when no page item shows it; then
    // how many records a view of placed and one of unplaced records list.
    const std::string prologue = R"(
        var placedView = s.views.add('Placed'); placedView.applyFilter('advanced placed only');
        var unplacedView = s.views.add('Unplaced'); unplacedView.applyFilter('advanced unplaced only');
        function shown() {
            var out = [];
            for (var i = 0; i < s.records.length; ++i) {
                var r = s.records[i], parts = [];
                for (var j = 0; j < r.fields.length; ++j)
                    if (r.fields[j].placed) parts.push(r.fields[j].name + r.fields[j].placedCount);
                out.push(r.placed ? r.name + ':' + parts.join('+') : '-');
            }
            out.push(placedView.records.length + '/' + unplacedView.records.length);
            print(out.join(' '));
        }
    )";
    // Tagged counts from the start, as tagging alone places a field. One undo takes back one
    // change: after unlink it returns record 3 to tagged, not record 1. A frame's own tie and the
    // links in its text count apart, so tying spare to record 1 leaves record 2 at price2. Plain
    // reads "80.00Buy now" by then, which makes 9 to 12 the word "now". Closing the document takes
    // all its placements away.
    EXPECT_EQ(Script(prologue + R"(
        shown();
        spare.parentStory.insertionPoints[0].insertField(field('2', 'price'));
        plain.parentStory.insertionPoints[0].insertField(field('2', 'price'));
        shown();
        s.records.item('3').placeOnPageItems(tagged);
        shown();
        tagged.links[0].unlink();
        shown();
        app.undo();
        shown();
        spare.remove();
        shown();
        app.undo();
        plain.links[0].remove();
        shown();
        app.undo();
        q.tagText(plain.parentStory.insertionPoints[5], 3, 'Products', 'name', '1');
        q.tagPageItems(spare, 'Products', 'price', '1');
        shown();
        plain.parentStory.textRange(9, 12).insertFieldLink(field('2', 'name'));
        print(field('1', 'name').placedAsImage);
        shown();
        doc.close();
        shown();
    )"),
              "1:name1 - - 1/2\n"
              "1:name1 2:price2 - 2/1\n"
              "- 2:price2 3:name1 2/1\n"
              "- 2:price2 - 1/2\n"
              "- 2:price2 3:name1 2/1\n"
              "- 2:price1 3:name1 2/1\n"
              "- 2:price1 3:name1 2/1\n"
              "1:name1+price1 2:price2 3:name1 3/0\n"
              "false\n"
              "1:name1+price1 2:name1+price2 3:name1 3/0\n"
              "- - - 0/3\n");
}
