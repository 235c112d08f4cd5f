// Texts of rule records.
#include "rules/RuleTexts.h"

#include "shared/api/StringHelpers.h"

#include <array>

namespace paginationui {

// Turns a rule record into display text, with RecordText choosing between the attribute form and
// the action sentence. Condition keys and attribute names are translated piece by piece, while
// field names and compared values go in as they are.
PMString ActionKindText(int16 kind) {
    static const std::array<const char*, 7> names{"Bring To Front", "Delete",       "Ignore",        "Hide",
                                                  "Show",           "Send To Back", "Keep With Next"};
    // Kinds count from 1 and the array from 0: kind 3 reads index 2, "Ignore", while 0 and 8 get
    // the fallback text.
    if (kind >= 1 && kind <= 7)
        return PMString(names[static_cast<std::size_t>(kind - 1)]);
    return PMString("Unknown Action(") + PMString::FromNumber(int64{kind}) + PMString(")");
}

bool ConditionTakesValue(const PMString& conditionKey) {
    return conditionKey != PMString(RuleConditions::kIsEmpty) &&
           conditionKey != PMString(RuleConditions::kIsNotEmpty);
}

PMString ActionText(const QVPaginationRuleAction& action) {
    PMString text = PMString("When '") + action.fieldName + PMString("' ") + Translated(action.conditionKey);
    if (ConditionTakesValue(action.conditionKey))
        text += PMString(" '") + action.value + PMString("'");
    text += PMString(" Then ") + ActionKindText(action.kind);
    // The sentence is put together from finished parts, so it must not be looked up as a string
    // key itself.
    text.SetTranslatable(false);
    return text;
}

PMString AttributeLabel(const QVPaginationRuleAction& attribute) {
    return Translated(attribute.fieldName);
}

PMString AttributeValueText(const QVPaginationRuleAction& attribute) {
    // An attribute record keeps its value in conditionKey; the member named value is read only for
    // actions.
    const PMString& value = attribute.conditionKey;
    // Both prefixes are seven characters long, so a key needs at least one more; a bare prefix is
    // shown as typed.
    if (value.size() >= 8 && (value.StartsWith(u"0x92100") || value.StartsWith(u"0x53500")))
        return Translated(value);
    return value;
}

PMString RecordText(const QVPaginationRuleAction& record) {
    if (record.IsAttribute())
        return AttributeLabel(record) + PMString(": ") + AttributeValueText(record);
    return ActionText(record);
}

} // namespace paginationui
