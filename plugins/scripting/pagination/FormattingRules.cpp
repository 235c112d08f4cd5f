// The product object's method that makes a page item into a formatting rule of its document.
#include "core/api/IQVFormattingRules.h"
#include "frame/ParameterReaders.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"
#include "pagination/PaginationReaders.h"

namespace scripting {
namespace {

/// Whether an item of the document, or one inside it, is a rule of that name (without regard to case).
bool HoldsRule(IDataBase* document, UID item, const PMString& name) {
    const auto rule = Instantiate<IQVRulePropertyData>({document, item});
    if (rule && rule->GetRuleName().EqualsIgnoringCase(name))
        return true;
    const auto hierarchy = Instantiate<IHierarchy>({document, item});
    for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
        if (HoldsRule(document, hierarchy->GetChildUID(index), name))
            return true;
    }
    return false;
}

bool DocumentHasRule(IDataBase* document, const PMString& name) {
    const auto pages = Instantiate<IPageList>({document, document->GetRootUID()});
    for (int32 index = 0; pages && index < pages->GetPageCount(); ++index) {
        if (HoldsRule(document, pages->GetNthPageUID(index), name))
            return true;
    }
    return false;
}

} // namespace

ErrorCode MakeFormattingRule(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kPageItemsParameter, true);
    WideString name;
    if (ReadWideStringParameter(&request.Data(), kRuleNameParameterOfItem.id, name) != kSuccess)
        return kParameterUnreadableError;
    if (DocumentHasRule(items.database, name))
        return kRuleNameTakenError;
    const auto rule = Instantiate<IQVRulePropertyData>({items.database, items.uids.front()});
    if (!rule)
        return ReportError(kFailure, "The page item cannot be a formatting rule.");
    const ErrorCode code = rule->SetRuleName(name);
    return code == kSuccess ? kSuccess : ReportError(kFailure, "The formatting rule could not be made.");
}

} // namespace scripting
