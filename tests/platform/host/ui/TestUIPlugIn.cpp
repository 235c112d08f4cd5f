// The test plug-in of the host's user interface: each piece is as small as the behaviour it shows.
#include "TestUI.h"
#include "host/api/ActiveContext.h"
#include "host/api/Cursors.h"
#include "host/api/Dialogs.h"
#include "host/api/DocumentIDs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/HostIDs.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Services.h"
#include "host/api/Session.h"
#include "host/api/Tools.h"

#include <algorithm>
#include <memory>
#include <string>

namespace testui {
namespace {

// The same ID registers the plug-in in Describe and goes into the CursorSpec of the refusing tool,
// so a change here moves both together.
constexpr PluginID kPrefix{0x7E200};

// The log is looked up anew on each call and no pointer to it is kept. It hangs on the utils boss
// through the add-in table in Describe, which is how pieces on unrelated bosses all write to one
// log.
InterfacePtr<ITestLog> Log() {
    return QueryUtils<ITestLog>();
}
// Events keep the order in which they were noted. Without a log the event is dropped quietly, so a
// caller need not check first.
void Note(const std::string& event) {
    if (const auto log = Log())
        log->events.push_back(event);
}

class TestLog final : public CPMUnknown<ITestLog> {
public:
    using CPMUnknown::CPMUnknown;
};

class TestName final : public CPMUnknown<ITestName> {
public:
    using CPMUnknown::CPMUnknown;
};

// Tools and their trackers.

class FrameTool final : public CTool {
public:
    using CTool::CTool;
    void Initialize() override { SetName(view::Key("kTestFrameTool")); }
};

/// Holds its cursor while it is the active tool.
class RefusingTool final : public CTool {
public:
    using CTool::CTool;
    // The cursor is held for exactly as long as the member owns it: Deselect gives it up, and so
    // does destroying the tool while it is still selected.
    void Select() override { cursor_ = std::make_unique<AcquireModalCursor>(CursorSpec{kPrefix, 1}); }
    void Deselect() override { cursor_.reset(); }

private:
    std::unique_ptr<AcquireModalCursor> cursor_;
};

class FrameTracker final : public CPathCreationTracker {
public:
    using CPathCreationTracker::CPathCreationTracker;

protected:
    // The event is noted before the base class tries to make the item, so "create" appears in the
    // log even when the creation then fails and reports through error.
    UIDRef CreateItem(const UIDRef& parent, ErrorCode* error) override {
        Note("create");
        return CPathCreationTracker::CreateItem(parent, error);
    }
};

/// Every click is refused through the global error, which the host reports.
class RefusingTracker final : public CTracker {
public:
    using CTracker::CTracker;
    // The base class is not called and the result is false, so no tracking starts here; the only
    // trace of the click is the global error with its message.
    bool BeginTracking(const Event&) override {
        const PMString message("The click was refused.");
        ErrorUtils::PMSetGlobalErrorCode(kRefusedError, &message);
        return false;
    }
};

constexpr ClassID kFrameTrackerBoss{0x7E210};
constexpr ClassID kRefusingTrackerBoss{0x7E211};
// This boss is not installed in TrackerRegister, because no tool leads to it. Handle::QueryTracker
// creates it directly when a frame's handle is hit.
constexpr ClassID kLinkTrackerBoss{0x7E212};

class TrackerRegister final : public CPMUnknown<ITrackerRegister> {
public:
    using CPMUnknown::CPMUnknown;
    // A tracker is found by the pair of view and tool, so each tool boss needs its own line here
    // before a click with it in the layout view can reach its tracker.
    void Register(ITrackerFactory& factory) override {
        factory.InstallTracker(kLayoutViewBoss, kFrameToolBoss, kFrameTrackerBoss);
        factory.InstallTracker(kLayoutViewBoss, kRefusingToolBoss, kRefusingTrackerBoss);
    }
};

// The adornment, the handle and the link drag.

constexpr ImplementationID kHandleImpl{0x7E220};

/// The frame's handle: an 8 x 8 box inside its right-bottom corner.
PMRect HandleBox(const UIDRef& item) {
    // The box is in the item's inner coordinates, which is why HitTest transforms it before
    // comparing. For bounds that end at right 100 and bottom 50 it runs from (92, 42) to (100,
    // 50). An item without geometry falls back to a default rectangle.
    const auto geometry = Instantiate<IGeometry>(item);
    const PMRect bounds = geometry ? geometry->GetBounds() : PMRect{};
    return {bounds.right - 8, bounds.bottom - 8, bounds.right, bounds.bottom};
}

class Adornment final : public CPMUnknown<IAdornmentShape> {
public:
    using CPMUnknown::CPMUnknown;
    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        const auto log = Log();
        // The flags must equal Screen exactly; Screen combined with another flag draws no
        // adornment. Handle::Draw is looser and leaves out only drawing that has the Print flag.
        if (!log || !log->adorn || graphics.flags != static_cast<DrawFlags>(DrawFlag::Screen))
            return;
        graphics.port->SetColor({1, 0, 0});
        graphics.port->StrokeRect(Instantiate<IGeometry>(item)->GetBounds());
    }
};

class Handle final : public CPMUnknown<IAdornmentHandleShape> {
public:
    using CPMUnknown::CPMUnknown;
    void Draw(const UIDRef& item, const GraphicsData& graphics) override {
        if (HasFlag(graphics.flags, DrawFlag::Print))
            return;
        graphics.port->SetColor({1, 1, 1});
        graphics.port->FillRect(HandleBox(item));
    }
    bool HitTest(const UIDRef& item, const HitData& hit, HandleRecord& record) override {
        // The box goes from inner to pasteboard to view coordinates, since the hit rectangle is
        // compared in the view's. The handle therefore keeps its 8 x 8 size in the frame's own
        // units, and its size in the view follows the view's transform.
        const PMRect box = hit.pasteboardToView.Transform(
            LayoutUtils::TransformInnerRectToPasteboard(item, HandleBox(item)));
        // A miss overwrites the record with an empty one, so nothing from an earlier test survives
        // in it. The result is then read back from the record, which keeps the two from
        // disagreeing.
        record = box.Intersects(hit.hitRect) ? HandleRecord{0, kHandleImpl} : HandleRecord{};
        return record.shape == kHandleImpl;
    }
    // The definition comes after LinkTracker and its event handler, because it casts to
    // LinkTracker and needs the complete type.
    InterfacePtr<ITracker> QueryTracker(const UIDRef& item, ILayoutView& view, const HandleRecord&) override;
};

/// The frame under a pasteboard point on the view's spread there, other than the source.
UIDRef FrameAt(ILayoutView& view, const PMPoint& point, const UIDRef& source) {
    // The first match in the order of the spread's item list wins when frames overlap. Only text
    // frames count, and these are also the items that get the handle in Describe. The test uses
    // the pasteboard bounds of the item, so the point must be in pasteboard coordinates.
    const UIDRef spread = view.FindSpread(point);
    for (const UID uid : LayoutUtils::GetSpreadPageItems(spread).uids) {
        const UIDRef item{spread.database, uid};
        if (item != source && spread.database->GetClass(uid) == kTextFrameBoss &&
            PageItemUtils::GetPasteboardBounds(item).ContainsPoint(point))
            return item;
    }
    return UIDRef::gNull;
}

// Shows through the cursor whether a release would make a link, but does not record one:
// LinkEventHandler on the same boss does that. The cursor is held from BeginTracking until the
// tracking ends or is aborted.
class LinkTracker final : public CTracker {
public:
    using CTracker::CTracker;
    bool BeginTracking(const Event& event) override {
        Note("begin");
        // The drag starts with the cursor for no target, as no point has been tested yet;
        // ContinueTracking corrects it from the first move on.
        cursor_ = std::make_unique<AcquireModalCursor>(kNoTargetCursor);
        return CTracker::BeginTracking(event);
    }
    void ContinueTracking(const PMPoint& point, bool) override {
        // This changes the modal cursor that BeginTracking acquired, so it relies on that one
        // still being held. LinkEventHandler uses the same FrameAt on release, so for the same
        // point the cursor and the recorded link agree.
        CursorUtils::ChangeModalCursor(FrameAt(*GetView(), point, source).IsNull() ? kNoTargetCursor
                                                                                   : kLinkCursor);
    }
    void EndTracking(const Event& event) override {
        cursor_.reset();
        CTracker::EndTracking(event);
    }
    // Only an abort is noted. A drag that ends normally leaves no event of its own, and shows in
    // the log as a "begin" without an "abort", with a link if it ended on a frame.
    void AbortTracking() override {
        Note("abort");
        cursor_.reset();
        CTracker::AbortTracking();
    }

    // Handle::QueryTracker sets this right after creating the tracker, before any tracking begins.
    // FrameAt leaves this item out, so a frame cannot be linked to itself.
    UIDRef source;

private:
    std::unique_ptr<AcquireModalCursor> cursor_;
};

/// Counts the presses it sees: a click on the handle reaches it only as a release, which begins the
/// tracking; the release after a press finishes the link.
class LinkEventHandler final : public CTrackerEventHandler {
public:
    using CTrackerEventHandler::CTrackerEventHandler;
    // The press is only counted and noted; the base class does not see it, and false is returned.
    bool LButtonDn(const Event&) override {
        ++presses_;
        Note("press");
        return false;
    }
    bool LButtonUp(const Event& event) override {
        const auto tracker = QueryTracker();
        // With no press seen, the release belongs to the click on the handle and starts the
        // tracking. The next press raises the count to 1, so the release after it skips this
        // branch and finishes the link. A release that arrives with the count at 0 while tracking
        // already runs changes nothing and returns false.
        if (presses_ == 0)
            return tracker && !tracker->IsTracking() && tracker->BeginTracking(event);
        // The cast gives null both for no tracker and for a tracker of another class; in either
        // case the release just goes on to the base class.
        auto* link = dynamic_cast<LinkTracker*>(tracker.get());
        if (link && link->IsTracking()) {
            // The event carries a view position, while FrameAt works on the pasteboard, hence the
            // conversion.
            const UIDRef target =
                FrameAt(*link->GetView(), link->GetView()->ViewToPasteboard(event.position), link->source);
            // A release over empty space or over the source itself gives a null target and records
            // nothing. The link is stored before the base class handles the release, which it does
            // with or without a target.
            if (!target.IsNull() && Log())
                Log()->links.push_back({link->source.uid, target.uid});
        }
        return CTrackerEventHandler::LButtonUp(event);
    }

private:
    // The count is never reset. It belongs to one handler, and the handler to the tracker boss
    // that Handle::QueryTracker creates for a handle hit.
    int16 presses_ = 0;
};

InterfacePtr<ITracker> Handle::QueryTracker(const UIDRef& item, ILayoutView& view,
                                            const HandleRecord& record) {
    // A record that HitTest did not fill in for this handle gets no tracker.
    if (record.shape != kHandleImpl)
        return {};
    auto tracker = CreateObject<ITracker>(kLinkTrackerBoss);
    // The view has to be set before tracking, as both ContinueTracking and the event handler reach
    // it through GetView.
    tracker->SetupTracker(&view);
    // The reference cast relies on kLinkTrackerBoss carrying kLinkTrackerImpl in Describe; with
    // another tracker class there it would throw std::bad_cast.
    dynamic_cast<LinkTracker&>(*tracker).source = item;
    return tracker;
}

// The draw-event handler: a line along the top of each spread's first page, in spread coordinates.

class DrawHandler final : public CPMUnknown<IDrawEventHandler> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(IDrawEventManager& manager) override {
        manager.RegisterHandler(kSpreadDrawnEvent, this, 1);
    }
    // The event and the handler must be the same as in Register, or the registration made there
    // would not be matched.
    void Unregister(IDrawEventManager& manager) override {
        manager.UnregisterHandler(kSpreadDrawnEvent, this);
    }
    bool HandleDrawEvent(DrawEventID, DrawEventData& data) override {
        // The test comes before the note, so printing leaves neither a line nor a "spread" event
        // in the log.
        if (HasFlag(data.flags, DrawFlag::Print))
            return false;
        Note("spread " + std::to_string(data.objectRef.uid.value));
        IGraphicsPort& port = *data.graphics->port;
        // Colour and dash are set on the port that the host goes on drawing with, so they are
        // enclosed between SaveState and RestoreState. An early return added between the two would
        // leak them into later drawing.
        port.SaveState();
        port.SetColor({0, 0, 1});
        const float dash[] = {5.0F};
        port.SetDash(dash, 0);
        port.NewPath();
        port.MoveTo({0, 0});
        // The length is fixed at 612 and is not read from the page, so the line fits pages of that
        // width.
        port.LineTo({612, 0});
        port.Stroke();
        port.RestoreState();
        return false;
    }
};

// The palette.

constexpr ClassID kNotifyingPointBoss{0x7E220};
// The widget of this boss has an ITip of its own, which is how Tip comes to answer for this one
// text in the palette.
constexpr ClassID kTippedWidgetBoss{0x7E221};

class PaletteCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;
    PanelDeclaration GetPanelDeclaration() const override {
        using namespace view;
        // The names here tie pieces together: the widget IDs are those that PaletteObserver
        // attaches to, and the menu name is the one MenuDefinitions puts its entries in. The two
        // boss IDs give the widgets classes of this plug-in, so that NotifyingPointHandler and Tip
        // apply to them.
        return {Key("kTestPalette"),
                Column({Button(kPaletteButton, "kTestButton"),
                        ReferencePointProxy(kPaletteReferencePoint, kNotifyingPointBoss),
                        OfClass(StaticText(kPaletteTipped, "kTestTipped"), kTippedWidgetBoss)}),
                kPaletteMenu,
                {350, 270},
                1};
    }
};

/// The palette is never smaller than 350 x 96.
class PaletteSize final : public CPMUnknown<IPanelSizeConstraint> {
public:
    using CPMUnknown::CPMUnknown;
    PMPoint ConstrainDimensions(const PMPoint& desired) const override {
        // Each dimension is raised on its own and neither has an upper limit: 200 x 300 becomes
        // 350 x 300, and 500 x 50 becomes 500 x 96.
        return {std::max(desired.x, 350.0), std::max(desired.y, 96.0)};
    }
};

/// Tells its observers when the person picks a point, with the widget as the one who changed it.
class NotifyingPointHandler final : public C9PointProxyEventHandler {
public:
    using C9PointProxyEventHandler::C9PointProxyEventHandler;
    void PointPicked(ReferencePoint point) override {
        // The base class handles the pick before the observers hear of it. PaletteObserver::Update
        // reads the point back from the boss's data instead of receiving it, so a notice sent
        // earlier could make it log the old point.
        C9PointProxyEventHandler::PointPicked(point);
        const InterfacePtr<IWidget> widget(Boss());
        if (const InterfacePtr<ISubject> subject{Boss()})
            subject->Change(kReferencePointChange, kReferencePointProtocol, widget.get());
    }
};

// The position is ignored, so the whole widget shows one tip.
class Tip final : public CPMUnknown<ITip> {
public:
    using CPMUnknown::CPMUnknown;
    PMString GetTipText(const PMPoint&) override { return view::Key("kTestTip"); }
};

// Watches two kinds of subject. The button and the reference point are attached once in
// AutoAttach; the document's root is watched lazily and exchanged whenever the selection moves to
// another document. AutoDetach must undo both.
class PaletteObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;
    // Covers an observer destroyed without AutoDetach. After AutoDetach the serial is already 0,
    // so this call returns at once.
    ~PaletteObserver() override { WatchLazily(nullptr); }

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        Attach(kPaletteButton, kButtonProtocol, true);
        Attach(kPaletteReferencePoint, kReferencePointProtocol, true);
    }
    // Mirrors AutoAttach with the same IDs and protocols; a widget added to one must be added to
    // the other. The event is noted last, when all the detaching has been done.
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        Attach(kPaletteButton, kButtonProtocol, false);
        Attach(kPaletteReferencePoint, kReferencePointProtocol, false);
        WatchLazily(nullptr);
        Note("palette detach");
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        // The base class sees every change first, as the selection notices come through this
        // method too; the branches below handle only the palette's own widgets.
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        if (protocol == kButtonProtocol) {
            Note("button");
            const PMString message("The press was refused.");
            ErrorUtils::PMSetGlobalErrorCode(kRefusedError, &message);
        }
        // Both protocol and change are tested before the subject is queried for its point. The
        // query relies on ISubject and IReferencePointData being on the same boss, as they are for
        // kNotifyingPointBoss.
        if (protocol == kReferencePointProtocol && change == kReferencePointChange)
            Note("point " + std::to_string(InterfacePtr<IReferencePointData>(subject)->GetReferencePoint()));
    }
    void LazyUpdate(ISubject*, PMIID, const LazyNotificationData& data) override {
        Note("lazy " + std::to_string(data.changes));
    }

protected:
    void HandleSelectionChanged() override {
        // The lazy watch moves to the new document before anything is noted. With two items
        // selected in a document named "Doc" the event reads "selection Doc 2"; without a document
        // the name part is "none".
        WatchLazily(GetWatchedDocument());
        IDataBase* document = GetWatchedDocument();
        Note("selection " + (document ? document->GetName().ToUTF8() : std::string("none")) + " " +
             std::to_string(LayoutUtils::GetSelectedPageItems(document).uids.size()));
    }

    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override {
        Note("attributes " + std::to_string(change.suite.value));
    }

private:
    void Attach(WidgetID id, PMIID protocol, bool attach) {
        const InterfacePtr<IPanelControlData> panel(Boss());
        // A missing panel or widget gives a null subject and the call does nothing, so detaching
        // works even when the widget is already gone.
        const InterfacePtr<ISubject> subject(panel ? panel->FindWidget(id) : nullptr);
        if (subject && attach)
            subject->AttachObserver(this, protocol);
        else if (subject)
            subject->DetachObserver(this, protocol);
    }
    /// Page-item changes of the watched document arrive once after each command.
    void WatchLazily(IDataBase* document) {
        // The document is remembered by serial and not by pointer, because it may be closed while
        // it is watched. Serial 0 stands for no document. An unchanged serial returns early, which
        // keeps repeated selection changes in one document from attaching the observer again.
        const uint64 serial = document ? document->GetSerial() : 0;
        if (serial == lazySerial_)
            return;
        // A document closed in the meantime is no longer found by its serial, and there is then
        // nothing to detach from.
        if (IDataBase* old = lazySerial_ ? FindDataBase(lazySerial_) : nullptr) {
            if (const auto subject = Instantiate<ISubject>({old, old->GetRootUID()}))
                subject->DetachLazyObserver(this, kPageItemProtocol);
        }
        // The serial is stored whether or not the root has a subject to attach to, so the attempt
        // is not repeated until the watched document changes.
        lazySerial_ = serial;
        if (const auto subject = document ? Instantiate<ISubject>({document, document->GetRootUID()})
                                          : InterfacePtr<ISubject>())
            subject->AttachLazyObserver(this, kPageItemProtocol);
    }

    uint64 lazySerial_ = 0;
};

// Actions, the palette's menu and a dynamic menu.

class MenuComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    // One class serves two bosses, the palette's fixed actions and the dynamic menu, so it handles
    // the actions of both. The entry with ID 0x7E213 is noted as "value 3". The disabled action
    // lies below the first value action and falls through without effect.
    void DoAction(IActiveContext*, ActionID action, IWidget*) override {
        const auto log = Log();
        if (action == kToggleAction) {
            log->toggled = !log->toggled;
            Note("toggle");
        } else if (action.value >= kFirstValueAction.value) {
            Note("value " + std::to_string(action.value - kFirstValueAction.value));
        }
    }
    // The list may hold other actions as well, such as the value entries; those keep the state
    // they came with.
    void UpdateActionStates(IActiveContext*, ActionStateList& states, IWidget*) override {
        for (int32 index = 0; index < states.Length(); ++index) {
            if (states.GetNthAction(index) == kToggleAction)
                states.SetNthActionState(index,
                                         Log()->toggled ? ActionState::EnabledChecked : ActionState::Enabled);
            else if (states.GetNthAction(index) == kDisabledAction)
                states.SetNthActionState(index, ActionState::Disabled);
        }
    }
};

class MenuDefinitions final : public CPMUnknown<IActionDefinitions> {
public:
    using CPMUnknown::CPMUnknown;
    std::vector<ActionDefinition> GetActions() const override {
        return {{kToggleAction, view::Key("kTestToggle"), "Test"},
                {kDisabledAction, view::Key("kTestNever"), "Test"}};
    }
    std::vector<MenuEntryDefinition> GetMenuEntries() const override {
        // The numbers run against the order of the list: the toggle carries 1 although it is
        // listed after the disabled action, which carries 2.
        return {{kDisabledAction, kPaletteMenu, 2}, {kToggleAction, kPaletteMenu, 1}};
    }
};

/// Offers as many value entries as the log asks for, each time the menu shows.
class ValuesMenu final : public CPMUnknown<IDynamicMenu> {
public:
    using CPMUnknown::CPMUnknown;
    PMString GetMenuName() const override { return kValuesMenu; }
    void RebuildMenu(const PMString& menu, IWidget*) override {
        const InterfacePtr<IActionManager> actions = QuerySessionInterface<IActionManager>();
        // Clears the entries of the previous showing. The loop covers 20 IDs, 0x7E210 to 0x7E223,
        // so the log's count must stay at 20 or below for all old entries to go. The check is
        // needed because the last showing may have added fewer.
        for (uint32 index = 0; index < 20; ++index) {
            if (actions->IsActionRegistered(ActionID(kFirstValueAction.value + index)))
                actions->RemoveAction(ActionID(kFirstValueAction.value + index));
        }
        // The component is the MenuComponent on this same boss, so a chosen value entry arrives in
        // its DoAction.
        const InterfacePtr<IActionComponent> component(Boss());
        for (int32 index = 0; index < Log()->values; ++index) {
            // The ID encodes the index, and DoAction subtracts the base again. With a count of 3
            // the IDs are 0x7E210 to 0x7E212, captioned "0", "1" and "2", and choosing the last
            // one notes "value 2".
            const ActionID action(kFirstValueAction.value + static_cast<uint32>(index));
            // The action is added before the menu item that refers to it.
            actions->AddAction(component.get(), action, PMString::FromNumber(int64{index}), "Test");
            actions->AddMenuItem(action, menu, index);
        }
    }
};

// The dialog and the panel inside it.

class DialogObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    // Neither override calls the base class, so this observer does nothing but note when the
    // dialog attaches and detaches it.
    void AutoAttach() override { Note("dialog attach"); }
    void AutoDetach() override { Note("dialog detach"); }
};

class InnerPanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;
    // The two empty braces leave the menu and the size unset, where PaletteCreator gives both. The
    // text box shares its ID with one in the dialog, so a search by ID has to start at this panel
    // to mean this box.
    PanelDeclaration GetPanelDeclaration() const override {
        return {view::Key("kTestInner"),
                view::Column({view::TextEdit(kNameBox, "kTestInnerName")}),
                {},
                {},
                1300};
    }
};

// Notes under names of its own, so the log shows how the panel's attaching and detaching falls in
// relation to the dialog's.
class InnerObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override { Note("inner attach"); }
    void AutoDetach() override { Note("inner detach"); }
};

/// Edits the name that the dialog holding the panel carries.
class InnerController final : public CDialogController {
public:
    using CDialogController::CDialogController;
    // The name is not on the panel's boss but on an ancestor, the dialog's boss, and is searched
    // for upwards from here. In a panel without such an ancestor the box is left as it is.
    void InitializeDialogFields() override {
        if (const auto name = WidgetUtils::QueryParentFor<ITestName>(Boss()))
            SetTextControlData(kNameBox, name->name);
    }
    // Writes the box back to the same ancestor, whichever widget triggered it. Without that
    // ancestor the text is not stored anywhere.
    void ApplyDialogFields(WidgetID) override {
        if (const auto name = WidgetUtils::QueryParentFor<ITestName>(Boss()))
            name->name = GetTextControlData(kNameBox);
    }
};

// These values repeat those of class, widget and action IDs, which is harmless because each kind
// is a type of its own. Among the implementation IDs they must be unique, and kHandleImpl, defined
// further up, counts too.
constexpr ImplementationID kLogImpl{0x7E200};
constexpr ImplementationID kNameImpl{0x7E201};
constexpr ImplementationID kToolServiceImpl{0x7E202};
constexpr ImplementationID kTrackerRegisterServiceImpl{0x7E203};
constexpr ImplementationID kDrawServiceImpl{0x7E204};
constexpr ImplementationID kPaletteServiceImpl{0x7E205};
constexpr ImplementationID kActionServiceImpl{0x7E206};
constexpr ImplementationID kDynamicMenuServiceImpl{0x7E207};
constexpr ImplementationID kFrameToolImpl{0x7E208};
constexpr ImplementationID kRefusingToolImpl{0x7E209};
constexpr ImplementationID kFrameTrackerImpl{0x7E20A};
constexpr ImplementationID kRefusingTrackerImpl{0x7E20B};
constexpr ImplementationID kTrackerRegisterImpl{0x7E20C};
constexpr ImplementationID kAdornmentImpl{0x7E20D};
constexpr ImplementationID kLinkTrackerImpl{0x7E20E};
constexpr ImplementationID kLinkEventHandlerImpl{0x7E20F};
constexpr ImplementationID kDrawHandlerImpl{0x7E210};
constexpr ImplementationID kPaletteCreatorImpl{0x7E211};
constexpr ImplementationID kPaletteObserverImpl{0x7E212};
constexpr ImplementationID kNotifyingPointImpl{0x7E213};
constexpr ImplementationID kTipImpl{0x7E214};
constexpr ImplementationID kMenuComponentImpl{0x7E215};
constexpr ImplementationID kMenuDefinitionsImpl{0x7E216};
constexpr ImplementationID kValuesMenuImpl{0x7E217};
constexpr ImplementationID kDialogObserverImpl{0x7E218};
constexpr ImplementationID kInnerCreatorImpl{0x7E219};
constexpr ImplementationID kInnerObserverImpl{0x7E21A};
constexpr ImplementationID kInnerControllerImpl{0x7E21B};
constexpr ImplementationID kPaletteSizeImpl{0x7E21C};

using ToolService = CServiceProvider<kToolService>;
using TrackerRegisterService = CServiceProvider<kTrackerRegisterService>;
using DrawService = CServiceProvider<kDrawEventService>;
using PaletteService = CServiceProvider<kPaletteService>;
using ActionService = CServiceProvider<kActionService>;
using DynamicMenuService = CServiceProvider<kDynamicMenuService>;

// A new piece needs three entries that agree: an ID above, a registration here, and a line in a
// boss table in Describe under the same interface.
QV_REGISTER_IMPLEMENTATION(TestLog, ITestLog, kLogImpl)
QV_REGISTER_IMPLEMENTATION(TestName, ITestName, kNameImpl)
QV_REGISTER_IMPLEMENTATION(ToolService, IK2ServiceProvider, kToolServiceImpl)
QV_REGISTER_IMPLEMENTATION(TrackerRegisterService, IK2ServiceProvider, kTrackerRegisterServiceImpl)
QV_REGISTER_IMPLEMENTATION(DrawService, IK2ServiceProvider, kDrawServiceImpl)
QV_REGISTER_IMPLEMENTATION(PaletteService, IK2ServiceProvider, kPaletteServiceImpl)
QV_REGISTER_IMPLEMENTATION(ActionService, IK2ServiceProvider, kActionServiceImpl)
QV_REGISTER_IMPLEMENTATION(DynamicMenuService, IK2ServiceProvider, kDynamicMenuServiceImpl)
QV_REGISTER_IMPLEMENTATION(FrameTool, ITool, kFrameToolImpl)
QV_REGISTER_IMPLEMENTATION(RefusingTool, ITool, kRefusingToolImpl)
QV_REGISTER_IMPLEMENTATION(FrameTracker, ITracker, kFrameTrackerImpl)
QV_REGISTER_IMPLEMENTATION(RefusingTracker, ITracker, kRefusingTrackerImpl)
QV_REGISTER_IMPLEMENTATION(TrackerRegister, ITrackerRegister, kTrackerRegisterImpl)
QV_REGISTER_IMPLEMENTATION(Adornment, IAdornmentShape, kAdornmentImpl)
QV_REGISTER_IMPLEMENTATION(Handle, IAdornmentHandleShape, kHandleImpl)
QV_REGISTER_IMPLEMENTATION(LinkTracker, ITracker, kLinkTrackerImpl)
QV_REGISTER_IMPLEMENTATION(LinkEventHandler, IEventHandler, kLinkEventHandlerImpl)
QV_REGISTER_IMPLEMENTATION(DrawHandler, IDrawEventHandler, kDrawHandlerImpl)
QV_REGISTER_IMPLEMENTATION(PaletteCreator, IPanelCreator, kPaletteCreatorImpl)
QV_REGISTER_IMPLEMENTATION(PaletteObserver, IObserver, kPaletteObserverImpl)
QV_REGISTER_IMPLEMENTATION(NotifyingPointHandler, IReferencePointHandler, kNotifyingPointImpl)
QV_REGISTER_IMPLEMENTATION(Tip, ITip, kTipImpl)
QV_REGISTER_IMPLEMENTATION(MenuComponent, IActionComponent, kMenuComponentImpl)
QV_REGISTER_IMPLEMENTATION(MenuDefinitions, IActionDefinitions, kMenuDefinitionsImpl)
QV_REGISTER_IMPLEMENTATION(ValuesMenu, IDynamicMenu, kValuesMenuImpl)
QV_REGISTER_IMPLEMENTATION(DialogObserver, IObserver, kDialogObserverImpl)
QV_REGISTER_IMPLEMENTATION(InnerPanelCreator, IPanelCreator, kInnerCreatorImpl)
QV_REGISTER_IMPLEMENTATION(InnerObserver, IObserver, kInnerObserverImpl)
QV_REGISTER_IMPLEMENTATION(InnerController, IDialogController, kInnerControllerImpl)
QV_REGISTER_IMPLEMENTATION(PaletteSize, IPanelSizeConstraint, kPaletteSizeImpl)

const PlugInDescription* Describe() {
    // The tables and the description are static because Describe returns an address that must
    // outlive the call. Bosses with a service provider are the ones offered as services; both
    // tools share one provider implementation. The bosses with literal IDs are not referred to by
    // ID anywhere else here.
    static const BossDefinition bosses[] = {
        {kFrameToolBoss, {{ITool::kIID, kFrameToolImpl}, {IK2ServiceProvider::kIID, kToolServiceImpl}}},
        {kRefusingToolBoss, {{ITool::kIID, kRefusingToolImpl}, {IK2ServiceProvider::kIID, kToolServiceImpl}}},
        {ClassID(0x7E205),
         {{ITrackerRegister::kIID, kTrackerRegisterImpl},
          {IK2ServiceProvider::kIID, kTrackerRegisterServiceImpl}}},
        {kFrameTrackerBoss, {{ITracker::kIID, kFrameTrackerImpl}}},
        {kRefusingTrackerBoss, {{ITracker::kIID, kRefusingTrackerImpl}}},
        {kLinkTrackerBoss,
         {{ITracker::kIID, kLinkTrackerImpl}, {IEventHandler::kIID, kLinkEventHandlerImpl}}},
        {ClassID(0x7E206),
         {{IDrawEventHandler::kIID, kDrawHandlerImpl}, {IK2ServiceProvider::kIID, kDrawServiceImpl}}},
        {kPaletteBoss,
         {{IPalette::kIID, kPaletteImpl},
          {IPanelControlData::kIID, kPanelControlDataImpl},
          {IPanelCreator::kIID, kPaletteCreatorImpl},
          {IObserver::kIID, kPaletteObserverImpl},
          {IPanelSizeConstraint::kIID, kPaletteSizeImpl},
          {IK2ServiceProvider::kIID, kPaletteServiceImpl}}},
        {kNotifyingPointBoss,
         {{IWidget::kIID, kWidgetImpl},
          {ISubject::kIID, kSubjectImpl},
          {IReferencePointData::kIID, kReferencePointDataImpl},
          {IReferencePointHandler::kIID, kNotifyingPointImpl}}},
        {kTippedWidgetBoss,
         {{IWidget::kIID, kWidgetImpl}, {ISubject::kIID, kSubjectImpl}, {ITip::kIID, kTipImpl}}},
        {ClassID(0x7E207),
         {{IActionComponent::kIID, kMenuComponentImpl},
          {IActionDefinitions::kIID, kMenuDefinitionsImpl},
          {IK2ServiceProvider::kIID, kActionServiceImpl}}},
        {ClassID(0x7E208),
         {{IActionComponent::kIID, kMenuComponentImpl},
          {IDynamicMenu::kIID, kValuesMenuImpl},
          {IK2ServiceProvider::kIID, kDynamicMenuServiceImpl}}},
        {kDialogBoss,
         {{IDialog::kIID, kDialogImpl},
          {IPanelControlData::kIID, kPanelControlDataImpl},
          {IObserver::kIID, kDialogObserverImpl},
          {ITestName::kIID, kNameImpl}}},
        {kInnerPanelBoss,
         {{IPanelCreator::kIID, kInnerCreatorImpl},
          {IPanelControlData::kIID, kPanelControlDataImpl},
          {IObserver::kIID, kInnerObserverImpl},
          {IDialogController::kIID, kInnerControllerImpl}}},
    };
    // These interfaces are added to bosses that this plug-in does not define. The log becomes
    // reachable through QueryUtils, and every text frame gets the adornment and the handle.
    static const BossDefinition addIns[] = {
        {kUtilsBoss, {{ITestLog::kIID, kLogImpl}}},
        {kTextFrameBoss,
         {{IAdornmentShape::kIID, kAdornmentImpl}, {IAdornmentHandleShape::kIID, kHandleImpl}}},
    };
    static const PlugInDescription description{
        "Test user interface", kPrefix, registration::LocalImplementations(), bosses, addIns, {}, nullptr};
    return &description;
}

} // namespace
} // namespace testui

QV_EXPORT_PLUGIN(testui::Describe)
