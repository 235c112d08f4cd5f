#pragma once
// Tools and trackers. A tool is chosen in the tool box; a press on the layout then makes a tracker
// for the tool (from the tracker factory, by view and tool class) or, over a handle, the tracker that
// the handle shape makes. The view feeds the tracker until it stops tracking:
//   - a tool's tracker gets BeginTracking on the press, ContinueTracking on each move and EndTracking
//     on the release (a key aborts it);
//   - a handle's tracker whose boss carries an event handler gets the events through that handler: a
//     drag (the pointer moved with the button down) begins the tracker and hands the handler the press,
//     then the moves; a click without moving hands it only the release. After each event the view
//     drops a tracker that no longer tracks.

#include "host/api/CPMUnknown.h"
#include "host/api/Database.h"
#include "host/api/Events.h"
#include "host/api/Widgets.h"

class ILayoutView;

/// A tool of the tool box, on a boss that also offers kToolService.
class ITool : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x120A};

    /// Called once when the host starts.
    virtual void Initialize() = 0;
    /// Its name: a string key, which the tool box shows as the tool's tip.
    virtual PMString GetName() const = 0;
    /// The widget of its button in the tool box.
    virtual WidgetID GetWidgetID() const = 0;
    /// Told when it becomes the active tool, and when another one does.
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

/// The services of tools and of the registers that install their trackers.
inline constexpr ServiceID kToolService{0x120A};
inline constexpr ServiceID kTrackerRegisterService{0x120B};

/// The base of a tool: it keeps its name and button and does nothing on selection.
class CTool : public CPMUnknown<ITool> {
public:
    using CPMUnknown::CPMUnknown;

    void Initialize() override {}
    PMString GetName() const override { return name_; }
    WidgetID GetWidgetID() const override { return widget_; }
    void Select() override {}
    void Deselect() override {}

protected:
    void SetName(const PMString& name) { name_ = name; }
    void InitWidget(WidgetID widget) { widget_ = widget; }

private:
    PMString name_;
    WidgetID widget_;
};

/// Follows one press, drag or click on a view.
class ITracker : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x123};

    /// The view it tracks in; called once before anything else.
    virtual void SetupTracker(ILayoutView* view) = 0;
    virtual ILayoutView* GetView() const = 0;
    /// The press (or, for a click on a handle, the release). Answers whether it goes on tracking.
    virtual bool BeginTracking(const Event& event) = 0;
    /// The pointer is at the pasteboard point; moved tells whether it has moved since the press.
    virtual void ContinueTracking(const PMPoint& pasteboardPoint, bool moved) = 0;
    virtual void EndTracking(const Event& event) = 0;
    virtual void AbortTracking() = 0;
    virtual bool IsTracking() const = 0;
    /// Whether the view should scroll when the pointer leaves it during the drag.
    virtual bool WantsToAutoScroll() const = 0;
};

/// The base of a tracker: it tracks from BeginTracking until EndTracking or AbortTracking.
class QV_HOST_API CTracker : public CPMUnknown<ITracker> {
public:
    using CPMUnknown::CPMUnknown;

    void SetupTracker(ILayoutView* view) override { view_ = view; }
    ILayoutView* GetView() const override { return view_; }
    bool BeginTracking(const Event&) override;
    void ContinueTracking(const PMPoint&, bool) override {}
    void EndTracking(const Event&) override { tracking_ = false; }
    void AbortTracking() override { tracking_ = false; }
    bool IsTracking() const override { return tracking_; }
    bool WantsToAutoScroll() const override { return false; }

protected:
    /// A point of the view's event in pasteboard coordinates.
    PMPoint GlobalToPasteboard(const PMPoint& viewPoint) const;

private:
    ILayoutView* view_ = nullptr;
    bool tracking_ = false;
};

/// A tracker that drags out a rectangle and makes a page item of it on the page under the press. The
/// rectangle is the press and release points' box; Shift makes it a square. A drag shorter than the
/// minimum distance makes nothing.
class QV_HOST_API CPathCreationTracker : public CTracker {
public:
    using CTracker::CTracker;

    static constexpr PMReal kMinimumDistance = 3.0;

    bool BeginTracking(const Event& event) override;
    void ContinueTracking(const PMPoint& pasteboardPoint, bool moved) override;
    void EndTracking(const Event& event) override;

    /// The rectangle dragged so far, in pasteboard coordinates.
    PMRect GetDraggedRect() const;

protected:
    /// Makes the item on the parent (a page); the base then gives it the dragged box and selects it.
    /// The default makes an empty text frame. Answers null when nothing was made; error, when given,
    /// says why.
    virtual UIDRef CreateItem(const UIDRef& parent, ErrorCode* error);

private:
    PMPoint start_;
    PMPoint current_;
    bool constrain_ = false;
};

/// The base of the event handler on a tracker's boss: moves continue the boss's tracker, the release
/// ends it and any key aborts it. A press is left to the subclass.
class QV_HOST_API CTrackerEventHandler : public CEventHandler {
public:
    using CEventHandler::CEventHandler;

    bool LButtonUp(const Event& event) override;
    bool MouseMove(const Event& event) override;
    bool KeyDown(const Event& event) override;

protected:
    /// The tracker on the handler's boss, or null.
    InterfacePtr<ITracker> QueryTracker() const { return InterfacePtr<ITracker>(Boss()); }
};

/// On the session: which tracker a press makes, by the class of the view and of the active tool.
class ITrackerFactory : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1210};

    virtual void InstallTracker(ClassID viewClass, ClassID toolClass, ClassID trackerClass) = 0;
    /// A new tracker of the installed class, or null.
    virtual InterfacePtr<ITracker> QueryTracker(ClassID viewClass, ClassID toolClass) const = 0;
};

/// On a boss that offers kTrackerRegisterService: installs its trackers when the host starts.
class ITrackerRegister : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1211};

    virtual void Register(ITrackerFactory& factory) = 0;
};

/// A tracker register that installs one tracker: the one a press of the tool makes in the view.
template <ClassID view, ClassID tool, ClassID tracker>
class CTrackerRegister final : public CPMUnknown<ITrackerRegister> {
public:
    using CPMUnknown::CPMUnknown;
    void Register(ITrackerFactory& factory) override { factory.InstallTracker(view, tool, tracker); }
};

/// On the session: the tools the plug-ins offer and the one active.
class IToolManager : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1212};

    virtual int32 GetToolCount() const = 0;
    virtual ClassID GetNthToolClass(int32 index) const = 0;
    /// The tool of the class, or null; not a new reference.
    virtual ITool* FindTool(ClassID toolClass) const = 0;
    /// Deselects the active tool, then selects this one; false for a class that is no tool.
    virtual bool SetActiveTool(ClassID toolClass) = 0;
    /// ClassID() while no tool is active.
    virtual ClassID GetActiveTool() const = 0;
};
