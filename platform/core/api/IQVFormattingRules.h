#pragma once
// Formatting rules on page items. A page item made into a rule carries the rule's name; any page item may
// name the rule that formats it by a reference. The document's rules are the page items that carry a name;
// the rule that concerns an item is the one its reference names.

#include "core/api/CoreIDs.h"
#include "host/api/Database.h"
#include "host/api/PMString.h"

#include <vector>

namespace core {

/// What the reference of a page item finds among the document's rules.
enum class RuleState : int32 {
    None = 0,      ///< the item names no rule
    Found = 1,     ///< one rule of that name
    Missing = 2,   ///< no rule of that name
    Ambiguous = 3, ///< several rules of that name
};

} // namespace core

/// A page item as a rule: its name and whether it is locked against being applied.
class IQVRulePropertyData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kRulePropertyDataIID;

    virtual PMString GetRuleName() const = 0;
    virtual bool IsLocked() const = 0;
    /// One undoable change: a new name always clears the lock, as the rule then is another one.
    virtual ErrorCode SetRuleName(const PMString& name) = 0;
    virtual ErrorCode SetLocked(bool locked) = 0;
};

/// The rule that formats a page item, by name.
class IQVFormattingRuleRef : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kFormattingRuleRefIID;

    virtual PMString GetReference() const = 0;
    /// Undoable; kItemLockedError on a locked item.
    virtual ErrorCode SetReference(const PMString& reference) = 0;
};

/// The document's rules as they concern a page item.
class IQVFormattingRuleData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kFormattingRuleDataIID;

    virtual core::RuleState GetState() const = 0;
    /// The rules of the document that the item's reference names, in page order.
    virtual std::vector<UID> FindRules() const = 0;
};
