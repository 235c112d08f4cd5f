#pragma once
// What every dialog boss whose controller reads its widgets through the widget utilities carries: the
// panel of its widgets, the dialog and the utilities. A boss lists them through DialogInterfaces.

#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "host/api/Widgets.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <initializer_list>
#include <vector>

/// The interfaces of such a dialog boss: the three it shares with the others, then its own.
inline std::vector<InterfaceBinding> DialogInterfaces(std::initializer_list<InterfaceBinding> own) {
    std::vector<InterfaceBinding> interfaces{{IPanelControlData::kIID, kPanelControlDataImpl},
                                             {IDialog::kIID, kDialogImpl},
                                             {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl}};
    interfaces.insert(interfaces.end(), own);
    return interfaces;
}
