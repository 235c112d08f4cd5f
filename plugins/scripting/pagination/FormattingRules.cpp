// The product object's methods on formatting rules: a page item made into a rule of its document, and the
// attributes of a rule found by name.
#include "core/api/IQVFormattingRules.h"
#include "frame/ParameterReaders.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"
#include "pagination/PaginationReaders.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

namespace scripting {
namespace {

/// The item, or the first one inside it, that is a rule of that name (without regard to case).
UID FindRuleIn(IDataBase* document, UID item, const PMString& name) {
    const auto rule = Instantiate<IQVRulePropertyData>({document, item});
    if (rule && rule->GetRuleName().EqualsIgnoringCase(name))
        return item;
    const auto hierarchy = Instantiate<IHierarchy>({document, item});
    for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
        if (const UID found = FindRuleIn(document, hierarchy->GetChildUID(index), name))
            return found;
    }
    return kInvalidUID;
}

/// The document's first rule of that name in page order; kInvalidUID when it has none.
UID FindRule(IDataBase* document, const PMString& name) {
    const auto pages = Instantiate<IPageList>({document, document->GetRootUID()});
    for (int32 index = 0; pages && index < pages->GetPageCount(); ++index) {
        if (const UID found = FindRuleIn(document, pages->GetNthPageUID(index), name))
            return found;
    }
    return kInvalidUID;
}

} // namespace

ErrorCode MakeFormattingRule(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kPaginationPageItemsParameter);
    const PMString name = request.Text(kRuleNameParameterOfItem);
    if (FindRule(items.database, name))
        return kRuleNameTakenError;
    const auto rule = Instantiate<IQVRulePropertyData>({items.database, items.uids.front()});
    if (!rule)
        return ReportError(kFailure, "The page item cannot be a formatting rule.");
    const ErrorCode code = rule->SetRuleName(name);
    return code == kSuccess ? kSuccess : ReportError(kFailure, "The formatting rule could not be made.");
}

ErrorCode SetFormattingRuleProperty(ScriptRequest& request) {
    IDataBase* document = request.Document(kPaginationDocumentParameter);
    const PMString name = request.Text(kRuleOfDocumentParameter);
    const UID rule = FindRule(document, name);
    if (!rule)
        return ReportError(kFailure, PMString("formatting rule does not exist : ") + name);
    const PMString key = request.Text(kPropertyKeyParameter);
    const PMString value = request.Text(kPropertyValueParameter);
    // A rule's attributes are the rule records of its page item, which the rule panels show.
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    if (!commands)
        return kNoPaginationDataError;
    return commands->AddRecord({document, {rule}}, QVPaginationRuleAction::Attribute(key, value));
}

} // namespace scripting
