// The line that follows the pointer during a drag from a container's out-port.
#include "containers/ContainerGeometry.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

/// The line of a link drag starts at the middle of the out-port's box, wherever in the box the press was.
class QVPaginationUIContainerLinkingSprite final : public CSprite {
public:
    using CSprite::CSprite;

    void Show(const UIDRef& item, const PMPoint& from) override {
        const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
        if (!frame || !InnerBounds(item)) {
            CSprite::Show(item, from);
            return;
        }
        const PMRect box = LayoutUtils::TransformInnerRectToPasteboard(item, frame->GetPortRect(true));
        CSprite::Show(item, box.GetPoint(PMRect::Point::Center));
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerLinkingSprite, ISprite, kLinkingSpriteImpl)

} // namespace
} // namespace paginationui
