// Gives the container tool its tracker in the layout view.
#include "host/api/LayoutView.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

class QVPaginationUIContainerToolRegister final : public CPMUnknown<ITrackerRegister> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(ITrackerFactory& factory) override {
        factory.InstallTracker(kLayoutViewBoss, kContainerToolBoss, kContainerToolTrackerBoss);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerToolRegister, ITrackerRegister, kContainerToolRegisterImpl)

} // namespace
} // namespace paginationui
