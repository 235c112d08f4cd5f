// The layout view drawn into a recording port and driven by synthetic mouse and key events.
#include "UITestHost.h"
#include "host/api/Commands.h"
#include "host/api/Cursors.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Selection.h"
#include "host/api/Tools.h"

using Kind = GraphicsOperation::Kind;
using Mark = RecordingGraphicsPort::Mark;

namespace {

// The tests tell what was drawn by kind and colour: red stroked boxes are adornments, blue strokes
// come from the draw event, and white fills are pages and handles. The order of drawing is kept,
// so an index into the result says which spread a mark belongs to.
std::vector<Mark> MarksOf(const RecordingGraphicsPort& port, Kind kind, RGBColor color) {
    std::vector<Mark> found;
    for (const Mark& mark : port.Marks()) {
        if (mark.kind == kind && mark.color == color)
            found.push_back(mark);
    }
    return found;
}

/// The device box of a mark's points.
PMRect Box(const Mark& mark) {
    // Starts from the first point and not from zero, which would pull the origin into the box. The
    // path must therefore have at least one point.
    PMRect box{mark.path[0].x, mark.path[0].y, mark.path[0].x, mark.path[0].y};
    for (const PMPoint& point : mark.path)
        box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
               std::max(box.bottom, point.y)};
    return box;
}

void ExpectNear(const PMRect& actual, const PMRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

} // namespace

class LayoutViewTest : public UITestHost {
protected:
    // Uses the matrix of the moment, so zoom and scroll have to be set before an expected box is
    // worked out.
    PMRect ViewBox(const PMRect& pasteboard) {
        return View().GetPasteboardToViewMatrix().Transform(pasteboard);
    }
    // Makes another page on each call, so a test calls it once and keeps the result.
    UIDRef SecondPage() { return {document_, DocumentUtils::CreatePage(document_)}; }
};

TEST_F(LayoutViewTest, EachSpreadDrawsAtItsOwnOffsetWithAdornmentsDrawEventsAndHandles) {
    Frame(firstPage_, {100, 100, 200, 150});
    const UIDRef page = SecondPage();
    const UIDRef nested = Frame(page, {50, 60, 150, 110});
    UIDRef group;
    ASSERT_EQ(PageItemUtils::CreateGroup({document_, {nested.uid}}, group), kSuccess);
    // Moves the group and not the frame, so the frame's left edge goes from 50 to 60 through its
    // parent. An adornment drawn without the group's matrix would miss by 10.
    ASSERT_EQ(PageItemUtils::Move(group, 10, 0), kSuccess);
    // Zoom and scroll both differ from their neutral values, so a mark left in pasteboard
    // coordinates cannot match by chance.
    View().SetZoom(2);
    View().ScrollTo({-10, -20});
    // Comes to 864: a point at y 60 on the second page lies at 924 on the pasteboard.
    const PMReal below = 792 + 72; // the second spread's offset on the pasteboard

    RecordingGraphicsPort port;
    View().Draw(port);
    // Each saved graphics state was restored, so no matrix leaks out of the drawing.
    EXPECT_EQ(port.GetSaveDepth(), 0);
    // Adornments draw in the item's inner coordinates, which the port has taken to the view.
    const auto adornments = MarksOf(port, Kind::StrokeRect, {1, 0, 0});
    ASSERT_EQ(adornments.size(), 2U);
    ExpectNear(Box(adornments[0]), ViewBox({100, 100, 200, 150}));
    ExpectNear(Box(adornments[1]), ViewBox({60, 60 + below, 160, 110 + below}));
    // The draw event draws in spread coordinates: the line along the top of each spread's page.
    const auto lines = MarksOf(port, Kind::Stroke, {0, 0, 1});
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1].dash, std::vector<float>{5.0F});
    ExpectNear(Box(lines[1]), ViewBox({0, below, 612, below}));
    const auto spreadOf = [](const UIDRef& item) {
        return "spread " + std::to_string(Instantiate<IHierarchy>(item)->GetSpreadUID().value);
    };
    EXPECT_EQ(log_->events, (std::vector<std::string>{spreadOf(firstPage_), spreadOf(page)}));
    // Handles come after the draw event of their spread, in the item's coordinates too.
    const auto handles = MarksOf(port, Kind::FillRect, {1, 1, 1});
    ASSERT_EQ(handles.size(), 4U); // two pages, two handles
    // A handle is the 8 by 8 square in the item's lower right corner: 200 - 8 is 192 and 150 - 8
    // is 142. Each page is filled before its handle, which puts the handles at 1 and 3.
    ExpectNear(Box(handles[1]), ViewBox({192, 142, 200, 150}));
    ExpectNear(Box(handles[3]), ViewBox({152, 102 + below, 160, 110 + below}));

    // Printing draws neither adornments nor handles, nor the frames' edges.
    RecordingGraphicsPort print;
    // The log still holds the draw events of the first pass; without this the check for silence
    // below would fail.
    log_->events.clear();
    View().Draw(print, static_cast<DrawFlags>(DrawFlag::Print));
    EXPECT_TRUE(MarksOf(print, Kind::StrokeRect, {1, 0, 0}).empty());
    // The two white fills left are the pages themselves.
    EXPECT_EQ(MarksOf(print, Kind::FillRect, {1, 1, 1}).size(), 2U);
    EXPECT_TRUE(log_->events.empty());
    // The point's y is 964, inside the second spread. Below the last spread the answer is a null
    // reference, not the nearest one.
    EXPECT_EQ(View().FindSpread({100, below + 100}).uid, Instantiate<IHierarchy>(page)->GetSpreadUID());
    EXPECT_TRUE(View().FindSpread({100, 3000}).IsNull());
}

TEST_F(LayoutViewTest, TheFrameToolDragsOutAFrameOnThePageUnderThePress) {
    const UIDRef page = SecondPage();
    const PMReal below = 792 + 72;
    const auto tools = QuerySessionInterface<IToolManager>();
    ASSERT_TRUE(tools->SetActiveTool(testui::kFrameToolBoss));
    EXPECT_EQ(tools->FindTool(testui::kFrameToolBoss)->GetName(), view::Key("kTestFrameTool"));
    // The drag below and the expected bounds use the same pasteboard numbers, so they agree only
    // if the tool takes the zoom out of the mouse position.
    View().SetZoom(1.5);
    const std::size_t depth = CmdUtils::UndoDepth();

    // Runs from the lower right to the upper left, so the frame's bounds have to be put in order.
    // The press lies on the second page, which becomes the parent.
    Drag({180, below + 150}, {100, below + 100});
    const auto children = Instantiate<IHierarchy>(page);
    ASSERT_EQ(children->GetChildCount(), 1);
    const UIDRef frame{document_, children->GetChildUID(0)};
    const PMRect bounds = PageItemUtils::GetPasteboardBounds(frame);
    ExpectNear(bounds, {100, below + 100, 180, below + 150});
    EXPECT_EQ(Instantiate<ISelection>({document_, document_->GetRootUID()})->GetPageItems(),
              std::vector<UID>{frame.uid});
    // The whole drag is one undo step, and a single undo takes the frame away again.
    EXPECT_EQ(CmdUtils::UndoDepth(), depth + 1);
    EXPECT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(children->GetChildCount(), 0);

    // Too short a drag makes nothing, and a key during the drag cancels it.
    Drag({100, below + 100}, {101, below + 101});
    Send(EventType::LeftButtonDown, {100, below + 100});
    Send(EventType::MouseMove, {200, below + 200});
    // Arrives between press and release. The release that follows finds no tracker and must make
    // nothing.
    View().HandleEvent(Event::Key(VirtualKey::Escape));
    Send(EventType::LeftButtonUp, {200, below + 200});
    EXPECT_EQ(children->GetChildCount(), 0);
    EXPECT_EQ(View().GetActiveTracker(), nullptr);
    // One entry for the whole test: neither the short drag nor the cancelled one got as far as
    // creating.
    EXPECT_EQ(log_->events, std::vector<std::string>{"create"});
}

TEST_F(LayoutViewTest, AHandleLinksByADragOrByAClickAndAClickAndAKeyCancels) {
    const UIDRef source = Frame(firstPage_, {100, 100, 200, 150});
    const UIDRef target = Frame(firstPage_, {300, 100, 400, 150});
    // Inside the source's handle, which covers 192 to 200 across and 142 to 150 down.
    const PMPoint handle{196, 146};
    const std::vector<std::pair<UID, UID>> link{{source.uid, target.uid}};

    // A drag: the tracker begins on the press and its handler sees the press.
    Send(EventType::LeftButtonDown, handle);
    EXPECT_NE(View().GetActiveTracker(), nullptr);
    // The press alone is not logged. Whether it was a drag shows later: a drag ends up with
    // "begin" and "press", a click with "begin" alone.
    EXPECT_TRUE(log_->events.empty());
    // Between the two frames, which leave 200 to 300 free, so there is no target; the next move
    // lands inside the target.
    Send(EventType::MouseMove, {250, 146});
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kNoTargetCursor);
    Send(EventType::MouseMove, {350, 120});
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kLinkCursor);
    Send(EventType::LeftButtonUp, {350, 120});
    EXPECT_EQ(log_->links, link);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"begin", "press"}));
    EXPECT_EQ(View().GetActiveTracker(), nullptr);
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kArrowCursor);

    // A click: the handler sees only the release, which begins the tracking; the next click ends it.
    log_->events.clear();
    Click(handle);
    EXPECT_EQ(log_->events, std::vector<std::string>{"begin"});
    // After a click the tracker outlives the release, unlike after a drag, and goes on following
    // the mouse without a button held.
    ASSERT_NE(View().GetActiveTracker(), nullptr);
    EXPECT_TRUE(View().GetActiveTracker()->IsTracking());
    Send(EventType::MouseMove, {350, 120});
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kLinkCursor);
    Click({350, 120});
    EXPECT_EQ(log_->links.size(), 2U);
    EXPECT_EQ(View().GetActiveTracker(), nullptr);

    // Any key during a drag aborts it.
    log_->events.clear();
    Send(EventType::LeftButtonDown, handle);
    Send(EventType::MouseMove, {350, 120});
    View().HandleEvent(Event::Key(VirtualKey::None, u'x'));
    Send(EventType::LeftButtonUp, {350, 120});
    // The release after the key adds no event and no link, so the count stays at the two made
    // before.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"begin", "press", "abort"}));
    EXPECT_EQ(log_->links.size(), 2U);
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kArrowCursor);
}

TEST_F(LayoutViewTest, ARefusalIsShownAfterItsEventAndClearedSoTheNextClickIsHeardToo) {
    const auto tools = QuerySessionInterface<IToolManager>();
    ASSERT_TRUE(tools->SetActiveTool(testui::kRefusingToolBoss));
    // Choosing the tool already sets its cursor, before any mouse move.
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), (CursorSpec{PluginID(0x7E200), 1}));
    // Two clicks must give two alerts. An error code left over from the first could keep the
    // second from being handled, so the code is checked as well.
    Click({50, 50});
    Click({60, 60});
    EXPECT_EQ(environment_.alerts,
              (std::vector<std::string>{"The click was refused.", "The click was refused."}));
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    ASSERT_TRUE(tools->SetActiveTool(testui::kFrameToolBoss));
    EXPECT_EQ(CursorUtils::GetCurrentCursor(), kArrowCursor);
}

TEST_F(LayoutViewTest, WithoutAToolAClickSelectsTheFrameUnderIt) {
    const UIDRef frame = Frame(firstPage_, {100, 100, 200, 150});
    const auto selection = Instantiate<ISelection>({document_, document_->GetRootUID()});
    Click({120, 120});
    EXPECT_EQ(selection->GetPageItems(), std::vector<UID>{frame.uid});
    // Outside the frame, so the click clears the selection instead of keeping the old one.
    Click({500, 500});
    EXPECT_EQ(selection->GetKind(), SelectionKind::Nothing);
}
