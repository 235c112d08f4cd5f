// The widgets plug-in: the table control's class, the field-options editor's dialog, and the utilities
// it adds to the host's utils boss.
#include "host/api/Dialogs.h"
#include "host/api/HostIDs.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/IQVTableView.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace widgets {

PMIID FieldOptionsDataIID();

namespace {

const BossDefinition kBosses[] = {
    {kQVTableWidgetBoss,
     {{IWidget::kIID, kWidgetImpl},
      {ISubject::kIID, kSubjectImpl},
      {IQVTableView::kIID, kQVTableViewImpl},
      {IQVTableWidgetData::kIID, kQVTableWidgetDataImpl},
      {IQVTableEventHandler::kIID, kQVTableEventHandlerImpl},
      {IWidgetView::kIID, kQVTableWidgetViewImpl}}},
    {kQVFieldOptionsDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {FieldOptionsDataIID(), kQVFieldOptionsDataImpl},
      {IDialogController::kIID, kQVFieldOptionsControllerImpl},
      {IObserver::kIID, kQVFieldOptionsObserverImpl}}},
};

const BossDefinition kAddIns[] = {
    {kUtilsBoss, {{IQVProductUIUtils::kIID, kQVProductUIUtilsImpl}}},
    {kSessionBoss,
     {{IQVUISessionPrefs::kIID, kQVUISessionPrefsImpl}, {IQVUIFontProvider::kIID, kQVUIFontProviderImpl}}},
};

const StringTableEntry kStrings[] = {
    {"kQVFieldOptionsTitleKey", "Field Options"},
    {"kQVFieldOptionsNameKey", "Field:"},
    {"kQVFieldOptionsKindKey", "Kind:"},
    {"kQVFieldKindTextKey", "Text"},
    {"kQVFieldKindNumberKey", "Number"},
    {"kQVFieldKindDateKey", "Date"},
    {"kQVFieldOptionsKeyFieldKey", "Key field"},
    {"kQVFieldOptionsDecimalPlacesKey", "Decimal places:"},
    {"kQVOKKey", "OK"},
    {"kQVCancelKey", "Cancel"},
};

const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Widgets", kWidgetsPrefix, registration::LocalImplementations(), kBosses, kAddIns,
        kStrings,          nullptr};
    return &description;
}

} // namespace
} // namespace widgets

QV_EXPORT_PLUGIN(widgets::Describe)
