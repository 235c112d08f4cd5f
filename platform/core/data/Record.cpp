#include "data/Record.h"

#include <algorithm>

namespace core {

Record::Record(int32 fieldCapacity, int32 textCapacity) {
    slots_.reserve(static_cast<std::size_t>(std::max(fieldCapacity, 0)));
    text_.reserve(static_cast<std::size_t>(std::max(textCapacity, 0)));
}

Record::~Record() {
    for (const Slot& slot : slots_) {
        if (slot.definition)
            slot.definition->Release();
    }
}

bool Record::IsChanged() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.changed; });
}

int32 Record::AppendEmptyField() {
    slots_.push_back({static_cast<uint32>(text_.size()), false, nullptr});
    return GetFieldCount() - 1;
}

void Record::RemoveField(int32 index) {
    if (!Valid(index))
        return;
    const auto position = static_cast<std::size_t>(index);
    const uint32 begin = Begin(index);
    const uint32 length = slots_[position].end - begin;
    text_.erase(begin, length);
    if (slots_[position].definition)
        slots_[position].definition->Release();
    slots_.erase(slots_.begin() + index);
    for (auto slot = slots_.begin() + index; slot != slots_.end(); ++slot)
        slot->end -= length;
}

int32 Record::GetFieldIndex(const PMString& name) const {
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        if (slots_[index].definition && slots_[index].definition->GetName() == name)
            return static_cast<int32>(index);
    }
    return -1;
}

std::u16string_view Record::GetFieldText(int32 index) const {
    if (!Valid(index))
        return {};
    const uint32 begin = Begin(index);
    return std::u16string_view(text_).substr(begin, slots_[static_cast<std::size_t>(index)].end - begin);
}

void Record::SetFieldText(int32 index, std::u16string_view text, FieldChange change) {
    if (!Valid(index))
        return;
    const auto position = static_cast<std::size_t>(index);
    const uint32 begin = Begin(index);
    const uint32 oldLength = slots_[position].end - begin;
    if (position + 1 == slots_.size()) {
        // The last field, as when a record is filled while reading: no other field moves.
        text_.resize(begin);
        text_.append(text);
        slots_[position].end = static_cast<uint32>(text_.size());
    } else {
        text_.replace(begin, oldLength, text);
        const auto delta = static_cast<int64>(text.size()) - static_cast<int64>(oldLength);
        for (auto slot = slots_.begin() + index; slot != slots_.end(); ++slot)
            slot->end = static_cast<uint32>(static_cast<int64>(slot->end) + delta);
    }
    if (change == FieldChange::Edit) {
        slots_[position].changed = true;
        if (state_ == RecordState::Unchanged)
            state_ = RecordState::Updated;
    }
}

bool Record::IsFieldChanged(int32 index) const {
    return Valid(index) && slots_[static_cast<std::size_t>(index)].changed;
}

void Record::SetFieldChanged(int32 index, bool changed) {
    if (Valid(index))
        slots_[static_cast<std::size_t>(index)].changed = changed;
}

IQVFieldDefinition* Record::GetFieldDefinition(int32 index) const {
    return Valid(index) ? slots_[static_cast<std::size_t>(index)].definition : nullptr;
}

void Record::BindDefinition(int32 index, IQVFieldDefinition* definition) {
    if (!Valid(index))
        return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    if (definition)
        definition->AddRef();
    if (slot.definition)
        slot.definition->Release();
    slot.definition = definition;
}

InterfacePtr<IQVRecord> Record::Copy() const {
    auto* copy = new Record;
    copy->key_ = key_;
    copy->state_ = state_;
    copy->text_ = text_;
    copy->slots_ = slots_;
    for (const Slot& slot : copy->slots_) {
        if (slot.definition)
            slot.definition->AddRef();
    }
    return InterfacePtr<IQVRecord>(kAdopt, copy);
}

} // namespace core
