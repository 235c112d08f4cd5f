// Gives the edge tool and the container tool their trackers in the layout view.
#include "host/api/LayoutView.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

using QVPaginationUITrackerRegister = CTrackerRegister<kLayoutViewBoss, kEdgeToolBoss, kEdgeToolTrackerBoss>;
using QVPaginationUIContainerToolRegister =
    CTrackerRegister<kLayoutViewBoss, kContainerToolBoss, kContainerToolTrackerBoss>;

QV_REGISTER_IMPLEMENTATION(QVPaginationUITrackerRegister, ITrackerRegister, kEdgeToolTrackerRegisterImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerToolRegister, ITrackerRegister, kContainerToolRegisterImpl)

} // namespace
} // namespace paginationui
