// The container panel's reference-point widget.
#include "containers/ContainerPanelWidgets.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Subject.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

using namespace containerpanel;

/// The reference-point widget of the panel: the picked point is stored and its observers are told, so
/// that the panel writes it.
class QVPaginationProxyEH final : public C9PointProxyEventHandler {
public:
    using C9PointProxyEventHandler::C9PointProxyEventHandler;

    void PointPicked(ReferencePoint point) override {
        C9PointProxyEventHandler::PointPicked(point);
        if (const InterfacePtr<ISubject> subject{Boss()})
            subject->Change(kReferencePointChange, kReferencePointProtocol, Boss());
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationProxyEH, IReferencePointHandler, kContainerProxyImpl)

} // namespace
} // namespace paginationui
