// Markers of a story move with its edits and come back with undo.
#include "DocumentHost.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Text.h"

namespace {

class TextMarkerTest : public DocumentHost {
protected:
    // The text has 13 characters, so positions run from 0 to 13, the end of the text included.
    // Both interfaces come from the one story, which is how an edit through text_ reaches the
    // markers read through markers_.
    void SetUp() override {
        DocumentHost::SetUp();
        IDataBase* document = DocumentUtils::NewDocument("Markers");
        ASSERT_TRUE(document);
        const UIDRef page{document, DocumentUtils::QueryDocument(document)->GetPageUIDs().front()};
        const UIDRef frame = PageItemUtils::CreateTextFrame(page, {0, 0, 100, 100}, "one two three");
        story_ = {document, Instantiate<ITextFrame>(frame)->GetStoryUID()};
        text_ = Instantiate<ITextModel>(story_);
        markers_ = Instantiate<ITextMarkers>(story_);
        ASSERT_TRUE(text_ && markers_);
    }

    // Hands back the id the story gave out. A refused add is recorded as a failure without
    // stopping the test, and the id is then 0.
    int32 Add(int32 position, MarkerSide side) {
        int32 id = 0;
        EXPECT_EQ(markers_->AddMarker(position, side, "m", id), kSuccess);
        return id;
    }

    std::vector<int32> Positions() const {
        std::vector<int32> positions;
        for (const TextMarker& marker : markers_->GetMarkers())
            positions.push_back(marker.position);
        return positions;
    }

    UIDRef story_;
    InterfacePtr<ITextModel> text_;
    InterfacePtr<ITextMarkers> markers_;
};

// Two ranges side by side, "one" [0,3] and "two" [4,7], and an empty pair at 13: each edit below starts
// from these markers.
TEST_F(TextMarkerTest, EditsMoveMarkersToTheTextTheyMark) {
    struct Case {
        const char* what;
        TextRange range;
        const char* replacement;
        std::vector<int32> positions;
    };
    // At an insertion a Start marker moves behind the new text and an End marker stays before it,
    // so a range does not grow at its edges: "xx" at 3 leaves the End at 3 and takes 4 to 6. The
    // pair at 13 would cross under that rule, so both go to 14. In a removal, markers inside the
    // range fall to its start: without [2,5], 3 and 4 become 2, and 7 becomes 4.
    const Case cases[] = {
        {"insertion before everything", {0, 0}, "xx", {2, 5, 6, 9, 15, 15}},
        {"insertion at an end goes after it", {3, 3}, "xx", {0, 3, 6, 9, 15, 15}},
        {"insertion at a start goes before it", {4, 4}, "xx", {0, 3, 6, 9, 15, 15}},
        {"the marked text replaced", {0, 3}, "ONE!", {0, 4, 5, 8, 14, 14}},
        {"the marked text removed", {4, 7}, "", {0, 3, 4, 4, 10, 10}},
        {"a removal across a start", {2, 5}, "", {0, 2, 2, 4, 10, 10}},
        {"insertion into an empty pair keeps it together", {13, 13}, "!", {0, 3, 4, 7, 14, 14}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Taken before the markers are added, so that the loop below unwinds this case's steps and
        // leaves what the fixture did before.
        const std::size_t depth = CmdUtils::UndoDepth();
        Add(0, MarkerSide::Start);
        Add(3, MarkerSide::End);
        Add(4, MarkerSide::Start);
        Add(7, MarkerSide::End);
        Add(13, MarkerSide::Start);
        Add(13, MarkerSide::End);
        ASSERT_EQ(text_->Replace(each.range, each.replacement), kSuccess);
        EXPECT_EQ(Positions(), each.positions);
        // Undoes the replacement and the adds, so the next case starts without markers and with
        // the first text.
        while (CmdUtils::UndoDepth() > depth)
            CmdUtils::UndoLast();
        EXPECT_TRUE(markers_->GetMarkers().empty());
        EXPECT_EQ(text_->GetText(), PMString("one two three"));
    }
}

TEST_F(TextMarkerTest, MarkersAreChangedAndRemovedByIdAndRefuseAPlaceOutsideTheText) {
    const int32 first = Add(2, MarkerSide::Start);
    const int32 second = Add(2, MarkerSide::End);
    EXPECT_NE(first, second);
    int32 id = 0;
    // One past the last valid position, 13. The refusal leaves the id as it was.
    EXPECT_EQ(markers_->AddMarker(14, MarkerSide::Start, "", id), kInvalidParameterError);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(markers_->ChangeMarker(first, 5, "moved"), kSuccess);
    ASSERT_TRUE(markers_->FindMarker(first));
    EXPECT_EQ(markers_->FindMarker(first)->data, PMString("moved"));
    // The marker added first now stands at 5 and comes second: the list follows positions, not the
    // order of adding.
    EXPECT_EQ(Positions(), (std::vector<int32>{2, 5}));
    // Refused as a whole; the marker still stands at 5 below.
    EXPECT_EQ(markers_->ChangeMarker(first, -1, ""), kInvalidParameterError);
    EXPECT_EQ(markers_->RemoveMarker(second), kSuccess);
    EXPECT_EQ(markers_->RemoveMarker(second), kInvalidParameterError);
    EXPECT_EQ(Positions(), (std::vector<int32>{5}));
    // Numbers are never handed out twice, also after a removal.
    EXPECT_GT(Add(0, MarkerSide::Start), second);
}

} // namespace
