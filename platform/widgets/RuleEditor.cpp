// The rule editor: a dialog that holds the panels of a rule's parts, each found by its number among
// the panels the plug-ins offer. The panels find the rule's data on the dialog's boss.
#include "Editors.h"
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"

namespace widgets {
namespace {

/// The first class of a panel with the number, or none.
ClassID FindPanelClass(int32 resourceID) {
    for (const ClassID id : ClassesWithInterface(IPanelCreator::kIID)) {
        const auto creator = CreateObject<IPanelCreator>(id);
        if (creator && creator->GetPanelDeclaration().resourceID == resourceID)
            return id;
    }
    return {};
}

} // namespace

InterfacePtr<IDialog> CreateRuleEditor(ClassID ruleDialogBoss, const PMString& title) {
    std::vector<WidgetDeclaration> parts;
    if (const ClassID formatting = FindPanelClass(kFormattingRulePanelResource))
        parts.push_back(view::Panel(kRuleFormattingPanelWidgetID, formatting));
    if (const ClassID container = FindPanelClass(kContainerRulePanelResource))
        parts.push_back(view::Panel(kRuleContainerPanelWidgetID, container));
    if (parts.empty())
        return {};
    parts.push_back(view::Row(
        {view::Button(kOKButtonWidgetID, "kQVOKKey"), view::Button(kCancelButtonWidgetID, "kQVCancelKey")}));
    return CreateModalDialog(ruleDialogBoss, {title, view::Column(std::move(parts))});
}

} // namespace widgets
