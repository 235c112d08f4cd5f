/*
 * Names a field after its column number, so that 3 gives "Field 3", and copies definitions whole
 * or by their options alone.
 */
#include "data/FieldDefinition.h"

namespace core {

void FieldDefinition::SetNameFromColumnNumber(int32 columnNumber) {
    name_ = PMString("Field ") + PMString::FromNumber(int64{columnNumber});
}

// Name, kind and column stay as they are; Clone copies these three itself, so a new member belongs
// in one of the two.
void FieldDefinition::CopyOptionsFrom(const IQVFieldDefinition& other) {
    key_ = other.GetKeyFlag();
    custom_ = other.IsCustom();
    customValue_ = other.GetCustomFieldValue();
    numberFormat_ = other.GetNumberFormat();
    decimalSeparator_ = other.GetDecimalSeparator();
    thousandsSeparator_ = other.GetThousandsSeparator();
    dateInputFormat_ = other.GetDateInputFormat();
    dateOutputFormat_ = other.GetDateOutputFormat();
}

InterfacePtr<IQVFieldDefinition> FieldDefinition::Clone() const {
    auto* copy = new FieldDefinition;
    copy->CopyOptionsFrom(*this);
    copy->name_ = name_;
    copy->kind_ = kind_;
    copy->column_ = column_;
    return InterfacePtr<IQVFieldDefinition>(kAdopt, copy);
}

} // namespace core
