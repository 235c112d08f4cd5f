// Finishes a drag from a container's out-port: a release over another container makes that one the
// next, a release over the next one unlinks it; any key cancels.
#include "containers/ContainerGeometry.h"
#include "containers/QVPaginationUIHandleShapeTracker.h"
#include "host/api/Alerts.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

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
        if (presses_ == 0)
            return tracker && !tracker->IsTracking() && tracker->BeginTracking(event);
        FinishHandleDrag(event);
        return CTrackerEventHandler::LButtonUp(event);
    }

    bool MouseWheel(const Event& event) override {
        CTrackerEventHandler::MouseWheel(event);
        return MouseMove(event);
    }

    bool KeyDown(const Event&) override {
        if (const auto tracker = QueryTracker())
            tracker->AbortTracking();
        return true;
    }

private:
    void FinishHandleDrag(const Event& event) {
        const auto tracker = QueryTracker();
        auto* drag = dynamic_cast<QVPaginationUIHandleShapeTracker*>(tracker.get());
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (!drag || !drag->IsTracking() || !drag->GetView() || !utils || drag->source.IsNull())
            return;
        const UIDRef target = drag->TargetAt(drag->GetView()->ViewToPasteboard(event.position));
        // Over empty layout, or over a page item that is no container, nothing is linked.
        if (target.IsNull())
            return;
        if (utils->GetNextContainer(drag->source) == target) {
            Report(utils->Unlink(drag->source, target));
        } else if (IsContainer(target)) {
            Report(utils->LinkPorts(drag->source, target));
        }
        drag->GetView()->Invalidate();
    }

    int16 presses_ = 0;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationTrackerEventHandler, IEventHandler, kLinkDragEventHandlerImpl)

} // namespace
} // namespace paginationui
