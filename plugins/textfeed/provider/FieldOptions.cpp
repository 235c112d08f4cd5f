/*
 * Brings field options across by name and resets key flags, changing the target list in place.
 */
#include "provider/FieldOptions.h"

void CopyFieldOptionsByName(IQVFieldList& target, const IQVFieldList& source) {
    for (int32 index = 0; index < source.GetCount(); ++index) {
        const IQVFieldDefinition* from = source.GetFieldDefinition(index);
        // A null definition ends the copy here, while ClearAllKeyFlags passes over one and goes
        // on.
        if (!from)
            break;
        if (IQVFieldDefinition* to = target.FindFieldDefinition(from->GetName())) {
            // Taken before the copy, which may overwrite it.
            const int32 column = to->GetColumnIndex();
            to->CopyOptionsFrom(*from);
            to->SetColumnIndex(column);
        }
    }
}

void ClearAllKeyFlags(IQVFieldList& fields) {
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        if (IQVFieldDefinition* definition = fields.GetFieldDefinition(index))
            definition->SetKeyFlag(false);
    }
}
