#pragma once
// The widgets of the container panel and of the container-rule panel, by ID, the container panel's
// size, and how both panels' observers listen to their widgets.

#include "host/api/Geometry.h"
#include "host/api/Subject.h"
#include "host/api/Widgets.h"

#include <span>

namespace paginationui {

/// Attaches the observer to each widget of the list on the panel of the boss, under the widget's own
/// protocol, or detaches it. A widget that is not found, or has no subject, is skipped.
inline void ObservePanelWidgets(IObserver& observer, const IPMUnknown* boss, std::span<const uint32> ids,
                                bool observe) {
    const InterfacePtr<IPanelControlData> panel{boss};
    for (const uint32 id : ids) {
        IWidget* widget = panel ? panel->FindWidget(WidgetID(id)) : nullptr;
        const InterfacePtr<ISubject> subject{widget};
        if (!widget || !subject)
            continue;
        if (observe)
            subject->AttachObserver(&observer, widget->GetProtocol());
        else
            subject->DetachObserver(&observer, widget->GetProtocol());
    }
}

} // namespace paginationui

namespace paginationui::containerpanel {

/// The container panel's size, without and with the row that puts the selected containers on another
/// layer.
inline constexpr PMPoint kPanelSize{350, 270};
inline constexpr PMPoint kPanelSizeWithLayers{350, 310};

inline constexpr WidgetID kPanelPart{0xDA12B};
inline constexpr WidgetID kColumnSpaceLabel{0xDA12C};
inline constexpr WidgetID kRowSpaceLabel{0xDA12D};
inline constexpr WidgetID kArrangeInColumns{0xDA12E};
inline constexpr WidgetID kArrangeInRows{0xDA12F};
inline constexpr WidgetID kColumnSpace{0xDA130};
inline constexpr WidgetID kRowSpace{0xDA131};
inline constexpr WidgetID kColumnsPart{0xDA132};
inline constexpr WidgetID kRowsPart{0xDA133};
/// The first of the six horizontal and the six vertical alignment buttons.
inline constexpr uint32 kFirstHorizontal = 0xDA134;
inline constexpr uint32 kFirstVertical = 0xDA13A;
/// The alignment each button of a group writes, down the IDs.
inline constexpr int32 kAlignmentOfButton[] = {0, 2, 1, 4, 3, 5};
inline constexpr WidgetID kMinimumWidth{0xDA141};
inline constexpr WidgetID kMaximumWidth{0xDA143};
inline constexpr WidgetID kMinimumWidthLimit{0xDA144};
inline constexpr WidgetID kMaximumWidthLimit{0xDA145};
inline constexpr WidgetID kMinimumHeight{0xDA147};
inline constexpr WidgetID kMaximumHeight{0xDA149};
inline constexpr WidgetID kMinimumHeightLimit{0xDA14A};
inline constexpr WidgetID kMaximumHeightLimit{0xDA14B};
inline constexpr WidgetID kDetach{0xDA14C};
inline constexpr WidgetID kRuleName{0xDA152};
inline constexpr WidgetID kRuleMissing{0xDA16B};
inline constexpr WidgetID kRefresh{0xDA170};
inline constexpr WidgetID kEmpty{0xDA171};
inline constexpr WidgetID kEditRule{0xDA172};
inline constexpr WidgetID kExtraRow{0xDA17A};
inline constexpr WidgetID kListText{0xDA17B};
inline constexpr WidgetID kThreadable{0xDA183};
inline constexpr WidgetID kRepeat{0xDA188};
inline constexpr WidgetID kKeepWithNext{0xDA189};
inline constexpr WidgetID kFitHorizontally{0xDA18A};
inline constexpr WidgetID kFitVertically{0xDA18B};
inline constexpr WidgetID kReferencePoint{0xDA18C};

} // namespace paginationui::containerpanel
