#pragma once
// For a dialog of another plug-in that offers the pagination's two-way option: a pop-up of two entries
// and the three widgets that go with it. Added to that dialog's boss, which must carry IQVWidgetUtils.

#include "host/api/InterfacePtr.h"
#include "host/api/Widgets.h"
#include "pagination-ui/api/PaginationUIIDs.h"

namespace paginationui {
/// The option pop-up, then the widgets enabled together with it.
inline constexpr WidgetID kDialogOptionListWidgetID{0xDA1E0};
inline constexpr WidgetID kDialogOptionWidgetIDs[] = {kDialogOptionListWidgetID, WidgetID(0xDA1E1),
                                                      WidgetID(0xDA1E2), WidgetID(0xDA1E3)};
} // namespace paginationui

class IQVPaginationUIDialogUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = paginationui::kPaginationUIDialogUtilsIID;

    /// Whether the pop-up shows its second entry.
    virtual bool IsSecondOptionChosen() const = 0;
    /// Selects an entry of the pop-up, telling its observers.
    virtual void SelectOption(int32 index) = 0;
    /// Enables or disables the pop-up and its three widgets.
    virtual void EnableOptions(bool enable) = 0;
};
