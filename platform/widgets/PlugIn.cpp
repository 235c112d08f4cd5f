// The widgets plug-in: the table control's class, the field-options editor's dialog, and the utilities
// it adds to the host's utils boss.
#include "Editors.h"
#include "host/api/Dialogs.h"
#include "host/api/Events.h"
#include "host/api/HostIDs.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "widgets/api/DialogBoss.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/IQVTableView.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace widgets {

// Hands the host one static record that gathers the bosses this plug-in defines, the interfaces it
// adds to the host's bosses, its interface strings and its implementations. The tables pair
// interface IDs with implementation IDs and name no C++ class; the registration lines beside the
// classes tie them to the same IDs, so a new interface needs both a registration and a row here.
// The two data interface IDs come from functions, which are called while kBosses is being
// initialised.
PMIID FieldOptionsDataIID();
PMIID FilterEditorDataIID();

namespace {

// The table widget carries its model, refresh counter, click logic, mouse handler and drawing on
// one boss, which is how each part reaches the others through Boss(). Without the IWidget row, for
// example, every click would answer NotSupported. The dialogs name just their own three
// interfaces, since DialogInterfaces puts the shared ones in front.
const BossDefinition kBosses[] = {
    {kQVTableWidgetBoss,
     {{IWidget::kIID, kWidgetImpl},
      {ISubject::kIID, kSubjectImpl},
      {IQVTableView::kIID, kQVTableViewImpl},
      {IQVTableWidgetData::kIID, kQVTableWidgetDataImpl},
      {IQVTableEventHandler::kIID, kQVTableEventHandlerImpl},
      {IEventHandler::kIID, kQVTableMouseHandlerImpl},
      {IWidgetView::kIID, kQVTableWidgetViewImpl}}},
    {kQVFieldOptionsDialogBoss, DialogInterfaces({{FieldOptionsDataIID(), kQVFieldOptionsDataImpl},
                                                  {IDialogController::kIID, kQVFieldOptionsControllerImpl},
                                                  {IObserver::kIID, kQVFieldOptionsObserverImpl}})},
    {kQVFilterEditorDialogBoss, DialogInterfaces({{FilterEditorDataIID(), kQVFilterEditorDataImpl},
                                                  {IDialogController::kIID, kQVFilterEditorControllerImpl},
                                                  {IObserver::kIID, kQVFilterEditorObserverImpl}})},
};

// The session boss gets the colours and fonts because ColorOf and UseFont look for them through
// the session.
const BossDefinition kAddIns[] = {
    {kUtilsBoss, {{IQVProductUIUtils::kIID, kQVProductUIUtilsImpl}}},
    {kSessionBoss,
     {{IQVUISessionPrefs::kIID, kQVUISessionPrefsImpl}, {IQVUIFontProvider::kIID, kQVUIFontProviderImpl}}},
};

// Code refers to the keys, as CreateRuleEditor does for its OK and Cancel buttons, so a key
// renamed here has to change where it is used too.
const StringTableEntry kStrings[] = {
    {"kQVFieldOptionsTitleKey", "Field Options"},
    {"kQVFieldOptionsNameKey", "Field:"},
    {"kQVFieldOptionsKindKey", "Kind:"},
    {"kQVFieldKindTextKey", "Text"},
    {"kQVFieldKindNumberKey", "Number"},
    {"kQVFieldKindDateKey", "Date"},
    {"kQVFieldOptionsKeyFieldKey", "Key field"},
    {"kQVFieldOptionsDecimalPlacesKey", "Decimal places:"},
    {"kQVFilterEditorTitleKey", "Filter"},
    {"kQVFilterMatchAllKey", "Records that meet all conditions"},
    {"kQVFilterMatchAnyKey", "Records that meet any condition"},
    {"kQVFilterFieldKey", "Field:"},
    {"kQVFilterComparisonKey", "Comparison:"},
    {"kQVFilterValueKey", "Value:"},
    {"kQVFilterAddKey", "Add"},
    {"kQVFilterConditionsKey", "Conditions:"},
    {"kQVFilterRemoveConditionKey", "Remove Condition"},
    {"kQVConditionGreaterKey", "is greater than"},
    {"kQVConditionGreaterOrEqualKey", "is greater than or equal to"},
    {"kQVConditionLessKey", "is less than"},
    {"kQVConditionLessOrEqualKey", "is less than or equal to"},
    {"kQVConditionNotEqualKey", "is not"},
    {"kQVConditionEqualKey", "is"},
    {"kQVConditionContainsKey", "contains"},
    {"kQVConditionDoesNotContainKey", "does not contain"},
    {"kQVConditionMatchesKey", "matches"},
    {"kQVConditionIsEmptyKey", "is empty"},
    {"kQVConditionIsNotEmptyKey", "is not empty"},
    {"kQVOKKey", "OK"},
    {"kQVCancelKey", "Cancel"},
};

// The record is built on the first call, and LocalImplementations() is called only then. Being
// static, it outlives the call, so the returned pointer stays valid and is the same each time.
const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Quorvel Widgets", kWidgetsPrefix, registration::LocalImplementations(), kBosses, kAddIns,
        kStrings,          nullptr};
    return &description;
}

} // namespace
} // namespace widgets

QV_EXPORT_PLUGIN(widgets::Describe)
