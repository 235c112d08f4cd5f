// Documents made and read by scripts, as the product's methods will use them.
#include "DocumentHost.h"
#include "host/api/Document.h"
#include "host/api/HostIDs.h"

namespace {

using DocumentScriptTest = DocumentHost;

TEST_F(DocumentScriptTest, MakesADocumentWithPagesFramesAndText) {
    EXPECT_EQ(Printed(R"(
        var document = app.documents.add("Catalogue");
        print(app.documents.length, app.activeDocument.name, document.pages.length, document.layers[0].name);
        var second = document.pages.add();
        print(document.pages.length, second.index, document.spreads.length, document.spreads[1].pages.length);
        var frame = document.pages[0].textFrames.add([72, 36, 172, 236], "Hello");
        print(frame.contents, frame.geometricBounds.join(","), frame.itemLayer.name);
        frame.contents = "Hello, world";
        print(frame.parentStory.contents, document.stories.length, document.stories[0].length);
        print(document.pages[0].textFrames.length, second.textFrames.length);
    )"),
              "1 Catalogue 1 Layer 1\n"
              "2 1 2 1\n"
              "Hello 72,36,172,236 Layer 1\n"
              "Hello, world 1 12\n"
              "1 0\n");
}

TEST_F(DocumentScriptTest, InsertionPointsAndRangesEditTheStory) {
    EXPECT_EQ(Printed(R"(
        var story = app.documents.add("D").pages[0].textFrames.add([0, 0, 100, 100], "abcdef").parentStory;
        print(story.insertionPoints.length, story.insertionPoints[3].index);
        story.insertionPoints[3].contents = "XY";
        print(story.contents);
        var range = story.textRange(1, 3);
        print(range.contents, range.start, range.end);
        range.contents = "-";
        print(story.contents, range.contents, range.end);
    )"),
              "7 3\nabcXYdef\nbc 1 3\na-XYdef - 2\n");
    const ScriptResult outside = Failed(R"(app.activeDocument.stories[0].textRange(2, 99);)");
    EXPECT_EQ(outside.code, kInvalidParameterError);
}

TEST_F(DocumentScriptTest, TablesInAStoryHoldTheirCellsText) {
    EXPECT_EQ(Printed(R"(
        var story = app.documents.add("D").pages[0].textFrames.add([0, 0, 100, 100], "before after").parentStory;
        var table = story.tables.add(6, 2, 3);
        print(story.tables.length, table.rows, table.columns, table.index, table.cells.length);
        table.cells[4].contents = "middle";
        print(table.cells[4].name, table.cells.item("1:1").contents, table.cells[0].contents === "");
        story.insertionPoints[0].contents = ">> ";
        print(table.index, table.parentStory.contents);
    )"),
              "1 2 3 6 6\n1:1 middle true\n9 >> before after\n");
    EXPECT_EQ(Failed(R"(app.activeDocument.stories[0].tables.add(0, 0, 3);)").code, kInvalidParameterError);
}

TEST_F(DocumentScriptTest, GroupsNestPageItemsAndMatricesCarryThemAlong) {
    EXPECT_EQ(Printed(R"(
        var page = app.documents.add("D").pages[0];
        var a = page.textFrames.add([10, 10, 20, 30], "a");
        var b = page.textFrames.add([40, 50, 60, 70], "b");
        var group = page.groups.add([a, b]);
        print(page.textFrames.length, page.groups.length, group.textFrames.length, group.geometricBounds.join(","));
        group.move([5, 100]);
        print(a.geometricBounds.join(","), b.geometricBounds.join(","));
        var inner = group.textFrames.add([200, 100, 210, 110], "c");
        print(group.textFrames.length, inner.geometricBounds.join(","), inner.parentStory.contents);
        var outer = page.groups.add([group]);
        print(outer.groups[0].textFrames[0].contents, a.geometricBounds.join(","));
    )"),
              "0 1 2 10,10,60,70\n"
              "110,15,120,35 140,55,160,75\n"
              "3 200,100,210,110 c\n"
              "a 110,15,120,35\n");
}

TEST_F(DocumentScriptTest, LabelsAndLocksStayOnTheItem) {
    EXPECT_EQ(Printed(R"(
        var frame = app.documents.add("D").pages[0].textFrames.add([0, 0, 10, 10], "x");
        frame.label = "price";
        frame.insertLabel("field", "Name");
        print(frame.label, frame.extractLabel("field"), frame.extractLabel("other") === "");
        frame.insertLabel("field", "");
        print(frame.extractLabel("field") === "", frame.locked);
        frame.locked = true;
        try { frame.move([1, 1]); } catch (error) { print(error.message); }
        try { frame.remove(); } catch (error) { print(error.message); }
        print(frame.geometricBounds.join(","), app.activeDocument.pages[0].textFrames.length);
    )"),
              "price Name true\ntrue false\nThe object is locked.\nThe object is locked.\n0,0,10,10 1\n");
}

TEST_F(DocumentScriptTest, ADeletedObjectStandsForNothingUntilItsDeletionIsUndone) {
    const ScriptResult deleted = Failed(R"(
        var page = app.documents.add("D").pages[0];
        var frame = page.textFrames.add([0, 0, 10, 10], "gone");
        var story = frame.parentStory;
        frame.remove();
        if (page.textFrames.length !== 0 || app.activeDocument.stories.length !== 0) throw new Error("still there");
        story.contents;
    )");
    EXPECT_EQ(deleted.code, kObjectDeletedError);
    EXPECT_EQ(Printed(R"(
        var page = app.documents.add("E").pages[0];
        var frame = page.textFrames.add([0, 0, 10, 10], "back");
        var id = frame.id;
        page.textFrames[0].remove();
        print(app.undo(), page.textFrames.length, page.textFrames[0].id === id, frame.contents);
    )"),
              "true 1 true back\n");
}

TEST_F(DocumentScriptTest, AFailedGroupingUndoesTheStepsBeforeIt) {
    EXPECT_EQ(Printed(R"(
        var page = app.documents.add("D").pages[0];
        var a = page.textFrames.add([0, 0, 10, 10], "a");
        var b = page.textFrames.add([20, 0, 30, 10], "b");
        b.locked = true;
        try { page.groups.add([a, b]); } catch (error) { print(error.message); }
        print(page.groups.length, page.textFrames.length, a.geometricBounds.join(","));
        var other = app.documents.add("E").pages[0].textFrames.add([0, 0, 5, 5], "c");
        try { page.groups.add([a, other]); } catch (error) { print(error.number === 0x770D); }
    )"),
              "The object is locked.\n0 2 0,0,10,10\ntrue\n");
}

TEST_F(DocumentScriptTest, TheSelectionHoldsPageItemsOrText) {
    EXPECT_EQ(Printed(R"(
        var document = app.documents.add("D");
        var a = document.pages[0].textFrames.add([0, 0, 10, 10], "alpha");
        var b = document.pages[0].textFrames.add([20, 0, 30, 10], "beta");
        print(document.selection.length);
        document.selection = [a, b];
        print(document.selection.length, document.selection[1].contents);
        b.remove();
        print(document.selection.length);
        document.selection = a.parentStory.insertionPoints[2];
        print(document.selection[0].index, document.selection[0].parentStory.contents);
        document.selection = a.parentStory.textRange(1, 4);
        print(document.selection[0].contents);
        document.selection = [];
        print(document.selection.length);
    )"),
              "0\n2 beta\n1\n2 alpha\nlph\n0\n");
    EXPECT_EQ(Failed(R"(app.activeDocument.selection = [app.activeDocument.pages[0]];)").code,
              kInvalidParameterError);
}

TEST_F(DocumentScriptTest, BooksListDocumentsAndClosedDocumentsAreGone) {
    EXPECT_EQ(Printed(R"(
        var one = app.documents.add("One"), two = app.documents.add("Two");
        var book = app.books.add("Catalogue");
        print(book.addDocument(one), book.addDocument(two), book.addDocument(one));
        print(app.books.length, app.books.item("Catalogue").documentNames.join(","));
        two.close();
        print(app.documents.length, app.activeDocument.name);
        try { two.name; } catch (error) { print("closed"); }
        book.remove();
        print(app.books.length);
    )"),
              "true true false\n1 One,Two\n1 One\nclosed\n0\n");
}

} // namespace
