// The formatting-rule properties and the rule look-up that page items offer scripts.
#include "core/api/IQVFormattingRules.h"
#include "frame/ScriptClass.h"
#include "host/api/Registration.h"
#include "links/LinkClasses.h"
#include "links/LinkIDs.h"

namespace scripting {
namespace {

// Turns the script object of the request into the page item behind it. Handlers pass the result
// straight on without testing it, so they rely on Fail leaving the call when the object has no
// item.
UIDRef RequireItem(const ScriptRequest& request) {
    const UIDRef item = ::GetUIDRef(&request.Object());
    if (item.IsNull())
        Fail(kFailure);
    return item;
}

// Gives an interface of the item that is never null, which is why the handlers dereference it at
// once. An item that lacks the interface fails a read as well as a write with kFailure.
template <typename Interface> InterfacePtr<Interface> Require(const UIDRef& item) {
    auto found = Instantiate<Interface>(item);
    if (!found)
        Fail(kFailure);
    return found;
}

// Serves both directions of the property: a read answers the text and returns early, and what
// follows is the write. This goes through the item's reference to a rule, while ruleLocked and
// ruleName concern the item as a rule itself.
ErrorCode AccessRuleReference(ScriptRequest& request) {
    const auto reference = Require<IQVFormattingRuleRef>(RequireItem(request));
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromText(reference->GetReference()));
        return kSuccess;
    }
    // A value that has no text form is reported under the property's own ID and leaves the
    // reference alone. Empty text is still text and is passed on, since an empty name stands for
    // no rule.
    const auto text = request.Written().GetWideString();
    if (!text)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    return reference->SetReference(*text);
}

ErrorCode AccessRuleLocked(ScriptRequest& request) {
    const auto rule = Require<IQVRulePropertyData>(RequireItem(request));
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromBoolean(rule->IsLocked()));
        return kSuccess;
    }
    const auto locked = request.Written().GetBoolean();
    // This tests whether a boolean could be read, not its value: a written false passes here and
    // unlocks the rule.
    if (!locked)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    return rule->SetLocked(*locked);
}

ErrorCode AccessRuleName(ScriptRequest& request) {
    const auto rule = Require<IQVRulePropertyData>(RequireItem(request));
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromText(rule->GetRuleName()));
        return kSuccess;
    }
    const auto name = request.Written().GetWideString();
    if (!name)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), request.GetID());
    // Nothing here touches the lock, so the clearing of ruleLocked that the member's help text
    // promises rests on SetRuleName.
    return rule->SetRuleName(*name);
}

ErrorCode GetRuleState(ScriptRequest& request) {
    const auto data = Require<IQVFormattingRuleData>(RequireItem(request));
    // The enumeration's numbers go to scripts unchanged, so renumbering it would break the
    // meanings 0 to 3 given in the help text of ruleState.
    request.Answer(ScriptData::FromInt32(static_cast<int32>(data->GetState())));
    return kSuccess;
}

/// The one rule the item's reference names; nothing when none or several do.
ErrorCode FindRule(ScriptRequest& request) {
    const UIDRef item = RequireItem(request);
    const auto rules = Require<IQVFormattingRuleData>(item)->FindRules();
    // Success without an answer gives the script nothing instead of an error. With two rules of
    // the name the size is 2 and the call ends here; ruleState tells that case from a missing
    // rule.
    if (rules.size() != 1)
        return kSuccess;
    // FindRules gives bare UIDs, so the item's own database completes the reference.
    const auto rule = Instantiate<IScript>({item.database, rules.front()});
    if (!rule)
        return kFailure;
    request.Answer(ScriptData::FromObject(rule.get()));
    return kSuccess;
}

// Builds the rows afresh for each caller, so the frame and group tables own separate copies of the
// same members. ruleState must stay read-only, because GetRuleState answers without asking whether
// the request is a write.
std::vector<ScriptMember> RuleMembers() {
    using enum ScriptMemberKind;
    return {
        {kFormattingRuleProperty,
         "formattingRule",
         Property,
         {},
         AccessRuleReference,
         "The name of the formatting rule that formats the item; empty for none. Undoable."},
        {kRuleLockedProperty,
         "ruleLocked",
         Property,
         {},
         AccessRuleLocked,
         "Whether the item, as a rule, is locked against being applied. Undoable."},
        {kRuleNameProperty,
         "ruleName",
         Property,
         {},
         AccessRuleName,
         "The item's name as a formatting rule; empty when it is none. A new name clears ruleLocked."},
        {kRuleStateProperty,
         "ruleState",
         ReadOnlyProperty,
         {},
         GetRuleState,
         "What formattingRule finds: 0 no rule named, 1 one rule, 2 no rule of that name, 3 several."},
        {kFindFormattingRuleMethod,
         "findFormattingRule",
         Method,
         {},
         FindRule,
         "The page item that is the rule formattingRule names; nothing when none or several are."},
    };
}

const ScriptClass& FrameRules() {
    static const ScriptClass table{kHostTextFrameClass, "", nullptr, {}, kRulesProviderBoss, RuleMembers(),
                                   "Formatting rules."};
    return table;
}

// Differs from the frame table in the host class and provider boss only. The rows must stay the
// same in both, as the one provider class below is built on FrameRules.
const ScriptClass& GroupRules() {
    static const ScriptClass table{
        kHostGroupClass, "", nullptr, {}, kGroupRulesProviderBoss, RuleMembers(), "Formatting rules."};
    return table;
}

} // namespace

/// Frames and groups have the same rule members, so one provider answers both.
class QVScriptingRULESScriptProvider final : public TableScriptProvider<FrameRules> {
public:
    using TableScriptProvider::TableScriptProvider;
};

std::vector<ScriptClassInfo> RuleClassInfos() {
    return {FrameRules().Info(), GroupRules().Info()};
}

} // namespace scripting

using scripting::QVScriptingRULESScriptProvider;
QV_REGISTER_IMPLEMENTATION(QVScriptingRULESScriptProvider, IScriptProvider, scripting::kRulesProviderImpl)
