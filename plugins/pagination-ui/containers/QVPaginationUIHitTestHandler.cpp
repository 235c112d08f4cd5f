// The hit tests on container frames: the side, port or container under a pasteboard point.
#include "containers/ContainerGeometry.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <cmath>

namespace paginationui {
namespace {

// Answers which side or port of a linkable item is nearest to a pasteboard point, and which
// container lies under it. For the nearest edge it walks the page item tree, offers each hit as a
// candidate and keeps the best one in a member. The search options and the query rectangle are
// members too, so GetNearestEdge must set them before it walks, and one search must finish before
// the next starts on the same object. The container search is a separate recursion that uses none
// of this state.
constexpr PMReal kTolerance = 1e-8;
constexpr PMReal kBand = 2.0;
constexpr PMReal kMaximumDistance = 50.0;

PMRect Grown(PMRect rect, PMReal by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// The distance is 0 for a port and at least 1 for a side, so a port wins over any side. The depth
// is 0 for direct children of a spread and grows by one with each level.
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
    // Equal depth gives false, so the candidate found first stays.
    return a.depth < b.depth;
}

class QVPaginationUIHitTestHandler final : public CPMUnknown<IQVPaginationUIHitTestHandler> {
public:
    using CPMUnknown::CPMUnknown;

    ContainerEdge GetNearestEdge(const UIDRef& spread, const PMPoint& point, UIDRef& container, bool inPort,
                                 bool outPort, bool sides) override {
        inPort_ = inPort, outPort_ = outPort, sides_ = sides;
        // The point becomes a rectangle of 1 by 1, since the zones and bands are tested by
        // intersection. Distances are measured from its centre, half a unit from the point.
        query_ = {point.x, point.y, point.x + 1.0, point.y + 1.0};
        best_.reset();
        // Cleared at once, so the caller gets a null container whenever the result is None.
        container = UIDRef::gNull;
        if (spread.IsNull())
            return ContainerEdge::None;
        // The given spread is walked first, so it wins a full tie with another spread.
        Walk(spread, 0, false);
        // The other spreads of the document too, as a link may be made on a view that shows several.
        if (const auto document = Instantiate<IDocument>({spread.database, spread.database->GetRootUID()})) {
            for (int32 i = 0; i < document->GetSpreadCount(); ++i) {
                // The given spread is left out here because it has already been walked.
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

    // Visits parents before their children. Below a container frame or group the walk goes on, but
    // its items are no longer offered, so the outer container answers for its contents.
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
        // Items qualify by having a link list, not by being containers already; that is what lets
        // the sides of a plain item be hit. Ports are tested for containers only.
        if (inside || !Instantiate<IGeometry>(item) || !Instantiate<IQVPaginationContainerLinkList>(item))
            return;
        const auto bounds = InnerBounds(item);
        const PMMatrix toPasteboard = PageItemUtils::InnerToPasteboardMatrix(item);
        const bool container = IsContainer(item);
        if (container && inPort_ && InPortZone(*bounds, toPasteboard, false)) {
            Offer({depth, 0.0, ContainerEdge::Port, item});
            // A port hit ends the work on this item, as its distance of 0 cannot be beaten by the
            // item's own sides.
            return;
        }
        if (container && outPort_ && InPortZone(*bounds, toPasteboard, true)) {
            Offer({depth, 0.0, ContainerEdge::Port, item});
            return;
        }
        if (!sides_)
            return;
        using P = PMRect::Point;
        // The row's position plus one is cast to the edge, so the rows must keep the order of the
        // enum: top, bottom, left, right.
        const std::pair<P, P> ends[] = {{P::LeftTop, P::RightTop},
                                        {P::LeftBottom, P::RightBottom},
                                        {P::LeftTop, P::LeftBottom},
                                        {P::RightTop, P::RightBottom}};
        for (int32 side = 0; side < 4; ++side) {
            const PMReal distance = SideDistance(bounds->GetPoint(ends[side].first),
                                                 bounds->GetPoint(ends[side].second), toPasteboard);
            // A distance of 0 means that the side was missed. The limit applies to the value with
            // one added, so the measured distance may be up to 49.
            if (distance > kTolerance && distance <= kMaximumDistance + kTolerance)
                Offer({depth, distance, static_cast<ContainerEdge>(side + 1), item});
        }
    }

    bool InPortZone(const PMRect& bounds, const PMMatrix& toPasteboard, bool outPort) const {
        const PMPoint port = PortPoint(bounds, outPort);
        // The zone is larger than the drawn port: 10 by 20 grown by 2 on every side gives 14 by
        // 24, in inner coordinates.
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
        // The added one keeps an exact hit apart from the 0 of a miss. For an unrotated top side
        // from 0, 0 to 100, 0 and the point 60, 1 the query centre is 60.5, 1.5 and the band
        // centre 50, 0, so dx is 10.5, dy is 1.5 and the result is 2.5.
        return dy - kTolerance <= dx ? dy + 1.0 : dx + 1.0;
    }

    // Searches depth first in child order and returns the first match, so a container is found
    // before anything nested in it. Only text frames can match; groups are merely searched
    // through.
    UIDRef FindContainerAtPoint(const UIDRef& node, const PMPoint& point) const {
        const auto hierarchy = Instantiate<IHierarchy>(node);
        for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
            const UIDRef child{node.database, hierarchy->GetChildUID(i)};
            const auto bounds = InnerBounds(child);
            if (bounds && node.database->GetClass(child.uid) == kTextFrameBoss && IsContainer(child)) {
                // The point is taken into the frame's inner coordinates, so a rotated frame is
                // tested by its true outline. If the matrix has no inverse the frame cannot match,
                // but its children are still searched.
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

QV_REGISTER_IMPLEMENTATION(QVPaginationUIHitTestHandler, IQVPaginationUIHitTestHandler, kHitTestHandlerImpl)

} // namespace
} // namespace paginationui
