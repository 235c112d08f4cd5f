// What a container shows over itself on screen: its outline, red while something is wrong with it; in
// its top-left corner the colour square and name of its rule with the rule's label below, or, while the
// document shows the link order, its place in its chain in the middle; markers in the bottom-right corner
// while it is smaller than its minimum size; and the names of the records it holds in a grey box in that
// corner.
#include "containers/ContainerGeometry.h"
#include "containers/RuleNames.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

namespace State = pagination::ContainerItemState;

constexpr PMReal kTolerance = 1e-8;
constexpr PMReal kLabelSize = 10.0;
constexpr PMReal kNameListSize = 8.0;
constexpr PMReal kInset = 5.0;
constexpr RGBColor kRed{1, 0, 0};
constexpr RGBColor kBlack{0, 0, 0};

class QVPaginationUIContainerAdornment final : public CPMUnknown<IAdornmentShape> {
public:
    using CPMUnknown::CPMUnknown;

    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        // Only the screen shows it: not printing, not a preview.
        if ((graphics.flags & 0x1A00) != 0x800 || !graphics.port || item.IsNull())
            return;
        if (graphics.view && graphics.view->IsPreview())
            return;
        const auto data = Instantiate<IQVPaginationContainerData>(item);
        const auto utils = QueryUtils<IQVPaginationContainerUtils>();
        const auto bounds = InnerBounds(item);
        const auto hierarchy = Instantiate<IHierarchy>(item);
        if (!data || !data->IsContainer() || !utils || !bounds || !hierarchy)
            return;
        IGraphicsPort& port = *graphics.port;
        const uint32 state = utils->GetItemState(item);
        const RGBColor colour = (state & State::kWarnings) ? kRed : LayerColor(item);
        port.SaveState();
        port.SetColor(colour);
        port.SetLineWidth(1.0);
        port.AlignToPixels(1.0, false);
        port.StrokeRect(*bounds);
        if (state & State::kLinkOrder) {
            const PMString label = utils->GetLinkOrderLabel(item);
            const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
            if (!label.empty()) {
                DrawCentredLabel(port, *bounds, label);
            } else if (state & State::kUnlinked) {
                // An unlinked container asks for a link at its out-port.
                if (!frame) {
                    port.RestoreState();
                    return;
                }
                frame->DrawOutPortHighlighted(port, false);
            }
        } else if (hierarchy->GetChildCount() == 0) {
            // A group's items show their own labels.
            DrawContainerLabel(item, port, *bounds, data->GetSettings(), colour);
        }
        DrawNameList(port, *bounds, data->GetContent().records);
        port.RestoreState();
    }

private:
    static void DrawContainerLabel(const UIDRef& item, IGraphicsPort& port, const PMRect& bounds,
                                   const ContainerSettings& settings, const RGBColor& colour) {
        PMPoint at{bounds.left + kInset, bounds.top + kInset};
        port.SetFont(PMString(), kLabelSize);
        const FontMetrics metrics = port.GetFontMetrics();
        // The rule's colour is that of the layer its frame is on.
        const UIDRef rule = FindRule(item.database, settings.ruleName);
        if (!rule.IsNull() && Instantiate<IHierarchy>(rule)) {
            const PMRect square{at.x, at.y, at.x + kLabelSize, at.y + kLabelSize};
            port.SetColor(LayerColor(rule));
            port.FillRect(square);
            port.SetColor(colour);
            port.StrokeRect(square);
            at.x += kLabelSize * 0.5 + kLabelSize;
        }
        // The rule's label, smaller, on a second line.
        const auto ruleSettings = Instantiate<IQVPaginationRuleContainerSettings>(rule);
        if (ruleSettings && !ruleSettings->GetSettings().labelText.empty()) {
            port.SetFont(PMString(), kLabelSize - 2.0);
            port.SetRenderingOptions(3);
            port.SetColor(colour);
            port.ShowText({at.x, at.y + metrics.ascent + metrics.descent + metrics.ascent},
                          ruleSettings->GetSettings().labelText);
        }
        if (const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item)) {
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
        port.SetRenderingOptions(3);
        port.SetColor(colour);
        port.ShowText({at.x, at.y + metrics.ascent}, settings.ruleName);
    }

    static void DrawCentredLabel(IGraphicsPort& port, const PMRect& bounds, const PMString& text) {
        port.SetFont(PMString(), kLabelSize);
        const FontMetrics metrics = port.GetFontMetrics();
        const PMReal width = port.MeasureText(text);
        const PMReal half = (metrics.ascent + metrics.descent) * 0.5;
        const PMPoint centre = bounds.GetPoint(PMRect::Point::Center);
        const PMRect box{centre.x - width / 2, centre.y - half, centre.x + width / 2, centre.y + half};
        port.SetRenderingOptions(3);
        port.SetColor(kBlack);
        port.ShowText({box.left + 2.0, box.top + metrics.ascent}, text);
    }

    /// One name a line in a grey box anchored at the bottom-right corner.
    static void DrawNameList(IGraphicsPort& port, const PMRect& bounds, const std::vector<PMString>& names) {
        if (names.empty())
            return;
        port.SaveState();
        port.SetFont(PMString(), kNameListSize);
        const FontMetrics metrics = port.GetFontMetrics();
        const PMReal line = metrics.ascent + metrics.descent;
        PMReal widest = 0;
        for (const PMString& name : names) {
            const PMReal width = port.MeasureText(name);
            if (width > widest + kTolerance)
                widest = width;
        }
        const PMRect box{bounds.right - widest - 6.0,
                         bounds.bottom - static_cast<PMReal>(names.size()) * line - 6.0, bounds.right,
                         bounds.bottom};
        port.SetColor({0.5, 0.5, 0.5});
        port.FillRect(box);
        port.SetRenderingOptions(3);
        port.SetColor(kBlack);
        PMReal baseline = box.top + metrics.ascent + 3.0;
        for (const PMString& name : names) {
            port.ShowText({box.left + 3.0, baseline}, name);
            baseline += line;
        }
        port.RestoreState();
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerAdornment, IAdornmentShape, kContainerAdornmentImpl)

} // namespace
} // namespace paginationui
