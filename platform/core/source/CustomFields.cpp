/*
 * Splits the values of custom fields into literal text and names of other fields, checks new
 * definitions and computes the texts for records. ParseValueText serves both the check and the
 * plan, so both read a value alike. A plan is built once from a field list and then applied to any
 * number of records. Fields are computed in list order and may use results from earlier in the
 * same pass, which is why CheckCustomField insists that a value names only fields before its own.
 */
#include "source/CustomFields.h"

namespace core {
namespace {

constexpr std::u16string_view kOpening = u"FIELDSTR('";
constexpr std::u16string_view kClosing = u"')";

/// The column of a record that holds the field of a definition: its index in the list when the record
/// is bound as the list is, else wherever the record has it.
int32 ColumnOf(const IQVRecord& record, const IQVFieldDefinition* definition, int32 index) {
    // Definitions are matched by address, not by name, so a plan finds its columns only in records
    // bound to the same definition objects. The result is -1 when the record lacks the field.
    if (record.GetFieldDefinition(index) == definition)
        return index;
    for (int32 column = 0; column < record.GetFieldCount(); ++column) {
        if (record.GetFieldDefinition(column) == definition)
            return column;
    }
    return -1;
}

} // namespace

// "No. FIELDSTR('Art')!" gives the literal "No. ", the field Art and the literal "!". An empty
// value gives no pieces.
std::vector<ValuePiece> ParseValueText(const PMString& value) {
    const std::u16string_view text = value.view();
    std::vector<ValuePiece> pieces;
    std::u16string literal;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t opening = text.find(kOpening, position);
        const std::size_t closing =
            opening == std::u16string_view::npos ? opening : text.find(kClosing, opening + kOpening.size());
        // One test covers both a missing opening and an opening that is never closed, since
        // closing takes over npos. The rest then stays literal, marker included: "a FIELDSTR('b"
        // is a single text.
        if (closing == std::u16string_view::npos) {
            literal.append(text.substr(position));
            break;
        }
        literal.append(text.substr(position, opening - position));
        if (!literal.empty())
            pieces.push_back({std::move(literal), false});
        // After the move the string's content is unspecified, so it is cleared before the next
        // round appends to it.
        literal.clear();
        const std::size_t nameBegin = opening + kOpening.size();
        pieces.push_back({std::u16string(text.substr(nameBegin, closing - nameBegin)), true});
        position = closing + kClosing.size();
    }
    if (!literal.empty())
        pieces.push_back({std::move(literal), false});
    return pieces;
}

// Returns the message for the user, or nothing when the definition can be accepted.
std::optional<PMString> CheckCustomField(const IQVFieldList& fields, const PMString& name,
                                         const PMString& value) {
    if (name.empty())
        return PMString("A custom field needs a name.");
    if (const IQVFieldDefinition* existing = fields.FindFieldDefinition(name);
        existing && !existing->IsCustom())
        return PMString("The data source has a field named \"") + name + PMString("\" of its own.");
    // A custom field that replaces another keeps its place; a new one goes at the end.
    const int32 own = fields.IndexOfField(name);
    // In a list of five fields, a new custom field gets place 5 and may name those at 0 to 4; one
    // that replaces the field at 3 may name 0 to 2. A field that names itself has an index equal
    // to its place and is refused, so no cycle can arise.
    const int32 place = own >= 0 ? own : fields.GetCount();
    for (const ValuePiece& piece : ParseValueText(value)) {
        if (!piece.isField)
            continue;
        const PMString named(piece.text);
        const int32 index = fields.IndexOfField(named);
        if (index < 0 || index >= place) {
            return PMString("The value of the custom field \"") + name + PMString("\" names the field \"") +
                   named + PMString("\", which comes not before it.");
        }
    }
    return std::nullopt;
}

CustomFieldPlan::CustomFieldPlan(const IQVFieldList& fields, std::optional<int32> only) {
    // With an index given, the loop runs once, for that field: 4 covers 4 up to but not including
    // 5. If the field there is not custom, the plan stays empty and Apply does nothing.
    for (int32 index = only.value_or(0); index < (only ? *only + 1 : fields.GetCount()); ++index) {
        const IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        if (!definition || !definition->IsCustom())
            continue;
        Field field{definition, index, {}};
        for (ValuePiece& piece : ParseValueText(definition->GetCustomFieldValue())) {
            if (!piece.isField) {
                field.pieces.push_back({std::move(piece.text)});
                continue;
            }
            // A name that is no field (any more) gives an empty text.
            const int32 named = fields.IndexOfField(PMString(piece.text));
            if (named >= 0)
                field.pieces.push_back({{}, fields.GetFieldDefinition(named), named});
        }
        fields_.push_back(std::move(field));
    }
}

// Each text is written before the next field is computed, so a custom field at 4 that names one at
// 3 picks up its new text. Changing the order of fields_ would let it read the old one.
void CustomFieldPlan::Apply(IQVRecord& record) const {
    std::u16string text;
    for (const Field& field : fields_) {
        // A record that does not hold the custom field is skipped; a source field it lacks merely
        // adds no text.
        const int32 column = ColumnOf(record, field.definition, field.index);
        if (column < 0)
            continue;
        text.clear();
        for (const Piece& piece : field.pieces) {
            if (!piece.field) {
                text.append(piece.text);
                continue;
            }
            const int32 from = ColumnOf(record, piece.field, piece.index);
            if (from >= 0)
                text.append(record.GetFieldText(from));
        }
        record.SetFieldText(column, text, FieldChange::Quiet);
    }
}

// Computes this one field for all records. Later custom fields that name it keep their texts until
// they are computed themselves.
void ComputeCustomField(const IQVFieldList& fields, int32 index, const IQVRecordSet& records) {
    const CustomFieldPlan plan(fields, index);
    for (const InterfacePtr<IQVRecord>& record : records.Records())
        plan.Apply(*record);
}

} // namespace core
