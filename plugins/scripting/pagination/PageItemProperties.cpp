// The product object's methods that read and set the pagination properties of page items: attributes by
// name, and actions taken when a field meets a condition.
#include "frame/ParameterReaders.h"
#include "host/api/Session.h"
#include "pagination/PaginationHandlers.h"
#include "pagination/PaginationIDs.h"
#include "pagination/PaginationReaders.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

#include <array>

namespace scripting {
namespace {

constexpr std::array<const char*, 7> kActionNames{"Bring To Front", "Delete",       "Ignore",        "Hide",
                                                  "Show",           "Send To Back", "Keep With Next"};

/// An action by its name in any letter case, or by its number.
std::optional<int16> ActionKind(const PMString& text) {
    for (std::size_t index = 0; index < kActionNames.size(); ++index) {
        if (text.EqualsIgnoringCase(kActionNames[index]))
            return static_cast<int16>(index + 1);
    }
    const auto number = text.ToInteger();
    if (number && *number >= 1 && *number <= static_cast<int64>(kActionNames.size()))
        return static_cast<int16>(*number);
    return std::nullopt;
}

constexpr std::array<const char*, 8> kConditionKeys{
    RuleConditions::kIsEmpty,     RuleConditions::kIsNotEmpty, RuleConditions::kEquals,
    RuleConditions::kNotEquals,   RuleConditions::kContains,   RuleConditions::kDoesNotContain,
    RuleConditions::kGreaterThan, RuleConditions::kLessThan};

/// A condition must be one of the keys the pagination tests: any other would never hold, and the action
/// would silently never be taken.
void RequireConditionKey(const PMString& condition) {
    PMString keys;
    for (const char* key : kConditionKeys) {
        if (condition == PMString(key))
            return;
        keys += PMString(keys.empty() ? "" : ", ") + PMString(key);
    }
    Fail(kInvalidParameterError, PMString("The condition '") + condition +
                                     PMString("' is none of the condition keys: ") + keys + PMString("."));
}

InterfacePtr<IQVPaginationRuleCommands> RequireCommands() {
    auto commands = QueryUtils<IQVPaginationRuleCommands>();
    if (!commands)
        Fail(kNoPaginationDataError);
    return commands;
}

UIDRef FirstItem(const UIDList& items) {
    return {items.database, items.uids.front()};
}

} // namespace

ErrorCode GetPaginationProperty(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kPageItemParameter);
    const PMString key = request.Text(kPropertyKeyParameter);
    const auto list = Instantiate<IQVPaginationRuleActionList>(FirstItem(items));
    if (!list)
        return kNoPaginationDataError;
    request.Answer(ScriptData::FromText(list->GetAttribute(key)));
    return kSuccess;
}

ErrorCode SetPaginationProperty(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kPageItemParameter);
    const PMString key = request.Text(kPropertyKeyParameter);
    const PMString value = request.Text(kPropertyValueParameter);
    const auto condition = request.OptionalText(kConditionParameter);
    // The compared value may be empty but must be given with a condition.
    if (condition && !request.Has(kComparedParameter)) {
        ScriptUtils::ReportMissingParameter(&request.Data(), kComparedParameter.id());
        Fail(kParameterUnreadableError);
    }
    const PMString compared = request.Text(kComparedParameter);
    const UIDList one{items.database, {items.uids.front()}};
    if (!Instantiate<IQVPaginationRuleActionList>(FirstItem(items)))
        return kNoPaginationDataError;
    QVPaginationRuleAction record = QVPaginationRuleAction::Attribute(key, value);
    if (condition) {
        RequireConditionKey(*condition);
        const auto kind = ActionKind(value);
        if (!kind)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kPropertyValueParameter.id());
        record = {*kind, key, *condition, compared};
    }
    return RequireCommands()->AddRecord(one, record);
}

ErrorCode SetPaginationPropertyOfItems(ScriptRequest& request) {
    const UIDList items = RequiredPageItems(request, kPaginationPageItemsParameter);
    const PMString key = request.Text(kItemsKeyParameter);
    const PMString value = request.Text(kItemsValueParameter);
    const auto commands = RequireCommands();
    // In order, up to the first item without pagination properties, which fails the call; the items
    // before it keep their new value.
    for (const UID uid : items.uids) {
        if (!Instantiate<IQVPaginationRuleActionList>({items.database, uid}))
            return kNoPaginationDataError;
        if (const ErrorCode code =
                commands->AddRecord({items.database, {uid}}, QVPaginationRuleAction::Attribute(key, value)))
            return code;
    }
    return kSuccess;
}

} // namespace scripting
