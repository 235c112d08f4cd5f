#pragma once
// The layout view: a document's spreads laid out on the pasteboard, each at its own offset, seen at a
// zoom and a scroll position. The window shows one view per document it opens and hands the view its
// events; the tests do the same with synthetic events and a recording port.
//
// Three coordinate spaces meet here. A page item draws in its inner coordinates; a spread in its own
// (its pages and items below it); the pasteboard holds every spread of the document, the spread's matrix
// (IGeometry on the spread) placing it. The view maps the pasteboard to its own points.
//
// A draw pass goes spread by spread: pages, then each page item with its adornments (IAdornmentShape on
// the item's boss, in the item's inner coordinates), then the draw event kSpreadDrawnEvent to the
// registered handlers (spread coordinates), then the handles (IAdornmentHandleShape) of every item, then
// kSpreadHandlesDrawnEvent, under which the selection tool draws its handles over everything.

#include "host/api/Database.h"
#include "host/api/Events.h"
#include "host/api/GraphicsPort.h"

#include <optional>

class ILayoutView;
class ISprite;
class ITracker;

/// What a drawing call gets: the port, the view it draws for and the pass's purpose.
struct GraphicsData {
    IGraphicsPort* port = nullptr;
    ILayoutView* view = nullptr;
    DrawFlags flags = 0;
};

/// The layout view, on a boss of kLayoutViewBoss that also carries its subject.
class ILayoutView : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1D00C};

    virtual IDataBase* GetDocument() const = 0;

    /// View points per pasteboard point; 1 at first.
    virtual PMReal GetZoom() const = 0;
    virtual void SetZoom(PMReal zoom) = 0;
    /// The pasteboard point at the view's left-top corner.
    virtual PMPoint GetScrollPosition() const = 0;
    virtual void ScrollTo(const PMPoint& pasteboardPoint) = 0;
    /// The view's size in its own points, as the window last gave it.
    virtual PMRect GetViewBounds() const = 0;
    virtual void SetViewBounds(const PMRect& bounds) = 0;

    virtual PMMatrix GetPasteboardToViewMatrix() const = 0;
    virtual PMPoint ViewToPasteboard(const PMPoint& viewPoint) const = 0;
    virtual PMPoint PasteboardToView(const PMPoint& pasteboardPoint) const = 0;

    /// The spread whose pasteboard area (its pages' bounds, grown by the pasteboard margin) holds the
    /// point; null when none does.
    virtual UIDRef FindSpread(const PMPoint& pasteboardPoint) const = 0;
    /// The layer new items go on and whose colour trackers draw with; the document's first at first.
    virtual UID GetActiveLayer() const = 0;
    /// Preview hides the layout's aids (frame edges, adornments, handles, links).
    virtual bool IsPreview() const = 0;

    /// Draws the whole view into a port whose device coordinates are the view's points.
    virtual void Draw(IGraphicsPort& port, DrawFlags flags = static_cast<DrawFlags>(DrawFlag::Screen)) = 0;
    /// Hands an event in view coordinates to the tracker that follows a drag, else a handle under the
    /// pointer, else the active tool; then reports the global error. Answers whether it was handled.
    virtual bool HandleEvent(const Event& event) = 0;
    /// The tracker that gets the view's events now, or null.
    virtual ITracker* GetActiveTracker() const = 0;
    /// What the drag of a handle shows while its tracker tracks, or null; not a new reference.
    virtual ISprite* GetSprite() const = 0;
    /// Counts the requests to draw again, for the window to compare with what it drew.
    virtual int64 GetInvalidationCount() const = 0;
    virtual void Invalidate() = 0;
};

inline constexpr ClassID kLayoutViewBoss{0x1D003};

namespace LayoutUtils {

/// Opens a view on a document (it becomes the front view); null when the database is no document.
QV_HOST_API InterfacePtr<ILayoutView> OpenLayoutView(IDataBase* document);
/// Closes a view; a tracker that follows a drag in it is aborted.
QV_HOST_API void CloseLayoutView(ILayoutView* view);
/// The view opened last that is still open, or null.
QV_HOST_API ILayoutView* GetFrontView();
/// The page items of a document that its selection holds, as one list.
QV_HOST_API UIDList GetSelectedPageItems(IDataBase* document);
/// Every page item below a spread, depth first in child order (a group before its items).
QV_HOST_API UIDList GetSpreadPageItems(const UIDRef& spread);
/// The spread's matrix into the pasteboard.
QV_HOST_API PMMatrix SpreadToPasteboardMatrix(const UIDRef& spread);
/// A frame's box in pasteboard coordinates: its inner bounds through InnerToPasteboardMatrix.
QV_HOST_API PMRect TransformInnerRectToPasteboard(const UIDRef& item, const PMRect& inner);

} // namespace LayoutUtils

/// Draws over a page item after the item itself. Plug-ins add one to page-item classes.
class IAdornmentShape : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F00};

    /// The port draws in the item's inner coordinates.
    virtual void Draw(const UIDRef& item, const GraphicsData& graphics) = 0;
};

/// Which handle a hit test found, for the handle shape to make its tracker from.
struct HandleRecord {
    int32 index = 0;
    /// The implementation of the handle shape that filled it; ImplementationID() after a miss.
    ImplementationID shape;
};

/// Where a hit test looks: the view's matrix from the pasteboard, and a box in view points.
struct HitData {
    PMMatrix pasteboardToView;
    PMRect hitRect;
};

/// Draws the handles of a page item and follows a press on them. Plug-ins add one to page-item classes.
class IAdornmentHandleShape : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F01};

    /// The port draws in the item's inner coordinates.
    virtual void Draw(const UIDRef& item, const GraphicsData& graphics) = 0;
    /// Whether a handle lies under the hit box; fills the record when one does.
    virtual bool HitTest(const UIDRef& item, const HitData& hit, HandleRecord& record) = 0;
    /// The tracker that follows a press on the handle of the record; null when it makes none.
    virtual InterfacePtr<ITracker> QueryTracker(const UIDRef& item, ILayoutView& view,
                                                const HandleRecord& record) = 0;
    /// What the view shows while the handle's tracker tracks; null for nothing.
    virtual InterfacePtr<ISprite> QuerySprite(const UIDRef& item, const HandleRecord& record) {
        (void)item, (void)record;
        return {};
    }
};

/// What a drag shows over everything the view draws, from the press to the pointer: a line in its
/// colour with a small box at each end. The view shows it when the drag begins, moves it with the
/// pointer, and hides it when the tracker stops.
class ISprite : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x6401};

    /// Starts showing for the dragged item from a pasteboard point.
    virtual void Show(const UIDRef& item, const PMPoint& from) = 0;
    virtual void MoveTo(const PMPoint& to) = 0;
    virtual void SetColor(const RGBColor& color) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    /// The port draws in pasteboard coordinates.
    virtual void Draw(IGraphicsPort& port) = 0;
};

/// The base of a sprite: the line and its end boxes.
class QV_HOST_API CSprite : public CPMUnknown<ISprite> {
public:
    using CPMUnknown::CPMUnknown;

    void Show(const UIDRef& item, const PMPoint& from) override;
    void MoveTo(const PMPoint& to) override { to_ = to; }
    void SetColor(const RGBColor& color) override { color_ = color; }
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }
    void Draw(IGraphicsPort& port) override;

protected:
    /// The boxes at the two ends.
    virtual void DrawSpriteHandles(IGraphicsPort& port);
    PMPoint GetFrom() const { return from_; }
    PMPoint GetTo() const { return to_; }

private:
    PMPoint from_;
    PMPoint to_;
    RGBColor color_;
    bool shown_ = false;
};

/// A drawing event of the host, for handlers that draw over what the host draws.
using DrawEventID = TypedID<struct DrawEventTag>;
/// Sent after a spread's page items and adornments, before the handles; the port draws in spread
/// coordinates.
inline constexpr DrawEventID kSpreadDrawnEvent{0x2944};
/// Sent after a spread's handles, for what the host's tools draw over everything; spread coordinates.
inline constexpr DrawEventID kSpreadHandlesDrawnEvent{0x2945};
/// The service under which plug-ins offer draw-event handlers (the provider's boss carries the handler).
inline constexpr ServiceID kDrawEventService{0x1602};

struct DrawEventData {
    /// The object being drawn: the spread's boss for kSpreadDrawnEvent.
    IPMUnknown* object = nullptr;
    UIDRef objectRef;
    DrawFlags flags = 0;
    const GraphicsData* graphics = nullptr;
};

class IDrawEventHandler;

/// On the session: the handlers that each draw event goes to, by priority (lower first).
class IDrawEventManager : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F10};

    virtual void RegisterHandler(DrawEventID event, IDrawEventHandler* handler, int32 priority) = 0;
    virtual void UnregisterHandler(DrawEventID event, IDrawEventHandler* handler) = 0;
    /// Gives the event to its handlers until one answers that it consumed it; answers whether one did.
    virtual bool SendDrawEvent(DrawEventID event, DrawEventData& data) = 0;
};

class IDrawEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1F11};

    /// Called at start-up and shut-down with the session's manager.
    virtual void Register(IDrawEventManager& manager) = 0;
    virtual void Unregister(IDrawEventManager& manager) = 0;
    /// Answers true to consume the event (later handlers and the host's own drawing skip it).
    virtual bool HandleDrawEvent(DrawEventID event, DrawEventData& data) = 0;
};
