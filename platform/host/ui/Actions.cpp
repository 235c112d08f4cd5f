// The session's actions and menus: registrations, entries, dynamic menus, states and the runner.
#include "host/api/Actions.h"

#include "host/api/ActiveContext.h"
#include "host/api/GlobalError.h"
#include "host/api/Registration.h"
#include "ui/UserInterface.h"

#include <algorithm>
#include <map>

namespace host::ui {
namespace {

IMenuRunner* gMenuRunner = nullptr;

class ActionManager final : public CPMUnknown<IActionManager> {
public:
    using CPMUnknown::CPMUnknown;

    void AddAction(IActionComponent* component, ActionID action, const PMString& name,
                   const PMString& area) override {
        actions_[action] = {InterfacePtr<IActionComponent>::Share(component), name, area};
    }
    bool IsActionRegistered(ActionID action) const override { return actions_.contains(action); }
    void RemoveAction(ActionID action) override {
        actions_.erase(action);
        RemoveMenuItem(action);
    }
    PMString GetActionName(ActionID action) const override {
        const auto found = actions_.find(action);
        return found == actions_.end() ? PMString() : found->second.name;
    }

    void AddMenuItem(ActionID action, const PMString& menu, PMReal position) override {
        RemoveMenuItem(action);
        entries_.push_back({action, menu, position});
    }
    void RemoveMenuItem(ActionID action) override {
        std::erase_if(entries_,
                      [action](const MenuEntryDefinition& entry) { return entry.action == action; });
    }

    std::vector<MenuItem> BuildMenu(const PMString& menu, IWidget* widget) override {
        ForEachServiceProvider<IDynamicMenu>(kDynamicMenuService, [&](IDynamicMenu& dynamic, ClassID) {
            if (dynamic.GetMenuName() == menu)
                dynamic.RebuildMenu(menu, widget);
        });
        std::vector<MenuEntryDefinition> entries;
        std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(entries),
                     [&](const MenuEntryDefinition& entry) { return entry.menu == menu; });
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.position < b.position; });
        std::vector<MenuItem> items;
        items.reserve(entries.size());
        for (const auto& entry : entries) {
            items.push_back(
                {entry.action, GetActionName(entry.action), entry.position, StateOf(entry.action, widget)});
        }
        return items;
    }

    bool PerformAction(ActionID action, IWidget* widget) override {
        const auto found = actions_.find(action);
        if (found == actions_.end() || StateOf(action, widget) == ActionState::Disabled)
            return false;
        // The component may remove its own registration while it runs.
        const InterfacePtr<IActionComponent> component = found->second.component;
        component->DoAction(GetActiveContext(), action, widget);
        SubjectUtils::DeliverLazyNotifications();
        ErrorUtils::ReportGlobalError();
        return true;
    }

    std::optional<ActionID> PopUpMenu(const PMString& menu, const PMPoint& position,
                                      IWidget* widget) override {
        const std::vector<MenuItem> items = BuildMenu(menu, widget);
        IMenuRunner* runner = GetMenuRunner();
        const std::optional<ActionID> chosen = runner ? runner->Run(items, position) : std::nullopt;
        if (!chosen)
            return std::nullopt;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const MenuItem& each) { return each.action == *chosen; });
        if (item == items.end() || item->state == ActionState::Disabled || !PerformAction(*chosen, widget))
            return std::nullopt;
        return chosen;
    }

    void Clear() {
        actions_.clear();
        entries_.clear();
    }

private:
    /// An action's state as its component gives it; enabled when the component leaves it alone.
    ActionState StateOf(ActionID action, IWidget* widget) const {
        const auto found = actions_.find(action);
        if (found == actions_.end())
            return ActionState::Disabled;
        ActionStateList states({action});
        found->second.component->UpdateActionStates(GetActiveContext(), states, widget);
        return states.GetNthActionState(0);
    }

    struct Registration {
        InterfacePtr<IActionComponent> component;
        PMString name;
        PMString area;
    };
    std::map<ActionID, Registration> actions_;
    std::vector<MenuEntryDefinition> entries_;
};

QV_REGISTER_IMPLEMENTATION(ActionManager, IActionManager, kActionManagerImpl)

} // namespace

void RegisterDeclaredActions() {
    const InterfacePtr<IActionManager> manager = QuerySessionInterface<IActionManager>();
    if (!manager)
        return;
    ForEachServiceProvider<IActionDefinitions>(kActionService, [&](IActionDefinitions& definitions, ClassID) {
        const InterfacePtr<IActionComponent> component(&definitions);
        if (!component)
            return;
        for (const auto& action : definitions.GetActions())
            manager->AddAction(component.get(), action.action, action.name, action.area);
        for (const auto& entry : definitions.GetMenuEntries())
            manager->AddMenuItem(entry.action, entry.menu, entry.position);
    });
}

void ForgetActions() {
    if (const InterfacePtr<IActionManager> manager = QuerySessionInterface<IActionManager>())
        static_cast<ActionManager*>(manager.get())->Clear();
}

} // namespace host::ui

IMenuRunner* GetMenuRunner() {
    return host::ui::gMenuRunner;
}

void SetMenuRunner(IMenuRunner* runner) {
    host::ui::gMenuRunner = runner;
}
