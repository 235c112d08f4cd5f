// Gives the edge tool its tracker in the layout view.
#include "host/api/LayoutView.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

class QVPaginationUITrackerRegister final : public CPMUnknown<ITrackerRegister> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(ITrackerFactory& factory) override {
        factory.InstallTracker(kLayoutViewBoss, kEdgeToolBoss, kEdgeToolTrackerBoss);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUITrackerRegister, ITrackerRegister, kEdgeToolTrackerRegisterImpl)

} // namespace
} // namespace paginationui
