// The sides, ports and link ends of a container frame, and the drawing of its ports and markers.
#include "containers/ContainerGeometry.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <cmath>

namespace paginationui {
namespace {

// Works out where a container frame's ports, sides and link ends lie, and draws its out-port and
// its size markers. Port boxes are computed in the frame's own inner coordinates, while edge
// points and link ends are converted to spread coordinates, so callers must not mix the two.
// GetPortRect is the common base: the ends of port links and both out-port drawings start from it.
// No geometry is kept between calls, so each one reads the frame's current bounds.
constexpr PMReal kTolerance = 1e-8;
constexpr PMReal kPortHalf = 4.0;
constexpr PMReal kPortDistance = 20.0;

// Values other than the three named sides, including Port and None, give the middle of the top;
// callers that need a port must test for it first.
PMPoint SideMiddle(const PMRect& bounds, ContainerEdge edge) {
    switch (edge) {
    case ContainerEdge::Bottom:
        return bounds.GetPoint(PMRect::Point::BottomMiddle);
    case ContainerEdge::Left:
        return bounds.GetPoint(PMRect::Point::LeftMiddle);
    case ContainerEdge::Right:
        return bounds.GetPoint(PMRect::Point::RightMiddle);
    default:
        return bounds.GetPoint(PMRect::Point::TopMiddle);
    }
}

class QVPaginationUIFrameUtils final : public CPMUnknown<IQVPaginationUIFrameUtils> {
public:
    using CPMUnknown::CPMUnknown;

    // The out-port sits on the right side, measured up from the bottom, and the in-port on the
    // left side, measured down from the top. For a frame from 0 to 100 high their centres are at
    // 80 and 20. The result is an 8 by 8 box in inner coordinates.
    PMRect GetPortRect(bool outPort) const override {
        const auto bounds = InnerBounds(Self());
        if (!bounds)
            return {};
        const PMReal height = bounds->Height();
        PMReal distance = kPortDistance;
        // A short frame gets its ports closer to the corners, halving the distance until it fits.
        if (height > kTolerance && height + kTolerance < kPortDistance) {
            // At a height of 12 the distance goes from 20 to 10 and stops; at a height of 3 it
            // goes through 10 and 5 to 2.5. A height of zero skips the loop and keeps 20, which
            // the check on y below deals with for the out-port.
            while (distance > height + kTolerance)
                distance /= 2;
        }
        const PMReal x = outPort ? bounds->right : bounds->left;
        PMReal y = outPort ? bounds->bottom - distance : bounds->top + distance;
        // Catches an out-port that would lie wholly above the frame. With top and bottom both at
        // 50, y is first 30, its box ends at 34, and so y becomes 54.
        if (y + kPortHalf < bounds->top - kTolerance)
            y = bounds->top + kPortHalf;
        return {x - kPortHalf, y - kPortHalf, x + kPortHalf, y + kPortHalf};
    }

    // Returns the two ends of the side and then its middle, in spread coordinates, or an empty
    // vector when the frame has no bounds or is on no spread. Callers must check the size before
    // they index it.
    std::vector<PMPoint> GetEdgePoints(ContainerEdge edge) const override {
        const UIDRef self = Self();
        const auto bounds = InnerBounds(self);
        const auto hierarchy = Instantiate<IHierarchy>(self);
        if (!bounds || !hierarchy || !hierarchy->GetSpreadUID())
            return {};
        using P = PMRect::Point;
        // The top side is the starting value, so it also serves the edges that the switch does not
        // name.
        P first = P::LeftTop, second = P::RightTop, marker = P::TopMiddle;
        switch (edge) {
        case ContainerEdge::Bottom:
            first = P::LeftBottom, second = P::RightBottom, marker = P::BottomMiddle;
            break;
        case ContainerEdge::Left:
            first = P::LeftTop, second = P::LeftBottom, marker = P::LeftMiddle;
            break;
        case ContainerEdge::Right:
            first = P::RightTop, second = P::RightBottom, marker = P::RightMiddle;
            break;
        default:
            break;
        }
        // The points are transformed one by one, so a side of a rotated frame comes out slanted as
        // it is drawn.
        const PMMatrix toSpread =
            PageItemUtils::InnerToArbitraryParentMatrix(self, hierarchy->GetSpreadUID());
        return {toSpread.Transform(bounds->GetPoint(first)), toSpread.Transform(bounds->GetPoint(second)),
                toSpread.Transform(bounds->GetPoint(marker))};
    }

    bool GetLinkEndPoints(const ContainerLink& link, PMPoint& start, PMPoint& end,
                          bool& displaced) const override {
        // Cleared before the first return, so a failed call cannot leave an earlier link's value
        // behind. When the result is false, start and end have not been written.
        displaced = false;
        const UIDRef self = Self();
        if (!self.database || !link.target)
            return false;
        const UIDRef target{self.database, link.target};
        const auto ownBounds = InnerBounds(self);
        const auto targetBounds = InnerBounds(target);
        const auto own = Instantiate<IHierarchy>(self);
        const auto other = Instantiate<IHierarchy>(target);
        // Both frames must be on the same spread, since start and end are given in that one
        // spread's coordinates. A frame that is on no spread has no link to draw.
        if (!ownBounds || !targetBounds || !own || !other || own->GetSpreadUID() != other->GetSpreadUID() ||
            !own->GetSpreadUID())
            return false;
        if (link.kind == ContainerLink::Kind::Side) {
            // A link leaves through the source's out-port and arrives at the target's in-port,
            // hence true here and false for the target.
            start = link.sourceEdge == ContainerEdge::Port ? PortPoint(*ownBounds, true)
                                                           : SideMiddle(*ownBounds, link.sourceEdge);
            end = link.targetEdge == ContainerEdge::Port ? PortPoint(*targetBounds, false)
                                                         : SideMiddle(*targetBounds, link.targetEdge);
        } else {
            // GetPortRect works on the object it belongs to, so the target's in-port has to be
            // asked of the target's own interface.
            const auto targetUtils = Instantiate<IQVPaginationUIFrameUtils>(target);
            if (!targetUtils)
                return false;
            start = Centre(GetPortRect(true));
            end = Centre(targetUtils->GetPortRect(false));
        }
        const UID spread = own->GetSpreadUID();
        const PMMatrix ownToSpread = PageItemUtils::InnerToArbitraryParentMatrix(self, spread);
        const PMMatrix targetToSpread = PageItemUtils::InnerToArbitraryParentMatrix(target, spread);
        // Until here the two points are in different inner coordinates, so each needs its own
        // frame's matrix.
        start = ownToSpread.Transform(start);
        end = targetToSpread.Transform(end);
        // The anchor is compared with the present offset between the two centres, in spread
        // coordinates. A pair with one end on a left or right side and the other on a top or
        // bottom, or with a port end, is not checked and stays undisplaced.
        if (link.kind == ContainerLink::Kind::Side && link.anchored) {
            // Side by side the frames keep their rows, one above the other their columns.
            const PMPoint from = ownToSpread.Transform(Centre(*ownBounds));
            const PMPoint to = targetToSpread.Transform(Centre(*targetBounds));
            const auto across = [&](ContainerEdge edge) {
                return edge == ContainerEdge::Left || edge == ContainerEdge::Right;
            };
            const auto along = [&](ContainerEdge edge) {
                return edge == ContainerEdge::Top || edge == ContainerEdge::Bottom;
            };
            if (across(link.sourceEdge) && across(link.targetEdge)) {
                // With an anchor of 30 and centres at y 100 and 130 the difference is 0 and the
                // link is in place; moving the target to 135 makes it 5 and the link displaced. A
                // sideways move does not count here.
                displaced = std::abs(to.y - from.y - link.anchor.y) >= kTolerance;
            } else if (along(link.sourceEdge) && along(link.targetEdge)) {
                displaced = std::abs(to.x - from.x - link.anchor.x) >= kTolerance;
            }
        }
        return true;
    }

    void DrawOutPortHighlighted(IGraphicsPort& port, bool withPlus) const override {
        const PMRect box = GetPortRect(true);
        port.AlignToPixels(1.0, false);
        port.SetColor({1, 1, 1});
        port.FillRect(box);
        port.SetColor({1, 0, 0});
        port.SetLineWidth(withPlus ? 1.0 : 0.5);
        port.AlignToPixels(1.0, false);
        port.StrokeRect(box);
        if (!withPlus)
            return;
        port.SetLineWidth(1.0);
        const PMPoint centre = Centre(box);
        // The arms stop 2 units inside the box, so in the 8 unit box each is 4 long and does not
        // touch the outline.
        StrokeLine(port, {box.left + 2.0, centre.y}, {box.right - 2.0, centre.y});
        StrokeLine(port, {centre.x, box.top + 2.0}, {centre.x, box.bottom - 2.0});
    }

    void DrawOutPort(IGraphicsPort& port, bool withMinus) const override {
        if (!Instantiate<IHierarchy>(Self()))
            return;
        const RGBColor colour = LayerColor(Self());
        const PMRect box = GetPortRect(true);
        port.SetLineWidth(1.0);
        port.AlignToPixels(1.0, false);
        port.SetColor({1, 1, 1});
        port.FillRect(box);
        port.SetColor(colour);
        port.StrokeRect(box);
        if (withMinus) {
            const PMPoint centre = Centre(box);
            StrokeLine(port, {box.left + 2.0, centre.y}, {box.right - 2.0, centre.y});
        }
    }

    void DrawMinHeightMarker(IGraphicsPort& port, const PMPoint& c, PMReal r) const override {
        DrawMarker(port, c, r, true);
    }
    void DrawMinWidthMarker(IGraphicsPort& port, const PMPoint& c, PMReal r) const override {
        DrawMarker(port, c, r, false);
    }

private:
    UIDRef Self() const {
        const auto* object = Boss();
        return object ? GetUIDRef(object) : UIDRef::gNull;
    }

    // Draws a red disc of radius r around c with a white arrow in it, pointing down for the height
    // marker and right for the width marker. Nothing is drawn for a frame without bounds, but the
    // port's state is saved and restored either way.
    void DrawMarker(IGraphicsPort& port, const PMPoint& c, PMReal r, bool down) const {
        port.SaveState();
        if (InnerBounds(Self())) {
            port.SetColor({1, 0, 0});
            port.NewPath();
            port.MoveTo({c.x - r, c.y});
            // Four quadratic curves, each with its control point at a corner of the surrounding
            // square, make a near circle.
            port.QuadraticTo({c.x - r, c.y - r}, {c.x, c.y - r});
            port.QuadraticTo({c.x + r, c.y - r}, {c.x + r, c.y});
            port.QuadraticTo({c.x + r, c.y + r}, {c.x, c.y + r});
            port.QuadraticTo({c.x - r, c.y + r}, {c.x - r, c.y});
            port.ClosePath();
            port.Fill();
            port.SetColor({1, 1, 1});
            port.SetLineWidth(1.0);
            // The arrow reaches half the radius each way: with r 6 and c at 10, 10 the downward
            // shaft runs from y 7 to y 13, and the head starts at x 7 and x 13 on y 10.
            const PMReal s = r / 2;
            port.NewPath();
            if (down) {
                port.MoveTo({c.x, c.y - s});
                port.LineTo({c.x, c.y + s});
                port.MoveTo({c.x - s, c.y});
                port.LineTo({c.x, c.y + s});
                port.LineTo({c.x + s, c.y});
            } else {
                port.MoveTo({c.x - s, c.y});
                port.LineTo({c.x + s, c.y});
                port.MoveTo({c.x, c.y - s});
                port.LineTo({c.x + s, c.y});
                port.LineTo({c.x, c.y + s});
            }
            port.Stroke();
        }
        port.RestoreState();
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIFrameUtils, IQVPaginationUIFrameUtils, kFrameUtilsImpl)

} // namespace
} // namespace paginationui
