// The pagination panel's menu: new, remove and edit a rule record, and the display modes.
#include "host/api/Actions.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "rules/AttributeRow.h"
#include "rules/PaginationPanel.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"

#include <iterator>

namespace paginationui {
namespace {

/// The selected row when exactly one is selected and it is no header; null otherwise.
QVPaginationUIAttributeRow* SelectedActionRow(IWidget* widget) {
    // Without a table the list of rows is empty, which gives the same null result as no selection.
    IQVTableView* table = FindPanelTable(widget);
    const auto rows = table ? table->GetSelectedRows() : std::vector<TableRowPtr<>>();
    QVPaginationUIAttributeRow* row = rows.size() == 1 ? AsAttributeRow(rows.front().get()) : nullptr;
    return row && !row->IsHeader() ? row : nullptr;
}

// The mode belongs to the panel, so it is searched for among the parents of the widget the menu
// was used on. The result is null without a widget, and callers have to test it.
InterfacePtr<IQVPaginationPanelMode> PanelModeOf(IWidget* widget) {
    return widget ? WidgetUtils::QueryParentFor<IQVPaginationPanelMode>(widget)
                  : InterfacePtr<IQVPaginationPanelMode>();
}

// Keeps no state: the row, the mode and the right to edit are looked up from the widget and the
// selection at each call.
class PanelActions final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    // Branches that finish fall through to the refresh at the end. An unknown action, or Edit
    // without a usable row, returns before it and leaves the table alone.
    void DoAction(IActiveContext*, ActionID action, IWidget* widget) override {
        if (action == kNewActionActionID) {
            OpenActionDialog({static_cast<int16>(RuleActionKind::BringToFront), {}, {}, {}}, ActionEdit::New);
        } else if (action == kRemoveActionActionID) {
            if (const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
                row && !row->GetRecord().IsAttribute())
                RuleSelection().Remove(row->GetRecord());
        } else if (action == kEditRowActionID) {
            const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
            if (!row)
                return;
            // A copy of the record, so the dialog does not work on the table's row. Its kind
            // decides which dialog opens, and an attribute also needs the display mode, taken as 0
            // when no panel is found.
            QVPaginationRuleAction record = row->GetRecord();
            const auto mode = PanelModeOf(widget);
            if (record.IsAttribute())
                OpenEditAttributeDialog(record, AttributeApply::Selection, mode ? mode->GetPanelMode() : 0);
            else
                OpenActionDialog(record, ActionEdit::Change);
        } else if (const auto found = std::find(std::begin(kModeActionIDs), std::end(kModeActionIDs), action);
                   found != std::end(kModeActionIDs)) {
            // The place of the ID in kModeActionIDs is also the place of its mode in
            // kModeOfAction, so the third ID sets kModeOfAction[2]. The two arrays must keep the
            // same order and length.
            if (const auto mode = PanelModeOf(widget))
                mode->SetPanelMode(kModeOfAction[found - std::begin(kModeActionIDs)]);
        } else {
            return;
        }
        // Rebuilds the rows after a dialog, a removal or a change of mode. For the mode this is
        // what makes it visible, as SetPanelMode only stores the number.
        RefreshPanelTable(widget);
    }

    void UpdateActionStates(IActiveContext*, ActionStateList& states, IWidget* widget) override {
        // These three answers hold for the whole menu, so they are fetched once before the loop.
        const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
        const auto mode = PanelModeOf(widget);
        const bool editable = RuleSelection().CanEdit();
        for (int32 index = 0; index < states.Length(); ++index) {
            const ActionID action = states.GetNthAction(index);
            // Actions that match no branch below never reach this helper and keep the state they
            // came with.
            const auto set = [&](bool enabled) {
                states.SetNthActionState(index, enabled ? ActionState::Enabled : ActionState::Disabled);
            };
            if (action == kNewActionActionID) {
                set(editable);
            } else if (action == kRemoveActionActionID) {
                set(row && !row->GetRecord().IsAttribute());
            } else if (action == kEditRowActionID) {
                set(row != nullptr);
            } else if (const auto found =
                           std::find(std::begin(kModeActionIDs), std::end(kModeActionIDs), action);
                       found != std::end(kModeActionIDs)) {
                // Mode entries stay enabled, and the check mark goes to the one whose mode equals
                // the panel's. Without a panel none is checked.
                const bool current =
                    mode && mode->GetPanelMode() == kModeOfAction[found - std::begin(kModeActionIDs)];
                states.SetNthActionState(index, current ? ActionState::EnabledChecked : ActionState::Enabled);
            }
        }
    }
};

// The two lists are joined by action ID: one names the action, the other puts it in the panel's
// menu. A new ID also needs a branch in DoAction, which otherwise returns without doing anything.
class PanelActionDefinitions final : public CPMUnknown<IActionDefinitions> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<ActionDefinition> GetActions() const override {
        std::vector<ActionDefinition> actions{
            {kNewActionActionID, view::Key("0x92100kQVPaginationUINewActionMenuKey"), "Pagination"},
            {kRemoveActionActionID, view::Key("0x92100kQVPaginationUIRemoveActionMenuKey"), "Pagination"},
            {kEditRowActionID, view::Key("0x92100kQVPaginationUIEditMenuKey"), "Pagination"}};
        // Labels are matched to kModeActionIDs by index, so there must be at least as many labels
        // as IDs. The key for mode 3 stands before the one for mode 2, an order that kModeOfAction
        // has to share for the check mark to fit the label.
        const char* const modes[] = {"0x92100kQVPaginationUIMode0Key", "0x92100kQVPaginationUIMode1Key",
                                     "0x92100kQVPaginationUIMode3Key", "0x92100kQVPaginationUIMode2Key",
                                     "0x92100kQVPaginationUIMode4Key", "0x92100kQVPaginationUIMode5Key"};
        for (std::size_t index = 0; index < std::size(kModeActionIDs); ++index)
            actions.push_back({kModeActionIDs[index], view::Key(modes[index]), "Pagination"});
        return actions;
    }
    std::vector<MenuEntryDefinition> GetMenuEntries() const override {
        std::vector<MenuEntryDefinition> entries{{kNewActionActionID, kPaginationPanelMenu, 1},
                                                 {kRemoveActionActionID, kPaginationPanelMenu, 2},
                                                 {kEditRowActionID, kPaginationPanelMenu, 3}};
        // Modes are numbered from 10, after the record commands at 1 to 3: the mode at index 2
        // gets 12.
        for (std::size_t index = 0; index < std::size(kModeActionIDs); ++index)
            entries.push_back({kModeActionIDs[index], kPaginationPanelMenu, 10 + static_cast<PMReal>(index)});
        return entries;
    }
};

QV_REGISTER_IMPLEMENTATION(PanelActions, IActionComponent, kPaginationActionComponentImpl)
QV_REGISTER_IMPLEMENTATION(PanelActionDefinitions, IActionDefinitions, kPanelActionDefinitionsImpl)

} // namespace
} // namespace paginationui
