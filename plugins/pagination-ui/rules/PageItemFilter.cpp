// Editing the selected page items' filter with the widgets' filter editor.
#include "rules/PageItemFilter.h"

#include "core/api/IQVFieldList.h"
#include "host/api/Alerts.h"
#include "host/api/Session.h"
#include "rules/RuleSelection.h"
#include "widgets/api/IQVProductUIUtils.h"

#include <algorithm>

namespace paginationui {
namespace {

// Runs one edit of the selected items' filter as a chain of early exits, each of which leaves the
// items as they are. The selection must have items, the person must accept differing filters, a
// field list must be found and conditions on unknown fields must be dropped with consent before
// the editor opens. The work is done on a local copy of the filter, which reaches the items only
// through SetFilter once the editor has answered.
PMString Key(const char* key) {
    PMString text(key);
    text.SetTranslatable(true);
    return text;
}

// Yes is the first button, so an answer of 0 is a yes and any other answer counts as a no.
bool PersonSaysYes(const char* question) {
    const PMString buttons[] = {Key("0x92100kQVPaginationUIYesKey"), Key("0x92100kQVPaginationUINoKey")};
    return CAlert::ModalAlert(Key(question), buttons, 0) == 0;
}

/// Takes out the conditions on fields the list lacks, after asking once; false when the person declines.
bool DropUnknownFields(ViewFilter& filter, const IQVFieldList& fields) {
    const auto unknown = [&](const ViewCondition& condition) {
        return fields.IndexOfField(condition.field) < 0;
    };
    // An empty filter, or one whose fields are all in the list, passes without a question.
    if (std::none_of(filter.conditions.begin(), filter.conditions.end(), unknown))
        return true;
    if (!PersonSaysYes("0x92100kQVPaginationFilterContainsInvalidFieldNamesStringKey"))
        return false;
    std::erase_if(filter.conditions, unknown);
    return true;
}

} // namespace

void EditPageItemFilter() {
    const RuleSelection selection;
    const FilterAgreement agreement = selection.GetFilterAgreement();
    if (agreement == FilterAgreement::NoItems)
        return;
    if (agreement == FilterAgreement::Different &&
        !PersonSaysYes("0x92100kQVPaginationDifferentPageItemFiltersStringKey"))
        return;
    const auto source = selection.QueryDataSource();
    const InterfacePtr<IQVFieldList> fields(source.get());
    if (!fields) {
        CAlert::InformationAlert(Key("0x53500kQVPleaseMakeASelectionStringKey"));
        return;
    }
    ViewFilter filter = selection.GetFilter().value_or(ViewFilter{});
    if (!DropUnknownFields(filter, *fields))
        return;
    const auto editor = QueryUtils<IQVProductUIUtils>();
    if (!editor)
        return;
    // The editor changes the local copy in place. Removed passes nullopt to take the filter away,
    // while Cancelled drops the copy together with any conditions removed from it above.
    switch (editor->EditFilter(filter, *fields, Key("0x92100kQVPaginationRemoveFilterFromFrameStringKey"))) {
    case FilterEditResult::Applied:
        selection.SetFilter(filter);
        break;
    case FilterEditResult::Removed:
        selection.SetFilter(std::nullopt);
        break;
    case FilterEditResult::Cancelled:
        break;
    }
}

} // namespace paginationui
