#pragma once
// One attribute or action of a pagination rule, as the plug-in keeps it on a page item and hands it to
// panels, dialogs and scripts. A plain record, copied by value.

#include "host/api/PMString.h"

/// What a rule record is: an attribute of the rule, or what the pagination does with the frame when the
/// record's condition holds for the record being placed.
enum class RuleActionKind : int16 {
    Attribute = 0,
    BringToFront = 1,
    Delete = 2,
    Ignore = 3, ///< the whole record is left out
    Hide = 4,
    Show = 5, ///< the frame is placed only when the condition holds
    SendToBack = 6,
    KeepWithNext = 7, ///< the record's frames go on the page of the next record's
};

struct QVPaginationRuleAction {
    int16 kind = 0;
    /// An action's tested field; an attribute's name.
    PMString fieldName;
    /// An action's comparison (a condition key); an attribute's value.
    PMString conditionKey;
    /// The value an action compares with; attributes leave it empty.
    PMString value;

    bool IsAttribute() const { return kind == static_cast<int16>(RuleActionKind::Attribute); }
    bool operator==(const QVPaginationRuleAction&) const = default;

    static QVPaginationRuleAction Attribute(const PMString& name, const PMString& value) {
        return {0, name, value, {}};
    }
};

/// The comparisons of rule actions, by their condition keys. The two emptiness tests take no value.
namespace RuleConditions {
inline constexpr const char* kIsEmpty = "0x53500kQVPaginationIsEmptyKey";
inline constexpr const char* kIsNotEmpty = "0x53500kQVPaginationIsNotEmptyKey";
inline constexpr const char* kEquals = "0x53500kQVPaginationEqualsKey";
inline constexpr const char* kNotEquals = "0x53500kQVPaginationNotEqualsKey";
inline constexpr const char* kContains = "0x53500kQVPaginationContainsKey";
inline constexpr const char* kDoesNotContain = "0x53500kQVPaginationDoesNotContainKey";
inline constexpr const char* kGreaterThan = "0x53500kQVPaginationGreaterThanKey";
inline constexpr const char* kLessThan = "0x53500kQVPaginationLessThanKey";
} // namespace RuleConditions

/// The attribute whose value names the rule a page item belongs to: the pagination copies every frame of
/// a rule once per record.
inline constexpr const char* kRuleNameAttribute = "rule";
/// The attribute whose value numbers a page item among the frames of its rule.
inline constexpr const char* kPositionAttribute = "0x92100kQVPaginationPositionAttributeStringKey";
