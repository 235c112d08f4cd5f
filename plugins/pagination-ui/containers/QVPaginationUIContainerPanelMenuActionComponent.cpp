// The container panel's fly-out menu: three flags of the selected containers to toggle, the link order
// of the document's containers to show or hide, fitting the containers to their records (all of the
// document's, or the one selected), emptying them, and the help page. A flag that differs across the
// selection is shown disabled and is not toggled.
#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/Alerts.h"
#include "host/api/InstallationSettings.h"
#include "host/api/LayoutView.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"

namespace paginationui {
namespace {

namespace Field = pagination::ContainerField;

/// A menu toggle and the flag of the selected containers behind it.
struct FlagAction {
    ActionID action;
    // The flag's bit in the masks: ReadSettings reports with it whether the flag can be shown, and
    // WriteSettings is told with it which field to write.
    uint32 bit;
    // A pointer to the member, so that one loop can read and flip whichever flag the row names.
    bool ContainerSettings::*field;
    const char* name;
};
// This table drives the menu states, the toggling, the action definitions and the menu positions,
// so a new flag needs only a row here and a free position in GetMenuEntries.
const FlagAction kFlagActions[] = {
    {kGrowFlagActionID, Field::kGrowFlag, &ContainerSettings::growFlag, "0x92100kQVPaginationUIGrowFlagKey"},
    {kSingleFlagActionID, Field::kSingleFlag, &ContainerSettings::singleFlag,
     "0x92100kQVPaginationUISingleFlagKey"},
    {kShrinkFlagActionID, Field::kShrinkFlag, &ContainerSettings::shrinkFlag,
     "0x92100kQVPaginationUIShrinkFlagKey"},
};

/// The page of the container panel on the product's documentation site, whose address is a setting.
constexpr const char* kHelpPage = "/docs/containers-2025-overview/";

// One reading of the selection. The defaults stand for no document or no container service, and
// then each flag is disabled.
struct SelectionRead {
    IDataBase* document = nullptr;
    UIDList items;
    ContainerSettings settings;
    // A set bit means the field in settings holds for the whole selection; with the bit clear, its
    // value must not be used.
    uint32 valid = 0;
    bool holdsContainers = false;
};

SelectionRead ReadSelection(IActiveContext* context) {
    SelectionRead read;
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const auto utils = QueryUtils<IQVPaginationContainerUtils>();
    if (!document || !utils)
        return read;
    read.document = document;
    read.items = LayoutUtils::GetSelectedPageItems(document);
    read.holdsContainers = utils->ReadSettings(read.items, read.settings, read.valid);
    return read;
}

// The link order belongs to the document: it is read from the container data on the root item, not
// from the selected containers.
bool ShowsLinkOrder(IDataBase* document) {
    const auto data = document ? Instantiate<IQVPaginationContainerData>({document, document->GetRootUID()})
                               : InterfacePtr<IQVPaginationContainerData>();
    return data && data->ShowsLinkOrder();
}

// A null document gives false, so callers may pass the document of an empty reading.
bool HoldsRecords(IDataBase* document) {
    const auto utils = QueryUtils<IQVPaginationContainerUtils>();
    return document && utils && utils->HoldsRecords(document);
}

/// Fits the document's containers, or the one selected, to their records, or empties them: with Shift
/// held the records' frames stay on the page.
void RunContainerOperation(IActiveContext* context, ActionID action) {
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const auto utils = QueryUtils<IQVPaginationContainerUtils>();
    const ISession* session = GetExecutionContextSession();
    if (!document || !utils || !session)
        return;
    ContainerResult result;
    if (action == kFitContainersActionID) {
        // Only containers that GetFilledContainers returns are fitted, whatever is selected.
        result = utils->FitToContent(utils->GetFilledContainers(document));
    } else if (action == kEmptyContainersActionID) {
        // The argument is true without Shift and false with it. The key is read when the command
        // runs, not when the menu opens.
        result = utils->EmptyContainers(document, !session->GetEnvironment().GetModifierKeys().shift);
    } else {
        const UIDList selected = LayoutUtils::GetSelectedPageItems(document);
        // Exactly one selected item is accepted. With none or several, data stays empty and the
        // command ends without a message.
        const auto data = selected.uids.size() == 1
                              ? Instantiate<IQVPaginationContainerData>({document, selected.uids[0]})
                              : InterfacePtr<IQVPaginationContainerData>();
        if (!data || !data->IsContainer())
            return;
        result = utils->FitToContent(selected);
    }
    // A silent end is left without an alert although its code is not success.
    if (result.code != kSuccess && result.code != pagination::kSilentEnd)
        CAlert::ErrorAlert(result.message);
}

class QVPaginationUIContainerPanelMenuActionComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext* context, ActionStateList& states, IWidget*) override {
        // Read once for the whole list, so all the states come from the same selection.
        const SelectionRead read = ReadSelection(context);
        for (int32 i = 0; i < states.Length(); ++i) {
            const ActionID action = states.GetNthAction(i);
            if (action == kContainerHelpActionID)
                states.SetNthActionState(i, ActionState::Enabled);
            if (action == kFitContainersActionID || action == kEmptyContainersActionID) {
                // Both commands work on the whole document, so they depend on its records and not
                // on the selection.
                states.SetNthActionState(i, HoldsRecords(read.document) ? ActionState::Enabled
                                                                        : ActionState::Disabled);
            }
            if (action == kFitContainerActionID) {
                states.SetNthActionState(i,
                                         read.holdsContainers ? ActionState::Enabled : ActionState::Disabled);
            }
            if (action == kLinkOrderActionID) {
                // The check mark shows the document's setting, but the entry is enabled only while
                // the selection holds containers.
                states.SetNthActionState(i, !read.holdsContainers           ? ActionState::Disabled
                                            : ShowsLinkOrder(read.document) ? ActionState::EnabledChecked
                                                                            : ActionState::Enabled);
            }
            for (const FlagAction& flag : kFlagActions) {
                if (action != flag.action)
                    continue;
                // A clear bit means the selected containers differ in this flag, so there is no
                // single value to show or to flip.
                if (!read.holdsContainers || !(read.valid & flag.bit)) {
                    states.SetNthActionState(i, ActionState::Disabled);
                } else {
                    states.SetNthActionState(i, read.settings.*flag.field ? ActionState::EnabledChecked
                                                                          : ActionState::Enabled);
                }
            }
        }
    }

    void DoAction(IActiveContext* context, ActionID action, IWidget*) override {
        if (action == kContainerHelpActionID) {
            // The page path begins with a slash and is appended as it is, so the configured
            // address should not end in one.
            const std::string site =
                InstallationSettings::Get("documentation.address", "https://docs.quorvel.com");
            if (ISession* session = GetExecutionContextSession())
                session->GetEnvironment().OpenBrowser(site + kHelpPage);
            return;
        }
        // These three share one function, which tells them apart by the action id. Its last branch
        // takes any id that is not one of the first two, so a new command routed there needs a
        // branch of its own.
        if (action == kFitContainersActionID || action == kEmptyContainersActionID ||
            action == kFitContainerActionID) {
            RunContainerOperation(context, action);
            return;
        }
        if (action == kLinkOrderActionID) {
            IDataBase* document = context ? context->GetContextDocument() : nullptr;
            if (const auto utils = QueryUtils<IQVPaginationContainerUtils>())
                utils->ToggleLinkOrder(document);
            return;
        }
        for (const FlagAction& flag : kFlagActions) {
            if (action != flag.action)
                continue;
            // The selection is read afresh instead of relying on what UpdateActionStates saw, so
            // the flip starts from the present value and the same conditions are checked again.
            SelectionRead read = ReadSelection(context);
            const auto utils = QueryUtils<IQVPaginationContainerUtils>();
            if (!utils || !read.holdsContainers || !(read.valid & flag.bit))
                return;
            read.settings.*flag.field = !(read.settings.*flag.field);
            // Only this flag's bit is passed. If two containers both have the grow flag on but
            // differ in the shrink flag, toggling grow writes false for grow, and the mask leaves
            // out shrink, whose value in settings does not hold for both.
            utils->WriteSettings(read.items, read.settings, flag.bit);
        }
    }
};

// Declares the actions and places them in the panel's menu. The two lists are joined by action id,
// so a new command belongs in both, as well as in the component above.
class ContainerPanelMenuDefinitions final : public CPMUnknown<IActionDefinitions> {
public:
    using CPMUnknown::CPMUnknown;
    std::vector<ActionDefinition> GetActions() const override {
        std::vector<ActionDefinition> actions;
        for (const FlagAction& flag : kFlagActions)
            actions.push_back({flag.action, view::Key(flag.name), "Containers"});
        actions.push_back(
            {kLinkOrderActionID, view::Key("0x92100kQVPaginationUILinkOrderKey"), "Containers"});
        actions.push_back(
            {kFitContainersActionID, view::Key("0x92100kQVPaginationUIFitContainersKey"), "Containers"});
        actions.push_back(
            {kFitContainerActionID, view::Key("0x92100kQVPaginationUIFitContainerKey"), "Containers"});
        actions.push_back(
            {kEmptyContainersActionID, view::Key("0x92100kQVPaginationUIEmptyAllKey"), "Containers"});
        actions.push_back(
            {kContainerHelpActionID, view::Key("0x92100kQVPaginationUIContainerHelpKey"), "Containers"});
        return actions;
    }
    std::vector<MenuEntryDefinition> GetMenuEntries() const override {
        std::vector<MenuEntryDefinition> entries;
        // The flags take positions 1, 2 and 3, in table order. The fixed entries start at 5, so a
        // fourth row would still fit at 4, while a fifth would share 5 with the link order.
        PMReal position = 1;
        for (const FlagAction& flag : kFlagActions)
            entries.push_back({flag.action, kContainerPanelMenu, position++});
        entries.push_back({kLinkOrderActionID, kContainerPanelMenu, 5});
        entries.push_back({kFitContainersActionID, kContainerPanelMenu, 6});
        entries.push_back({kFitContainerActionID, kContainerPanelMenu, 7});
        entries.push_back({kEmptyContainersActionID, kContainerPanelMenu, 8});
        entries.push_back({kContainerHelpActionID, kContainerPanelMenu, 10});
        return entries;
    }
};

// The component that runs the actions and the class that defines them are registered under
// separate ids; they share only the action ids and the flag table.
QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerPanelMenuActionComponent, IActionComponent,
                           kContainerPanelMenuImpl)
QV_REGISTER_IMPLEMENTATION(ContainerPanelMenuDefinitions, IActionDefinitions,
                           kContainerPanelMenuDefinitionsImpl)

} // namespace
} // namespace paginationui
