#pragma once
// Custom fields: fields that the core computes for each record from a value text, in which
// FIELDSTR('name') stands for the text of the field of that name and everything else is taken as it
// stands.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"

#include <optional>
#include <vector>

namespace core {

/// One piece of a value text: a literal text, or the name of a field whose text goes in its place.
struct ValuePiece {
    std::u16string text;
    bool isField = false;
};

/// The pieces of a value text. A "FIELDSTR(" that is not closed by "')" is taken as it stands.
std::vector<ValuePiece> ParseValueText(const PMString& value);

/// Why a custom field cannot be computed over these fields; none when it can. A field it names must come
/// before it: a source field, or a custom field that is computed first.
std::optional<PMString> CheckCustomField(const IQVFieldList& fields, const PMString& name,
                                         const PMString& value);

/// The custom fields of a list resolved once, to compute their texts record by record.
class CustomFieldPlan {
public:
    /// Every custom field of the list, in order; or only the one at an index.
    explicit CustomFieldPlan(const IQVFieldList& fields, std::optional<int32> only = std::nullopt);

    bool empty() const { return fields_.empty(); }
    /// Sets the texts of the custom fields of a record; it stays unchanged.
    void Apply(IQVRecord& record) const;

private:
    struct Piece {
        std::u16string text;
        const IQVFieldDefinition* field = nullptr; ///< null: a literal text
        int32 index = -1;
    };
    struct Field {
        const IQVFieldDefinition* definition;
        int32 index;
        std::vector<Piece> pieces;
    };
    std::vector<Field> fields_;
};

/// Computes the text of the custom field at an index for every record; records stay unchanged.
void ComputeCustomField(const IQVFieldList& fields, int32 index, const IQVRecordSet& records);

} // namespace core
