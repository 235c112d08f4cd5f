// The pagination panel's menu: new, remove and edit a rule record, and the display modes.
#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVViewItemList.h"
#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/Alerts.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "pagination-ui/api/IQVPaginateDialogOpener.h"
#include "rules/AttributeRow.h"
#include "rules/PageItemFilter.h"
#include "rules/PaginationPanel.h"
#include "rules/RuleDialogs.h"
#include "rules/RuleSelection.h"

#include <iterator>

namespace paginationui {
namespace {

/// The selected row when exactly one is selected and it is no header; null otherwise.
QVPaginationUIAttributeRow* SelectedActionRow(IWidget* widget) {
    // A missing panel table is handled as an empty selection, so the menu commands need no
    // separate test for it.
    IQVTableView* table = FindPanelTable(widget);
    const auto rows = table ? table->GetSelectedRows() : std::vector<TableRowPtr<>>();
    QVPaginationUIAttributeRow* row = rows.size() == 1 ? AsAttributeRow(rows.front().get()) : nullptr;
    return row && !row->IsHeader() ? row : nullptr;
}

// Climbs from the widget to the panel that holds the mode. It gives null when there is no widget,
// so each use below tests the result or falls back.
InterfacePtr<IQVPaginationPanelMode> PanelModeOf(IWidget* widget) {
    return widget ? WidgetUtils::QueryParentFor<IQVPaginationPanelMode>(widget)
                  : InterfacePtr<IQVPaginationPanelMode>();
}

// Null when the session has no document list. The furniture commands use this to find their target
// and UpdateActionStates uses it to enable them.
IDataBase* FrontDocument() {
    const auto documents = QuerySessionInterface<IDocumentList>();
    return documents ? documents->GetFrontDocument() : nullptr;
}

/// Rewrites the document's tagged frames and texts from their data, as one step to undo.
void UpdateFurniture() {
    const auto core = QueryUtils<IQVCoreUtils>();
    IDataBase* document = FrontDocument();
    if (!core || !document)
        return;
    // The sequence carries the menu entry's name and is marked as succeeded only when the update
    // returns kSuccess. On any other result it ends unmarked.
    AbortableSequence sequence(view::Key("0x92100kQVPaginationUpdateFurnitureMenuNameKey"));
    if (core->UpdateDocument(document) == kSuccess)
        sequence.MarkSucceeded();
}

/// The same for the selected page items of the front document.
void UpdateFurnitureOfSelection() {
    const auto core = QueryUtils<IQVCoreUtils>();
    IActiveContext* context = GetActiveContext();
    IDataBase* document = FrontDocument();
    // Without a context the selection is null as well. The condition below tests the selection
    // before it uses the context, and that order must stay.
    const InterfacePtr<ISelection> selection(context ? context->GetContextSelection() : nullptr);
    // The context's document has to be the front document, so that the selected items are never
    // paired with a different database. A text selection or an empty one is ignored without a
    // message.
    if (!core || !document || !selection || context->GetContextDocument() != document ||
        selection->GetKind() != SelectionKind::PageItems || selection->GetPageItems().empty())
        return;
    core->UpdatePageItems({document, selection->GetPageItems()});
}

/// The view to paginate the selection's data source from: the first of its views with selected records,
/// or its first view; null when the selection belongs to no data source.
InterfacePtr<IQVDataSourceViewData> SelectionView() {
    // The selection leads to its data source, and the source's name leads to the views. A
    // selection without a source ends here with null.
    const auto source = RuleSelection().QueryDataSource();
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    if (!source || !views)
        return {};
    InterfacePtr<IQVDataSourceViewData> first;
    // The views are tried in list order. If only the third of three views has selected records,
    // the third is returned; if none has, the first is.
    for (const UIDRef& ref : views->GetViewsOf(source->GetName())) {
        auto view = Instantiate<IQVDataSourceViewData>(ref);
        const InterfacePtr<IQVViewItemList> items(view.get());
        // The item list is asked before the view may be moved into first below, since the local
        // pointer is empty after that move.
        if (items && items->HasSelection())
            return view;
        // A reference that could not be turned into a view leaves first null, so the next usable
        // view takes its place.
        if (!first)
            first = std::move(view);
    }
    // Still null when the source has no usable view, which PaginateSelectionDataSource answers
    // with an alert.
    return first;
}

/// The view the person works through, beside the panel: the workspace's selected view, while its data
/// source is there; null otherwise.
InterfacePtr<IQVDataSourceViewData> ShownView() {
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    // Without a view list the null reference stands in, so both cases take the same path to an
    // empty result.
    const UIDRef selected = views ? views->GetSelectedView() : UIDRef::gNull;
    auto view = selected.IsNull() ? InterfacePtr<IQVDataSourceViewData>()
                                  : Instantiate<IQVDataSourceViewData>(selected);
    // A view can be found while its data source is not. Such a view is treated as none, which also
    // keeps its menu entry disabled.
    return view && view->QueryDataSource() ? view : InterfacePtr<IQVDataSourceViewData>();
}

// Says nothing when there is no view, because UpdateActionStates disables the entry in that case.
void PaginateShownView() {
    const auto view = ShownView();
    const auto opener = QueryUtils<IQVPaginateDialogOpener>();
    if (view && opener)
        opener->OpenPaginateDialog(view.get());
}

void PaginateSelectionDataSource() {
    // Unlike the command for the shown view, this one can be chosen without a usable view, so it
    // tells the person to make a selection instead of doing nothing.
    const auto view = SelectionView();
    if (!view) {
        CAlert::InformationAlert(view::Key("0x53500kQVPleaseMakeASelectionStringKey"));
        return;
    }
    if (const auto opener = QueryUtils<IQVPaginateDialogOpener>())
        opener->OpenPaginateDialog(view.get());
}

// Has no fields, so each call works from the widget it is given and from the current selection,
// documents and views. The helpers that find a view or a document serve both DoAction and
// UpdateActionStates, which keeps what is enabled in line with what can run.
class QVPaginationActionComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    // One chain of branches handles both the panel's own commands and those for documents and
    // views. Branches that run to their end share the refresh at the bottom, while an unknown
    // action returns without touching the table.
    void DoAction(IActiveContext*, ActionID action, IWidget* widget) override {
        if (action == kNewActionActionID) {
            OpenActionDialog({static_cast<int16>(RuleActionKind::BringToFront), {}, {}, {}}, ActionEdit::New);
        } else if (action == kRemoveActionActionID) {
            // The test is repeated here although the entry is disabled for attributes: the header
            // and a selection of several rows give a null row, and an attribute is refused by its
            // record.
            if (const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
                row && !row->GetRecord().IsAttribute())
                RuleSelection().Remove(row->GetRecord());
        } else if (action == kEditRowActionID) {
            const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
            if (!row)
                return;
            // Taken as a copy, so the dialogs do not work on the record inside the table's row.
            QVPaginationRuleAction record = row->GetRecord();
            const auto mode = PanelModeOf(widget);
            if (record.IsAttribute()) {
                // Mode 0 is the fallback when no panel is found, the same number a new panel
                // starts with.
                OpenEditAttributeDialog(record, AttributeApply::Selection, mode ? mode->GetPanelMode() : 0);
            } else if (const auto edited = OpenActionDialog(record, ActionEdit::Change)) {
                // The table is rebuilt first because SelectRecordRow looks for the edited record
                // among the rows shown, where it does not appear before the rebuild.
                RefreshPanelTable(widget);
                SelectRecordRow(widget, *edited);
                // Leaves here so that the shared refresh does not rebuild the table again after
                // the row has been selected. When the dialog gives nothing back, the branch is not
                // entered and the shared refresh runs.
                return;
            }
        } else if (action == kEditFilterActionID) {
            EditPageItemFilter();
        } else if (action == kPaginateSelectionActionID) {
            PaginateSelectionDataSource();
        } else if (action == kPaginateWithViewActionID) {
            PaginateShownView();
        } else if (action == kUpdateFurnitureActionID) {
            UpdateFurniture();
        } else if (action == kUpdateSelectionFurnitureActionID) {
            UpdateFurnitureOfSelection();
        } else if (const auto found = std::find(std::begin(kModeActionIDs), std::end(kModeActionIDs), action);
                   found != std::end(kModeActionIDs)) {
            // The two arrays run in parallel, so the ID found at index 4 sets kModeOfAction[4].
            // Changing the order of one without the other would set the wrong mode.
            if (const auto mode = PanelModeOf(widget))
                mode->SetPanelMode(kModeOfAction[found - std::begin(kModeActionIDs)]);
        } else {
            return;
        }
        // The rebuild reads the mode and the selection's records again, so it shows a new mode, a
        // removed action or an edited attribute alike.
        RefreshPanelTable(widget);
    }

    void UpdateActionStates(IActiveContext*, ActionStateList& states, IWidget* widget) override {
        // Fetched once before the loop, as the answers are the same for every entry. Only the view
        // and document questions are asked inside, when their action comes up.
        const QVPaginationUIAttributeRow* row = SelectedActionRow(widget);
        const auto mode = PanelModeOf(widget);
        const bool editable = RuleSelection().CanEdit();
        for (int32 index = 0; index < states.Length(); ++index) {
            const ActionID action = states.GetNthAction(index);
            // Made anew for each entry and bound to the current index. An action without a branch
            // is left in the state it arrived in.
            const auto set = [&](bool enabled) {
                states.SetNthActionState(index, enabled ? ActionState::Enabled : ActionState::Disabled);
            };
            // New and the filter both change the selected items, so they share the selection's
            // right to edit.
            if (action == kNewActionActionID || action == kEditFilterActionID) {
                set(editable);
            } else if (action == kUpdateFurnitureActionID || action == kUpdateSelectionFurnitureActionID) {
                set(FrontDocument() != nullptr);
            } else if (action == kPaginateSelectionActionID) {
                // Without a data source the entry stays as it is, and choosing it says why.
                if (const auto view = SelectionView())
                    set(static_cast<bool>(view->QueryDataSource()));
            } else if (action == kPaginateWithViewActionID) {
                set(static_cast<bool>(ShownView()));
            } else if (action == kRemoveActionActionID) {
                set(row && !row->GetRecord().IsAttribute());
            } else if (action == kEditRowActionID) {
                set(row != nullptr);
            } else if (const auto found =
                           std::find(std::begin(kModeActionIDs), std::end(kModeActionIDs), action);
                       found != std::end(kModeActionIDs)) {
                // At most the entry for the panel's present mode is checked, provided
                // kModeOfAction lists no mode twice. Without a panel the entries are enabled and
                // unchecked.
                const bool current =
                    mode && mode->GetPanelMode() == kModeOfAction[found - std::begin(kModeActionIDs)];
                states.SetNthActionState(index, current ? ActionState::EnabledChecked : ActionState::Enabled);
            }
        }
    }
};

// Declares names and menu places separately, tied together by action ID. A new command needs an
// entry in both lists and a branch in DoAction, and in UpdateActionStates if its state is to be
// set.
class PanelActionDefinitions final : public CPMUnknown<IActionDefinitions> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<ActionDefinition> GetActions() const override {
        std::vector<ActionDefinition> actions{
            {kNewActionActionID, view::Key("0x92100kQVPaginationUINewActionMenuKey"), "Pagination"},
            {kRemoveActionActionID, view::Key("0x92100kQVPaginationUIRemoveActionMenuKey"), "Pagination"},
            {kEditRowActionID, view::Key("0x92100kQVPaginationUIEditMenuKey"), "Pagination"},
            {kEditFilterActionID, view::Key("0x92100kQVPaginationUIFilterMenuKey"), "Pagination"},
            {kUpdateFurnitureActionID, view::Key("0x92100kQVPaginationUpdateFurnitureMenuNameKey"),
             "Pagination"},
            {kUpdateSelectionFurnitureActionID,
             view::Key("0x92100kQVPaginationUIUpdateSelectionFurnitureKey"), "Pagination"},
            {kPaginateSelectionActionID, view::Key("0x92100kQVPaginationUIPaginateSelectionKey"),
             "Pagination"},
            {kPaginateWithViewActionID, view::Key("0x92100kQVPaginationUIPaginateViewKey"), "Pagination"}};
        // Each label belongs to the ID at the same index, so this array may not be shorter than
        // kModeActionIDs. The keys for modes 3 and 2 are swapped against counting order, and
        // kModeOfAction must follow the same sequence.
        const char* const modes[] = {"0x92100kQVPaginationUIMode0Key", "0x92100kQVPaginationUIMode1Key",
                                     "0x92100kQVPaginationUIMode3Key", "0x92100kQVPaginationUIMode2Key",
                                     "0x92100kQVPaginationUIMode4Key", "0x92100kQVPaginationUIMode5Key"};
        for (std::size_t index = 0; index < std::size(kModeActionIDs); ++index)
            actions.push_back({kModeActionIDs[index], view::Key(modes[index]), "Pagination"});
        return actions;
    }
    std::vector<MenuEntryDefinition> GetMenuEntries() const override {
        // The order in the menu comes from the numbers 1 to 8 here and not from the order in
        // GetActions.
        std::vector<MenuEntryDefinition> entries{{kNewActionActionID, kPaginationPanelMenu, 1},
                                                 {kRemoveActionActionID, kPaginationPanelMenu, 2},
                                                 {kEditRowActionID, kPaginationPanelMenu, 3},
                                                 {kEditFilterActionID, kPaginationPanelMenu, 4},
                                                 {kUpdateFurnitureActionID, kPaginationPanelMenu, 5},
                                                 {kUpdateSelectionFurnitureActionID, kPaginationPanelMenu, 6},
                                                 {kPaginateSelectionActionID, kPaginationPanelMenu, 7},
                                                 {kPaginateWithViewActionID, kPaginationPanelMenu, 8}};
        // The modes start at 10, which keeps them after the commands: index 0 gets 10 and index 5
        // gets 15.
        for (std::size_t index = 0; index < std::size(kModeActionIDs); ++index)
            entries.push_back({kModeActionIDs[index], kPaginationPanelMenu, 10 + static_cast<PMReal>(index)});
        return entries;
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationActionComponent, IActionComponent, kPaginationActionComponentImpl)
QV_REGISTER_IMPLEMENTATION(PanelActionDefinitions, IActionDefinitions, kPanelActionDefinitionsImpl)

} // namespace
} // namespace paginationui
