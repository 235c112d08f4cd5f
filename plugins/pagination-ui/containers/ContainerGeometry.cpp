// The sides, ports and link ends of container frames, and the hit tests on them.
#include "containers/ContainerGeometry.h"

#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <cmath>

namespace paginationui {

namespace {
constexpr PMReal kTolerance = 1e-8;
constexpr PMReal kPortHalf = 4.0;
constexpr PMReal kPortDistance = 20.0;
constexpr PMReal kBand = 2.0;
constexpr PMReal kMaximumDistance = 50.0;

/// The in-port point a quarter of the height below the top of the left side; the out-port point a
/// quarter above the bottom of the right side.
PMPoint PortPoint(const PMRect& bounds, bool outPort) {
    const PMReal quarter = bounds.Height() / 4;
    return outPort ? PMPoint{bounds.right, bounds.bottom - quarter}
                   : PMPoint{bounds.left, bounds.top + quarter};
}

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

PMRect Grown(PMRect rect, PMReal by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

PMPoint Centre(const PMRect& rect) {
    return rect.GetPoint(PMRect::Point::Center);
}

void StrokeLine(IGraphicsPort& port, PMPoint from, PMPoint to) {
    port.NewPath();
    port.MoveTo(from);
    port.LineTo(to);
    port.Stroke();
}

} // namespace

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
    const auto layer =
        hierarchy ? Instantiate<ILayer>({item.database, hierarchy->GetLayerUID()}) : InterfacePtr<ILayer>();
    if (!layer)
        return {0, 0, 0};
    const auto colour = layer->GetColor();
    return {colour[0], colour[1], colour[2]};
}

namespace {

class QVPaginationUIFrameUtils final : public CPMUnknown<IQVPaginationUIFrameUtils> {
public:
    using CPMUnknown::CPMUnknown;

    PMRect GetPortRect(bool outPort) const override {
        const auto bounds = InnerBounds(Self());
        if (!bounds)
            return {};
        const PMReal height = bounds->Height();
        PMReal distance = kPortDistance;
        // A short frame gets its ports closer to the corners, halving the distance until it fits.
        if (height > kTolerance && height + kTolerance < kPortDistance) {
            while (distance > height + kTolerance)
                distance /= 2;
        }
        const PMReal x = outPort ? bounds->right : bounds->left;
        PMReal y = outPort ? bounds->bottom - distance : bounds->top + distance;
        if (y + kPortHalf < bounds->top - kTolerance)
            y = bounds->top + kPortHalf;
        return {x - kPortHalf, y - kPortHalf, x + kPortHalf, y + kPortHalf};
    }

    std::vector<PMPoint> GetEdgePoints(ContainerEdge edge) const override {
        const UIDRef self = Self();
        const auto bounds = InnerBounds(self);
        const auto hierarchy = Instantiate<IHierarchy>(self);
        if (!bounds || !hierarchy || !hierarchy->GetSpreadUID())
            return {};
        using P = PMRect::Point;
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
        const PMMatrix toSpread =
            PageItemUtils::InnerToArbitraryParentMatrix(self, hierarchy->GetSpreadUID());
        return {toSpread.Transform(bounds->GetPoint(first)), toSpread.Transform(bounds->GetPoint(second)),
                toSpread.Transform(bounds->GetPoint(marker))};
    }

    bool GetLinkEndPoints(const ContainerLink& link, PMPoint& start, PMPoint& end,
                          bool& displaced) const override {
        displaced = false;
        const UIDRef self = Self();
        if (!self.database || !link.target)
            return false;
        const UIDRef target{self.database, link.target};
        const auto ownBounds = InnerBounds(self);
        const auto targetBounds = InnerBounds(target);
        const auto own = Instantiate<IHierarchy>(self);
        const auto other = Instantiate<IHierarchy>(target);
        if (!ownBounds || !targetBounds || !own || !other || own->GetSpreadUID() != other->GetSpreadUID() ||
            !own->GetSpreadUID())
            return false;
        if (link.kind == ContainerLink::Kind::Side) {
            start = link.sourceEdge == ContainerEdge::Port ? PortPoint(*ownBounds, true)
                                                           : SideMiddle(*ownBounds, link.sourceEdge);
            end = link.targetEdge == ContainerEdge::Port ? PortPoint(*targetBounds, false)
                                                         : SideMiddle(*targetBounds, link.targetEdge);
        } else {
            const auto targetUtils = Instantiate<IQVPaginationUIFrameUtils>(target);
            if (!targetUtils)
                return false;
            start = Centre(GetPortRect(true));
            end = Centre(targetUtils->GetPortRect(false));
        }
        const UID spread = own->GetSpreadUID();
        const PMMatrix ownToSpread = PageItemUtils::InnerToArbitraryParentMatrix(self, spread);
        const PMMatrix targetToSpread = PageItemUtils::InnerToArbitraryParentMatrix(target, spread);
        start = ownToSpread.Transform(start);
        end = targetToSpread.Transform(end);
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

    void DrawMarker(IGraphicsPort& port, const PMPoint& c, PMReal r, bool down) const {
        port.SaveState();
        if (InnerBounds(Self())) {
            port.SetColor({1, 0, 0});
            port.NewPath();
            port.MoveTo({c.x - r, c.y});
            port.QuadraticTo({c.x - r, c.y - r}, {c.x, c.y - r});
            port.QuadraticTo({c.x + r, c.y - r}, {c.x + r, c.y});
            port.QuadraticTo({c.x + r, c.y + r}, {c.x, c.y + r});
            port.QuadraticTo({c.x - r, c.y + r}, {c.x - r, c.y});
            port.ClosePath();
            port.Fill();
            port.SetColor({1, 1, 1});
            port.SetLineWidth(1.0);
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

struct HitCandidate {
    int32 depth = 0;
    PMReal distance = 0;
    ContainerEdge edge = ContainerEdge::None;
    UIDRef container;
};

/// Whether a is the better answer: nearer, or as near and higher in the hierarchy. Two distances within
/// the tolerance count as equal, which makes this no ordering for a sort; one scan keeps the best.
bool IsBetter(const HitCandidate& a, const HitCandidate& b) {
    if (std::abs(a.distance - b.distance) >= kTolerance)
        return a.distance < b.distance - kTolerance;
    return a.depth < b.depth;
}

class QVPaginationUIHitTestHandler final : public CPMUnknown<IQVPaginationUIHitTestHandler> {
public:
    using CPMUnknown::CPMUnknown;

    ContainerEdge GetNearestEdge(const UIDRef& spread, const PMPoint& point, UIDRef& container, bool inPort,
                                 bool outPort, bool sides) override {
        inPort_ = inPort, outPort_ = outPort, sides_ = sides;
        query_ = {point.x, point.y, point.x + 1.0, point.y + 1.0};
        best_.reset();
        container = UIDRef::gNull;
        if (spread.IsNull())
            return ContainerEdge::None;
        Walk(spread, 0, false);
        // The other spreads of the document too, as a link may be made on a view that shows several.
        if (const auto document = Instantiate<IDocument>({spread.database, spread.database->GetRootUID()})) {
            for (int32 i = 0; i < document->GetSpreadCount(); ++i) {
                if (document->GetNthSpreadUID(i) != spread.uid)
                    Walk({spread.database, document->GetNthSpreadUID(i)}, 0, false);
            }
        }
        if (!best_)
            return ContainerEdge::None;
        container = best_->container;
        return best_->edge;
    }

    UIDRef GetContainerAtPoint(const UIDRef& spread, const PMPoint& point) override {
        if (spread.IsNull() || !Instantiate<IHierarchy>(spread))
            return UIDRef::gNull;
        return FindContainerAtPoint(spread, point);
    }

private:
    void Offer(const HitCandidate& candidate) {
        if (!best_ || IsBetter(candidate, *best_))
            best_ = candidate;
    }

    void Walk(const UIDRef& node, int32 depth, bool inside) {
        const auto hierarchy = Instantiate<IHierarchy>(node);
        if (!hierarchy)
            return;
        for (int32 i = 0; i < hierarchy->GetChildCount(); ++i) {
            const UIDRef child{node.database, hierarchy->GetChildUID(i)};
            CollectItem(child, inside, depth);
            const bool childInside =
                inside || (node.database->GetClass(child.uid) == kTextFrameBoss && IsContainer(child)) ||
                (node.database->GetClass(child.uid) == kGroupBoss && IsContainer(child));
            Walk(child, depth + 1, childInside);
        }
    }

    void CollectItem(const UIDRef& item, bool inside, int32 depth) {
        if (inside || !Instantiate<IGeometry>(item) || !Instantiate<IQVPaginationContainerLinkList>(item))
            return;
        const auto bounds = InnerBounds(item);
        const PMMatrix toPasteboard = PageItemUtils::InnerToPasteboardMatrix(item);
        const bool container = IsContainer(item);
        if (container && inPort_ && InPortZone(*bounds, toPasteboard, false)) {
            Offer({depth, 0.0, ContainerEdge::Port, item});
            return;
        }
        if (container && outPort_ && InPortZone(*bounds, toPasteboard, true)) {
            Offer({depth, 0.0, ContainerEdge::Port, item});
            return;
        }
        if (!sides_)
            return;
        using P = PMRect::Point;
        const std::pair<P, P> ends[] = {{P::LeftTop, P::RightTop},
                                        {P::LeftBottom, P::RightBottom},
                                        {P::LeftTop, P::LeftBottom},
                                        {P::RightTop, P::RightBottom}};
        for (int32 side = 0; side < 4; ++side) {
            const PMReal distance = SideDistance(bounds->GetPoint(ends[side].first),
                                                 bounds->GetPoint(ends[side].second), toPasteboard);
            if (distance > kTolerance && distance <= kMaximumDistance + kTolerance)
                Offer({depth, distance, static_cast<ContainerEdge>(side + 1), item});
        }
    }

    bool InPortZone(const PMRect& bounds, const PMMatrix& toPasteboard, bool outPort) const {
        const PMPoint port = PortPoint(bounds, outPort);
        const PMRect zone = Grown({port.x - 5.0, port.y - 10.0, port.x + 5.0, port.y + 10.0}, kBand);
        return toPasteboard.Transform(zone).Intersects(query_);
    }

    /// 0 outside the side's band; else the smaller of the distances across and along, plus one.
    PMReal SideDistance(PMPoint a, PMPoint b, const PMMatrix& toPasteboard) const {
        const PMRect band = toPasteboard.Transform(
            Grown({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, kBand));
        if (!band.Intersects(query_))
            return 0;
        const PMReal dx = std::abs(Centre(query_).x - Centre(band).x);
        const PMReal dy = std::abs(Centre(query_).y - Centre(band).y);
        return dy - kTolerance <= dx ? dy + 1.0 : dx + 1.0;
    }

    UIDRef FindContainerAtPoint(const UIDRef& node, const PMPoint& point) const {
        const auto hierarchy = Instantiate<IHierarchy>(node);
        for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
            const UIDRef child{node.database, hierarchy->GetChildUID(i)};
            const auto bounds = InnerBounds(child);
            if (bounds && node.database->GetClass(child.uid) == kTextFrameBoss && IsContainer(child)) {
                const auto inverse = PageItemUtils::InnerToPasteboardMatrix(child).Inverse();
                if (inverse && bounds->ContainsPoint(inverse->Transform(point)))
                    return child;
            }
            const UIDRef below = FindContainerAtPoint(child, point);
            if (!below.IsNull())
                return below;
        }
        return UIDRef::gNull;
    }

    bool inPort_ = false, outPort_ = false, sides_ = false;
    PMRect query_;
    std::optional<HitCandidate> best_;
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIFrameUtils, IQVPaginationUIFrameUtils, kFrameUtilsImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIHitTestHandler, IQVPaginationUIHitTestHandler, kHitTestHandlerImpl)

} // namespace
} // namespace paginationui
