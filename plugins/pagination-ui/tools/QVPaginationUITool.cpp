// The edge tool: the first click picks a side of a container, the second a side of another, and the two
// are linked. Selecting it starts at the first pick; leaving it forgets the picks.
#include "containers/EdgeToolState.h"
#include "host/api/Registration.h"
#include "host/api/Tools.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

class QVPaginationUITool final : public CTool {
public:
    using CTool::CTool;
    void Initialize() override {
        SetName("0x92100EdgeToolTip");
        InitWidget(kEdgeToolWidgetID);
    }
    void Select() override { SetEdgeToolState(EdgeToolStep::PickSource); }
    void Deselect() override {
        SetEdgeToolState(EdgeToolStep::Idle);
        ReleaseEdgeToolCursor();
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUITool, ITool, kEdgeToolImpl)

} // namespace
} // namespace paginationui
