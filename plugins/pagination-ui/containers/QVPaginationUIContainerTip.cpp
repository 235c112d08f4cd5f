// The tips of the container panels' widgets, by widget; "Link Container" where there is no widget.
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Widgets.h"
#include "pagination-ui/api/PaginationUIIDs.h"

#include <string_view>

namespace paginationui {
namespace {

// Finds the tip for a container panel widget by looking up the widget's number in a fixed table of
// number and text pairs. The tip object asks its own boss for the widget, so one implementation
// serves every widget in the table. The lookup runs from the top and stops at the first match, and
// a number without a row gets a fixed fallback text.
struct TipRow {
    uint32 widget;
    const char* text;
};

// Each widget number occurs once, so the order of the rows has no effect on the result and new
// rows may go anywhere. Several numbers may share one text, as 0xDA14E, 0xDA14F and 0xDA163 do.
// The numbers are written out, so a widget that is renumbered needs its row changed too, or it
// falls back to the text for unknown widgets.
const TipRow kTips[] = {
    {0xDA12C, "0x92100SpaceBetweenColumns"},
    {0xDA130, "0x92100SpaceBetweenColumns"},
    {0xDA161, "0x92100SpaceBetweenColumns"},
    {0xDA12D, "0x92100SpaceBetweenRows"},
    {0xDA131, "0x92100SpaceBetweenRows"},
    {0xDA162, "0x92100SpaceBetweenRows"},
    {0xDA12E, "0x92100ArrangeInCols"},
    {0xDA12F, "0x92100ArrangeInRows"},
    {0xDA134, "0x92100AlignLeft"},
    {0xDA135, "0x92100Centre"},
    {0xDA136, "0x92100AlignRight"},
    {0xDA137, "0x92100DistributeLeft"},
    {0xDA138, "0x92100DistributeRowSpace"},
    {0xDA139, "0x92100DistributeRowCenter"},
    {0xDA13A, "0x92100AlignTop"},
    {0xDA13B, "0x92100AlignCentrer"},
    {0xDA13C, "0x92100AlignBottom"},
    {0xDA13D, "0x92100DistributeTop"},
    {0xDA13E, "0x92100DistributeColSpace"},
    {0xDA13F, "0x92100DistributeColCenter"},
    // The button beside each limit's box says what it does: it sizes the containers to the limit.
    {0xDA140, "0x92100MinimumWidth"},
    {0xDA141, "0x92100MinimumWidth"},
    {0xDA144, "0x92100ApplyMinimumWidthTip"},
    {0xDA142, "0x92100MaximimWidth"},
    {0xDA143, "0x92100MaximimWidth"},
    {0xDA145, "0x92100ApplyMaximumWidthTip"},
    {0xDA146, "0x92100MinimumHeight"},
    {0xDA147, "0x92100MinimumHeight"},
    {0xDA14A, "0x92100ApplyMinimumHeightTip"},
    {0xDA148, "0x92100MaximimHeight"},
    {0xDA149, "0x92100MaximimHeight"},
    {0xDA14B, "0x92100ApplyMaximumHeightTip"},
    {0xDA14C, "0x92100DetachContainer"},
    {0xDA14D, "0x92100CanSplitTip"},
    {0xDA14E, "0x92100MinimumRecordsTip"},
    {0xDA14F, "0x92100MinimumRecordsTip"},
    {0xDA163, "0x92100MinimumRecordsTip"},
    {0xDA150, "0x92100MaximumRecordsTip"},
    {0xDA151, "0x92100MaximumRecordsTip"},
    {0xDA164, "0x92100MaximumRecordsTip"},
    {0xDA152, "0x92100RuleTip"},
    {0xDA153, "0x92100LastSplitRule"},
    {0xDA154, "0x92100LastSplitRule"},
    {0xDA155, "0x92100FirstSplitRule"},
    {0xDA156, "0x92100FirstSplitRule"},
    {0xDA16B, "0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey"},
    {0xDA16C, "0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey"},
    {0xDA16D, "0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey"},
    {0xDA178, "0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey"},
    {0xDA197, "0x92100kQVPaginationUIContainerFormattingRuleNotFoundKey"},
    {0xDA16E, "0x92100kQVPaginationUIContainerRuleNotCompatibleKey"},
    {0xDA16F, "0x92100kQVPaginationUIContainerRuleNotCompatibleKey"},
    {0xDA179, "0x92100kQVPaginationUIContainerRuleNotCompatibleKey"},
    {0xDA198, "0x92100kQVPaginationUIContainerRuleNotCompatibleKey"},
    {0xDA170, "0x92100kQVPaginationUIContainerRefreshContainersKey"},
    {0xDA171, "0x92100kQVPaginationUIContainerEmptyContainersKey"},
    {0xDA172, "0x53500kQVEditRuleMenuStringKey"},
    {0xDA176, "0x92100RegularSplitRule"},
    {0xDA177, "0x92100RegularSplitRule"},
    {0xDA183, "0x92100ThreadableTip"},
    {0xDA185, ""},
    {0xDA187, ""},
    {0xDA189, "0x92100KeepWithNextTip"},
    // Plain texts, not keys.
    {0xDA18A, "Fit To Context Horizontally"},
    {0xDA18B, "Fit To Context Vertically"},
    {0xDA196, "0x92100NextRuleTip"},
};

class QVPaginationUIContainerTip final : public CPMUnknown<ITip> {
public:
    using CPMUnknown::CPMUnknown;

    // The pointer's position is ignored, so a widget has the same tip all over its area.
    PMString GetTipText(const PMPoint&) override {
        const InterfacePtr<IWidget> widget{Boss()};
        if (!widget)
            return PMString("Link Container");
        // For 0xDA14D the scan passes the rows above it and returns "0x92100CanSplitTip". Keys and
        // plain texts go into the string in the same way; nothing here tells them apart.
        const uint32 id = widget->GetWidgetID().value;
        for (const TipRow& row : kTips) {
            if (row.widget == id)
                return PMString(row.text);
        }
        // Reached only when the boss is a widget but its number has no row, which makes a
        // forgotten row show up in the interface.
        return PMString("Unimplemented");
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUIContainerTip, ITip, kContainerTipImpl)

} // namespace
} // namespace paginationui
