// A container's out-port: a small box on its right side, drawn over the container on screen. A press on
// it starts the drag that links the container to another one or unlinks its next.
#include "containers/ContainerGeometry.h"
#include "containers/QVPaginationUIHandleShapeTracker.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

// Draws the out-port on screen, tells whether a pointer position touches it, and supplies the
// tracker and sprite for a drag from it. HitTest writes a handle record that QueryTracker and
// QuerySprite later check, so the three must agree on the shape id. The tracker leaves here with
// its view and source container set, and what a release does is decided elsewhere.
bool HitsOutPort(const UIDRef& item, const HitData& hit) {
    const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
    if (!frame || !InnerBounds(item))
        return false;
    const PMRect box = LayoutUtils::TransformInnerRectToPasteboard(item, frame->GetPortRect(true));
    return hit.pasteboardToView.Transform(box).Intersects(hit.hitRect);
}

class QVPaginationUIContainerAdornmentHandleShape final : public CPMUnknown<IAdornmentHandleShape> {
public:
    using CPMUnknown::CPMUnknown;

    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        // Printing and previews are ruled out twice: by the drawing flags here and by the view's
        // own preview mode below, since a view may be absent.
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
        // An unlinked container gets the highlighted port whatever its other state bits say;
        // otherwise the has-next bit chooses the look.
        if (state & State::kUnlinked) {
            frame->DrawOutPortHighlighted(*graphics.port, true);
        } else {
            frame->DrawOutPort(*graphics.port, (state & State::kHasNext) != 0);
        }
    }

    bool HitTest(const UIDRef& item, const HitData& hit, HandleRecord& record) override {
        if (IsContainer(item) && HitsOutPort(item, hit)) {
            // The port is the only handle of this shape, so its index is 0.
            record = {0, kOutPortHandleImpl};
            return true;
        }
        record.shape = ImplementationID();
        return false;
    }

    InterfacePtr<ITracker> QueryTracker(const UIDRef& item, ILayoutView& view,
                                        const HandleRecord& record) override {
        // A record from another shape, or with another index, gets no tracker.
        if (record.shape != kOutPortHandleImpl || record.index != 0)
            return {};
        auto tracker = CreateObject<ITracker>(kLinkDragTrackerBoss);
        auto* drag = dynamic_cast<QVPaginationUIHandleShapeTracker*>(tracker.get());
        // The source can be stored only on this tracker class, so a boss that supplies another one
        // starts no drag.
        if (!drag)
            return {};
        drag->SetupTracker(&view);
        drag->source = item;
        return tracker;
    }

    InterfacePtr<ISprite> QuerySprite(const UIDRef&, const HandleRecord& record) override {
        // Only the shape is compared here; unlike QueryTracker, the index is not looked at.
        return record.shape == kOutPortHandleImpl ? CreateObject<ISprite>(kLinkDragTrackerBoss)
                                                  : InterfacePtr<ISprite>();
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerAdornmentHandleShape, IAdornmentHandleShape,
                           kOutPortHandleImpl)

} // namespace
} // namespace paginationui
