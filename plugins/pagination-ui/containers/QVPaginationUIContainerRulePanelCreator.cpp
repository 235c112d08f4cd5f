// Declares the container-rule panel of the rule editor: how a rule's records go through its containers,
// whether and how they split, the rule that follows, a label and minimum sizes.
#include "containers/ContainerRulePanelParts.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "widgets/api/WidgetsIDs.h"

namespace paginationui {
namespace {

using namespace containerrulepanel;

// Builds the panel as a declaration only: rows of widgets are collected from top to bottom and
// handed over as one column, with no values read or written. Widgets pass through a helper that
// gives them a common class, and the four rule rows share one builder, so they have the same parts
// in the same order. The dialog controller reaches the label and minimum sizes later through the
// IDs set here.
WidgetDeclaration Tipped(WidgetDeclaration declaration) {
    return view::OfClass(std::move(declaration), kContainerWidgetBoss);
}

/// A rule's drop-down after its label, with its two warnings, hidden until they apply.
WidgetDeclaration RuleRow(const RuleChoice& rule, WidgetID label, const char* labelKey) {
    using namespace view;
    // Both warnings are part of the row from the start with IDs of their own from the RuleChoice,
    // so they can be shown by ID without rebuilding the panel.
    return Row({Tipped(StaticText(label, labelKey)), Tipped(DropDownList(rule.list, "")),
                Hidden(Tipped(StaticText(rule.missing, "0x92100kQVPaginationUIRuleMissingKey"))),
                Hidden(Tipped(StaticText(rule.incompatible, "0x92100kQVPaginationUIRuleNotUsableKey")))});
}

class QVPaginationUIContainerRulePanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;
    PanelDeclaration GetPanelDeclaration() const override {
        using namespace view;
        std::vector<WidgetDeclaration> rows;
        rows.push_back(Row({Tipped(StaticText(kThreadingPart, "0x92100kQVPaginationUIThreadingKey")),
                            Tipped(DropDownList(kThreading, ""))}));
        // Positions in kRuleChoices carry meaning here: entry 0 is the rule that follows, entries
        // 1 to 3 are the first, regular and last split. Reordering that table would put lists
        // under the wrong labels.
        rows.push_back(RuleRow(kRuleChoices[0], kNextRuleLabel, "0x92100kQVPaginationUINextRuleKey"));
        rows.push_back(Row({Tipped(CheckBox(kCanSplit, "0x92100kQVPaginationUICanSplitKey")),
                            Tipped(CheckBox(kKeepTogether, "0x92100kQVPaginationUIKeepTogetherKey"))}));
        // The one drop-down with its entries declared here, by record and then by group. Their
        // order fixes the index each has in the list.
        rows.push_back(Row({Tipped(StaticText(kSplitOptionPart, "")),
                            Tipped(DropDownList(kSplitOption, "",
                                                {Key("0x92100kQVPaginationUISplitByRecordKey"),
                                                 Key("0x92100kQVPaginationUISplitByGroupKey")}))}));
        rows.push_back(Row({Tipped(StaticText(kMinimumRecordsLabel, "0x92100MinimumRecordsTip")),
                            Tipped(TextEdit(kMinimumRecords, "")),
                            Tipped(StaticText(kMaximumRecordsLabel, "0x92100MaximumRecordsTip")),
                            Tipped(TextEdit(kMaximumRecords, ""))}));
        rows.push_back(RuleRow(kRuleChoices[1], kFirstSplitLabel, "0x92100FirstSplitRule"));
        rows.push_back(RuleRow(kRuleChoices[2], kRegularSplitLabel, "0x92100RegularSplitRule"));
        rows.push_back(RuleRow(kRuleChoices[3], kLastSplitLabel, "0x92100LastSplitRule"));
        // The controller fills these three when the editor opens and reads them back on
        // confirmation. A minimum size of 0 appears as an empty box, and a box without a number is
        // read as 0.
        rows.push_back(Row({Tipped(TextEdit(kLabelText, "0x92100kQVPaginationUILabelKey")),
                            Tipped(TextEdit(kMinimumWidth, "0x92100MinimumWidth")),
                            Tipped(TextEdit(kMinimumHeight, "0x92100MinimumHeight"))}));
        return {Key("0x92100kQVPaginationUIContainerRuleTitleKey"),
                Column(std::move(rows)),
                {},
                {350, 270},
                kContainerRulePanelResource};
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerRulePanelCreator, IPanelCreator,
                           kContainerRulePanelCreatorImpl)

} // namespace
} // namespace paginationui
