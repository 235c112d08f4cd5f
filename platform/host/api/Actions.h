#pragma once
// Actions and menus. An action is a number that a menu entry, a palette's fly-out menu or a button
// runs; the action component registered for it does the work and, before a menu shows, says which
// entries are enabled or checked. A dynamic menu rebuilds some of its entries each time before it shows.
//
// Plug-ins declare their actions and menu entries on the component's boss (IActionDefinitions, offered
// under kActionService), or register them while they run (a dynamic menu does). The window shows a menu
// through the menu runner and runs what the person chose; so do the tests.

#include "host/api/CPMUnknown.h"
#include "host/api/Geometry.h"
#include "host/api/Widgets.h"

#include <optional>
#include <vector>

using ActionID = TypedID<struct ActionTag>;

enum class ActionState : int32 { Disabled = 0, Enabled = 1, EnabledChecked = 3 };

/// The actions of a menu about to show, with the states their components give them.
class ActionStateList {
public:
    explicit ActionStateList(std::vector<ActionID> actions = {});

    int32 Length() const { return static_cast<int32>(entries_.size()); }
    ActionID GetNthAction(int32 index) const { return entries_.at(static_cast<std::size_t>(index)).action; }
    ActionState GetNthActionState(int32 index) const {
        return entries_.at(static_cast<std::size_t>(index)).state;
    }
    void SetNthActionState(int32 index, ActionState state) {
        entries_.at(static_cast<std::size_t>(index)).state = state;
    }
    void Add(ActionID action, ActionState state = ActionState::Enabled) {
        entries_.push_back({action, state});
    }

private:
    struct Entry {
        ActionID action;
        ActionState state;
    };
    std::vector<Entry> entries_;
};

inline ActionStateList::ActionStateList(std::vector<ActionID> actions) {
    for (const ActionID action : actions)
        Add(action);
}

class IActiveContext;

/// Runs the actions it is registered for. widget is the widget the menu or button belongs to (a palette's
/// widget for its fly-out menu, the widget a context menu opened over), or null.
class IActionComponent : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xD201};

    virtual void DoAction(IActiveContext* context, ActionID action, IWidget* widget) = 0;
    /// Sets the states of the listed actions that are its own; the others keep theirs.
    virtual void UpdateActionStates(IActiveContext* context, ActionStateList& states, IWidget* widget) = 0;
};

/// The base of an action component: it does nothing and leaves every state alone.
class CActionComponent : public CPMUnknown<IActionComponent> {
public:
    using CPMUnknown::CPMUnknown;

    void DoAction(IActiveContext*, ActionID, IWidget*) override {}
    void UpdateActionStates(IActiveContext*, ActionStateList&, IWidget*) override {}
};

/// An action as a plug-in declares it: a name (a string key) and the area of the shortcut editor.
struct ActionDefinition {
    ActionID action;
    PMString name;
    PMString area;
};

/// An entry of a menu: the menu's name (a palette's fly-out menu, a context menu, or a path such as
/// "Main:&Object") and its position among the menu's entries.
struct MenuEntryDefinition {
    ActionID action;
    PMString menu;
    PMReal position = 0;
};

/// On an action component's boss that offers kActionService: what the host registers at start-up.
class IActionDefinitions : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xD202};

    virtual std::vector<ActionDefinition> GetActions() const = 0;
    virtual std::vector<MenuEntryDefinition> GetMenuEntries() const = 0;
};

inline constexpr ServiceID kActionService{0xD201};
inline constexpr ServiceID kDynamicMenuService{0xD203};

/// One entry of a menu as it shows: the action, its text, its state.
struct MenuItem {
    ActionID action;
    PMString name;
    PMReal position = 0;
    ActionState state = ActionState::Enabled;
};

/// On the session: the actions and the menus that hold them.
class IActionManager : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xD200};

    /// Registers an action with its component (the manager holds a reference); replaces a registration
    /// of the same action.
    virtual void AddAction(IActionComponent* component, ActionID action, const PMString& name,
                           const PMString& area) = 0;
    virtual bool IsActionRegistered(ActionID action) const = 0;
    /// Removes the action and every menu entry of it.
    virtual void RemoveAction(ActionID action) = 0;
    virtual PMString GetActionName(ActionID action) const = 0;

    virtual void AddMenuItem(ActionID action, const PMString& menu, PMReal position) = 0;
    virtual void RemoveMenuItem(ActionID action) = 0;

    /// Rebuilds the menu's dynamic parts, then answers its entries by position with their states.
    virtual std::vector<MenuItem> BuildMenu(const PMString& menu, IWidget* widget) = 0;
    /// Runs an action through its component when it is registered and enabled; answers whether it ran.
    /// The global error is reported afterwards.
    virtual bool PerformAction(ActionID action, IWidget* widget) = 0;
    /// Shows a context menu at a point (in the coordinates of the widget or view it opens over) through
    /// the menu runner, then runs the entry chosen. Answers the action run, or none.
    virtual std::optional<ActionID> PopUpMenu(const PMString& menu, const PMPoint& position,
                                              IWidget* widget) = 0;
};

/// A menu whose entries change: told before the menu shows. On a boss that offers kDynamicMenuService.
class IDynamicMenu : public IPMUnknown {
public:
    static constexpr PMIID kIID{0xD203};

    /// The menu it rebuilds.
    virtual PMString GetMenuName() const = 0;
    virtual void RebuildMenu(const PMString& menu, IWidget* widget) = 0;
};

/// Shows a menu and answers what the person chose. The window supplies one; so do the tests.
class IMenuRunner {
public:
    virtual ~IMenuRunner() = default;
    /// The chosen entry's action; none when the person dismissed the menu. Disabled entries cannot be
    /// chosen.
    virtual std::optional<ActionID> Run(const std::vector<MenuItem>& items, const PMPoint& position) = 0;
};

/// The runner of context menus; null (every menu is dismissed) until a program sets one.
QV_HOST_API IMenuRunner* GetMenuRunner();
QV_HOST_API void SetMenuRunner(IMenuRunner* runner);

/// Sets a menu runner for a scope and puts back the one there was.
class MenuRunnerScope {
public:
    explicit MenuRunnerScope(IMenuRunner& runner) : previous_(GetMenuRunner()) { SetMenuRunner(&runner); }
    MenuRunnerScope(const MenuRunnerScope&) = delete;
    MenuRunnerScope& operator=(const MenuRunnerScope&) = delete;
    ~MenuRunnerScope() { SetMenuRunner(previous_); }

private:
    IMenuRunner* previous_;
};
