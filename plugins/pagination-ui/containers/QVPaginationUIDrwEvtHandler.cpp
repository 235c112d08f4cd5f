// Draws, over each spread's page items, the links between its containers: a dashed line from each
// container to each one it links to, with a box at the start and a diamond at the end of side links;
// and, while the edge tool waits for its second click, the side it picked first.
#include "containers/ContainerGeometry.h"
#include "containers/EdgeToolState.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
namespace {

PMRect BoxAround(PMPoint point) {
    return {point.x - 4.0, point.y - 4.0, point.x + 4.0, point.y + 4.0};
}

void DrawPickedSourceEdge(const UIDRef& item, const IQVPaginationUIFrameUtils& frame, IGraphicsPort& port) {
    const std::vector<PMPoint> points = frame.GetEdgePoints(GetEdgeToolSource().edge);
    if (points.size() != 3)
        return;
    const RGBColor colour = LayerColor(item);
    port.SaveState();
    port.SetColor(colour);
    port.SetLineWidth(2.0);
    StrokeLine(port, points[0], points[1]);
    port.SetLineWidth(1.0);
    port.AlignToPixels(1.0, false);
    port.SetColor({1, 1, 1});
    port.FillRect(BoxAround(points[2]));
    port.AlignToPixels(1.0, false);
    port.SetColor(colour);
    port.StrokeRect(BoxAround(points[2]));
    port.RestoreState();
}

/// A link's line: dashed long between sides, short between ports; red when its ends were moved apart.
void DrawLinkLine(IGraphicsPort& port, PMPoint start, PMPoint end, bool side, RGBColor colour) {
    port.SaveState();
    port.SetColor(colour);
    port.SetLineWidth(1.0);
    const float sideDash[] = {5.0F};
    const float portDash[] = {3.0F};
    if (side) {
        port.SetDash(sideDash, 0.0F);
    } else {
        port.SetDash(portDash, 3.0F);
    }
    StrokeLine(port, start, end);
    port.RestoreState();
}

/// A side link's ends: a box at its start and a diamond at its end, solid.
void DrawSideLinkEnds(IGraphicsPort& port, PMPoint start, PMPoint end, RGBColor colour) {
    port.SaveState();
    port.SetColor(colour);
    port.SetLineWidth(1.0);
    port.AlignToPixels(1.0, false);
    port.StrokeRect(BoxAround(start));
    port.NewPath();
    port.MoveTo({end.x, end.y - 5.0});
    port.LineTo({end.x + 5.0, end.y});
    port.LineTo({end.x, end.y + 5.0});
    port.LineTo({end.x - 5.0, end.y});
    port.ClosePath();
    port.Stroke();
    port.RestoreState();
}

void DrawContainerLinks(const UIDRef& item, IGraphicsPort& port) {
    const auto frame = Instantiate<IQVPaginationUIFrameUtils>(item);
    if (!frame)
        return;
    if (GetEdgeToolState() == EdgeToolStep::PickTarget && GetEdgeToolSource().container == item)
        DrawPickedSourceEdge(item, *frame, port);
    const auto list = Instantiate<IQVPaginationContainerLinkList>(item);
    if (!list || list->GetLinks().empty())
        return;
    const RGBColor colour = LayerColor(item);
    for (const ContainerLink& link : list->GetLinks()) {
        PMPoint start, end;
        bool displaced = false;
        if (!frame->GetLinkEndPoints(link, start, end, displaced))
            continue;
        const bool side = link.kind == ContainerLink::Kind::Side;
        DrawLinkLine(port, start, end, side, displaced ? RGBColor{1, 0, 0} : colour);
        // The box and the diamond keep the layer's colour.
        if (side)
            DrawSideLinkEnds(port, start, end, colour);
    }
}

class QVPaginationUIDrwEvtHandler final : public CPMUnknown<IDrawEventHandler> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(IDrawEventManager& manager) override {
        manager.RegisterHandler(kSpreadDrawnEvent, this, 1);
    }
    void Unregister(IDrawEventManager& manager) override {
        manager.UnregisterHandler(kSpreadDrawnEvent, this);
    }

    /// Never consumes the event: the host and other handlers draw as usual.
    bool HandleDrawEvent(DrawEventID event, DrawEventData& data) override {
        if (event != kSpreadDrawnEvent || data.flags == 0 || HasFlag(data.flags, DrawFlag::Print) ||
            !data.graphics || !data.graphics->port || data.objectRef.IsNull())
            return false;
        if (data.graphics->view && data.graphics->view->IsPreview())
            return false;
        IGraphicsPort& port = *data.graphics->port;
        port.SaveState();
        for (const UID uid : LayoutUtils::GetSpreadPageItems(data.objectRef).uids)
            DrawContainerLinks({data.objectRef.database, uid}, port);
        port.RestoreState();
        return false;
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIDrwEvtHandler, IDrawEventHandler, kDrawEventHandlerImpl)

} // namespace
} // namespace paginationui
