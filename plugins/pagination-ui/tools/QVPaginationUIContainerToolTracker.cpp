// The container tool's tracker: the dragged-out rectangle becomes a text frame that is at once made a
// container. A creation the pagination plug-in refuses leaves no frame behind.
#include "host/api/Alerts.h"
#include "host/api/Commands.h"
#include "host/api/ErrorStrings.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"

namespace paginationui {
namespace {

class QVPaginationUIContainerToolTracker final : public CPathCreationTracker {
public:
    using CPathCreationTracker::CPathCreationTracker;

protected:
    UIDRef CreateItem(const UIDRef& parent, ErrorCode* error) override {
        if (error)
            *error = kSuccess;
        AbortableSequence sequence("New container");
        const UIDRef frame = PageItemUtils::CreateTextFrame(parent, {0, 0, 1, 1}, "");
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        if (frame.IsNull() || !utils)
            return UIDRef::gNull;
        const ContainerResult result = utils->MakeContainer(frame);
        if (result.code == kSuccess) {
            sequence.MarkSucceeded();
            return frame;
        }
        // A refusal rolls the frame back; a silent end says nothing more, any other code is shown once
        // and kept as the reason.
        if (error)
            *error = result.code;
        if (result.code != pagination::kSilentEnd)
            CAlert::ErrorAlert(result.message);
        return UIDRef::gNull;
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerToolTracker, ITracker, kContainerToolTrackerImpl)

} // namespace
} // namespace paginationui
