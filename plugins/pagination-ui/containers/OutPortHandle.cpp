// A container's out-port: a small box on its right side. A drag from it (or a click on it, a move and a
// second click) onto another container makes that one the next; a release over the next one unlinks
// it; any key cancels. While the pointer moves, the cursor tells what a release would do, and a line in
// the colour of the layer being drawn on follows it from the out-port.
#include "containers/ContainerGeometry.h"
#include "host/api/Alerts.h"
#include "host/api/Cursors.h"
#include "host/api/Document.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <memory>

namespace paginationui {
namespace {

// Runs a link drag from the moment the port is drawn to the change of the link. The handle shape
// draws the port, hit-tests it and creates a tracker that carries the container as its source. The
// event handler decides whether a release begins the tracking or finishes it, and on finishing
// asks the tracker which container lies under the pointer. The tracker also keeps the cursor and
// line colour up to date during moves, and the sprite fixes where the line starts. The source must
// be set on the tracker before the drag ends, or the release links nothing.
bool IsContainer(const UIDRef& item) {
    const auto data = Instantiate<IQVPaginationContainerData>(item);
    return data && data->IsContainer();
}

// The port's rectangle is in the item's own coordinates and the hit rectangle in the view's, so
// the box goes through the pasteboard to the view before the two are compared. An item without
// bounds is never hit.
bool HitsOutPort(const UIDRef& item, const HitData& hit) {
    const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
    if (!frame || !InnerBounds(item))
        return false;
    const PMRect box = LayoutUtils::TransformInnerRectToPasteboard(item, frame->GetPortRect(true));
    return hit.pasteboardToView.Transform(box).Intersects(hit.hitRect);
}

class QVPaginationUIHandleShapeTracker final : public CTracker {
public:
    using CTracker::CTracker;

    bool BeginTracking(const Event& event) override {
        CTracker::BeginTracking(event);
        // Held for the whole drag; ContinueTracking then changes its shape through CursorUtils,
        // and ending or aborting releases it.
        cursor_ = std::make_unique<AcquireModalCursor>(kLinkCursor, CursorScope::View);
        return true;
    }

    void ContinueTracking(const PMPoint& point, bool moved) override {
        CTracker::ContinueTracking(point, moved);
        // The colour is looked up again on each move, so it follows a change of active layer
        // during the drag. ActiveLayerColor uses the view unchecked, and it is called only when a
        // view with a sprite was found.
        if (ISprite* sprite = GetView() ? GetView()->GetSprite() : nullptr)
            sprite->SetColor(ActiveLayerColor());
        CursorUtils::ChangeModalCursor(CursorAt(point));
    }

    void EndTracking(const Event& event) override {
        cursor_.reset();
        CTracker::EndTracking(event);
    }
    void AbortTracking() override {
        cursor_.reset();
        CTracker::AbortTracking();
    }
    bool WantsToAutoScroll() const override { return true; }

    /// The container under a pasteboard point, or null.
    UIDRef TargetAt(const PMPoint& point) const {
        // Both the cursor and the release ask this method, so they agree on what lies under the
        // pointer. With no view, spread or hit-test service there is no target.
        const auto hitTest = QueryUtils<IQVPaginationUIHitTestHandler>();
        const UIDRef spread = GetView() ? GetView()->FindSpread(point) : UIDRef::gNull;
        return hitTest && !spread.IsNull() ? hitTest->GetContainerAtPoint(spread, point) : UIDRef::gNull;
    }

    // The container the drag began on, filled in by QueryTracker of the handle shape after
    // creation.
    UIDRef source;

private:
    RGBColor ActiveLayerColor() const {
        IDataBase* document = GetView()->GetDocument();
        const auto layer =
            document ? Instantiate<ILayer>({document, GetView()->GetActiveLayer()}) : InterfacePtr<ILayer>();
        // Without a document or a layer the line is black.
        if (!layer)
            return {0, 0, 0};
        const auto colour = layer->GetColor();
        return {colour[0], colour[1], colour[2]};
    }

    CursorSpec CursorAt(const PMPoint& point) const {
        const UIDRef target = TargetAt(point);
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (target.IsNull() || target == source || !utils)
            return kNoTargetCursor;
        // Only the direction from the source counts. If A's next is B, a drag from A to B shows
        // the unlink cursor, while one from B to A shows the link cursor unless A is also B's
        // next.
        return utils->GetNextContainer(source) == target ? kUnlinkCursor : kLinkCursor;
    }

    std::unique_ptr<AcquireModalCursor> cursor_;
};

/// The line of a link drag starts at the middle of the out-port's box, wherever in the box the press was.
class QVPaginationUIContainerLinkingSprite final : public CSprite {
public:
    using CSprite::CSprite;

    void Show(const UIDRef& item, const PMPoint& from) override {
        const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
        if (!frame || !InnerBounds(item)) {
            CSprite::Show(item, from);
            return;
        }
        const PMRect box = LayoutUtils::TransformInnerRectToPasteboard(item, frame->GetPortRect(true));
        CSprite::Show(item, box.GetPoint(PMRect::Point::Center));
    }
};

// A silent end is not a success, but it shows no alert.
void Report(const ContainerResult& result) {
    if (result.code != kSuccess && result.code != pagination::kSilentEnd)
        CAlert::ErrorAlert(result.message);
}

/// Counts the presses it sees: a click on the box reaches it only as the release, which begins the
/// tracking; the release after a press finishes the drag.
class QVPaginationTrackerEventHandler final : public CTrackerEventHandler {
public:
    using CTrackerEventHandler::CTrackerEventHandler;

    bool LButtonDn(const Event&) override {
        ++presses_;
        return false;
    }

    bool LButtonUp(const Event& event) override {
        const auto tracker = QueryTracker();
        // Clicking instead of dragging runs like this: the first click arrives as a release with
        // the count at 0 and begins tracking; the second click's press makes it 1, and its release
        // goes on to finish. A release while tracking already runs begins nothing.
        if (presses_ == 0)
            return tracker && !tracker->IsTracking() && tracker->BeginTracking(event);
        // This comes before the base class handles the release, because FinishHandleDrag does
        // nothing unless the tracker is still tracking.
        FinishHandleDrag(event);
        return CTrackerEventHandler::LButtonUp(event);
    }

    bool MouseWheel(const Event& event) override {
        CTrackerEventHandler::MouseWheel(event);
        // A wheel turn is handled as a move too, since scrolling can bring another container under
        // a pointer that has not moved.
        return MouseMove(event);
    }

    bool KeyDown(const Event&) override {
        if (const auto tracker = QueryTracker())
            tracker->AbortTracking();
        // The key counts as handled even when there is no tracker to abort.
        return true;
    }

private:
    void FinishHandleDrag(const Event& event) {
        const auto tracker = QueryTracker();
        // The target lookup and the source exist only on this tracker class, so any other tracker
        // leaves the links alone.
        auto* drag = dynamic_cast<QVPaginationUIHandleShapeTracker*>(tracker.get());
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (!drag || !drag->IsTracking() || !drag->GetView() || !utils || drag->source.IsNull())
            return;
        const UIDRef target = drag->TargetAt(drag->GetView()->ViewToPasteboard(event.position));
        // Over empty layout, or over a page item that is no container, nothing is linked.
        if (target.IsNull())
            return;
        // The existing link is tested first, so releasing over the current next container undoes
        // that link and never tries to make it again.
        if (utils->GetNextContainer(drag->source) == target) {
            Report(utils->Unlink(drag->source, target));
        } else if (IsContainer(target)) {
            Report(utils->LinkPorts(drag->source, target));
        }
        // The view is redrawn after a refused change as well; only the early returns above skip
        // it.
        drag->GetView()->Invalidate();
    }

    int16 presses_ = 0;
};

class QVPaginationUIContainerAdornmentHandleShape final : public CPMUnknown<IAdornmentHandleShape> {
public:
    using CPMUnknown::CPMUnknown;

    uint32 GetDrawOrder() const override { return 2; }

    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        if (HasFlag(graphics.flags, DrawFlag::Print) || HasFlag(graphics.flags, DrawFlag::Preview) ||
            !graphics.port || item.IsNull() || !IsContainer(item))
            return;
        if (graphics.view && graphics.view->IsPreview())
            return;
        const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (!frame || !utils)
            return;
        namespace State = pagination::ContainerItemState;
        const uint32 state = utils->GetItemState(item);
        // The unlinked state is tested first and wins over the has-next state, which only picks
        // how the ordinary port is drawn.
        if (state & State::kUnlinked) {
            frame->DrawOutPortHighlighted(*graphics.port, true);
        } else {
            frame->DrawOutPort(*graphics.port, (state & State::kHasNext) != 0);
        }
    }

    bool HitTest(const UIDRef& item, const HitData& hit, HandleRecord& record) override {
        if (IsContainer(item) && HitsOutPort(item, hit)) {
            // Index 0 with this shape id is the pair QueryTracker requires, so a change here must
            // be made there too.
            record = {0, kOutPortHandleImpl};
            return true;
        }
        // On a miss the shape is still filled in but the index is left as it was; the return value
        // tells a hit from a miss.
        record.shape = ImplementationID();
        return false;
    }

    InterfacePtr<ITracker> QueryTracker(const UIDRef& item, ILayoutView& view,
                                        const HandleRecord& record) override {
        if (record.shape != kOutPortHandleImpl || record.index != 0)
            return {};
        auto tracker = CreateObject<ITracker>(kLinkDragTrackerBoss);
        auto* drag = dynamic_cast<QVPaginationUIHandleShapeTracker*>(tracker.get());
        if (!drag)
            return {};
        drag->SetupTracker(&view);
        // Without this the source stays null and FinishHandleDrag returns before it links
        // anything.
        drag->source = item;
        return tracker;
    }

    InterfacePtr<ISprite> QuerySprite(const UIDRef&, const HandleRecord& record) override {
        // The sprite is asked for from the same boss as the tracker, through a different
        // interface.
        return record.shape == kOutPortHandleImpl ? CreateObject<ISprite>(kLinkDragTrackerBoss)
                                                  : InterfacePtr<ISprite>();
    }
};

// Nothing in this file constructs these four classes by name; the tracker and the sprite are
// requested through a boss id, so the ids here must match the ones the bosses use.
QV_REGISTER_IMPLEMENTATION(QVPaginationUIHandleShapeTracker, ITracker, kLinkDragTrackerImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationTrackerEventHandler, IEventHandler, kLinkDragEventHandlerImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerAdornmentHandleShape, IAdornmentHandleShape,
                           kOutPortHandleImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerLinkingSprite, ISprite, kLinkingSpriteImpl)

} // namespace
} // namespace paginationui
