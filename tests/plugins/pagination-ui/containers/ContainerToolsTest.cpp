// The container tools driven by mouse and key events on a layout view, with the built plug-ins: a drag
// makes a container, two clicks link sides, a drag from the out-port links or unlinks the next
// container, and a key cancels. The recorded drawing shows the links.
#include "core/api/IQVFormattingRules.h"
#include "host/api/Actions.h"
#include "host/api/Commands.h"
#include "host/api/Cursors.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/SelectionTool.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "support/PlugInTest.h"

#include <algorithm>

namespace {

using Kind = GraphicsOperation::Kind;
using Mark = RecordingGraphicsPort::Mark;
using pagination::ContainerField::kMinimumWidth;

constexpr ClassID kEdgeTool{0xDA114};
constexpr ClassID kContainerTool{0xDA115};

// Fixture that plays mouse and key events into a layout view, so a test passes through the same
// event handling as a user. Send() is the base of the mouse helpers: Click() and Press() are built
// on it, and Drag() on Press(). Results are read from the model, such as links, bounds and the
// undo history, or from a RecordingGraphicsPort that keeps what the view drew as a list of marks.
class ContainerTools : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        document_ = DocumentUtils::NewDocument("Layout");
        page_ = {document_, DocumentUtils::QueryDocument(document_)->GetNthSpreadUID(0)};
        page_.uid = Instantiate<IHierarchy>(page_)->GetChildUID(0);
        view_ = LayoutUtils::OpenLayoutView(document_);
        utils_ = QueryUtils<IQVPaginationContainerUtils>();
        ASSERT_TRUE(utils_);
    }
    // Runs even when SetUp stopped at a failed ASSERT, so the tool manager is tested before use.
    // The active tool belongs to the session and not to the document, so it is set back to none
    // here.
    void TearDown() override {
        if (const auto tools = QuerySessionInterface<IToolManager>())
            tools->SetActiveTool(ClassID());
        view_ = {};
        utils_ = {};
        PlugInTest::TearDown();
    }

    // Tests speak in pasteboard points, and the conversion to view coordinates happens for each
    // event. The same numbers therefore hit the same spot at a different zoom.
    void Send(EventType type, PMPoint at) {
        view_->HandleEvent(Event::Mouse(type, view_->PasteboardToView(at)));
    }
    void Click(PMPoint at) {
        Send(EventType::LeftButtonDown, at);
        Send(EventType::LeftButtonUp, at);
    }
    // Leaves the button down after one move, so a test can look at the cursor or the drawing in
    // the middle of a drag. The caller ends it with a release or a key.
    void Press(PMPoint at, PMPoint moveTo) {
        Send(EventType::LeftButtonDown, at);
        Send(EventType::MouseMove, moveTo);
    }
    // Moves in two steps, first to the middle and then to the end. From {100, 100} to {300, 200}
    // the pointer passes {200, 150}, so the drag has a real movement before the last point is
    // reached.
    void Drag(PMPoint from, PMPoint to) {
        Press(from, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Send(EventType::MouseMove, to);
        Send(EventType::LeftButtonUp, to);
    }
    void UseTool(ClassID tool) { ASSERT_TRUE(QuerySessionInterface<IToolManager>()->SetActiveTool(tool)); }

    // Makes a text frame on the first page and turns it into a container. EXPECT is needed instead
    // of ASSERT because the function returns a value.
    UIDRef Container(PMRect bounds) {
        const UIDRef frame = PageItemUtils::CreateTextFrame(page_, bounds, "");
        EXPECT_EQ(utils_->MakeContainer(frame).code, kSuccess);
        return frame;
    }
    // A link is stored with the item it starts from, so this gives the outgoing side links of the
    // item and not those that end there.
    std::vector<ContainerLink> LinksOf(const UIDRef& item) {
        return Instantiate<IQVPaginationContainerLinkList>(item)->GetLinks();
    }
    // Strokes are told apart by their exact dash pattern: side links are drawn with {5}, port
    // links with {3}. Boxes and diamonds are solid and do not match either.
    std::vector<Mark> Strokes(const RecordingGraphicsPort& port, std::vector<float> dash) {
        std::vector<Mark> found;
        for (const Mark& mark : port.Marks()) {
            if (mark.kind == Kind::Stroke && mark.dash == dash)
                found.push_back(mark);
        }
        return found;
    }

    IDataBase* document_ = nullptr;
    UIDRef page_;
    InterfacePtr<ILayoutView> view_;
    InterfacePtr<IQVPaginationContainerUtils> utils_;
};

TEST_F(ContainerTools, DraggingOutARectangleMakesAContainerWithTheDocumentDefaults) {
    ContainerSettings defaults;
    defaults.minimumWidth = 120;
    // Written to the document before the drag, since a container takes over the defaults at the
    // moment it is made.
    ASSERT_EQ(utils_->WriteDefaults(document_, defaults, kMinimumWidth), kSuccess);
    UseTool(kContainerTool);
    Drag({100, 100}, {300, 200});

    // The items are asked for by spread, while page_ names a page, so the hierarchy supplies the
    // spread. The list is also what proves that the drag made exactly one item.
    const UIDList items =
        LayoutUtils::GetSpreadPageItems({document_, Instantiate<IHierarchy>(page_)->GetSpreadUID()});
    ASSERT_EQ(items.uids.size(), 1U);
    const UIDRef frame{document_, items.uids[0]};
    const auto data = Instantiate<IQVPaginationContainerData>(frame);
    EXPECT_TRUE(data->IsContainer());
    EXPECT_EQ(data->GetSettings().minimumWidth, 120);
    // The frame takes the start and end of the drag as opposite corners; the point passed on the
    // way leaves no trace.
    EXPECT_EQ(PageItemUtils::GetPasteboardBounds(frame), (PMRect{100, 100, 300, 200}));
    // One undo takes the whole creation back.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_TRUE(LayoutUtils::GetSpreadPageItems({document_, Instantiate<IHierarchy>(page_)->GetSpreadUID()})
                    .uids.empty());
}

TEST_F(ContainerTools, TwoClicksLinkASideToASideAndTheLinkIsDrawnDashedWithABoxAndADiamond) {
    const UIDRef left = Container({100, 100, 200, 200});
    const UIDRef right = Container({300, 100, 400, 200});
    UseTool(kEdgeTool);
    // The cursor tells the two states of the tool apart: this resource while it waits for a source
    // side, the next one while it waits for a target. It returns to the first once the link is
    // made.
    EXPECT_EQ(CursorUtils::GetCurrentCursor().resource, 0x4E94U);
    // The point is 1 outside the frame, whose right side is at 200, so a side can be picked from
    // slightly beside it.
    Click({201, 150}); // the right side of the left frame
    EXPECT_EQ(CursorUtils::GetCurrentCursor().resource, 0x4E95U);

    // While it waits for the target the picked side is highlighted, two points wide.
    RecordingGraphicsPort waiting;
    view_->Draw(waiting);
    // No other mark in this drawing is 2.0 wide, so counting by width finds the highlight without
    // knowing its shape.
    const auto highlight = std::count_if(waiting.Marks().begin(), waiting.Marks().end(),
                                         [](const Mark& mark) { return mark.lineWidth == 2.0; });
    EXPECT_EQ(highlight, 1);
    Click({500, 500}); // nothing there: still waiting
    Click({299, 150}); // the left side of the right frame

    ASSERT_EQ(LinksOf(left).size(), 1U);
    // Joins() compares what the link connects: the right side of the left frame with the left side
    // of the right one.
    EXPECT_TRUE(LinksOf(left)[0].Joins(ContainerLink{
        ContainerLink::Kind::Side, ContainerEdge::Right, right.uid, ContainerEdge::Left, false, {}}));
    EXPECT_EQ(CursorUtils::GetCurrentCursor().resource, 0x4E94U);

    RecordingGraphicsPort port;
    view_->Draw(port);
    const auto lines = Strokes(port, {5.0F});
    ASSERT_EQ(lines.size(), 1U);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    // Each end sits in the middle of its side. Both frames run from 100 to 200 vertically, so both
    // ends are at 150.
    EXPECT_EQ(lines[0].path.front(), toView.Transform(PMPoint{200, 150}));
    EXPECT_EQ(lines[0].path.back(), toView.Transform(PMPoint{300, 150}));
    // The solid diamond around the end.
    const auto diamond = std::find_if(port.Marks().begin(), port.Marks().end(), [](const Mark& mark) {
        // A closed, solid path with four or more points. The closed flag and the missing dash keep
        // the link line itself out of the match.
        return mark.kind == Kind::Stroke && mark.closed && mark.path.size() >= 4 && mark.dash.empty();
    });
    ASSERT_NE(diamond, port.Marks().end());
    // The path starts at the diamond's top corner, 5 above the end of the link: 150 - 5 = 145.
    EXPECT_EQ(diamond->path[0], toView.Transform(PMPoint{300, 145}));
}

TEST_F(ContainerTools, ASideLinkedToItselfIsRefusedWithTheMessageAndTheToolStartsAgain) {
    const UIDRef frame = Container({100, 100, 200, 200});
    UseTool(kEdgeTool);
    // 1 above the top side, which lies at 100. The second click hits the same side, making source
    // and target equal.
    Click({150, 99});
    Click({150, 99});
    EXPECT_TRUE(LinksOf(frame).empty());
    // The environment collects the messages instead of showing them. Exactly one is expected, and
    // the count guards the index below.
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_EQ(environment_.alerts[0], "A side of a container cannot be linked to itself.");
    // The refusal does not block the next link.
    Click({150, 99});
    // 1 below the bottom side of the same frame. Two different sides of one container may be
    // linked; just a side with itself is refused.
    Click({150, 201});
    EXPECT_EQ(LinksOf(frame).size(), 1U);
}

TEST_F(ContainerTools, ASourcePickedInAnotherOrAClosedDocumentIsDroppedAndTheClickPicksASource) {
    const UIDRef here = Container({100, 100, 200, 200});
    UseTool(kEdgeTool);
    // Leaves the tool waiting for a target, with its source in the first document.
    Click({150, 99});

    IDataBase* other = DocumentUtils::NewDocument("Other");
    UIDRef page{other, DocumentUtils::QueryDocument(other)->GetNthSpreadUID(0)};
    page.uid = Instantiate<IHierarchy>(page)->GetChildUID(0);
    const UIDRef left = PageItemUtils::CreateTextFrame(page, {100, 100, 200, 200}, "");
    const UIDRef right = PageItemUtils::CreateTextFrame(page, {300, 100, 400, 200}, "");
    ASSERT_EQ(utils_->MakeContainer(left).code, kSuccess);
    ASSERT_EQ(utils_->MakeContainer(right).code, kSuccess);
    const auto otherView = LayoutUtils::OpenLayoutView(other);
    // Send() is tied to view_, so clicks in the second document go through its own view and its
    // own conversion.
    const auto clickThere = [&](PMPoint at) {
        otherView->HandleEvent(Event::Mouse(EventType::LeftButtonDown, otherView->PasteboardToView(at)));
        otherView->HandleEvent(Event::Mouse(EventType::LeftButtonUp, otherView->PasteboardToView(at)));
    };
    clickThere({201, 150}); // picks a source here, not a target for the first document's side
    EXPECT_TRUE(LinksOf(here).empty());
    // Still empty, because the click there picked the right side of this frame as a source and did
    // not finish a link.
    EXPECT_TRUE(LinksOf(left).empty());
    // The document of the first picked side closes while the tool is in the middle of a link in
    // the other one. That pending link must survive.
    ASSERT_EQ(DocumentUtils::CloseDocument(document_), kSuccess);
    document_ = nullptr;
    // Completes the link begun in this document: the right side of left, picked before the close,
    // to the left side of right.
    clickThere({299, 150});
    ASSERT_EQ(LinksOf(left).size(), 1U);
    EXPECT_EQ(LinksOf(left)[0].target, right.uid);
}

// No tool is chosen in this test; the out-port of a container takes the press without one. The
// port chain is a relation of its own, read through GetNextContainer(), and not part of the list
// that LinksOf() returns.
TEST_F(ContainerTools, DraggingFromTheOutPortLinksUnlinksRefusesCyclesAndAKeyCancels) {
    const UIDRef first = Container({100, 100, 200, 200});
    const UIDRef second = Container({300, 100, 400, 200});
    const PMPoint firstPort{200, 180}; // 20 above the right-bottom corner
    const PMPoint secondPort{400, 180};

    // A key during the drag cancels it.
    Press(firstPort, {250, 150});
    view_->HandleEvent(Event::Key(VirtualKey::Escape));
    // The release comes after the cancel and lies over the second container. A drag that was not
    // fully ended would link here.
    Send(EventType::LeftButtonUp, {350, 150});
    EXPECT_TRUE(utils_->GetNextContainer(first).IsNull());

    // A click on the port without moving starts the drag at the release; the next click ends it.
    Click(firstPort);
    Send(EventType::MouseMove, {350, 150});
    // The button is up during this move. The link cursor shows that the drag goes on after a
    // click, until the next click on a target.
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kLinkCursor);
    Click({350, 150});
    EXPECT_EQ(utils_->GetNextContainer(first), second);
    // Back to no link, so that the drag below starts from the same state as the click did.
    ASSERT_EQ(utils_->Unlink(first, second).code, kSuccess);

    Drag(firstPort, {350, 150});
    EXPECT_EQ(utils_->GetNextContainer(first), second);

    // The cursor tells beforehand that a release over the next one would unlink.
    Press(firstPort, {350, 150});
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kUnlinkCursor);
    // The same gesture that made the link removes it, because the container under the pointer is
    // already the next one.
    Send(EventType::LeftButtonUp, {350, 150});
    EXPECT_TRUE(utils_->GetNextContainer(first).IsNull());

    // second -> first, then first -> second would close a circle.
    Drag(secondPort, {150, 150});
    // The first drag linked second to first. This one is refused, because the chain would run from
    // first to second and back to first.
    Drag(firstPort, {350, 150});
    EXPECT_TRUE(utils_->GetNextContainer(first).IsNull());
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_EQ(environment_.alerts[0], "The containers would lead back to the first one.");

    // The port link is drawn dashed 3 with phase 3, from the out-port box to the in-port box.
    RecordingGraphicsPort port;
    view_->Draw(port);
    const auto lines = Strokes(port, {3.0F});
    // Of the drags above one link is left, second to first, since the others were cancelled, taken
    // back or refused.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].dashPhase, 3.0F);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    EXPECT_EQ(lines[0].path.front(), toView.Transform(PMPoint{400, 180}));
    // The in-port lies 20 below the left-top corner of the first container, 100 + 20 = 120, as the
    // out-port lies 20 above the right-bottom corner.
    EXPECT_EQ(lines[0].path.back(), toView.Transform(PMPoint{100, 120}));
}

// The end points must come from the frames' present places on the pasteboard. Positions stored
// before a move, or measured inside the group, would put the line elsewhere.
TEST_F(ContainerTools, LinksOfMovedAndNestedFramesAreDrawnWhereTheFramesAre) {
    const UIDRef left = Container({100, 100, 200, 200});
    const UIDRef inner = PageItemUtils::CreateTextFrame(page_, {300, 100, 400, 200}, "");
    UIDRef group;
    ASSERT_EQ(PageItemUtils::CreateGroup({document_, {inner.uid}}, group), kSuccess);
    ASSERT_EQ(PageItemUtils::Move(group, 20, 30), kSuccess);
    // Made a container after it was grouped and moved, so the frame is nested from the start of
    // its life as a container.
    ASSERT_EQ(utils_->MakeContainer(inner).code, kSuccess);
    ASSERT_EQ(PageItemUtils::Move(left, 0, 10), kSuccess);
    ASSERT_EQ(utils_->LinkSides(left, ContainerEdge::Bottom, inner, ContainerEdge::Top).code, kSuccess);

    RecordingGraphicsPort port;
    view_->Draw(port);
    const auto lines = Strokes(port, {5.0F});
    ASSERT_EQ(lines.size(), 1U);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    // left moved down by 10, so its bottom side is at 210 and still runs from 100 to 200, with the
    // middle at 150.
    EXPECT_EQ(lines[0].path.front(), toView.Transform(PMPoint{150, 210}));
    // The group's move by 20 and 30 puts inner at {320, 130, 420, 230}. The middle of its top side
    // is (320 + 420) / 2 = 370 at 130.
    EXPECT_EQ(lines[0].path.back(), toView.Transform(PMPoint{370, 130}));
}

TEST_F(ContainerTools, ALinkWhoseFrameMovedAcrossItIsRedWhileItsBoxAndDiamondKeepTheLayerColour) {
    const RGBColor red{1, 0, 0};
    // Draws the view afresh and returns the colour of the one side link. On the way it checks that
    // no solid stroke is red, so the warning colours the line alone. An unexpected empty result
    // yields a default colour, because EXPECT lets the code run on to the index.
    const auto lineColour = [&] {
        RecordingGraphicsPort port;
        view_->Draw(port);
        const auto lines = Strokes(port, {5.0F});
        EXPECT_EQ(lines.size(), 1U);
        const bool solidRed = std::any_of(port.Marks().begin(), port.Marks().end(), [&](const Mark& mark) {
            return mark.kind == Kind::Stroke && mark.dash.empty() && mark.color == red;
        });
        EXPECT_FALSE(solidRed);
        return lines.empty() ? RGBColor{} : lines[0].color;
    };
    // A pair of sides to link, how far the target then moves, and whether that move should turn
    // the link red.
    struct Case {
        ContainerEdge from, to;
        PMReal dx, dy;
        bool displaced;
    };
    // Side by side the rows count, one above the other the columns.
    const Case cases[] = {
        {ContainerEdge::Right, ContainerEdge::Left, 30, 0, false},
        {ContainerEdge::Right, ContainerEdge::Left, 0, 12, true},
        {ContainerEdge::Bottom, ContainerEdge::Top, 0, 40, false},
        {ContainerEdge::Bottom, ContainerEdge::Top, -5, 0, true},
        {ContainerEdge::Right, ContainerEdge::Top, 20, 20, false},
    };
    for (const Case& each : cases) {
        // Names the failing case by its two sides as one number: ten times the source side plus
        // the target side.
        SCOPED_TRACE(static_cast<int>(each.from) * 10 + static_cast<int>(each.to));
        const UIDRef source = Container({100, 100, 200, 200});
        // Offset from the source both ways, so a fresh link already slants. Red thus depends on
        // the change since linking and not on the frames being out of line.
        const UIDRef target = Container({300, 300, 400, 400});
        ASSERT_EQ(utils_->LinkSides(source, each.from, target, each.to).code, kSuccess);
        EXPECT_NE(lineColour(), red);
        ASSERT_EQ(PageItemUtils::Move(target, each.dx, each.dy), kSuccess);
        // For right to left a move by 30 along the row changes nothing, while 12 down does. For
        // bottom to top it is the other way round, and right to top tolerates 20 both ways.
        EXPECT_EQ(lineColour() == red, each.displaced);
        // Moving both frames together keeps the link where it was made.
        ASSERT_EQ(PageItemUtils::Move(source, each.dx, each.dy), kSuccess);
        EXPECT_NE(lineColour(), red);
        // Linking the same sides again anchors the link where the frames now stand.
        ASSERT_EQ(PageItemUtils::Move(target, 7, 7), kSuccess);
        // The move by 7 and 7 has shifted both row and column. Linking again takes the present
        // places as the new reference, which clears the red.
        ASSERT_EQ(utils_->LinkSides(source, each.from, target, each.to).code, kSuccess);
        // The second link between the same sides replaces the first and is not added beside it;
        // two would also break the single line that lineColour() expects.
        EXPECT_EQ(LinksOf(source).size(), 1U);
        EXPECT_NE(lineColour(), red);
        // The view must be empty of links and frames before the next case, as lineColour() counts
        // the dashed lines of the whole view.
        ASSERT_EQ(utils_->Unlink(source, target).code, kSuccess);
        ASSERT_EQ(PageItemUtils::DeletePageItem(source), kSuccess);
        ASSERT_EQ(PageItemUtils::DeletePageItem(target), kSuccess);
    }
}

TEST_F(ContainerTools, TheAdornmentOutlinesLabelsAndMarksContainersOnScreenOnly) {
    const UIDRef frame = Container({100, 100, 200, 150});
    ContainerSettings settings;
    settings.ruleName = "Card";
    // The frame is 100 wide and 50 high, so minimums of 150 and 80 are both missed and both
    // warnings have to appear.
    settings.minimumWidth = 150;
    settings.minimumHeight = 80;
    ASSERT_EQ(utils_->WriteSettings({document_, {frame.uid}}, settings,
                                    pagination::ContainerField::kRuleName | kMinimumWidth |
                                        pagination::ContainerField::kMinimumHeight),
              kSuccess);
    const UIDRef inner = PageItemUtils::CreateTextFrame(page_, {300, 100, 400, 200}, "");
    UIDRef group;
    ASSERT_EQ(PageItemUtils::CreateGroup({document_, {inner.uid}}, group), kSuccess);
    // Counts rectangles that start at the corner shared by the inner frame and its group.
    // Something else may be drawn there too, so the result is useful as a difference between two
    // drawings.
    const auto outlines = [&](const RecordingGraphicsPort& port) {
        const PMPoint corner = view_->GetPasteboardToViewMatrix().Transform(PMPoint{300, 100});
        return std::count_if(port.Marks().begin(), port.Marks().end(), [&](const Mark& mark) {
            return mark.kind == Kind::StrokeRect && mark.path.front() == corner;
        });
    };
    // Drawn before the group becomes a container, to give the count that the later drawing must
    // exceed by exactly one.
    RecordingGraphicsPort before;
    view_->Draw(before);
    ASSERT_EQ(utils_->MakeContainer(group).code, kSuccess);
    ContainerSettings named;
    named.ruleName = "Group";
    ASSERT_EQ(utils_->WriteSettings({document_, {group.uid}}, named, pagination::ContainerField::kRuleName),
              kSuccess);
    const UIDRef other = Container({100, 300, 200, 400});
    // The link is there for the print check at the end, which needs something that could wrongly
    // appear.
    ASSERT_EQ(utils_->LinkSides(frame, ContainerEdge::Bottom, other, ContainerEdge::Top).code, kSuccess);

    RecordingGraphicsPort screen;
    view_->Draw(screen);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    const auto texts = [](const RecordingGraphicsPort& port) {
        std::vector<std::string> found;
        for (const Mark& mark : port.Marks()) {
            if (mark.kind == Kind::Text)
                found.push_back(mark.text.ToUTF8());
        }
        return found;
    };
    // The rule's name in the frame's corner; the group has an outline but no label.
    const std::vector<std::string> labels = texts(screen);
    // Exactly one: the name is drawn once for its frame, not repeated by a second pass over the
    // items.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Card"), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Group"), 0);
    EXPECT_EQ(outlines(screen), outlines(before) + 1);
    // Narrower and shorter than the minimum: two red discs, the down arrow 10 in from the corner and the
    // right arrow 12 further left.
    std::vector<Mark> discs;
    // Closed fills in pure red are the discs; the outline and the link are strokes and drop out.
    for (const Mark& mark : screen.Marks()) {
        if (mark.kind == Kind::Fill && mark.closed && mark.color == RGBColor{1, 0, 0})
            discs.push_back(mark);
    }
    ASSERT_EQ(discs.size(), 2U);
    // 10 in from the right-bottom corner {200, 150} is {190, 140}, and the path starts 5 to the
    // left of that, at 185. The second disc is 12 further left: 185 - 12 = 173.
    EXPECT_EQ(discs[0].path.front(), toView.Transform(PMPoint{185, 140}));
    EXPECT_EQ(discs[1].path.front(), toView.Transform(PMPoint{173, 140}));

    // Printing shows neither adornments nor links.
    RecordingGraphicsPort print;
    view_->Draw(print, static_cast<DrawFlags>(DrawFlag::Print));
    EXPECT_TRUE(texts(print).empty());
    EXPECT_TRUE(Strokes(print, {5.0F}).empty());
    // Shows that the link was there to be drawn, so its absence in print comes from the flag.
    EXPECT_FALSE(Strokes(screen, {5.0F}).empty());
}

// The model side of the mixed display: ReadSettings() returns one settings object and a mask of
// the fields on which the items agree. WriteSettings() takes a mask of the fields to change, so
// values that are not shared cannot leak back into the items.
TEST_F(ContainerTools, ReadingASelectionMarksDifferingFieldsAndAWriteChangesOnlyTheMaskedOne) {
    const UIDRef a = Container({100, 100, 200, 200});
    const UIDRef b = Container({300, 100, 400, 200});
    ContainerSettings wide;
    wide.minimumWidth = 50;
    wide.ruleName = "Card";
    ASSERT_EQ(utils_->WriteSettings({document_, {a.uid}}, wide,
                                    kMinimumWidth | pagination::ContainerField::kRuleName),
              kSuccess);

    ContainerSettings shared;
    uint32 valid = 0;
    ASSERT_TRUE(utils_->ReadSettings({document_, {a.uid, b.uid}}, shared, valid));
    // The widths are 50 and the untouched frame's 0, so the bit is clear and the width in shared
    // must not be used as a common value.
    EXPECT_FALSE(valid & kMinimumWidth);
    EXPECT_FALSE(valid & pagination::ContainerField::kRuleName);
    EXPECT_TRUE(valid & pagination::ContainerField::kThreadable);

    // Starts from the merged values, whose rule name is not valid for both frames. The mask of the
    // write below keeps that name out.
    ContainerSettings typed = shared;
    typed.minimumWidth = 80;
    ASSERT_EQ(utils_->WriteSettings({document_, {a.uid, b.uid}}, typed, kMinimumWidth), kSuccess);
    EXPECT_EQ(Instantiate<IQVPaginationContainerData>(a)->GetSettings().minimumWidth, 80);
    EXPECT_EQ(Instantiate<IQVPaginationContainerData>(b)->GetSettings().minimumWidth, 80);
    EXPECT_EQ(Instantiate<IQVPaginationContainerData>(a)->GetSettings().ruleName, PMString("Card"));
    // b had no rule name and still has none, although a's "Card" went into the same read.
    EXPECT_TRUE(Instantiate<IQVPaginationContainerData>(b)->GetSettings().ruleName.empty());
    ASSERT_TRUE(CmdUtils::UndoLast());
    // One undo is enough to bring back the 50 from before the joint write.
    EXPECT_EQ(Instantiate<IQVPaginationContainerData>(a)->GetSettings().minimumWidth, 50);
}

// Copies the text marks of a drawing, in the order drawn. TextMark() then searches this list.
std::vector<Mark> TextsOf(const RecordingGraphicsPort& port) {
    std::vector<Mark> found;
    for (const Mark& mark : port.Marks()) {
        if (mark.kind == Kind::Text)
            found.push_back(mark);
    }
    return found;
}

// Returns the first mark with exactly this text, spaces and case included, or null if there is
// none. The pointer leads into the vector passed in, so that vector must be a named one that
// outlives the use of the result.
const Mark* TextMark(const std::vector<Mark>& texts, const char* text) {
    const auto at = std::find_if(texts.begin(), texts.end(),
                                 [&](const Mark& mark) { return mark.text == PMString(text); });
    return at == texts.end() ? nullptr : &*at;
}

TEST_F(ContainerTools, TheAdornmentShowsTheRuleColourTheRecordsHeldAndARuleTheDocumentLacksInRed) {
    const UIDRef rule = PageItemUtils::CreateTextFrame(page_, {500, 500, 550, 550}, "");
    ASSERT_EQ(Instantiate<IQVRulePropertyData>(rule)->SetRuleName("Card"), kSuccess);
    RuleContainerSettings labelled;
    labelled.labelText = "Left page";
    // Adds the label to the rule itself, and containers that name the rule show it.
    ASSERT_EQ(utils_->WriteRuleSettings(rule, labelled), kSuccess);
    // A rule has no colour setting in this test; the colour expected for it is that of the layer
    // its frame lies on.
    const auto layer = Instantiate<ILayer>({document_, Instantiate<IHierarchy>(rule)->GetLayerUID()});
    const RGBColor ruleColour{layer->GetColor()[0], layer->GetColor()[1], layer->GetColor()[2]};
    const UIDRef known = Container({100, 100, 200, 150});
    const UIDRef missing = Container({300, 100, 400, 200});
    ContainerSettings card, ghost;
    // Finds the rule "Card" despite the case and the spaces, but is drawn as it was entered, so
    // the text looked for below is " card ".
    card.ruleName = " card ";
    ghost.ruleName = "Ghost";
    ASSERT_EQ(utils_->WriteSettings({document_, {known.uid}}, card, pagination::ContainerField::kRuleName),
              kSuccess);
    ASSERT_EQ(utils_->WriteSettings({document_, {missing.uid}}, ghost, pagination::ContainerField::kRuleName),
              kSuccess);
    // The first list holds the names of the records in the container, which the adornment shows in
    // its box.
    ASSERT_EQ(utils_->SetContent(known, {{"Chair", "Table", "Lamp"}, {}}), kSuccess);
    // Moves the frame to {120, 130, 220, 180}. The positions expected below are measured from
    // there, so a drawing at the old place would fail them.
    ASSERT_EQ(PageItemUtils::Move(known, 20, 30), kSuccess);

    RecordingGraphicsPort port;
    view_->Draw(port);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    // Counts filled rectangles by both colour and left-top corner, so a square in the right colour
    // at a wrong place does not pass.
    const auto filled = [&](PMPoint leftTop, RGBColor colour) {
        return std::count_if(port.Marks().begin(), port.Marks().end(), [&](const Mark& mark) {
            return mark.kind == Kind::FillRect && mark.color == colour &&
                   mark.path.front() == toView.Transform(leftTop);
        });
    };
    const auto outlined = [&](PMPoint leftTop, RGBColor colour) {
        return std::count_if(port.Marks().begin(), port.Marks().end(), [&](const Mark& mark) {
            return mark.kind == Kind::StrokeRect && mark.color == colour &&
                   mark.path.front() == toView.Transform(leftTop);
        });
    };
    const std::vector<Mark> texts = TextsOf(port);
    // The rule's colour square in the moved frame's corner, its name 15 to the right of the inset.
    EXPECT_EQ(filled({125, 135}, ruleColour), 1);
    const Mark* name = TextMark(texts, " card ");
    ASSERT_NE(name, nullptr);
    // The inset corner is 5 in, at {125, 135}. The name starts 15 to the right, 125 + 15 = 140,
    // and its baseline is 8 lower, 135 + 8 = 143.
    EXPECT_EQ(name->path[0], toView.Transform(PMPoint{140, 143}));
    EXPECT_EQ(name->color, ruleColour);
    // The rule's label below it at 8 points: a line of the 10-point font lower.
    const Mark* label = TextMark(texts, "Left page");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 8.0);
    // The same left edge as the name and 10 lower: 143 + 10 = 153. The step comes from the name's
    // font, though the label itself is set in 8 points.
    EXPECT_EQ(label->path[0], toView.Transform(PMPoint{140, 153}));
    // Three names of 8 points, 6 wider than the widest and 3 lines of 8 plus 6 high, in the corner.
    EXPECT_EQ(filled({194, 150}, RGBColor{0.5, 0.5, 0.5}), 1);
    const char* records[] = {"Chair", "Table", "Lamp"};
    for (int32 line = 0; line < 3; ++line) {
        const Mark* each = TextMark(texts, records[line]);
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(each->fontSize, 8.0);
        // The box is 3 * 8 + 6 = 30 high and ends at the frame's bottom, 180, so it starts at 150;
        // its left edge is 194. The names begin 3 inside, at 197, and their baselines follow 8
        // apart: 159.4, 167.4 and 175.4.
        EXPECT_EQ(each->path[0], toView.Transform(PMPoint{197, 159.4 + 8 * line}));
    }
    // Without its rule: a red outline, and its name at the inset without a square.
    EXPECT_EQ(outlined({300, 100}, RGBColor{1, 0, 0}), 1);
    const Mark* lacking = TextMark(texts, "Ghost");
    ASSERT_NE(lacking, nullptr);
    // No square takes up room here, so the name starts at the inset itself, 300 + 5 = 305, with
    // the same drop of 8 to the baseline.
    EXPECT_EQ(lacking->path[0], toView.Transform(PMPoint{305, 113}));
    EXPECT_EQ(filled({305, 105}, ruleColour), 0);
}

TEST_F(ContainerTools,
       TheMenuShowsTheLinkOrderInTheMiddleOfMovedAndNestedFramesAndAnUnlinkedOutPortStandsOut) {
    const UIDRef first = Container({100, 100, 200, 200});
    const UIDRef inner = PageItemUtils::CreateTextFrame(page_, {300, 100, 400, 200}, "");
    UIDRef group;
    ASSERT_EQ(PageItemUtils::CreateGroup({document_, {inner.uid}}, group), kSuccess);
    // Puts inner at {320, 130, 420, 230}, so its middle is {370, 180}.
    ASSERT_EQ(PageItemUtils::Move(group, 20, 30), kSuccess);
    ASSERT_EQ(utils_->MakeContainer(inner).code, kSuccess);
    // In no chain, so it gets no number, and its out-port has to be drawn in red.
    const UIDRef alone = Container({100, 300, 200, 400});
    ASSERT_EQ(utils_->LinkPorts(first, inner).code, kSuccess);

    constexpr ActionID kLinkOrder{0xDA17E};
    const auto actions = QuerySessionInterface<IActionManager>();
    // Asks the freshly built menu, so the answer follows both the selection and the link order
    // setting. Disabled is also the answer when the action is not listed.
    const auto stateOf = [&] {
        for (const MenuItem& item : actions->BuildMenu("QVPaginationUIContainerPanelMenu", nullptr)) {
            if (item.action == kLinkOrder)
                return item.state;
        }
        return ActionState::Disabled;
    };
    // Nothing is selected yet, and the action needs a selected container to work on.
    EXPECT_EQ(stateOf(), ActionState::Disabled);
    ASSERT_TRUE(Instantiate<ISelection>({document_, document_->GetRootUID()})->SelectPageItems({first.uid}));
    EXPECT_EQ(stateOf(), ActionState::Enabled);
    ASSERT_TRUE(actions->PerformAction(kLinkOrder, nullptr));
    // Performing the action switched the display on, and the menu shows that with a check mark.
    EXPECT_EQ(stateOf(), ActionState::EnabledChecked);

    RecordingGraphicsPort port;
    view_->Draw(port);
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    const std::vector<Mark> texts = TextsOf(port);
    // Two numbers for the chain of two. The third container adds no text.
    ASSERT_EQ(texts.size(), 2U);
    // Centred: half the width to the left and half the line above the middle, then 2 in.
    const Mark* one = TextMark(texts, "1");
    const Mark* two = TextMark(texts, "2");
    ASSERT_TRUE(one && two);
    // The middle of first is {150, 150} and that of inner {370, 180}. Both numbers start 0.5 to
    // the left of the middle and 3 below it, so the move and the nesting have been followed.
    EXPECT_EQ(one->path[0], toView.Transform(PMPoint{149.5, 153}));
    EXPECT_EQ(two->path[0], toView.Transform(PMPoint{369.5, 183}));
    EXPECT_EQ(one->color, (RGBColor{0, 0, 0}));
    // The container in no chain shows its out-port red, 20 above its right-bottom corner.
    const auto redPort = std::count_if(port.Marks().begin(), port.Marks().end(), [&](const Mark& mark) {
        // The port's middle is {200, 380}, 20 above the corner {200, 400}. Its box starts 4 to the
        // left and 4 above, at {196, 376}.
        return mark.kind == Kind::StrokeRect && mark.color == RGBColor{1, 0, 0} &&
               mark.path.front() == toView.Transform(PMPoint{196, 376});
    });
    EXPECT_GE(redPort, 1);

    // One undo shows the rule names again.
    ASSERT_TRUE(CmdUtils::UndoLast());
    RecordingGraphicsPort after;
    view_->Draw(after);
    // The numbers are gone, and since none of these containers names a rule, no text remains at
    // all.
    EXPECT_TRUE(TextsOf(after).empty());
    EXPECT_EQ(stateOf(), ActionState::Enabled);
    (void)alone;
}

TEST_F(ContainerTools, ALinkDragShowsALineFromTheOutPortToThePointerInTheLayerColourUntilItEnds) {
    const UIDRef first = Container({100, 100, 200, 200});
    Container({300, 100, 400, 200});
    // The expected colour is that of the active layer of the view.
    const auto layer = Instantiate<ILayer>({document_, view_->GetActiveLayer()});
    const RGBColor colour{layer->GetColor()[0], layer->GetColor()[1], layer->GetColor()[2]};
    const PMMatrix toView = view_->GetPasteboardToViewMatrix();
    // Draws the view with the given flags and picks the strokes of two points that end at the
    // pointer position {350, 150}. The tests below therefore move the pointer to exactly that
    // point before they call it.
    const auto sprites = [&](DrawFlags flags) {
        RecordingGraphicsPort port;
        view_->Draw(port, flags);
        std::vector<Mark> found;
        for (const Mark& mark : port.Marks()) {
            if (mark.kind == Kind::Stroke && mark.path.size() == 2 &&
                mark.path.back() == toView.Transform(PMPoint{350, 150}))
                found.push_back(mark);
        }
        return found;
    };
    const DrawFlags screen = static_cast<DrawFlags>(DrawFlag::Screen);
    // Pressed off the box's middle, the line still starts there.
    Press({202, 182}, {300, 160});
    Send(EventType::MouseMove, {350, 150});
    const auto shown = sprites(screen);
    ASSERT_EQ(shown.size(), 1U);
    // The press was at {202, 182}, 2 off both ways, but the line starts at the port's middle and
    // not at the pressed point.
    EXPECT_EQ(shown[0].path.front(), toView.Transform(PMPoint{200, 180}));
    EXPECT_EQ(shown[0].color, colour);
    EXPECT_TRUE(sprites(static_cast<DrawFlags>(DrawFlag::Print)).empty());
    Send(EventType::LeftButtonUp, {350, 150});
    // The release over the second container made the link, and with the drag over its line
    // disappears from the drawing.
    EXPECT_FALSE(utils_->GetNextContainer(first).IsNull());
    EXPECT_TRUE(sprites(screen).empty());

    // A click starts the drag at the release: the line follows from then on, and a key takes it away.
    Click({200, 180});
    Send(EventType::MouseMove, {350, 150});
    EXPECT_EQ(sprites(screen).size(), 1U);
    // Ends a drag that has no button held down, so the key is what removes the line here.
    view_->HandleEvent(Event::Key(VirtualKey::Escape));
    EXPECT_TRUE(sprites(screen).empty());
}

TEST_F(ContainerTools,
       TheSelectionHandlesOfASelectedContainerWinOverItsOutPortWhichADeselectedOneFreesAgain) {
    // A short frame seen from afar: its out-port box lies under the handles of its right side.
    view_->SetZoom(0.25);
    // Only 15 high, which at a zoom of 0.25 is less than 4 units in the view, so handles and
    // out-port cannot keep clear of each other.
    const UIDRef small = Container({100, 100, 200, 115});
    const UIDRef target = Container({300, 100, 400, 200});
    UseTool(kSelectionToolBoss);
    Click({150, 107});
    ASSERT_EQ(LayoutUtils::GetSelectedPageItems(document_).uids, std::vector<UID>{small.uid});

    // Drawn over the out-ports, the selection's box and handles are what a press on them reaches.
    RecordingGraphicsPort port;
    view_->Draw(port);
    const auto& marks = port.Marks();
    // Searches from the back for the last out-port box, which is drawn in this blue. The selection
    // is searched from the front by its own colour.
    const auto lastOutPort = std::find_if(marks.rbegin(), marks.rend(), [](const Mark& mark) {
        return mark.kind == Kind::StrokeRect && mark.color == RGBColor{0, 0, 1};
    });
    const auto firstSelection = std::find_if(marks.begin(), marks.end(), [](const Mark& mark) {
        return mark.color == RGBColor{0.1, 0.45, 0.9};
    });
    ASSERT_NE(lastOutPort, marks.rend());
    ASSERT_NE(firstSelection, marks.end());
    // Turns the reverse iterator into a forward index. With 10 marks and the last box at index 7,
    // rend() - lastOutPort is 8, and minus 1 gives 7. The first mark of the selection must have a
    // higher index, so it is drawn later and lies on top.
    EXPECT_GT(firstSelection - marks.begin(), marks.rend() - lastOutPort - 1);

    Drag({200, 115}, {240, 155});
    // The handle won: the corner moved by 40 both ways, from {200, 115} to {240, 155}, and the
    // frame was resized.
    EXPECT_EQ(PageItemUtils::GetPasteboardBounds(small), (PMRect{100, 100, 240, 155}));
    EXPECT_TRUE(LinksOf(small).empty());
    // Restores the size, so the next drag can press the same point {200, 115} again.
    ASSERT_TRUE(CmdUtils::UndoLast());

    // A click beside it deselects it, and the same press reaches the out-port: a drag links the next.
    Click({50, 500});
    ASSERT_TRUE(LayoutUtils::GetSelectedPageItems(document_).uids.empty());
    // The same press as before, now with nothing selected. It links and leaves the bounds alone,
    // so the difference comes from the selection.
    Drag({200, 115}, {350, 150});
    EXPECT_EQ(utils_->GetNextContainer(small), target);
    EXPECT_EQ(PageItemUtils::GetPasteboardBounds(small), (PMRect{100, 100, 200, 115}));

    // Shift keeps the selection tool off its handles, so the out-port takes the press there too.
    Click({150, 107});
    // Built by hand because Send() has no way to pass modifier keys. The container is selected
    // again by the click before, so without Shift this press would take the handle.
    view_->HandleEvent(
        Event::Mouse(EventType::LeftButtonDown, view_->PasteboardToView({200, 115}), {.shift = true}));
    Send(EventType::MouseMove, {280, 150});
    Send(EventType::MouseMove, {350, 150});
    Send(EventType::LeftButtonUp, {350, 150});
    // The link made above still exists, so a release over its target removes it. That it is gone
    // shows that the out-port, not the handle, received the press.
    EXPECT_TRUE(utils_->GetNextContainer(small).IsNull()) << "released over the next one, it unlinks";
}

} // namespace
