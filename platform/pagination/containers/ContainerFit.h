#pragma once
// Fitting a container's height to what pagination placed into it.

#include "host/api/Database.h"
#include "host/api/Geometry.h"

namespace pagination {

/// Moves the container's bottom to a pasteboard height, as one undoable change; its top stays.
ErrorCode FitHeight(const UIDRef& container, PMReal pasteboardBottom);

} // namespace pagination
