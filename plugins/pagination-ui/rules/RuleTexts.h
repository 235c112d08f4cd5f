#pragma once
// The texts that show rule records: an action as one sentence, an attribute as its label and value.

#include "pagination/api/QVPaginationRuleAction.h"

namespace paginationui {

/// "Hide", "Bring To Front"; "Unknown Action(9)" for a kind without a name.
PMString ActionKindText(int16 kind);
/// "When 'Price' is empty Then Hide".
PMString ActionText(const QVPaginationRuleAction& action);
/// Whether a comparison takes a value to compare with.
bool ConditionTakesValue(const PMString& conditionKey);
PMString AttributeLabel(const QVPaginationRuleAction& attribute);
/// The value, translated when it is a string key of the pagination or core block.
PMString AttributeValueText(const QVPaginationRuleAction& attribute);
/// A record's text form, as copied to the clipboard.
PMString RecordText(const QVPaginationRuleAction& record);

} // namespace paginationui
