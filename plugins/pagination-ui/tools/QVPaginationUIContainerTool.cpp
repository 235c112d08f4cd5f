// The container tool: a dragged-out rectangle becomes a frame that is at once a container.
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

class QVPaginationUIContainerTool final : public CTool {
public:
    using CTool::CTool;
    void Initialize() override {
        SetName("0x92100ContainerToolTip");
        InitWidget(kContainerToolWidgetID);
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerTool, ITool, kContainerToolImpl)

} // namespace
} // namespace paginationui
