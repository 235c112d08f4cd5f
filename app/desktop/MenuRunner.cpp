/*
 * Turns the host's menu entries into Qt actions in two ways: Run shows a passing popup and hands
 * back the chosen ID without performing it, while FillMenu refills a lasting menu whose actions
 * perform themselves.
 */
#include "desktop/MenuRunner.h"

#include "desktop/Text.h"
#include "host/api/Session.h"

#include <QCursor>
#include <QMenu>

namespace desktop {
namespace {

QAction* AddItem(QMenu& menu, const MenuItem& item) {
    QAction* action = menu.addAction(Shown(item.name));
    action->setEnabled(item.state != ActionState::Disabled);
    action->setCheckable(item.state == ActionState::EnabledChecked);
    action->setChecked(item.state == ActionState::EnabledChecked);
    action->setData(QVariant::fromValue(item.action.value));
    return action;
}

} // namespace

std::optional<ActionID> MenuRunner::Run(const std::vector<MenuItem>& items, const PMPoint&) {
    // The position is the caller's, in its own widget's points: the pointer is where the person is.
    QMenu menu;
    for (const MenuItem& item : items)
        AddItem(menu, item);
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen || !chosen->isEnabled())
        return std::nullopt;
    // AddItem put the ID's number in the action's data; it is read here, before the menu and its
    // actions go.
    return ActionID(chosen->data().value<uint32>());
}

void FillMenu(QMenu& menu, const PMString& menuName, IWidget* widget) {
    // Clearing deletes the menu's own earlier actions with their connections, so a refill leaves
    // no stale entries.
    menu.clear();
    const auto actions = QuerySessionInterface<IActionManager>();
    if (!actions)
        return;
    for (const MenuItem& item : actions->BuildMenu(menuName, widget)) {
        QAction* action = AddItem(menu, item);
        // The widget is held as a bare pointer, so it must outlive these actions.
        QObject::connect(action, &QAction::triggered, &menu, [id = item.action, widget] {
            if (const auto manager = QuerySessionInterface<IActionManager>())
                manager->PerformAction(id, widget);
        });
    }
}

} // namespace desktop
