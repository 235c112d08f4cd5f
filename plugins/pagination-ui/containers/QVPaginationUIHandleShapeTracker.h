#pragma once
// The tracker of a drag from a container's out-port: it holds the container dragged from, shows the
// cursor of what a release would do and a line in the colour of the layer being drawn on. Its handle
// shape starts it and its event handler finishes the drag.

#include "containers/ContainerGeometry.h"
#include "host/api/Cursors.h"
#include "host/api/Document.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"

#include <memory>

namespace paginationui {

class QVPaginationUIHandleShapeTracker final : public CTracker {
public:
    using CTracker::CTracker;

    bool BeginTracking(const Event& event) override {
        CTracker::BeginTracking(event);
        cursor_ = std::make_unique<AcquireModalCursor>(kLinkCursor, CursorScope::View);
        return true;
    }

    void ContinueTracking(const PMPoint& point, bool moved) override {
        CTracker::ContinueTracking(point, moved);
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
        const auto hitTest = QueryUtils<IQVPaginationUIHitTestHandler>();
        const UIDRef spread = GetView() ? GetView()->FindSpread(point) : UIDRef::gNull;
        return hitTest && !spread.IsNull() ? hitTest->GetContainerAtPoint(spread, point) : UIDRef::gNull;
    }

    UIDRef source;

private:
    RGBColor ActiveLayerColor() const {
        IDataBase* document = GetView()->GetDocument();
        const auto layer =
            document ? Instantiate<ILayer>({document, GetView()->GetActiveLayer()}) : InterfacePtr<ILayer>();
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
        return utils->GetNextContainer(source) == target ? kUnlinkCursor : kLinkCursor;
    }

    std::unique_ptr<AcquireModalCursor> cursor_;
};

} // namespace paginationui
