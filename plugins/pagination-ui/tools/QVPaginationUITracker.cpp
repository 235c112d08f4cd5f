// The edge tool's tracker: each press picks the side nearest to it, the source first, then the target,
// and links the two.
#include "containers/ContainerGeometry.h"
#include "containers/EdgeToolState.h"
#include "host/api/Cursors.h"
#include "host/api/LayoutView.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

/// Does all its work on the press: it picks the source, or the target and links, and tracks no further.
class QVPaginationUITracker final : public CTracker {
public:
    using CTracker::CTracker;

    bool BeginTracking(const Event& event) override {
        const auto hitTest = QueryUtils<IQVPaginationUIHitTestHandler>();
        ILayoutView* view = GetView();
        if (!hitTest || !view)
            return false;
        const PMPoint point = GlobalToPasteboard(event.position);
        const UIDRef spread = view->FindSpread(point);
        if (spread.IsNull())
            return false;
        UIDRef container;
        // A source whose document has gone, or that lies in another document, is dropped: this click
        // picks the source again.
        if (GetEdgeToolState() == EdgeToolStep::PickTarget &&
            GetEdgeToolSource().container.database != spread.database) {
            SetEdgeToolSource({});
            SetEdgeToolState(EdgeToolStep::PickSource);
        }
        // On a tracker boss of the port variant the two clicks pick an out-port, then an in-port.
        const bool ports = ClassOf(this) == kPortPickTrackerBoss;
        if (GetEdgeToolState() == EdgeToolStep::PickSource) {
            const ContainerEdge edge =
                hitTest->GetNearestEdge(spread, point, container, false, ports, !ports);
            if (edge != ContainerEdge::None) {
                SetEdgeToolSource({container, edge});
                SetEdgeToolState(EdgeToolStep::PickTarget);
            }
        } else if (GetEdgeToolState() == EdgeToolStep::PickTarget) {
            const ContainerEdge edge =
                hitTest->GetNearestEdge(spread, point, container, ports, false, !ports);
            if (edge != ContainerEdge::None) {
                SetEdgeToolState(EdgeToolStep::Commit);
                SetEdgeToolTarget({container, edge});
                CommitEdgeLink();
                SetEdgeToolState(EdgeToolStep::PickSource);
            } else if (ports) {
                SetEdgeToolState(EdgeToolStep::PickSource);
            }
            // A click on nothing keeps the edge tool waiting for the target.
        }
        view->Invalidate();
        return false;
    }

    void ContinueTracking(const PMPoint& point, bool moved) override {
        CursorUtils::ChangeModalCursor(kTargetCursor);
        CTracker::ContinueTracking(point, moved);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUITracker, ITracker, kEdgeToolTrackerImpl)

} // namespace
} // namespace paginationui
