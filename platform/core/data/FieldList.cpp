/*
 * Keeps field definitions in order and finds them by index or name. Indexes are positions in the
 * list, so a removal moves down those behind it and outdates key indexes fetched earlier.
 */
#include "data/FieldList.h"

#include "host/api/Registration.h"

namespace core {

IQVFieldDefinition* FieldList::GetFieldDefinition(int32 index) const {
    return index >= 0 && index < GetCount() ? definitions_[static_cast<std::size_t>(index)].get() : nullptr;
}

IQVFieldDefinition* FieldList::FindFieldDefinition(const PMString& name) const {
    // An unknown name gives -1, which GetFieldDefinition turns into null.
    return GetFieldDefinition(IndexOfField(name));
}

// The first match wins when names repeat.
int32 FieldList::IndexOfField(const PMString& name) const {
    for (std::size_t index = 0; index < definitions_.size(); ++index) {
        if (definitions_[index]->GetName() == name)
            return static_cast<int32>(index);
    }
    return -1;
}

void FieldList::AddFieldDefinition(InterfacePtr<IQVFieldDefinition> definition) {
    if (definition)
        definitions_.push_back(std::move(definition));
}

void FieldList::RemoveFieldDefinition(int32 index) {
    if (index >= 0 && index < GetCount())
        definitions_.erase(definitions_.begin() + index);
}

void FieldList::CopyFrom(const IQVFieldList& other) {
    if (&other == this)
        return;
    // The clones are gathered aside, so this list keeps its definitions if cloning throws.
    std::vector<InterfacePtr<IQVFieldDefinition>> copies;
    copies.reserve(static_cast<size_t>(other.GetCount()));
    for (int32 index = 0; index < other.GetCount(); ++index)
        copies.push_back(other.GetFieldDefinition(index)->Clone());
    definitions_ = std::move(copies);
}

std::vector<int32> FieldList::GetKeyFieldIndexes() const {
    std::vector<int32> keys;
    for (std::size_t index = 0; index < definitions_.size(); ++index) {
        if (definitions_[index]->GetKeyFlag())
            keys.push_back(static_cast<int32>(index));
    }
    return keys;
}

QV_REGISTER_IMPLEMENTATION(FieldList, IQVFieldList, kFieldListImpl)

} // namespace core
