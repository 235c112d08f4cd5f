// What a container shows over itself on screen: its outline in its layer's colour, the name of its
// rule in the top-left corner, and markers in the bottom-right corner while it is smaller than its
// minimum size.
#include "containers/ContainerGeometry.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

constexpr PMReal kTolerance = 1e-8;
constexpr PMReal kLabelSize = 10.0;
constexpr PMReal kInset = 5.0;

class ContainerAdornment final : public CPMUnknown<IAdornmentShape> {
public:
    using CPMUnknown::CPMUnknown;

    uint32 GetDrawOrder() const override { return 0x1000; }

    PMRect GetPaintedBounds(const UIDRef&, const PMRect& bounds) const override {
        return {bounds.left - 1.0, bounds.top - 1.0, bounds.right + 1.0, bounds.bottom + 1.0};
    }

    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        // Only the screen shows it: not printing, not a preview.
        if ((graphics.flags & 0x1A00) != 0x800 || !graphics.port || item.IsNull())
            return;
        if (graphics.view && graphics.view->IsPreview())
            return;
        const auto data = Instantiate<IQVPaginationContainerData>(item);
        const auto bounds = InnerBounds(item);
        const auto hierarchy = Instantiate<IHierarchy>(item);
        if (!data || !data->IsContainer() || !bounds || !hierarchy)
            return;
        IGraphicsPort& port = *graphics.port;
        const RGBColor colour = LayerColor(item);
        port.SaveState();
        port.SetColor(colour);
        port.SetLineWidth(1.0);
        port.AlignToPixels(1.0, false);
        port.StrokeRect(*bounds);
        // A group's items show their own labels.
        if (hierarchy->GetChildCount() == 0)
            DrawContainerLabel(item, port, *bounds, data->GetSettings(), colour);
        port.RestoreState();
    }

private:
    static void DrawContainerLabel(const UIDRef& item, IGraphicsPort& port, const PMRect& bounds,
                                   const ContainerSettings& settings, const RGBColor& colour) {
        const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
        if (frame) {
            PMPoint marker{bounds.right - 10.0, bounds.bottom - 10.0};
            if (bounds.Height() < settings.minimumHeight - kTolerance) {
                frame->DrawMinHeightMarker(port, marker, 5.0);
                marker.x -= 12.0;
            }
            if (bounds.Width() < settings.minimumWidth - kTolerance)
                frame->DrawMinWidthMarker(port, marker, 5.0);
        }
        if (settings.ruleName.empty())
            return;
        port.SetFont(PMString(), kLabelSize);
        const FontMetrics metrics = port.GetFontMetrics();
        port.SetRenderingOptions(3);
        port.SetColor(colour);
        port.ShowText({bounds.left + kInset, bounds.top + kInset + metrics.ascent}, settings.ruleName);
    }
};

QV_REGISTER_IMPLEMENTATION(ContainerAdornment, IAdornmentShape, kContainerAdornmentImpl)

} // namespace
} // namespace paginationui
