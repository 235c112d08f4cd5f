// The selection tool: its tracker selects, moves and resizes frames; its drawing shows the selection.
#include "host/api/SelectionTool.h"

#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/ErrorStrings.h"
#include "host/api/LayoutView.h"
#include "host/api/ObjectModel.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "host/api/Selection.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"
#include "ui/UserInterface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host::ui {
namespace {

constexpr ImplementationID kSelectionToolImpl{0x1D010};
constexpr ImplementationID kSelectionToolRegisterImpl{0x1D011};
constexpr ImplementationID kSelectionTrackerImpl{0x1D012};
constexpr ImplementationID kSelectionDrawingImpl{0x1D013};
constexpr ImplementationID kToolServiceImpl{0x1D014};
constexpr ImplementationID kTrackerRegisterServiceImpl{0x1D015};
constexpr ImplementationID kDrawServiceImpl{0x1D016};

/// Half the side of a handle, in view points, as drawn and as hit.
constexpr PMReal kHandleHalf = 3.5;
/// How far, in view points, the pointer must move before a press is a drag.
constexpr PMReal kDragDistance = 3;
/// No frame is resized below this size, in its own points.
constexpr PMReal kMinimumSide = 1;
/// The colour of the selection's boxes and handles.
constexpr RGBColor kSelectionColor{0.1, 0.45, 0.9};

/// The sides of a frame that a handle moves.
enum class Side : uint8 { Left = 1, Top = 2, Right = 4, Bottom = 8 };
constexpr uint8 operator|(Side a, Side b) {
    return static_cast<uint8>(static_cast<uint8>(a) | static_cast<uint8>(b));
}
bool Moves(uint8 sides, Side side) {
    return (sides & static_cast<uint8>(side)) != 0;
}

/// The eight handles, corners first: the sides each moves.
constexpr std::array<uint8, 8> kHandles = {Side::Left | Side::Top,           Side::Right | Side::Top,
                                           Side::Right | Side::Bottom,       Side::Left | Side::Bottom,
                                           static_cast<uint8>(Side::Top),    static_cast<uint8>(Side::Right),
                                           static_cast<uint8>(Side::Bottom), static_cast<uint8>(Side::Left)};

PMPoint HandlePoint(const PMRect& box, uint8 sides) {
    const PMReal x = Moves(sides, Side::Left)    ? box.left
                     : Moves(sides, Side::Right) ? box.right
                                                 : (box.left + box.right) / 2;
    const PMReal y = Moves(sides, Side::Top)      ? box.top
                     : Moves(sides, Side::Bottom) ? box.bottom
                                                  : (box.top + box.bottom) / 2;
    return {x, y};
}

PMRect Normalized(PMPoint a, PMPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

InterfacePtr<ISelection> SelectionOf(IDataBase* document) {
    return document ? Instantiate<ISelection>({document, document->GetRootUID()})
                    : InterfacePtr<ISelection>();
}

/// The page items directly on the spread's pages, topmost (drawn last) first; a group counts whole.
std::vector<UIDRef> TopLevelItems(const UIDRef& spread) {
    std::vector<UIDRef> items;
    const auto hierarchy = spread.IsNull() ? InterfacePtr<IHierarchy>() : Instantiate<IHierarchy>(spread);
    for (int32 page = 0; hierarchy && page < hierarchy->GetChildCount(); ++page) {
        const UIDRef pageRef{spread.database, hierarchy->GetChildUID(page)};
        if (spread.database->GetClass(pageRef.uid) != kPageBoss)
            continue;
        const auto children = Instantiate<IHierarchy>(pageRef);
        for (int32 index = 0; children && index < children->GetChildCount(); ++index)
            items.push_back({spread.database, children->GetChildUID(index)});
    }
    std::reverse(items.begin(), items.end());
    return items;
}

/// The first item at the top of the spread under the point whose box holds it; none when no box does.
UIDRef TopLevelItemAt(ILayoutView& view, const PMPoint& pasteboardPoint) {
    for (const UIDRef& item : TopLevelItems(view.FindSpread(pasteboardPoint))) {
        if (PageItemUtils::GetPasteboardBounds(item).ContainsPoint(pasteboardPoint))
            return item;
    }
    return UIDRef::gNull;
}

/// A pasteboard offset in the coordinates of the item's parent.
PMPoint OffsetInParent(const UIDRef& item, const PMPoint& offset) {
    const auto hierarchy = Instantiate<IHierarchy>(item);
    if (!hierarchy)
        return offset;
    const auto inverse =
        PageItemUtils::InnerToPasteboardMatrix({item.database, hierarchy->GetParentUID()}).Inverse();
    if (!inverse)
        return offset;
    const PMPoint origin = inverse->Transform(PMPoint{0, 0});
    const PMPoint moved = inverse->Transform(offset);
    return {moved.x - origin.x, moved.y - origin.y};
}

/// The selected item and the sides of its handle under a view point: of a small frame seen from afar,
/// whose handles overlap, the nearest.
std::optional<std::pair<UID, uint8>> HandleAt(const ILayoutView& view, const PMPoint& viewPoint) {
    IDataBase* document = view.GetDocument();
    const auto selection = SelectionOf(document);
    if (!selection)
        return std::nullopt;
    std::optional<std::pair<UID, uint8>> found;
    PMReal nearest = 0;
    for (const UID uid : selection->GetPageItems()) {
        const PMRect box = PageItemUtils::GetPasteboardBounds({document, uid});
        for (const uint8 sides : kHandles) {
            const PMPoint at = view.PasteboardToView(HandlePoint(box, sides));
            const PMReal dx = std::abs(at.x - viewPoint.x), dy = std::abs(at.y - viewPoint.y);
            if (dx > kHandleHalf + 1 || dy > kHandleHalf + 1 || (found && std::hypot(dx, dy) >= nearest))
                continue;
            found = std::pair{uid, sides};
            nearest = std::hypot(dx, dy);
        }
    }
    return found;
}

class SelectionTool final : public CTool {
public:
    using CTool::CTool;
    void Initialize() override { SetName("Selection Tool"); }
};

using SelectionToolRegister = CTrackerRegister<kLayoutViewBoss, kSelectionToolBoss, kSelectionTrackerBoss>;

} // namespace

/// Follows one press of the selection tool: a click selects, a drag moves, resizes or selects by area.
class SelectionTracker final : public CTracker {
public:
    using CTracker::CTracker;

    enum class Mode { Area, Move, Resize };

    bool BeginTracking(const Event& event) override;
    void ContinueTracking(const PMPoint& pasteboardPoint, bool) override { current_ = pasteboardPoint; }
    void EndTracking(const Event& event) override;

    /// Whether the pointer has gone far enough from the press for a drag.
    bool IsDragging() const;
    Mode GetMode() const { return mode_; }
    /// The box, in pasteboard coordinates, that an item would take if the drag ended now.
    PMRect DraggedBox(const UIDRef& item) const;
    /// The area dragged over on the pasteboard.
    PMRect DraggedArea() const { return Normalized(start_, current_); }
    const std::vector<UID>& GetItems() const { return items_; }

private:
    bool PressHandle(const PMPoint& viewPoint);
    void Move(IDataBase* document);
    void Resize(IDataBase* document);
    void SelectArea(IDataBase* document, bool add);

    Mode mode_ = Mode::Area;
    PMPoint start_;
    PMPoint current_;
    /// The items that a move or a resize changes.
    std::vector<UID> items_;
    uint8 sides_ = 0;
    /// The frame pressed on when it was selected already: a click then selects it alone.
    UID pressedSelected_;
};

bool SelectionTracker::BeginTracking(const Event& event) {
    ILayoutView* view = GetView();
    IDataBase* document = view ? view->GetDocument() : nullptr;
    const auto selection = SelectionOf(document);
    if (!selection)
        return false;
    start_ = current_ = GlobalToPasteboard(event.position);
    const std::vector<UID> selected = selection->GetPageItems();
    if (!event.modifiers.shift && PressHandle(event.position))
        return CTracker::BeginTracking(event);

    const UIDRef hit = TopLevelItemAt(*view, start_);
    std::vector<UID> chosen = selected;
    const bool wasSelected =
        !hit.IsNull() && std::find(selected.begin(), selected.end(), hit.uid) != selected.end();
    if (hit.IsNull()) {
        mode_ = Mode::Area;
        if (!event.modifiers.shift)
            chosen.clear();
    } else if (event.modifiers.shift && wasSelected) {
        // Shift on a selected frame takes it out, and drags nothing.
        std::erase(chosen, hit.uid);
        mode_ = Mode::Area;
    } else {
        if (!wasSelected) {
            if (!event.modifiers.shift)
                chosen.clear();
            chosen.push_back(hit.uid);
        }
        mode_ = Mode::Move;
    }
    if (chosen != selected) {
        if (chosen.empty()) {
            selection->Deselect();
        } else {
            selection->SelectPageItems(chosen);
        }
    }
    items_ = mode_ == Mode::Move ? chosen : std::vector<UID>{};
    pressedSelected_ = wasSelected && !event.modifiers.shift ? hit.uid : UID();
    return CTracker::BeginTracking(event);
}

bool SelectionTracker::PressHandle(const PMPoint& viewPoint) {
    const auto handle = HandleAt(*GetView(), viewPoint);
    if (!handle)
        return false;
    mode_ = Mode::Resize;
    items_ = {handle->first};
    sides_ = handle->second;
    return true;
}

bool SelectionTracker::IsDragging() const {
    const ILayoutView* view = GetView();
    if (!view)
        return false;
    const PMPoint from = view->PasteboardToView(start_);
    const PMPoint to = view->PasteboardToView(current_);
    return std::hypot(to.x - from.x, to.y - from.y) >= kDragDistance;
}

PMRect SelectionTracker::DraggedBox(const UIDRef& item) const {
    const PMRect box = PageItemUtils::GetPasteboardBounds(item);
    if (mode_ == Mode::Move) {
        const PMReal dx = current_.x - start_.x;
        const PMReal dy = current_.y - start_.y;
        return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }
    PMRect moved = box;
    if (Moves(sides_, Side::Left))
        moved.left = current_.x;
    if (Moves(sides_, Side::Right))
        moved.right = current_.x;
    if (Moves(sides_, Side::Top))
        moved.top = current_.y;
    if (Moves(sides_, Side::Bottom))
        moved.bottom = current_.y;
    return Normalized({moved.left, moved.top}, {moved.right, moved.bottom});
}

void SelectionTracker::EndTracking(const Event& event) {
    if (!IsTracking())
        return;
    current_ = GlobalToPasteboard(event.position);
    CTracker::EndTracking(event);
    ILayoutView* view = GetView();
    IDataBase* document = view ? view->GetDocument() : nullptr;
    if (!document)
        return;
    if (!IsDragging()) {
        // A click on one of several selected frames, without a drag, selects only that one.
        if (mode_ == Mode::Move && pressedSelected_ && items_.size() > 1)
            SelectionOf(document)->SelectPageItems({pressedSelected_});
        return;
    }
    switch (mode_) {
    case Mode::Move:
        Move(document);
        break;
    case Mode::Resize:
        Resize(document);
        break;
    case Mode::Area:
        SelectArea(document, event.modifiers.shift);
        break;
    }
}

void SelectionTracker::Move(IDataBase* document) {
    const PMPoint offset{current_.x - start_.x, current_.y - start_.y};
    AbortableSequence sequence(items_.size() == 1 ? "Move frame" : "Move frames");
    for (const UID uid : items_) {
        const UIDRef item{document, uid};
        const PMPoint step = OffsetInParent(item, offset);
        if (const ErrorCode error = PageItemUtils::Move(item, step.x, step.y); error != kSuccess) {
            // One frame that cannot move keeps them all where they were.
            ErrorUtils::PMSetGlobalErrorCode(error);
            return;
        }
    }
    sequence.MarkSucceeded();
}

void SelectionTracker::Resize(IDataBase* document) {
    const UIDRef item{document, items_.front()};
    const auto geometry = Instantiate<IGeometry>(item);
    const auto toInner = geometry ? PageItemUtils::InnerToPasteboardMatrix(item).Inverse() : std::nullopt;
    if (!toInner)
        return;
    // The moved sides follow the pointer in the frame's own coordinates, so that what the frame holds
    // keeps its place.
    const PMPoint pointer = toInner->Transform(current_);
    PMRect bounds = geometry->GetBounds();
    if (Moves(sides_, Side::Left))
        bounds.left = std::min(pointer.x, bounds.right - kMinimumSide);
    if (Moves(sides_, Side::Right))
        bounds.right = std::max(pointer.x, bounds.left + kMinimumSide);
    if (Moves(sides_, Side::Top))
        bounds.top = std::min(pointer.y, bounds.bottom - kMinimumSide);
    if (Moves(sides_, Side::Bottom))
        bounds.bottom = std::max(pointer.y, bounds.top + kMinimumSide);
    AbortableSequence sequence("Resize frame");
    if (const ErrorCode error = geometry->SetBounds(bounds); error != kSuccess) {
        ErrorUtils::PMSetGlobalErrorCode(error);
        return;
    }
    sequence.MarkSucceeded();
}

void SelectionTracker::SelectArea(IDataBase* document, bool add) {
    const auto selection = SelectionOf(document);
    const UIDRef spread = GetView()->FindSpread(start_);
    std::vector<UID> chosen = add ? selection->GetPageItems() : std::vector<UID>{};
    const PMRect area = DraggedArea();
    const auto items = TopLevelItems(spread);
    // In the order they lie on the page, bottom first.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (PageItemUtils::GetPasteboardBounds(*item).Intersects(area) &&
            std::find(chosen.begin(), chosen.end(), item->uid) == chosen.end())
            chosen.push_back(item->uid);
    }
    if (chosen.empty()) {
        selection->Deselect();
    } else {
        selection->SelectPageItems(chosen);
    }
}

bool PressesSelectionHandle(const ILayoutView& view, const Event& event) {
    const auto tools = QuerySessionInterface<IToolManager>();
    return tools && tools->GetActiveTool() == kSelectionToolBoss && !event.modifiers.shift &&
           HandleAt(view, event.position).has_value();
}

namespace {

/// Draws the selected frames' boxes and handles over each spread, and what a drag would make of them.
class SelectionDrawing final : public CPMUnknown<IDrawEventHandler> {
public:
    using CPMUnknown::CPMUnknown;

    void Register(IDrawEventManager& manager) override {
        manager.RegisterHandler(kSpreadHandlesDrawnEvent, this, kPriority);
    }
    void Unregister(IDrawEventManager& manager) override {
        manager.UnregisterHandler(kSpreadHandlesDrawnEvent, this);
    }
    bool HandleDrawEvent(DrawEventID, DrawEventData& data) override {
        const GraphicsData* graphics = data.graphics;
        if (!graphics || !graphics->port || !graphics->view || HasFlag(data.flags, DrawFlag::Preview) ||
            HasFlag(data.flags, DrawFlag::Print))
            return false;
        const auto tools = QuerySessionInterface<IToolManager>();
        if (!tools || tools->GetActiveTool() != kSelectionToolBoss)
            return false;
        Draw(data.objectRef, *graphics);
        return false;
    }

private:
    /// After the plug-ins' own drawing.
    static constexpr int32 kPriority = 1000;

    static void Draw(const UIDRef& spread, const GraphicsData& graphics) {
        IGraphicsPort& port = *graphics.port;
        ILayoutView& view = *graphics.view;
        const auto toSpread = LayoutUtils::SpreadToPasteboardMatrix(spread).Inverse();
        if (!toSpread)
            return;
        const PMReal zoom = view.GetZoom();
        const auto* tracker = dynamic_cast<const SelectionTracker*>(view.GetActiveTracker());
        const bool dragging = tracker && tracker->IsTracking() && tracker->IsDragging();
        const PMReal half = kHandleHalf / zoom;
        for (const UID uid : LayoutUtils::GetSelectedPageItems(spread.database).uids) {
            const UIDRef item{spread.database, uid};
            const auto hierarchy = Instantiate<IHierarchy>(item);
            if (!hierarchy || hierarchy->GetSpreadUID() != spread.uid)
                continue;
            const PMRect box = toSpread->Transform(PageItemUtils::GetPasteboardBounds(item));
            port.SetColor(kSelectionColor);
            port.SetLineWidth(1 / zoom);
            port.StrokeRect(box);
            for (const uint8 sides : kHandles) {
                const PMPoint at = HandlePoint(box, sides);
                const PMRect handle{at.x - half, at.y - half, at.x + half, at.y + half};
                port.SetColor({1, 1, 1});
                port.FillRect(handle);
                port.SetColor(kSelectionColor);
                port.StrokeRect(handle);
            }
        }
        if (!dragging)
            return;
        // What the drag would make: dashed outlines of the moved or resized frames, or the area.
        const float dash[] = {4, 3};
        port.SaveState();
        port.SetColor(kSelectionColor);
        port.SetLineWidth(1 / zoom);
        port.SetDash(dash, 0);
        if (tracker->GetMode() == SelectionTracker::Mode::Area) {
            port.StrokeRect(toSpread->Transform(tracker->DraggedArea()));
        } else {
            for (const UID uid : tracker->GetItems())
                port.StrokeRect(toSpread->Transform(tracker->DraggedBox({spread.database, uid})));
        }
        port.RestoreState();
    }
};

using ToolServiceProvider = CServiceProvider<kToolService>;
using TrackerRegisterServiceProvider = CServiceProvider<kTrackerRegisterService>;
using DrawServiceProvider = CServiceProvider<kDrawEventService>;

QV_REGISTER_IMPLEMENTATION(SelectionTool, ITool, kSelectionToolImpl)
QV_REGISTER_IMPLEMENTATION(SelectionToolRegister, ITrackerRegister, kSelectionToolRegisterImpl)
QV_REGISTER_IMPLEMENTATION(SelectionTracker, ITracker, kSelectionTrackerImpl)
QV_REGISTER_IMPLEMENTATION(SelectionDrawing, IDrawEventHandler, kSelectionDrawingImpl)
QV_REGISTER_IMPLEMENTATION(ToolServiceProvider, IK2ServiceProvider, kToolServiceImpl)
QV_REGISTER_IMPLEMENTATION(TrackerRegisterServiceProvider, IK2ServiceProvider, kTrackerRegisterServiceImpl)
QV_REGISTER_IMPLEMENTATION(DrawServiceProvider, IK2ServiceProvider, kDrawServiceImpl)

} // namespace

void DefineSelectionToolClasses() {
    static const BossDefinition bosses[] = {
        {kSelectionToolBoss,
         {{ITool::kIID, kSelectionToolImpl}, {IK2ServiceProvider::kIID, kToolServiceImpl}}},
        {kSelectionToolRegisterBoss,
         {{ITrackerRegister::kIID, kSelectionToolRegisterImpl},
          {IK2ServiceProvider::kIID, kTrackerRegisterServiceImpl}}},
        {kSelectionTrackerBoss, {{ITracker::kIID, kSelectionTrackerImpl}}},
        {kSelectionDrawingBoss,
         {{IDrawEventHandler::kIID, kSelectionDrawingImpl}, {IK2ServiceProvider::kIID, kDrawServiceImpl}}},
    };
    RegisterPlugIn({"Host selection tool", PluginID(0), {}, bosses, {}, {}, nullptr});
}

} // namespace host::ui
