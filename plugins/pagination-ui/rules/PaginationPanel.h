#pragma once
// The pagination panel: the rule of the selected page items as a table of attributes, an "Actions"
// header and the actions, with buttons to add and remove actions and to filter the page items.

#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/QVPaginationRuleAction.h"
#include "widgets/api/IQVTableView.h"

namespace paginationui {

/// The panel's display mode (0 to 5), which the rule records are listed for.
class IQVPaginationPanelMode : public IPMUnknown {
public:
    static constexpr PMIID kIID = kPanelModeIID;

    virtual int32 GetPanelMode() const = 0;
    virtual void SetPanelMode(int32 mode) = 0;
};

/// The panel's table, found from any widget of the panel; null without one.
IQVTableView* FindPanelTable(IWidget* widget);
/// Selects the row of an action in the panel's table, found from any widget of the panel, and tells the
/// panel as a click would. The row is found by its record: changing an action moves it to the end.
/// Selects nothing when no row shows the action.
void SelectRecordRow(IWidget* widget, const QVPaginationRuleAction& record);
/// Asks the panel that shows the table to build it again.
void RefreshPanelTable(IWidget* widget);
/// Stores the record of the table's one selected row on the table (the header stands for none) and
/// pops up the rows' context menu at a point of the table; then the panel builds its table again.
void PopUpRowMenu(IWidget& table, const PMPoint& position);

} // namespace paginationui
