// The selected page items' rule records.
#include "rules/RuleSelection.h"

#include "host/api/ActiveContext.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

#include <algorithm>

namespace paginationui {

RuleSelection::RuleSelection() {
    IActiveContext* context = GetActiveContext();
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const InterfacePtr<ISelection> selection(context ? context->GetContextSelection() : nullptr);
    if (!document || !selection || selection->GetKind() != SelectionKind::PageItems)
        return;
    items_ = {document, selection->GetPageItems()};
    for (const UID item : items_.uids) {
        if (Instantiate<IQVPaginationRuleActionList>({document, item})) {
            first_ = UIDRef{document, item};
            break;
        }
    }
}

std::vector<QVPaginationRuleAction> RuleSelection::GetRecords() const {
    const auto list = first_ ? Instantiate<IQVPaginationRuleActionList>(*first_)
                             : InterfacePtr<IQVPaginationRuleActionList>();
    return list ? list->GetAll() : std::vector<QVPaginationRuleAction>();
}

bool RuleSelection::Add(const QVPaginationRuleAction& record) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    return CanEdit() && commands && commands->AddRecord(items_, record) == kSuccess;
}

bool RuleSelection::Remove(const QVPaginationRuleAction& record) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    return CanEdit() && commands && commands->RemoveRecord(items_, record) == kSuccess;
}

std::vector<PMString> RuleSelection::GetAllowedValues(const PMString& attribute) const {
    std::vector<PMString> values;
    if (!attribute.EqualsIgnoringCase(PMString(kRuleNameAttribute)) || !items_.database)
        return values;
    IDataBase* document = items_.database;
    const auto pages = Instantiate<IPageList>({document, document->GetRootUID()});
    for (int32 index = 0; pages && index < pages->GetPageCount(); ++index) {
        const auto page = Instantiate<IHierarchy>({document, pages->GetNthPageUID(index)});
        for (int32 child = 0; page && child < page->GetChildCount(); ++child) {
            const auto list = Instantiate<IQVPaginationRuleActionList>({document, page->GetChildUID(child)});
            const PMString rule = list ? list->GetAttribute(PMString(kRuleNameAttribute)) : PMString();
            if (!rule.empty() && std::find(values.begin(), values.end(), rule) == values.end())
                values.push_back(rule);
        }
    }
    return values;
}

} // namespace paginationui
