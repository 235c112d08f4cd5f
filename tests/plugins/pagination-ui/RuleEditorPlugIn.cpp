// Dialogs of another plug-in in the tests: the rule editor's, which carries the rule's records that the
// panels it holds find above them, and one that offers the pagination's two-way option.
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination-ui/api/IQVPaginationUIDialogUtils.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "widgets/api/IQVWidgetUtils.h"

namespace {

const BossDefinition kBosses[] = {
    {ClassID(0x7E300),
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVPaginationRuleActionList::kIID, pagination::kRuleActionListImpl}}},
    {ClassID(0x7E301),
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {IQVPaginationUIDialogUtils::kIID, paginationui::kPaginationUIDialogUtilsImpl}}},
};

const PlugInDescription* Describe() {
    static const PlugInDescription description{"Rule editor for tests",
                                               PluginID(0x7E300),
                                               registration::LocalImplementations(),
                                               kBosses,
                                               {},
                                               {},
                                               nullptr};
    return &description;
}

} // namespace

QV_EXPORT_PLUGIN(Describe)
