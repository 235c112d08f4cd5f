// The container panel's widgets and layout.
#include "containers/ContainerPanelWidgets.h"
#include "containers/RuleNames.h"
#include "core/api/IQVFormattingRules.h"
#include "host/api/ActiveContext.h"
#include "host/api/Commands.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/ErrorStrings.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "widgets/api/IQVProductUIUtils.h"

#include <algorithm>

namespace paginationui {
namespace {

using namespace containerpanel;

// Describes the container panel as a tree of rows and groups, which GetPanelDeclaration builds
// afresh at each call and returns by value. Widgets that take part in the panel's behaviour pass
// through Tipped, which gives them the class kContainerWidgetBoss, while group frames and the two
// flow texts keep the class they were declared with. No settings are read here: the declaration
// fixes IDs, order, text keys and what starts hidden.
WidgetDeclaration Tipped(WidgetDeclaration declaration) {
    return view::OfClass(std::move(declaration), kContainerWidgetBoss);
}

// Holds no state of its own, so one instance can describe the panel any number of times.
class ContainerPanelCreator final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;

    PanelDeclaration GetPanelDeclaration() const override {
        using namespace view;
        std::vector<WidgetDeclaration> horizontal, vertical;
        // The button IDs run on without a gap: the horizontal six take 0xDA134 to 0xDA139 and the
        // vertical six 0xDA13A to 0xDA13F. A seventh horizontal button would get the ID of the
        // first vertical one. The place of a button in its group is also its index in
        // kAlignmentOfButton, so the order matters.
        for (uint32 i = 0; i < 6; ++i) {
            horizontal.push_back(Tipped(RadioButton(WidgetID(kFirstHorizontal + i), "")));
            vertical.push_back(Tipped(RadioButton(WidgetID(kFirstVertical + i), "")));
        }
        // The proxy has a boss class of its own and therefore does not go through Tipped. It is
        // built up front and placed at the end of the row with the two fit boxes.
        auto proxy = ReferencePointProxy(kReferencePoint, kContainerProxyBoss);
        // The warning for a missing rule, the edit button, the rows text and the layer row start
        // hidden. The size given at the end is therefore kPanelSize, 350 by 270, which leaves out
        // the 40 points that kPanelSizeWithLayers adds for the layer row.
        return {
            Key("0x92100kQVPaginationUIContainerPanelTitleKey"),
            Group(kPanelPart, "",
                  {Row({Tipped(DropDownList(kRuleName, "0x92100kQVPaginationUIContainerRuleKey")),
                        Hidden(Tipped(StaticText(kRuleMissing, "0x92100kQVPaginationUIRuleMissingKey"))),
                        Hidden(Tipped(Button(kEditRule, "0x53500kQVEditRuleMenuStringKey")))}),
                   Row({Tipped(CheckBox(kThreadable, "0x92100kQVPaginationUIThreadableKey")),
                        Tipped(CheckBox(kRepeat, "0x92100kQVPaginationUIRepeatKey")),
                        Tipped(CheckBox(kKeepWithNext, "0x92100kQVPaginationUIKeepWithNextKey"))}),
                   Row({RadioGroup({}, {Tipped(RadioButton(kArrangeInColumns, "")),
                                        Tipped(RadioButton(kArrangeInRows, ""))}),
                        Tipped(StaticText(kColumnSpaceLabel, "0x92100kQVPaginationUIColumnSpaceKey")),
                        Tipped(TextEdit(kColumnSpace, "")),
                        Tipped(StaticText(kRowSpaceLabel, "0x92100kQVPaginationUIRowSpaceKey")),
                        Tipped(TextEdit(kRowSpace, ""))}),
                   // Which way records run, over the alignment buttons that place them.
                   Group(kColumnsPart, "", {StaticText({}, "0x92100kQVPaginationUIColumnsFlowKey")}),
                   Hidden(Group(kRowsPart, "", {StaticText({}, "0x92100kQVPaginationUIRowsFlowKey")})),
                   Row({RadioGroup({}, std::move(horizontal)), RadioGroup({}, std::move(vertical))}),
                   Row({Tipped(TextEdit(kMinimumWidth, "0x92100MinimumWidth")),
                        Tipped(Button(kMinimumWidthLimit, "")),
                        Tipped(TextEdit(kMaximumWidth, "0x92100MaximimWidth")),
                        Tipped(Button(kMaximumWidthLimit, ""))}),
                   Row({Tipped(TextEdit(kMinimumHeight, "0x92100MinimumHeight")),
                        Tipped(Button(kMinimumHeightLimit, "")),
                        Tipped(TextEdit(kMaximumHeight, "0x92100MaximimHeight")),
                        Tipped(Button(kMaximumHeightLimit, ""))}),
                   Row({Tipped(CheckBox(kFitHorizontally, "0x92100kQVPaginationUIFitHorizontallyKey")),
                        Tipped(CheckBox(kFitVertically, "0x92100kQVPaginationUIFitVerticallyKey")), proxy}),
                   Hidden(Group(kExtraRow, "",
                                {Tipped(DropDownList(kListText, "0x92100kQVPaginationUILayerKey"))})),
                   Row({Tipped(Button(kDetach, "0x92100kQVPaginationUIDetachKey")),
                        Tipped(Button(kRefresh, "0x92100kQVPaginationUIRefreshKey")),
                        Tipped(Button(kEmpty, "0x92100kQVPaginationUIEmptyKey"))})}),
            kContainerPanelMenu, kPanelSize, 2};
    }
};

QV_REGISTER_IMPLEMENTATION(ContainerPanelCreator, IPanelCreator, kContainerPanelCreatorImpl)

} // namespace
} // namespace paginationui
