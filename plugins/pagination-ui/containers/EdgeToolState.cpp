// The edge tool's progress, one for the plug-in, and the link it makes once both sides are picked.
#include "containers/EdgeToolState.h"

#include "containers/ContainerGeometry.h"
#include "host/api/Cursors.h"
#include "host/api/ErrorStrings.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <memory>

namespace paginationui {

namespace {

// Holds one plug-in-wide record of the tool's step, its modal cursor and the two picked sides. The
// step changes only through SetEdgeToolState, which also rebuilds the cursor, and going idle wipes
// both sides. CommitEdgeLink acts only once the step is Commit. It fetches the source through
// GetEdgeToolSource, which gives an empty side when the source's document or container is gone,
// and a refused link puts the tool back at PickSource.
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
    // The old cursor goes before a new one is made. Assigning alone would build the new one first,
    // so two modal cursors would briefly be held. At Commit none is held, and both sides stay
    // stored.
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
    // The stored pointer is only compared, never followed: the serial finds the open document, and
    // the UID is checked on that one.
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
    // An error already set globally also stops the link, so an earlier failure is not overwritten
    // here.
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
        // Only Idle clears the sides, so the old picks stay stored until new ones replace them.
        SetEdgeToolState(EdgeToolStep::PickSource);
    }
}

} // namespace paginationui
