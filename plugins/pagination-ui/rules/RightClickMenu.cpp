// The context menu of the pagination panel's rows: the values the clicked attribute can take, the
// current one checked, and entries to reapply or add the record to the selected items and to copy it
// as text.
#include "host/api/Actions.h"
#include "host/api/Alerts.h"
#include "host/api/HostEnvironment.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "rules/RuleSelection.h"
#include "rules/RuleTexts.h"

namespace paginationui {
namespace {

/// The record the right click stored on the table; none unless it holds exactly one.
std::optional<QVPaginationRuleAction> ClickedRecord(IWidget* widget) {
    const InterfacePtr<IQVPaginationRuleActionList> list(widget);
    if (!list || list->GetCount() != 1)
        return std::nullopt;
    return list->GetNth(0);
}

// Serves both as the entry's text and as the mark by which DoAction recognises it, so both sides
// must use this constant.
const char* const kAssignPositions = "0x53500kQVPaginationAutoAssignPosIndexStringKey";

bool IsAssignPositions(const PMString& text) {
    return text == PMString(kAssignPositions);
}

/// What the menu offers for an attribute: the values its field holds in the frames' data source, else
/// its allowed values; for the position the one entry that numbers the rule's frames, while the
/// selection can have them numbered.
std::vector<PMString> ValuesOf(const QVPaginationRuleAction& record) {
    const RuleSelection selection;
    PMString error;
    // A result from the source is final even when it is empty: the menu then has no value entries
    // and the allowed values are not consulted.
    if (auto values = selection.GetSourceValues(record.fieldName, error))
        return *values;
    if (!error.empty())
        CAlert::ErrorAlert(error);
    // Reached only when the data source gave no values for a field of this name.
    if (record.fieldName == PMString(kPositionAttribute)) {
        return selection.CanAssignPositions() ? std::vector<PMString>{PMString(kAssignPositions)}
                                              : std::vector<PMString>{};
    }
    return selection.GetAllowedValues(record.fieldName);
}

// The end number itself is not part of the range.
bool IsValueEntry(ActionID action) {
    return action.value >= kFirstValueActionID.value && action.value < kEndValueActionID.value;
}

// Builds the value entries anew for the clicked row. The value is not stored anywhere else: it
// travels as the name of the registered action, from which the action component reads it back.
class QVPaginationUIRightClickMenu final : public CPMUnknown<IDynamicMenu> {
public:
    using CPMUnknown::CPMUnknown;

    PMString GetMenuName() const override { return PMString(kRightClickPanelMenu); }

    void RebuildMenu(const PMString& menu, IWidget* widget) override {
        const auto actions = QuerySessionInterface<IActionManager>();
        const InterfacePtr<IActionComponent> component(Boss());
        if (!actions || !component)
            return;
        // Clears the entries of the previous click before looking at the record, so that a row
        // without values does not show those of another row.
        for (uint32 id = kFirstValueActionID.value; id < kEndValueActionID.value; ++id) {
            if (actions->IsActionRegistered(ActionID(id)))
                actions->RemoveAction(ActionID(id));
        }
        const auto record = ClickedRecord(widget);
        // Rows that are actions have no values to choose from and keep just the fixed entries.
        if (!record || !record->IsAttribute())
            return;
        const std::vector<PMString> values = ValuesOf(*record);
        // One entry per value, as many as the entries' numbers allow.
        for (std::size_t index = 0; index < values.size(); ++index) {
            // The value at index 0 gets the first number of the range, index 1 the next. The loop
            // ends at the first number outside it, so further values are not offered.
            const ActionID action(kFirstValueActionID.value + static_cast<uint32>(index));
            if (!IsValueEntry(action))
                break;
            PMString text = values[index];
            // Only the numbering entry is a key to translate. Values are data and must appear as
            // they are, even if one happens to match a key.
            text.SetTranslatable(IsAssignPositions(text));
            actions->AddAction(component.get(), action, text, "Pagination");
            // Positions start at 4.0, after the fixed entries at 1 to 3, and keep the order of the
            // values.
            actions->AddMenuItem(action, menu, static_cast<PMReal>(index) + 4.0);
        }
    }
};

// Carries out both the fixed entries and the value entries. It reads the clicked record from the
// widget on every call and holds no copy between calls.
class QVPaginationUIRightClickMenuActionComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void DoAction(IActiveContext*, ActionID action, IWidget* widget) override {
        auto record = ClickedRecord(widget);
        if (!record)
            return;
        if (action == kReapplyRecordActionID) {
            // Reapply and add pass the record on as it was clicked; only a value entry changes it
            // first.
            RuleSelection().Reapply(*record);
        } else if (action == kAddRecordActionID) {
            RuleSelection().Add(*record);
        } else if (action == kCopyRecordActionID) {
            QuerySessionInterface<ISession>()->GetEnvironment().SetClipboardText(RecordText(*record));
        } else if (IsValueEntry(action)) {
            const auto actions = QuerySessionInterface<IActionManager>();
            // The action's name is the only source of the value, so nothing can be done once the
            // action is no longer registered.
            if (!actions || !actions->IsActionRegistered(action))
                return;
            const PMString value = actions->GetActionName(action);
            // Numbering changes the frames' positions, not the clicked record.
            if (record->fieldName == PMString(kPositionAttribute) && IsAssignPositions(value)) {
                RuleSelection().AssignPositions();
                return;
            }
            // From here on the clicked attribute has the chosen value, in the local copy first.
            record->conditionKey = value;
            const InterfacePtr<IQVPaginationRuleActionList> list(widget);
            // Cleared before appending so that the list holds exactly one record again. With two,
            // ClickedRecord would return none and the menu would stop working for this row.
            list->Clear();
            list->Append(*record);
            // Comes after the update of the widget's list, which therefore shows the new value
            // whatever the addition does.
            RuleSelection().Add(*record);
        }
    }

    void UpdateActionStates(IActiveContext*, ActionStateList& states, IWidget* widget) override {
        const InterfacePtr<IQVPaginationRuleActionList> list(widget);
        if (!list)
            return;
        const auto record = ClickedRecord(widget);
        const auto actions = QuerySessionInterface<IActionManager>();
        for (int32 index = 0; index < states.Length(); ++index) {
            const ActionID action = states.GetNthAction(index);
            if (action == kAddRecordActionID || action == kReapplyRecordActionID) {
                states.SetNthActionState(index, ActionState::Enabled);
            } else if (action == kCopyRecordActionID) {
                // Copying needs exactly one clicked record, as its text is what goes to the
                // clipboard.
                states.SetNthActionState(index, record ? ActionState::Enabled : ActionState::Disabled);
            } else if (IsValueEntry(action) && actions) {
                // The check mark goes to the entry whose name equals the record's value. Without a
                // record no value entry is checked.
                const bool current = record && actions->GetActionName(action) == record->conditionKey;
                states.SetNthActionState(index, current ? ActionState::EnabledChecked : ActionState::Enabled);
            }
        }
    }
};

// Declares the entries that are the same for every row. Value entries are missing here because
// they depend on the clicked record and are registered by RebuildMenu.
class RightClickMenuDefinitions final : public CPMUnknown<IActionDefinitions> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<ActionDefinition> GetActions() const override {
        return {
            {kReapplyRecordActionID, view::Key("0x92100kQVPaginationUIReapplyToSelectionKey"), "Pagination"},
            {kAddRecordActionID, view::Key("0x92100kQVPaginationUIAddToSelectionKey"), "Pagination"},
            {kCopyRecordActionID, view::Key("0x92100kQVPaginationUICopyRecordKey"), "Pagination"}};
    }
    std::vector<MenuEntryDefinition> GetMenuEntries() const override {
        // These positions must stay below 4, where the value entries begin.
        return {{kReapplyRecordActionID, kRightClickPanelMenu, 1},
                {kAddRecordActionID, kRightClickPanelMenu, 2},
                {kCopyRecordActionID, kRightClickPanelMenu, 3}};
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIRightClickMenu, IDynamicMenu, kRightClickMenuImpl)
QV_REGISTER_IMPLEMENTATION(QVPaginationUIRightClickMenuActionComponent, IActionComponent,
                           kRightClickMenuActionComponentImpl)
QV_REGISTER_IMPLEMENTATION(RightClickMenuDefinitions, IActionDefinitions, kRightClickMenuDefinitionsImpl)

} // namespace
} // namespace paginationui
