// The sides, ports and link ends of container frames that the frame utilities, the hit tests and the
// link drawing share.
#include "containers/ContainerGeometry.h"

#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <cmath>

namespace paginationui {

// Free functions that read a page item through the interfaces on its boss, or work out points from
// bounds the caller hands in. They keep no state and need no order of calls. An absent interface
// gives a plain answer: false, no bounds or black.
PMPoint PortPoint(const PMRect& bounds, bool outPort) {
    // With top 100 and bottom 180 the quarter is 20: the in-port lies at y 120, the out-port at y
    // 160.
    const PMReal quarter = bounds.Height() / 4;
    return outPort ? PMPoint{bounds.right, bounds.bottom - quarter}
                   : PMPoint{bounds.left, bounds.top + quarter};
}

PMPoint Centre(const PMRect& rect) {
    return rect.GetPoint(PMRect::Point::Center);
}

bool IsContainer(const UIDRef& item) {
    const auto data = Instantiate<IQVPaginationContainerData>(item);
    return data && data->IsContainer();
}

std::optional<PMRect> InnerBounds(const UIDRef& item) {
    const auto geometry = Instantiate<IGeometry>(item);
    if (!geometry)
        return std::nullopt;
    return geometry->GetBounds();
}

RGBColor LayerColor(const UIDRef& item) {
    const auto hierarchy = Instantiate<IHierarchy>(item);
    // The layer's UID is looked up in the item's own database, so the two go together.
    const auto layer =
        hierarchy ? Instantiate<ILayer>({item.database, hierarchy->GetLayerUID()}) : InterfacePtr<ILayer>();
    if (!layer)
        return {0, 0, 0};
    const auto colour = layer->GetColor();
    return {colour[0], colour[1], colour[2]};
}

void StrokeLine(IGraphicsPort& port, PMPoint from, PMPoint to) {
    port.NewPath();
    port.MoveTo(from);
    port.LineTo(to);
    port.Stroke();
}

} // namespace paginationui
