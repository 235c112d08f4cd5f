// Registers the out-port drag's tracker.
#include "containers/QVPaginationUIHandleShapeTracker.h"

#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {

QV_REGISTER_IMPLEMENTATION(QVPaginationUIHandleShapeTracker, ITracker, kLinkDragTrackerImpl)

} // namespace paginationui
