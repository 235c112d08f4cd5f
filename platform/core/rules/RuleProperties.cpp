// Formatting-rule data of page items, kept in their script labels under the core's keys: labels are undone,
// copied and stored with the item, and so are its rule settings.
#include "core/api/IQVFormattingRules.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

namespace core {
namespace {

// Two roles share these keys: the name and the lock sit on the item that is a rule, the reference
// on the item that uses one. FindRules joins them by comparing the reference with the names.
const PMString kRuleNameKey("QVRuleName");
const PMString kRuleLockedKey("QVRuleLocked");
const PMString kRuleReferenceKey("QVRuleReference");

// An item that cannot carry labels reads as empty text, which the callers treat as no name, no
// lock or no reference.
PMString Label(const IPMUnknown* boss, const PMString& key) {
    const InterfacePtr<IScriptLabel> label(boss);
    return label ? label->GetTag(key) : PMString();
}

// The setters of this file write through here, so an item locked in the host refuses changes to
// its rule data too. That lock is separate from the rule's own lock under kRuleLockedKey, which is
// not looked at here. An item without a lock interface counts as unlocked.
ErrorCode SetLabel(const IPMUnknown* boss, const PMString& key, const PMString& value) {
    const InterfacePtr<IScriptLabel> label(boss);
    if (!label)
        return kObjectDeletedError;
    if (const auto lock = InterfacePtr<IItemLock>(boss); lock && lock->IsLocked())
        return kItemLockedError;
    return label->SetTag(key, value);
}

/// Every page item of the document below its pages, in page order.
void Collect(const UIDRef& parent, std::vector<UID>& items) {
    const auto hierarchy = Instantiate<IHierarchy>(parent);
    for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        const UID child = hierarchy->GetChildUID(i);
        // Items of every class are taken, each before its children, because any of them may carry
        // a rule name.
        items.push_back(child);
        Collect({parent.database, child}, items);
    }
}

class RulePropertyData final : public CPMUnknown<IQVRulePropertyData> {
public:
    using CPMUnknown::CPMUnknown;

    PMString GetRuleName() const override { return Label(Boss(), kRuleNameKey); }
    // Any text at all means locked; SetLocked writes "1" and empties the label to unlock.
    bool IsLocked() const override { return !Label(Boss(), kRuleLockedKey).empty(); }

    ErrorCode SetRuleName(const PMString& name) override {
        // Name and lock are two writes, so they share one sequence. It is marked as succeeded
        // after both have gone through; a failure of either returns before the mark.
        AbortableSequence sequence("Name rule");
        if (const ErrorCode code = SetLabel(Boss(), kRuleNameKey, name))
            return code;
        // Giving a rule a name also unlocks it, even when the name is the one it had. A caller
        // that wants it locked has to call SetLocked afterwards.
        if (const ErrorCode code = SetLabel(Boss(), kRuleLockedKey, PMString()))
            return code;
        sequence.MarkSucceeded();
        return kSuccess;
    }

    ErrorCode SetLocked(bool locked) override {
        return SetLabel(Boss(), kRuleLockedKey, locked ? PMString("1") : PMString());
    }
};

class FormattingRuleRef final : public CPMUnknown<IQVFormattingRuleRef> {
public:
    using CPMUnknown::CPMUnknown;

    PMString GetReference() const override { return Label(Boss(), kRuleReferenceKey); }
    ErrorCode SetReference(const PMString& reference) override {
        return SetLabel(Boss(), kRuleReferenceKey, reference);
    }
};

class FormattingRuleData final : public CPMUnknown<IQVFormattingRuleData> {
public:
    using CPMUnknown::CPMUnknown;

    // Searches the whole document on each call and keeps nothing, so the result follows edits and
    // undo, at the cost of a full walk.
    std::vector<UID> FindRules() const override {
        std::vector<UID> rules;
        const PMString reference = Label(Boss(), kRuleReferenceKey);
        const UIDRef self = ::GetUIDRef(Boss());
        const auto document = DocumentUtils::QueryDocument(self.database);
        // Without the test for an empty reference, an item that refers to nothing would match
        // every item whose rule name is empty.
        if (reference.empty() || !document)
            return rules;
        std::vector<UID> items;
        for (const UID page : document->GetPageUIDs())
            Collect({self.database, page}, items);
        for (const UID item : items) {
            const auto rule = Instantiate<IQVRulePropertyData>({self.database, item});
            // Names are compared exactly, and the item that holds the reference is not left out:
            // if it bears that rule name itself, it is counted.
            if (rule && rule->GetRuleName() == reference)
                rules.push_back(item);
        }
        return rules;
    }

    RuleState GetState() const override {
        // This has to come first, since FindRules also returns an empty list for an empty
        // reference and the state would come out as Missing instead of None.
        if (Label(Boss(), kRuleReferenceKey).empty())
            return RuleState::None;
        // With the reference "Price", no item of that name gives Missing, one gives Found, and two
        // or more give Ambiguous. Missing is also the answer when the document cannot be had.
        const std::size_t found = FindRules().size();
        return found == 0 ? RuleState::Missing : found == 1 ? RuleState::Found : RuleState::Ambiguous;
    }
};

QV_REGISTER_IMPLEMENTATION(RulePropertyData, IQVRulePropertyData, kRulePropertyDataImpl)
QV_REGISTER_IMPLEMENTATION(FormattingRuleRef, IQVFormattingRuleRef, kFormattingRuleRefImpl)
QV_REGISTER_IMPLEMENTATION(FormattingRuleData, IQVFormattingRuleData, kFormattingRuleDataImpl)

} // namespace
} // namespace core
