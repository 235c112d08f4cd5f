#pragma once
// The window's runner of context menus: the host's entries in a Qt menu at the pointer.

#include "host/api/Actions.h"

class QMenu;

namespace desktop {

class MenuRunner final : public IMenuRunner {
public:
    std::optional<ActionID> Run(const std::vector<MenuItem>& items, const PMPoint& position) override;
};

/// Fills a Qt menu with a host menu's entries as they stand now; choosing one performs its action for
/// the widget.
void FillMenu(QMenu& menu, const PMString& menuName, IWidget* widget);

} // namespace desktop
