#pragma once
// What the three parts of the container-rule panel share: its widgets, the rule fields behind its
// drop-downs, and the settings that the rule editor's dialog carries above it.

#include "host/api/Dialogs.h"
#include "host/api/Palettes.h"
#include "host/api/Widgets.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "pagination/api/IQVPaginationContainers.h"

namespace paginationui::containerrulepanel {

inline constexpr WidgetID kCanSplit{0xDA14D};
inline constexpr WidgetID kKeepTogether{0xDA187};
inline constexpr WidgetID kMinimumRecordsLabel{0xDA14E};
inline constexpr WidgetID kMinimumRecords{0xDA14F};
inline constexpr WidgetID kMaximumRecordsLabel{0xDA150};
inline constexpr WidgetID kMaximumRecords{0xDA151};
inline constexpr WidgetID kLastSplitRule{0xDA153};
inline constexpr WidgetID kLastSplitLabel{0xDA154};
inline constexpr WidgetID kFirstSplitRule{0xDA155};
inline constexpr WidgetID kFirstSplitLabel{0xDA156};
inline constexpr WidgetID kRegularSplitLabel{0xDA176};
inline constexpr WidgetID kRegularSplitRule{0xDA177};
inline constexpr WidgetID kNextRuleLabel{0xDA195};
inline constexpr WidgetID kNextRule{0xDA196};
inline constexpr WidgetID kSplitOptionPart{0xDA19A};
inline constexpr WidgetID kSplitOption{0xDA19B};
inline constexpr WidgetID kThreadingPart{0xDA1B2};
inline constexpr WidgetID kThreading{0xDA1B3};
inline constexpr WidgetID kLabelText{0xDA185};
inline constexpr WidgetID kMinimumWidth{0xDA141};
inline constexpr WidgetID kMinimumHeight{0xDA147};

/// A rule field, its drop-down and its two warnings: no such rule, and a rule that cannot be used here.
struct RuleChoice {
    WidgetID list;
    WidgetID missing;
    WidgetID incompatible;
    PMString RuleContainerSettings::*field;
};
inline constexpr RuleChoice kRuleChoices[] = {
    {kNextRule, WidgetID(0xDA197), WidgetID(0xDA198), &RuleContainerSettings::nextRule},
    {kFirstSplitRule, WidgetID(0xDA16C), WidgetID(0xDA16E), &RuleContainerSettings::firstSplitRule},
    {kRegularSplitRule, WidgetID(0xDA178), WidgetID(0xDA179), &RuleContainerSettings::regularSplitRule},
    {kLastSplitRule, WidgetID(0xDA16D), WidgetID(0xDA16F), &RuleContainerSettings::lastSplitRule},
};

inline InterfacePtr<IQVPaginationRuleContainerSettings> FindRuleSettings(const IPMUnknown* boss) {
    return WidgetUtils::QueryParentFor<IQVPaginationRuleContainerSettings>(boss);
}

} // namespace paginationui::containerrulepanel
