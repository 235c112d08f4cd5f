// The host's trackers: the base that tracks from press to release, and the one that drags out a frame.
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"

#include <algorithm>
#include <cmath>

// Follows a drag from press to release and, for the path tracker, turns it into a new selected
// text frame on a page. CTrackerEventHandler passes moves and releases on only while the tracker
// is tracking, a state that starts here, so an overriding BeginTracking ends by calling this one.
// Event positions come in view coordinates, are held in pasteboard coordinates during the drag,
// and become page coordinates when the frame is placed.
bool CTracker::BeginTracking(const Event&) {
    tracking_ = true;
    return true;
}

PMPoint CTracker::GlobalToPasteboard(const PMPoint& viewPoint) const {
    return view_ ? view_->ViewToPasteboard(viewPoint) : viewPoint;
}

bool CPathCreationTracker::BeginTracking(const Event& event) {
    start_ = current_ = GlobalToPasteboard(event.position);
    constrain_ = event.modifiers.shift;
    return CTracker::BeginTracking(event);
}

// A move brings a point but no modifiers, so shift is read from the session; pressing or releasing
// it during the drag takes effect at the next move. Without a session the last known state stays.
void CPathCreationTracker::ContinueTracking(const PMPoint& pasteboardPoint, bool) {
    current_ = pasteboardPoint;
    if (const ISession* session = GetExecutionContextSession())
        constrain_ = session->GetEnvironment().GetModifierKeys().shift;
}

PMRect CPathCreationTracker::GetDraggedRect() const {
    PMPoint end = current_;
    if (constrain_) {
        // A square on the longer side, towards the pointer.
        const PMReal side = std::max(std::abs(end.x - start_.x), std::abs(end.y - start_.y));
        // From (10, 10) to (40, -5) the longer side is 30, so the end becomes (40, -20) and the
        // result is {10, -20, 40, 10}.
        end = {start_.x + std::copysign(side, end.x - start_.x),
               start_.y + std::copysign(side, end.y - start_.y)};
    }
    return {std::min(start_.x, end.x), std::min(start_.y, end.y), std::max(start_.x, end.x),
            std::max(start_.y, end.y)};
}

namespace {

/// The page of the spread whose bounds hold the pasteboard point, else the spread's first page.
UIDRef PageAt(const UIDRef& spread, const PMPoint& point) {
    const auto hierarchy = Instantiate<IHierarchy>(spread);
    if (!hierarchy)
        return UIDRef::gNull;
    UIDRef first = UIDRef::gNull;
    for (int32 index = 0; index < hierarchy->GetChildCount(); ++index) {
        const UIDRef page{spread.database, hierarchy->GetChildUID(index)};
        if (spread.database->GetClass(page.uid) != kPageBoss)
            continue;
        // Remembered as the fallback, so a drag begun beside the pages still gets a parent. Null
        // comes back only when the spread has no hierarchy or no page.
        if (first.IsNull())
            first = page;
        if (PageItemUtils::GetPasteboardBounds(page).ContainsPoint(point))
            return page;
    }
    return first;
}

} // namespace

void CPathCreationTracker::EndTracking(const Event& event) {
    if (!IsTracking())
        return;
    current_ = GlobalToPasteboard(event.position);
    constrain_ = event.modifiers.shift;
    CTracker::EndTracking(event);
    const PMRect dragged = GetDraggedRect();
    // Both sides must be short for the drag to be dropped; a long, flat one still makes a frame.
    if (dragged.Width() < kMinimumDistance && dragged.Height() < kMinimumDistance)
        return;
    ILayoutView* view = GetView();
    // The press, not the release, decides the spread and page, even when the drag ends over
    // another page.
    const UIDRef spread = view ? view->FindSpread(start_) : UIDRef::gNull;
    const UIDRef page = PageAt(spread, start_);
    if (page.IsNull())
        return;
    const auto toPage = PageItemUtils::InnerToPasteboardMatrix(page).Inverse();
    if (!toPage)
        return;
    const PMRect box = toPage->Transform(dragged);

    // The returns below leave the sequence unmarked, so a half-made frame is not kept.
    AbortableSequence sequence("New frame");
    ErrorCode error = kSuccess;
    const UIDRef item = CreateItem(page, &error);
    const auto geometry = Instantiate<IGeometry>(item);
    // The size goes into the bounds and the position into the matrix: a box {50, 80, 150, 120}
    // gives bounds {0, 0, 100, 40} and a translation by (50, 80).
    if (!geometry || geometry->SetBounds({0, 0, box.Width(), box.Height()}) != kSuccess ||
        geometry->SetInnerToParentMatrix(PMMatrix::Translation(box.left, box.top)) != kSuccess)
        return;
    if (const auto selection = Instantiate<ISelection>({item.database, item.database->GetRootUID()}))
        selection->SelectPageItems({item.uid});
    sequence.MarkSucceeded();
}

UIDRef CPathCreationTracker::CreateItem(const UIDRef& parent, ErrorCode* error) {
    if (error)
        *error = kSuccess;
    // The unit bounds are a placeholder that EndTracking replaces with the dragged size.
    return PageItemUtils::CreateTextFrame(parent, {0, 0, 1, 1}, "");
}

bool CTrackerEventHandler::LButtonUp(const Event& event) {
    const InterfacePtr<ITracker> tracker = QueryTracker();
    if (!tracker || !tracker->IsTracking())
        return false;
    tracker->EndTracking(event);
    return true;
}

bool CTrackerEventHandler::MouseMove(const Event& event) {
    const InterfacePtr<ITracker> tracker = QueryTracker();
    if (!tracker || !tracker->IsTracking() || !tracker->GetView())
        return false;
    // ContinueTracking takes a pasteboard point, so the view is needed here; EndTracking gets the
    // whole event and converts it itself.
    tracker->ContinueTracking(tracker->GetView()->ViewToPasteboard(event.position), true);
    return true;
}

bool CTrackerEventHandler::KeyDown(const Event&) {
    const InterfacePtr<ITracker> tracker = QueryTracker();
    if (!tracker)
        return false;
    tracker->AbortTracking();
    return true;
}
