// The layout view: drawing a document's spreads with their adornments, draw events and handles, and
// handing the person's events to handles, tools and their trackers.
#include "host/api/LayoutView.h"

#include "host/api/ActiveContext.h"
#include "host/api/Document.h"
#include "host/api/GlobalError.h"
#include "host/api/ObjectModel.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "host/api/Tools.h"
#include "ui/UserInterface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace host::ui {
namespace {

/// How far a spread's pasteboard reaches beyond its pages, across and along.
constexpr PMReal kPasteboardAcross = 300;
// Grows the area by 36 at the top and the bottom. A spread with one page from (0, 0) to (612, 792)
// covers (-300, -36) to (912, 828), so spreads less than 72 apart overlap, and FindSpread gives
// the one with the lower index.
constexpr PMReal kPasteboardAlong = 36;
/// How far, in view points, the pointer must move with the button down before a press is a drag.
constexpr PMReal kDragDistance = 3;
/// The half size of the box around the pointer that handles are hit-tested with.
constexpr PMReal kHitTolerance = 2;

// Open views in the order they were opened, the front one last. The pointers are raw, but each
// entry owns one reference, taken in OpenLayoutView and given back in CloseLayoutView.
std::vector<ILayoutView*>& OpenViews() {
    static std::vector<ILayoutView*> views;
    return views;
}

// An item without a hierarchy or a layer gets a default-constructed colour instead of failing.
RGBColor LayerColor(const UIDRef& item) {
    const auto hierarchy = Instantiate<IHierarchy>(item);
    const auto layer =
        hierarchy ? Instantiate<ILayer>({item.database, hierarchy->GetLayerUID()}) : InterfacePtr<ILayer>();
    if (!layer)
        return {};
    const auto color = layer->GetColor();
    return {color[0], color[1], color[2]};
}

// The children are copied out in index order, so a caller walks a snapshot. An object without a
// hierarchy has none. Drawing follows this order, which puts later children on top.
std::vector<UIDRef> Children(const UIDRef& object) {
    std::vector<UIDRef> children;
    if (const auto hierarchy = Instantiate<IHierarchy>(object)) {
        for (int32 index = 0; index < hierarchy->GetChildCount(); ++index)
            children.push_back({object.database, hierarchy->GetChildUID(index)});
    }
    return children;
}

// A view is either idle, waiting on a press over a handle (pendingPress_), or feeding a tracker.
// tracker_, handler_, sprite_ and pendingPress_ describe that state together, and DropTracker
// resets them together.
class LayoutView final : public CPMUnknown<ILayoutView> {
public:
    using CPMUnknown::CPMUnknown;
    // A view destroyed in the middle of a drag still hides the sprite and aborts the tracker.
    ~LayoutView() override { DropTracker(true); }

    void Open(IDataBase* document) {
        // The serial is kept instead of the pointer, so the view holds no pointer to a database
        // that may close before it does.
        serial_ = document->GetSerial();
        if (const auto doc = DocumentUtils::QueryDocument(document); doc && doc->GetLayerCount() > 0)
            activeLayer_ = doc->GetNthLayerUID(0);
    }

    // Looked up again on each call. Draw and FindSpread therefore check for a document before they
    // use the result.
    IDataBase* GetDocument() const override { return FindDataBase(serial_); }

    PMReal GetZoom() const override { return zoom_; }
    void SetZoom(PMReal zoom) override {
        // Zero and negative zooms are ignored and the old one stays, because ViewToPasteboard
        // divides by it.
        if (zoom > 0)
            zoom_ = zoom;
        Invalidate();
    }
    PMPoint GetScrollPosition() const override { return scroll_; }
    void ScrollTo(const PMPoint& pasteboardPoint) override {
        scroll_ = pasteboardPoint;
        Invalidate();
    }
    PMRect GetViewBounds() const override { return bounds_; }
    void SetViewBounds(const PMRect& bounds) override {
        bounds_ = bounds;
        Invalidate();
    }

    PMMatrix GetPasteboardToViewMatrix() const override {
        // The scroll is in pasteboard units, so it is taken off before scaling. With scroll (100,
        // 50) and zoom 2, the pasteboard point (110, 60) lands at (20, 20) in the view.
        return PMMatrix::Translation(-scroll_.x, -scroll_.y).Then(PMMatrix::Scale(zoom_, zoom_));
    }
    PMPoint ViewToPasteboard(const PMPoint& viewPoint) const override {
        // The inverse of GetPasteboardToViewMatrix written out by hand; the two have to change
        // together. With scroll (100, 50) and zoom 2, the view point (20, 20) goes back to (110,
        // 60).
        return {viewPoint.x / zoom_ + scroll_.x, viewPoint.y / zoom_ + scroll_.y};
    }
    PMPoint PasteboardToView(const PMPoint& pasteboardPoint) const override {
        return GetPasteboardToViewMatrix().Transform(pasteboardPoint);
    }

    UIDRef FindSpread(const PMPoint& point) const override {
        IDataBase* database = GetDocument();
        const auto document = DocumentUtils::QueryDocument(database);
        if (!document)
            return UIDRef::gNull;
        // The first spread whose area holds the point wins. A point in no area gives gNull, which
        // Press and SelectAt both allow for.
        for (int32 index = 0; index < document->GetSpreadCount(); ++index) {
            const UIDRef spread{database, document->GetNthSpreadUID(index)};
            if (PasteboardArea(spread).ContainsPoint(point))
                return spread;
        }
        return UIDRef::gNull;
    }

    UID GetActiveLayer() const override { return activeLayer_; }
    bool IsPreview() const override { return preview_; }

    void Draw(IGraphicsPort& port, DrawFlags flags) override;
    bool HandleEvent(const Event& event) override {
        const bool handled = Route(event);
        // Notifications put off during the event go out once routing is done, and an error is
        // reported after them, so one raised by a late notification is reported too. The view then
        // counts as invalid whether or not the event was handled.
        SubjectUtils::DeliverLazyNotifications();
        ErrorUtils::ReportGlobalError();
        Invalidate();
        return handled;
    }
    ITracker* GetActiveTracker() const override { return tracker_.get(); }
    ISprite* GetSprite() const override { return sprite_.get(); }
    int64 GetInvalidationCount() const override { return invalidations_; }
    // Nothing is drawn here: the count goes up, and a caller can compare it with an earlier one to
    // see that the view has changed.
    void Invalidate() override { ++invalidations_; }

    // Pass true to abort a drag that is still running, false when the tracker has ended or never
    // started. The members are emptied before the sprite and the tracker are called, so a call
    // back into the view finds it idle and a nested drop has nothing left to do.
    void DropTracker(bool abort) {
        auto tracker = std::exchange(tracker_, {});
        handler_ = {};
        pendingPress_ = false;
        if (auto sprite = std::exchange(sprite_, {}))
            sprite->Hide();
        // A tracker whose press is still pending has not been begun by the view, so it is let go
        // without an abort.
        if (abort && tracker && tracker->IsTracking())
            tracker->AbortTracking();
    }

private:
    /// The spread's pages in pasteboard coordinates, grown by the pasteboard around them.
    static PMRect PasteboardArea(const UIDRef& spread) {
        // Empty until the first page is met. Starting from a default rectangle would pull that
        // rectangle into the union.
        std::optional<PMRect> area;
        for (const UIDRef& child : Children(spread)) {
            // Other children do not enlarge the area, so an item hanging off its page leaves the
            // pasteboard as it was.
            if (spread.database->GetClass(child.uid) != kPageBoss)
                continue;
            const PMRect page = PageItemUtils::GetPasteboardBounds(child);
            area = area ? area->Union(page) : page;
        }
        // Without pages no pasteboard is added either; the result is a default-constructed
        // rectangle.
        if (!area)
            return {};
        return {area->left - kPasteboardAcross, area->top - kPasteboardAlong, area->right + kPasteboardAcross,
                area->bottom + kPasteboardAlong};
    }

    void DrawSpread(const UIDRef& spread, const GraphicsData& graphics);
    void DrawItem(const UIDRef& item, const GraphicsData& graphics);
    void DrawHandles(const UIDRef& spread, const GraphicsData& graphics);

    bool Route(const Event& event);
    bool Press(const Event& event);
    /// Whether a handle of an item of the spread under the press took it.
    bool PressHandle(const Event& event, const UIDRef& spread);
    bool PressWithTool(const Event& event);
    bool FeedTracker(const Event& event);
    /// Feeds a handle's tracker whose boss carries an event handler.
    bool FeedHandler(const InterfacePtr<ITracker>& tracker, const Event& event);
    /// Shows the handle's sprite while its tracker tracks, at the pointer.
    void FollowWithSprite(ITracker& tracker, const Event& event);
    bool SelectAt(const Event& event);

    uint64 serial_ = 0;
    PMReal zoom_ = 1;
    PMPoint scroll_;
    PMRect bounds_{0, 0, 800, 600};
    // Set once in Open, to the document's first layer; stays null when the document has no layers.
    UID activeLayer_;
    bool preview_ = false;
    int64 invalidations_ = 0;

    InterfacePtr<ITracker> tracker_;
    /// The event handler on the tracker's boss, when it has one.
    InterfacePtr<IEventHandler> handler_;
    /// What the handle's drag shows, and the item dragged.
    InterfacePtr<ISprite> sprite_;
    UIDRef spriteItem_;
    /// A press on a handle that is not yet a drag or a click.
    bool pendingPress_ = false;
    // In view coordinates. FeedHandler measures the drag distance from it and replays it to the
    // tracker once the drag begins, and the sprite is first shown at its position.
    Event press_;
};

QV_REGISTER_IMPLEMENTATION(LayoutView, ILayoutView, kLayoutViewImpl)

void LayoutView::Draw(IGraphicsPort& port, DrawFlags flags) {
    IDataBase* database = GetDocument();
    const auto document = DocumentUtils::QueryDocument(database);
    // The document can be gone while the view lives on; then the port is left untouched.
    if (!document)
        return;
    // Added to the caller's flags, so a caller can also ask for preview itself.
    if (preview_)
        flags |= static_cast<DrawFlags>(DrawFlag::Preview);
    const GraphicsData graphics{&port, this, flags};
    port.SaveState();
    // From here the port takes pasteboard coordinates. The sprite is drawn in them too, because
    // each spread restores the port when it is done.
    port.Concat(GetPasteboardToViewMatrix());
    for (int32 index = 0; index < document->GetSpreadCount(); ++index)
        DrawSpread({database, document->GetNthSpreadUID(index)}, graphics);
    // A drag's sprite over everything, on screen only.
    if (sprite_ && sprite_->IsShown() && !HasFlag(flags, DrawFlag::Print) &&
        !HasFlag(flags, DrawFlag::Preview))
        sprite_->Draw(port);
    port.RestoreState();
}

// The order matters to the draw event handlers: pages and items first, then kSpreadDrawnEvent,
// then the handles, then kSpreadHandlesDrawnEvent. Both events find the port in the spread's
// coordinates.
void LayoutView::DrawSpread(const UIDRef& spread, const GraphicsData& graphics) {
    IGraphicsPort& port = *graphics.port;
    port.SaveState();
    port.Concat(LayoutUtils::SpreadToPasteboardMatrix(spread));
    for (const UIDRef& page : Children(spread)) {
        const auto geometry = Instantiate<IGeometry>(page);
        if (!geometry)
            continue;
        port.SaveState();
        port.Concat(geometry->GetInnerToParentMatrix());
        // White paper first and the black outline after it, so that the fill does not cover the
        // inner half of the line.
        port.SetColor({1, 1, 1});
        port.FillRect(geometry->GetBounds());
        port.SetColor({0, 0, 0});
        port.SetLineWidth(1);
        port.StrokeRect(geometry->GetBounds());
        for (const UIDRef& item : Children(page))
            DrawItem(item, graphics);
        port.RestoreState();
    }
    // Takes over the reference from Instantiate and keeps the boss alive through both events,
    // since the event data carries a plain pointer.
    const InterfacePtr<IPMUnknown> spreadBoss(kAdopt,
                                              spread.database->Instantiate(spread.uid, IPMUnknown::kIID));
    DrawEventData data{spreadBoss.get(), spread, graphics.flags, &graphics};
    // The result is not used: a handler that returns true keeps the event from later handlers but
    // does not stop the handles below from being drawn.
    if (const InterfacePtr<IDrawEventManager> manager = QuerySessionInterface<IDrawEventManager>())
        manager->SendDrawEvent(kSpreadDrawnEvent, data);
    // Called for print and preview as well. The flags travel in the graphics data, where a
    // handle's Draw can read them.
    DrawHandles(spread, graphics);
    if (const InterfacePtr<IDrawEventManager> manager = QuerySessionInterface<IDrawEventManager>())
        manager->SendDrawEvent(kSpreadHandlesDrawnEvent, data);
    port.RestoreState();
}

// Draws back to front: the text, the frame's edges, the children, then the adornment over them. It
// calls itself for the children inside this item's saved state, so their matrices stack on this
// one's.
void LayoutView::DrawItem(const UIDRef& item, const GraphicsData& graphics) {
    const auto geometry = Instantiate<IGeometry>(item);
    if (!geometry)
        return;
    IGraphicsPort& port = *graphics.port;
    // Frame edges are a help for editing and are left out of print and preview.
    const bool aids =
        !HasFlag(graphics.flags, DrawFlag::Preview) && !HasFlag(graphics.flags, DrawFlag::Print);
    port.SaveState();
    port.Concat(geometry->GetInnerToParentMatrix());
    const PMRect bounds = geometry->GetBounds();
    if (const auto frame = Instantiate<ITextFrame>(item)) {
        if (const auto story = Instantiate<ITextModel>({item.database, frame->GetStoryUID()})) {
            // The whole story is drawn with one call from the frame's top left, without breaking
            // it into lines or clipping it to the frame.
            const PMString text = story->GetText({0, story->GetLength()});
            if (!text.empty()) {
                port.SetColor({0, 0, 0});
                // Has to come before the metrics are read, as the ascent below must be this
                // font's. With a frame top of 100 and an ascent of 9, the text is placed at 100 +
                // 9 + 2 = 111.
                port.SetFont({}, 12);
                port.ShowText({bounds.left + 2, bounds.top + port.GetFontMetrics().ascent + 2}, text);
            }
        }
    }
    if (aids) {
        // The frame's edges in its layer's colour.
        port.SetColor(LayerColor(item));
        port.SetLineWidth(0.5);
        port.StrokeRect(bounds);
    }
    for (const UIDRef& child : Children(item))
        DrawItem(child, graphics);
    if (const auto adornment = Instantiate<IAdornmentShape>(item)) {
        port.SaveState();
        adornment->Draw(item, graphics);
        port.RestoreState();
    }
    port.RestoreState();
}

// Goes through a flat list that includes nested items, so each matrix leads straight from the item
// to the spread instead of being built up by recursion as in DrawItem.
void LayoutView::DrawHandles(const UIDRef& spread, const GraphicsData& graphics) {
    IGraphicsPort& port = *graphics.port;
    for (const UID uid : LayoutUtils::GetSpreadPageItems(spread).uids) {
        const UIDRef item{spread.database, uid};
        const auto handle = Instantiate<IAdornmentHandleShape>(item);
        if (!handle)
            continue;
        port.SaveState();
        port.Concat(PageItemUtils::InnerToArbitraryParentMatrix(item, spread.uid));
        handle->Draw(item, graphics);
        port.RestoreState();
    }
}

bool LayoutView::Route(const Event& event) {
    // While a tracker is held it gets each event first, so a second button press cannot start
    // another one.
    if (tracker_)
        return FeedTracker(event);
    if (event.type == EventType::LeftButtonDown)
        return Press(event);
    return false;
}

// A press outside the spreads, or on one of the selection's own handles, skips the adornment
// handles and goes to the tool.
bool LayoutView::Press(const Event& event) {
    const UIDRef spread = FindSpread(ViewToPasteboard(event.position));
    // Handles first; the selection's own handles over them all.
    if (!spread.IsNull() && !PressesSelectionHandle(*this, event) && PressHandle(event, spread))
        return true;
    return PressWithTool(event);
}

bool LayoutView::PressHandle(const Event& event, const UIDRef& spread) {
    // The topmost (drawn last) first.
    auto items = LayoutUtils::GetSpreadPageItems(spread).uids;
    // The box is in view points and keeps its size on screen at any zoom. A pointer at (50, 80)
    // tests 48 to 52 across and 78 to 82 down. The matrix goes along so that a handle can bring
    // its shape into the same space.
    const HitData hit{GetPasteboardToViewMatrix(),
                      {event.position.x - kHitTolerance, event.position.y - kHitTolerance,
                       event.position.x + kHitTolerance, event.position.y + kHitTolerance}};
    for (auto uid = items.rbegin(); uid != items.rend(); ++uid) {
        const UIDRef item{spread.database, *uid};
        const auto handle = Instantiate<IAdornmentHandleShape>(item);
        // A fresh record for each item. HitTest gets it to fill in, and the same record then goes
        // to QueryTracker and QuerySprite.
        HandleRecord record;
        if (!handle || !handle->HitTest(item, hit, record))
            continue;
        auto tracker = handle->QueryTracker(item, *this, record);
        // A handle that was hit but offers no tracker still uses up the press, so neither a lower
        // handle nor the tool sees it.
        if (!tracker)
            return true;
        // The local pointer is empty after the move, so the handler has to be asked for from
        // tracker_.
        tracker_ = std::move(tracker);
        handler_ = InterfacePtr<IEventHandler>(tracker_);
        sprite_ = handle->QuerySprite(item, record);
        spriteItem_ = item;
        // With a handler the tracker is not begun yet: FeedHandler first finds out whether the
        // press becomes a drag or a click. Without one it begins at once, and if it refuses it is
        // dropped, though the press still counts as taken.
        if (handler_) {
            pendingPress_ = true;
            press_ = event;
        } else if (!tracker_->BeginTracking(event)) {
            DropTracker(false);
        }
        return true;
    }
    return false;
}

bool LayoutView::PressWithTool(const Event& event) {
    const InterfacePtr<IToolManager> tools = QuerySessionInterface<IToolManager>();
    const ClassID tool = tools ? tools->GetActiveTool() : ClassID();
    // With no active tool, or no tool manager, a press selects.
    if (!tool)
        return SelectAt(event);
    const InterfacePtr<ITrackerFactory> factory = QuerySessionInterface<ITrackerFactory>();
    auto tracker = factory ? factory->QueryTracker(kLayoutViewBoss, tool) : InterfacePtr<ITracker>();
    // A tool without a tracker for this view leaves the press unhandled.
    if (!tracker)
        return false;
    // The tracker has to know its view before it begins.
    tracker->SetupTracker(this);
    press_ = event;
    // The view takes the tracker over when it has begun. One that refuses is released on return,
    // and the press still counts as handled.
    if (tracker->BeginTracking(event))
        tracker_ = std::move(tracker);
    return true;
}

bool LayoutView::FeedTracker(const Event& event) {
    // The tracker may end the view's hold on it while it handles the event.
    const InterfacePtr<ITracker> tracker = tracker_;
    // A tracker with a handler is fed through the handler; the switch below is for the others.
    if (handler_)
        return FeedHandler(tracker, event);
    switch (event.type) {
    case EventType::MouseMove:
        tracker->ContinueTracking(ViewToPasteboard(event.position), event.position != press_.position);
        return true;
    case EventType::LeftButtonUp:
        // The tracker ends itself on the release, so the drop after it does not ask for an abort.
        tracker->EndTracking(event);
        DropTracker(false);
        return true;
    case EventType::KeyDown:
        // Whichever key goes down cancels the drag.
        DropTracker(true);
        return true;
    default:
        return false;
    }
}

bool LayoutView::FeedHandler(const InterfacePtr<ITracker>& tracker, const Event& event) {
    // A second reference, because DropTracker empties handler_ and the handler may bring that
    // about while it is still running.
    const InterfacePtr<IEventHandler> handler = handler_;
    if (pendingPress_) {
        // The straight distance in view points. From a press at (10, 10), a move to (12, 12) is
        // about 2.83 and stays pending, while a move to (13, 10) is exactly 3 and starts the drag.
        const PMReal moved =
            std::hypot(event.position.x - press_.position.x, event.position.y - press_.position.y);
        if (event.type == EventType::MouseMove && moved >= kDragDistance) {
            // A drag: the tracker begins on the press, and its handler gets the press and the move.
            pendingPress_ = false;
            // The result is not looked at here. A tracker that did not start is caught by the
            // IsTracking check at the end.
            tracker->BeginTracking(press_);
            DispatchEvent(*handler, press_);
            DispatchEvent(*handler, event);
        } else if (event.type == EventType::LeftButtonUp) {
            // A click: the handler gets only the release.
            pendingPress_ = false;
            DispatchEvent(*handler, event);
        } else if (event.type == EventType::KeyDown) {
            // This cancels a press that is still pending. Once the drag has begun, keys go to the
            // handler instead.
            DropTracker(true);
            return true;
        } else {
            // Small moves and other events are swallowed while the press is pending, and nobody
            // else sees them.
            return true;
        }
    } else {
        DispatchEvent(*handler, event);
    }
    FollowWithSprite(*tracker, event);
    // A tracker still tracking after the event, even after a plain click, stays and gets the next
    // one. The comparison matters when the handler has already dropped or replaced the view's
    // tracker: the new one must not be dropped in its place.
    if (!pendingPress_ && !tracker->IsTracking() && tracker_ == tracker)
        DropTracker(false);
    return true;
}

void LayoutView::FollowWithSprite(ITracker& tracker, const Event& event) {
    // The handler may have ended the tracking or changed the view's tracker during the event; then
    // the sprite is left alone.
    if (!sprite_ || tracker_.get() != &tracker || !tracker.IsTracking())
        return;
    // Shown first at the press and then moved to the pointer, so the sprite learns where the drag
    // started although it appears only after the threshold is passed.
    if (!sprite_->IsShown())
        sprite_->Show(spriteItem_, ViewToPasteboard(press_.position));
    sprite_->MoveTo(ViewToPasteboard(event.position));
}

bool LayoutView::SelectAt(const Event& event) {
    IDataBase* database = GetDocument();
    // The selection is an interface on the document's root object, so views of one document share
    // it.
    const auto selection =
        database ? Instantiate<ISelection>({database, database->GetRootUID()}) : InterfacePtr<ISelection>();
    if (!selection)
        return false;
    const PMPoint point = ViewToPasteboard(event.position);
    const UIDRef spread = FindSpread(point);
    // Shift starts from the current selection, a plain press from nothing. With A and B selected,
    // Shift on C gives A, B, C, while a plain press on C gives C alone.
    std::vector<UID> chosen = event.modifiers.shift ? selection->GetPageItems() : std::vector<UID>{};
    // The topmost item of a page whose box holds the point; a group is chosen whole.
    for (const UIDRef& page : spread.IsNull() ? std::vector<UIDRef>{} : Children(spread)) {
        const auto items = Children(page);
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            if (PageItemUtils::GetPasteboardBounds(*item).ContainsPoint(point)) {
                // Shift on an item already selected does not take it out; the same selection is
                // set again without a duplicate.
                if (std::find(chosen.begin(), chosen.end(), item->uid) == chosen.end())
                    chosen.push_back(item->uid);
                return selection->SelectPageItems(chosen);
            }
        }
    }
    // A press on empty space clears the selection, but with Shift held it is kept.
    if (!event.modifiers.shift)
        selection->Deselect();
    return true;
}

/// The handlers of each draw event, by priority and then in the order they registered.
class DrawEventManager final : public CPMUnknown<IDrawEventManager> {
public:
    using CPMUnknown::CPMUnknown;

    void RegisterHandler(DrawEventID event, IDrawEventHandler* handler, int32 priority) override {
        if (!handler)
            return;
        // Removing it first keeps a handler at one entry per event, and registering it again moves
        // it to the new priority.
        UnregisterHandler(event, handler);
        auto& list = handlers_[event];
        // Finds the place after the entries of equal priority, which keeps their registration
        // order. Adding 5 to 1, 5, 5, 9 puts it just before the 9.
        const auto at =
            std::upper_bound(list.begin(), list.end(), priority,
                             [](int32 value, const Entry& entry) { return value < entry.priority; });
        list.insert(at, {priority, handler});
    }
    void UnregisterHandler(DrawEventID event, IDrawEventHandler* handler) override {
        const auto found = handlers_.find(event);
        if (found != handlers_.end())
            std::erase_if(found->second, [handler](const Entry& entry) { return entry.handler == handler; });
    }
    bool SendDrawEvent(DrawEventID event, DrawEventData& data) override {
        const auto found = handlers_.find(event);
        if (found == handlers_.end())
            return false;
        // A copy, so that a handler can register or unregister during the event without upsetting
        // the loop. Such a change takes effect with the next send; a handler removed midway is
        // still called in this one.
        const auto list = found->second;
        for (const Entry& entry : list) {
            // The first handler to return true ends the event, and those of later priority are not
            // called.
            if (entry.handler->HandleDrawEvent(event, data))
                return true;
        }
        return false;
    }

private:
    struct Entry {
        int32 priority;
        // Not a counted reference: the handler has to live until it is unregistered. DrawHandlers
        // keeps those made by the services alive.
        IDrawEventHandler* handler;
    };
    std::map<DrawEventID, std::vector<Entry>> handlers_;
};

QV_REGISTER_IMPLEMENTATION(DrawEventManager, IDrawEventManager, kDrawEventManagerImpl)

/// The handlers that the draw-event services made, held until the host stops.
std::vector<InterfacePtr<IDrawEventHandler>>& DrawHandlers() {
    static std::vector<InterfacePtr<IDrawEventHandler>> handlers;
    return handlers;
}

} // namespace

void RegisterDrawEventHandlers() {
    const InterfacePtr<IDrawEventManager> manager = QuerySessionInterface<IDrawEventManager>();
    if (!manager)
        return;
    ForEachServiceProvider<IDrawEventHandler>(kDrawEventService, [&](IDrawEventHandler& handler, ClassID) {
        // The reference is taken before Register, because the manager keeps just a plain pointer.
        DrawHandlers().push_back(InterfacePtr<IDrawEventHandler>::Share(&handler));
        handler.Register(*manager);
    });
}

void UnregisterDrawEventHandlers() {
    const InterfacePtr<IDrawEventManager> manager = QuerySessionInterface<IDrawEventManager>();
    // The list is emptied first, so a second call finds nothing. The references go when the loop
    // is over, after the handlers have been unregistered; without a manager they are simply
    // released.
    for (auto& handler : std::exchange(DrawHandlers(), {})) {
        if (manager)
            handler->Unregister(*manager);
    }
}

void CloseAllLayoutViews() {
    // Closing takes the view off the list, so the list is read afresh on each turn until it is
    // empty.
    while (!OpenViews().empty())
        LayoutUtils::CloseLayoutView(OpenViews().back());
}

void DocumentClosing(IDataBase* document) {
    // A copy, as closing a view erases it from the list being walked. The views find their
    // document by its serial, so this has to run while that lookup still succeeds.
    const auto views = OpenViews();
    for (ILayoutView* view : views) {
        if (view->GetDocument() == document)
            LayoutUtils::CloseLayoutView(view);
    }
}

} // namespace host::ui

using namespace host::ui;

InterfacePtr<ILayoutView> LayoutUtils::OpenLayoutView(IDataBase* document) {
    if (!DocumentUtils::QueryDocument(document))
        return {};
    auto view = CreateObject<ILayoutView>(kLayoutViewBoss);
    // Open belongs to the class and not to the interface, so a boss that carries another
    // implementation gives no view.
    auto* implementation = dynamic_cast<LayoutView*>(view.get());
    if (!implementation)
        return {};
    implementation->Open(document);
    // The list holds a reference until the view closes.
    OpenViews().push_back(InterfacePtr<ILayoutView>(view).forget());
    // Called after the list has changed, so that GetFrontView already answers with the new view.
    FrontDocumentMayHaveChanged();
    return view;
}

void LayoutUtils::CloseLayoutView(ILayoutView* view) {
    auto& views = OpenViews();
    const auto found = std::find(views.begin(), views.end(), view);
    // A view no longer on the list is ignored, so its reference is not given back twice.
    if (found == views.end())
        return;
    views.erase(found);
    // Done here and not left to the destructor, because someone else may hold a reference and keep
    // the view alive after it is closed.
    if (auto* implementation = dynamic_cast<LayoutView*>(view))
        implementation->DropTracker(true);
    // Gives back the list's reference and may destroy the view, so it must not be used after this.
    view->Release();
    FrontDocumentMayHaveChanged();
}

ILayoutView* LayoutUtils::GetFrontView() {
    // The view opened last among those still open, or null when there are none.
    return OpenViews().empty() ? nullptr : OpenViews().back();
}

UIDList LayoutUtils::GetSelectedPageItems(IDataBase* document) {
    // Without a document or a selection the list comes back empty.
    const auto selection =
        document ? Instantiate<ISelection>({document, document->GetRootUID()}) : InterfacePtr<ISelection>();
    return {document, selection ? selection->GetPageItems() : std::vector<UID>{}};
}

namespace {

// Depth first, each item before its children. Pages are walked through but not listed. A page with
// a group G of a and b, followed by c, gives G, a, b, c; PressHandle reads that backwards as c, b,
// a, G.
void CollectItems(const UIDRef& object, UIDList& list) {
    for (const UIDRef& child : Children(object)) {
        const ClassID id = object.database->GetClass(child.uid);
        if (id != kPageBoss)
            list.uids.push_back(child.uid);
        CollectItems(child, list);
    }
}

} // namespace

UIDList LayoutUtils::GetSpreadPageItems(const UIDRef& spread) {
    UIDList list{spread.database, {}};
    if (!spread.IsNull())
        CollectItems(spread, list);
    return list;
}

PMMatrix LayoutUtils::SpreadToPasteboardMatrix(const UIDRef& spread) {
    // A spread without geometry gets a default-constructed matrix.
    const auto geometry = Instantiate<IGeometry>(spread);
    return geometry ? geometry->GetInnerToParentMatrix() : PMMatrix();
}

PMRect LayoutUtils::TransformInnerRectToPasteboard(const UIDRef& item, const PMRect& inner) {
    return PageItemUtils::InnerToPasteboardMatrix(item).Transform(inner);
}
