// The edge tool: the first click picks a side of a container, the second a side of another, and the two
// are linked. Its progress lives in one state for the plug-in.
#include "containers/ContainerGeometry.h"
#include "containers/EdgeToolState.h"
#include "host/api/Cursors.h"
#include "host/api/ErrorStrings.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <memory>

namespace paginationui {

namespace {

struct EdgeToolState {
    EdgeToolStep step = EdgeToolStep::Idle;
    std::unique_ptr<AcquireModalCursor> cursor;
    ContainerSide source;
    /// The source's document by its serial: a closed document's pointer may come back for another one.
    uint64 sourceSerial = 0;
    ContainerSide target;
};

EdgeToolState& State() {
    static EdgeToolState state;
    return state;
}

void UpdateEdgeToolCursor() {
    EdgeToolState& state = State();
    state.cursor.reset();
    if (state.step == EdgeToolStep::Idle) {
        state.source = {};
        state.sourceSerial = 0;
        state.target = {};
    } else if (state.step == EdgeToolStep::PickSource || state.step == EdgeToolStep::PickTarget) {
        state.cursor = std::make_unique<AcquireModalCursor>(
            state.step == EdgeToolStep::PickSource ? kSourceCursor : kTargetCursor, CursorScope::Application);
    }
}

InterfacePtr<IQVPaginationContainerUtils> ContainerUtils() {
    return QueryUtils<IQVPaginationContainerUtils>();
}

} // namespace

EdgeToolStep GetEdgeToolState() {
    return State().step;
}
void SetEdgeToolState(EdgeToolStep step) {
    State().step = step;
    UpdateEdgeToolCursor();
}
ContainerSide GetEdgeToolSource() {
    const EdgeToolState& state = State();
    IDataBase* database = FindDataBase(state.sourceSerial);
    if (!database || database != state.source.container.database ||
        !database->IsValidUID(state.source.container.uid))
        return {};
    return state.source;
}
void SetEdgeToolSource(const ContainerSide& source) {
    State().source = source;
    State().sourceSerial = source.container.database ? source.container.database->GetSerial() : 0;
}
void SetEdgeToolTarget(const ContainerSide& target) {
    State().target = target;
}
void ReleaseEdgeToolCursor() {
    State().cursor.reset();
}

void CommitEdgeLink() {
    const EdgeToolState& state = State();
    const ContainerSide source = GetEdgeToolSource();
    if (state.step != EdgeToolStep::Commit || ErrorUtils::PMGetGlobalErrorCode() != kSuccess ||
        source.container.IsNull() || source.edge == ContainerEdge::Port ||
        state.target.edge == ContainerEdge::Port)
        return;
    const auto utils = ContainerUtils();
    if (!utils)
        return;
    const ContainerResult result =
        utils->LinkSides(source.container, source.edge, state.target.container, state.target.edge);
    if (result.code != kSuccess) {
        ErrorUtils::PMSetGlobalErrorCode(result.code, &result.message);
        SetEdgeToolState(EdgeToolStep::PickSource);
    }
}

namespace {

class QVPaginationUITool final : public CTool {
public:
    using CTool::CTool;
    void Initialize() override {
        SetName("0x92100EdgeToolTip");
        InitWidget(kEdgeToolWidgetID);
    }
    void Select() override { SetEdgeToolState(EdgeToolStep::PickSource); }
    void Deselect() override {
        SetEdgeToolState(EdgeToolStep::Idle);
        ReleaseEdgeToolCursor();
    }
};

class QVPaginationUITrackerRegister final : public CPMUnknown<ITrackerRegister> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(ITrackerFactory& factory) override {
        factory.InstallTracker(kLayoutViewBoss, kEdgeToolBoss, kEdgeToolTrackerBoss);
    }
};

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

QV_REGISTER_IMPLEMENTATION(QVPaginationUITool, ITool, kEdgeToolImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUITrackerRegister, ITrackerRegister, kEdgeToolTrackerRegisterImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUITracker, ITracker, kEdgeToolTrackerImpl)

} // namespace
} // namespace paginationui
