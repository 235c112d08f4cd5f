#pragma once
// The geometry that the container tools, the adornments and the link drawing share: the sides and
// ports of a container frame, the ends of its links, and which side, port or container lies under a
// pasteboard point.

#include "host/api/GraphicsPort.h"
#include "host/api/LayoutView.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"

#include <vector>

namespace paginationui {

/// The sides, ports and links of the frame whose boss carries it.
class IQVPaginationUIFrameUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = kFrameUtilsIID;

    /// The link's start (at this frame) and end (at its target) in the coordinates of this frame's
    /// spread; false when they cannot be had, for a target on another spread too.
    virtual bool GetLinkEndPoints(const ContainerLink& link, PMPoint& start, PMPoint& end,
                                  bool& displaced) const = 0;
    /// The out-port box, white, outlined red; withPlus draws it bold with a plus sign.
    virtual void DrawOutPortHighlighted(IGraphicsPort& port, bool withPlus) const = 0;
    /// The out-port box, white, outlined in the layer's colour; withMinus adds a minus sign.
    virtual void DrawOutPort(IGraphicsPort& port, bool withMinus) const = 0;
    /// The 8 x 8 box of the in-port or out-port, in inner coordinates.
    virtual PMRect GetPortRect(bool outPort) const = 0;
    /// A red disc with a white arrow down, or right, that tells the frame is below its minimum size.
    virtual void DrawMinHeightMarker(IGraphicsPort& port, const PMPoint& centre, PMReal radius) const = 0;
    virtual void DrawMinWidthMarker(IGraphicsPort& port, const PMPoint& centre, PMReal radius) const = 0;
    /// The two ends and the middle of a side, in the coordinates of the frame's spread; empty when the
    /// frame has no spread.
    virtual std::vector<PMPoint> GetEdgePoints(ContainerEdge edge) const = 0;
};

/// Which container side, port or frame lies under a pasteboard point of a spread; on the utils boss.
class IQVPaginationUIHitTestHandler : public IPMUnknown {
public:
    static constexpr PMIID kIID = kHitTestHandlerIID;

    /// The nearest side (within 50 points) or port zone of the containers of the spread's document;
    /// a port wins over a side, a nearer side over a farther one and, at equal distance, the item
    /// higher in the hierarchy. Items inside a container are never found.
    virtual ContainerEdge GetNearestEdge(const UIDRef& spread, const PMPoint& point, UIDRef& container,
                                         bool inPort, bool outPort, bool sides) = 0;
    /// The first container frame, depth first, whose bounds hold the point.
    virtual UIDRef GetContainerAtPoint(const UIDRef& spread, const PMPoint& point) = 0;
};

/// The colour of the item's layer, black when it has none.
RGBColor LayerColor(const UIDRef& item);
/// The in-port point a quarter of the height below the top of the left side; the out-port point a
/// quarter above the bottom of the right side.
PMPoint PortPoint(const PMRect& bounds, bool outPort);
PMPoint Centre(const PMRect& rect);
/// Whether the item is a container.
bool IsContainer(const UIDRef& item);
/// The frame's bounds in inner coordinates, none without geometry.
std::optional<PMRect> InnerBounds(const UIDRef& item);
/// Strokes one line in the port's colour and width.
void StrokeLine(IGraphicsPort& port, PMPoint from, PMPoint to);

} // namespace paginationui
