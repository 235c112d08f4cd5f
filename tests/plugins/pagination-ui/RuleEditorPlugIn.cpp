// The dialog the rule editor is made of in the tests: it carries the rule's records, which the panels
// the editor holds find above them.
#include "host/api/Dialogs.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

namespace {

const BossDefinition kBosses[] = {
    {ClassID(0x7E300),
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVPaginationRuleActionList::kIID, pagination::kRuleActionListImpl}}},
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
