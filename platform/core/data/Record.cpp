#include "data/Record.h"

#include <algorithm>

namespace core {

Record::Record(int32 fieldCapacity, int32 textCapacity) {
    ends_.reserve(static_cast<std::size_t>(std::max(fieldCapacity, 0)));
    text_.reserve(static_cast<std::size_t>(std::max(textCapacity, 0)));
}

Record::Record(std::u16string_view texts, std::span<const uint32> ends)
    : text_(texts), ends_(ends.begin(), ends.end()) {
    // Each end within the text and none before the one ahead of it, so that every field is a range of
    // the text; the two high bits are marks, which a field as read has not.
    uint32 previous = 0;
    const auto limit =
        static_cast<uint32>(std::min<std::size_t>(text_.size(), ~(kChangedMark | kUpdateMark)));
    for (uint32& end : ends_) {
        end = std::clamp(end, previous, limit);
        previous = end;
    }
}

bool Record::IsChanged() const {
    return std::any_of(ends_.begin(), ends_.end(), [](uint32 end) { return (end & kChangedMark) != 0; });
}

int32 Record::AppendEmptyField() {
    ends_.push_back(static_cast<uint32>(text_.size()));
    return GetFieldCount() - 1;
}

int32 Record::AppendField(std::u16string_view text) {
    text_.append(text);
    ends_.push_back(static_cast<uint32>(text_.size()));
    return GetFieldCount() - 1;
}

void Record::RemoveField(int32 index) {
    if (!Valid(index))
        return;
    const auto position = static_cast<std::size_t>(index);
    const uint32 begin = Begin(index);
    const uint32 length = End(position) - begin;
    text_.erase(begin, length);
    ends_.erase(ends_.begin() + index);
    for (auto end = ends_.begin() + index; end != ends_.end(); ++end)
        *end -= length;
    binding_ = FieldBinding::Without(binding_, index);
    if (position < extras_.size())
        extras_.erase(extras_.begin() + index);
}

int32 Record::GetFieldIndex(const PMString& name) const {
    for (int32 index = 0; index < GetFieldCount(); ++index) {
        const IQVFieldDefinition* definition = GetFieldDefinition(index);
        if (definition && definition->GetName() == name)
            return index;
    }
    return -1;
}

std::u16string_view Record::GetFieldText(int32 index) const {
    if (!Valid(index))
        return {};
    const uint32 begin = Begin(index);
    return std::u16string_view(text_).substr(begin, End(static_cast<std::size_t>(index)) - begin);
}

void Record::SetFieldText(int32 index, std::u16string_view text, FieldChange change) {
    if (!Valid(index))
        return;
    const auto position = static_cast<std::size_t>(index);
    const uint32 begin = Begin(index);
    if (position + 1 == ends_.size()) {
        // The last field, as when a record is filled while reading: no other field moves.
        text_.resize(begin);
        text_.append(text);
        SetEnd(position, static_cast<uint32>(text_.size()));
    } else {
        const uint32 oldLength = End(position) - begin;
        text_.replace(begin, oldLength, text);
        const auto delta = static_cast<int64>(text.size()) - static_cast<int64>(oldLength);
        for (auto end = ends_.begin() + index; end != ends_.end(); ++end)
            *end = static_cast<uint32>(static_cast<int64>(*end) + delta);
    }
    if (change == FieldChange::Edit) {
        ends_[position] |= kChangedMark;
        if (state_ == RecordState::Unchanged)
            state_ = RecordState::Updated;
    }
}

bool Record::IsFieldChanged(int32 index) const {
    return Valid(index) && (ends_[static_cast<std::size_t>(index)] & kChangedMark) != 0;
}

void Record::SetFieldChanged(int32 index, bool changed) {
    if (!Valid(index))
        return;
    uint32& end = ends_[static_cast<std::size_t>(index)];
    end = changed ? end | kChangedMark : end & ~kChangedMark;
}

bool Record::IsFieldMarkedForUpdate(int32 index) const {
    return Valid(index) && (ends_[static_cast<std::size_t>(index)] & kUpdateMark) != 0;
}

void Record::SetFieldMarkedForUpdate(int32 index, bool marked) {
    if (!Valid(index))
        return;
    uint32& end = ends_[static_cast<std::size_t>(index)];
    end = marked ? end | kUpdateMark : end & ~kUpdateMark;
    SetMark(RecordMark::Update,
            std::any_of(ends_.begin(), ends_.end(), [](uint32 each) { return (each & kUpdateMark) != 0; }));
}

Record::FieldExtras& Record::ExtrasAt(int32 index) {
    const auto position = static_cast<std::size_t>(index);
    if (position >= extras_.size())
        extras_.resize(position + 1);
    return extras_[position];
}

FieldPlacement Record::GetFieldPlacement(int32 index) const {
    const auto position = static_cast<std::size_t>(index);
    return Valid(index) && position < extras_.size() ? extras_[position].placement : FieldPlacement();
}

void Record::SetFieldPlacement(int32 index, const FieldPlacement& placement) {
    if (Valid(index) && (placement != FieldPlacement() || GetFieldPlacement(index) != placement))
        ExtrasAt(index).placement = placement;
}

bool Record::IsFieldTextAnError(int32 index) const {
    const auto position = static_cast<std::size_t>(index);
    return Valid(index) && position < extras_.size() && extras_[position].textIsAnError;
}

void Record::SetFieldTextAnError(int32 index, bool error) {
    if (Valid(index) && (error || IsFieldTextAnError(index)))
        ExtrasAt(index).textIsAnError = error;
}

IQVFieldDefinition* Record::GetFieldDefinition(int32 index) const {
    return Valid(index) && binding_ ? binding_->At(index) : nullptr;
}

void Record::BindDefinition(int32 index, IQVFieldDefinition* definition) {
    if (Valid(index) && GetFieldDefinition(index) != definition)
        binding_ = FieldBinding::With(binding_, index, definition);
}

void Record::BindDefinitions(std::span<IQVFieldDefinition* const> definitions) {
    binding_ = FieldBinding::WithAll(binding_, definitions.first(std::min(definitions.size(), ends_.size())));
}

InterfacePtr<IQVRecord> Record::Copy() const {
    auto* copy = new Record;
    copy->key_ = key_;
    copy->state_ = state_;
    copy->marks_ = marks_;
    copy->text_ = text_;
    copy->ends_ = ends_;
    copy->binding_ = binding_;
    copy->extras_ = extras_;
    return InterfacePtr<IQVRecord>(kAdopt, copy);
}

} // namespace core
