#pragma once
// The edge tool's progress, one for the plug-in: the link drawing reads it to highlight the side picked
// first while the tool waits for the second click.

#include "host/api/Database.h"
#include "pagination/api/IQVPaginationContainers.h"

namespace paginationui {

enum class EdgeToolStep : int32 { Idle = 0, PickSource = 1, PickTarget = 2, Commit = 3 };

struct ContainerSide {
    UIDRef container;
    ContainerEdge edge = ContainerEdge::None;
};

EdgeToolStep GetEdgeToolState();
/// Sets the step and holds the cursor for it: the source cursor, the target cursor, or none when idle
/// (which also forgets the source and target).
void SetEdgeToolState(EdgeToolStep step);
ContainerSide GetEdgeToolSource();
void SetEdgeToolSource(const ContainerSide& source);
void SetEdgeToolTarget(const ContainerSide& target);
void ReleaseEdgeToolCursor();
/// Links the source side to the target side; a refusal goes to the global error and back to step 1.
void CommitEdgeLink();

} // namespace paginationui
