/*
 * Stores a record's fields as one run of text and an array of end offsets, whose two high bits
 * carry the changed and update marks. Allocate puts the record and this room in one piece of
 * memory, and Reserve moves the room out when an edit outgrows it. Edits shift the texts behind
 * the field and then their ends, so a view from GetFieldText holds only until the next change.
 * Definitions sit in a shared binding, placements and error flags in an optional side vector, both
 * by field index.
 */
#include "data/Record.h"

#include "data/RecordBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace core {

namespace {

/// Where a record's room starts behind it: aligned for its field ends.
constexpr std::size_t RoomOffset() {
    // Rounds up to a multiple of the alignment: with an alignment of 4, 90 gives 92 and 88 stays
    // 88.
    return (sizeof(Record) + alignof(uint32) - 1) / alignof(uint32) * alignof(uint32);
}

std::size_t RoomSize(uint32 fieldCapacity, uint32 textCapacity) {
    // Three fields and ten units take 12 + 20 = 32 bytes.
    return std::size_t{fieldCapacity} * sizeof(uint32) + std::size_t{textCapacity} * sizeof(char16_t);
}

// A negative wish counts as none; cast directly, -1 would become over four billion.
uint32 Capacity(int32 wanted) {
    return static_cast<uint32>(std::max(wanted, 0));
}

} // namespace

Record::Record(uint32 fieldCapacity, uint32 textCapacity, void* room)
    : ends_(static_cast<uint32*>(room)), fieldCapacity_(fieldCapacity), textCapacity_(textCapacity) {}

Record::~Record() {
    // Only a room made by Reserve is freed here; the inline one goes with the record's own memory
    // in operator delete.
    if (OwnsRoom())
        ::operator delete(ends_);
}

uint32* Record::InlineRoom() const {
    // A room of its own is another allocation, which never starts where this record's memory ends.
    return reinterpret_cast<uint32*>(reinterpret_cast<std::byte*>(const_cast<Record*>(this)) + RoomOffset());
}

Record* Record::Allocate(uint32 fieldCapacity, uint32 textCapacity) {
    const std::size_t size = RoomOffset() + RoomSize(fieldCapacity, textCapacity);
    const record_blocks::Room room = record_blocks::Take(size);
    // When the blocks give no memory, the record gets an allocation of its own and its
    // blockOffset_ stays 0.
    void* memory = room.memory ? room.memory : ::operator new(size);
    auto* record =
        new (memory) Record(fieldCapacity, textCapacity, static_cast<std::byte*>(memory) + RoomOffset());
    // Where the record lies in its block is all that is kept of the block.
    static_assert(record_blocks::kBlockSize <= std::size_t{std::numeric_limits<uint16>::max()} + 1);
    static_assert(alignof(Record) <= record_blocks::kRoomAlignment);
    if (room.block)
        record->blockOffset_ =
            static_cast<uint16>(static_cast<std::byte*>(memory) - static_cast<std::byte*>(room.block));
    return record;
}

// Release in Counted ends here, as the destructor is virtual. A destroying delete has to call the
// destructor itself; the language does not do it first.
void Record::operator delete(Record* record, std::destroying_delete_t) {
    void* const block =
        record->blockOffset_ == 0 ? nullptr : reinterpret_cast<std::byte*>(record) - record->blockOffset_;
    record->~Record();
    if (block) {
        record_blocks::Give(block);
    } else {
        ::operator delete(record);
    }
}

InterfacePtr<IQVRecord> Record::Make(int32 fieldCapacity, int32 textCapacity) {
    return InterfacePtr<IQVRecord>(kAdopt, Allocate(Capacity(fieldCapacity), Capacity(textCapacity)));
}

// For the text "abcde", the ends 2, 2, 5 give "ab", an empty field and "cde".
InterfacePtr<IQVRecord> Record::Make(std::u16string_view texts, std::span<const uint32> ends) {
    // Each end within the text and none before the one ahead of it, so that every field is a range of
    // the text; the two high bits are marks, which a field as read has not.
    const auto length =
        static_cast<uint32>(std::min<std::size_t>(texts.size(), ~(kChangedMark | kUpdateMark)));
    const auto count = static_cast<uint32>(ends.size());
    Record* record = Allocate(count, length);
    std::copy_n(texts.data(), length, record->Text());
    // Ends as a reader gives them are in order: that is checked without a chain from one end to the
    // next, and only ends out of order are put in order one by one.
    uint32 outOfOrder = count == 0 || ends[count - 1] <= length ? 0 : 1;
    for (uint32 index = 1; index < count; ++index)
        outOfOrder |= ends[index - 1] > ends[index] ? 1U : 0U;
    if (outOfOrder == 0) {
        std::copy_n(ends.data(), count, record->ends_);
    } else {
        uint32 previous = 0;
        for (uint32 index = 0; index < count; ++index) {
            // With 5 units of text, the ends 3, 1, 9 become 3, 3, 5: the second field turns out
            // empty.
            previous = std::clamp(ends[index], previous, length);
            record->ends_[index] = previous;
        }
    }
    record->fieldCount_ = count;
    record->textLength_ = length;
    return InterfacePtr<IQVRecord>(kAdopt, record);
}

// Ends and texts share one allocation, so when either outgrows its capacity both move.
void Record::Reserve(std::size_t fields, std::size_t units) {
    if (fields <= fieldCapacity_ && units <= textCapacity_)
        return;
    // Room for the fields grows by doubling, as a vector's would; a record that is edited once mostly
    // stays that size.
    const auto grown = [](std::size_t wanted, uint32 capacity) {
        constexpr std::size_t kLargest = std::numeric_limits<uint32>::max();
        if (wanted > kLargest)
            throw std::length_error("A record's fields outgrow what a record can hold");
        // With room for 4, a wish for 5 gives 8 and a wish for 20 gives 20.
        return static_cast<uint32>(
            wanted <= capacity ? capacity : std::min(std::max(wanted, std::size_t{capacity} * 2), kLargest));
    };
    const uint32 fieldCapacity = grown(fields, fieldCapacity_);
    const uint32 textCapacity = grown(units, textCapacity_);
    auto* ends = static_cast<uint32*>(::operator new(RoomSize(fieldCapacity, textCapacity)));
    // Text() still finds the old texts here, because ends_ and fieldCapacity_ are replaced only
    // after both copies.
    std::copy_n(ends_, fieldCount_, ends);
    std::copy_n(Text(), textLength_, reinterpret_cast<char16_t*>(ends + fieldCapacity));
    // Asked before ends_ changes; an inline room cannot be freed alone and lies idle from now on.
    if (OwnsRoom())
        ::operator delete(ends_);
    ends_ = ends;
    fieldCapacity_ = fieldCapacity;
    textCapacity_ = textCapacity;
}

// Goes by the field marks alone, not by the state, which can be set on its own.
bool Record::IsChanged() const {
    const auto ends = Ends();
    return std::any_of(ends.begin(), ends.end(), [](uint32 end) { return (end & kChangedMark) != 0; });
}

int32 Record::AppendEmptyField() {
    Reserve(std::size_t{fieldCount_} + 1, textLength_);
    ends_[fieldCount_++] = textLength_;
    return GetFieldCount() - 1;
}

int32 Record::AppendField(std::u16string_view text) {
    // A view into this record's room would dangle once Reserve moves it, so a copy is appended
    // instead.
    if (Holds(text))
        return AppendField(std::u16string(text));
    Reserve(std::size_t{fieldCount_} + 1, textLength_ + text.size());
    std::copy(text.begin(), text.end(), Text() + textLength_);
    textLength_ += static_cast<uint32>(text.size());
    ends_[fieldCount_++] = textLength_;
    return GetFieldCount() - 1;
}

// Removing field 1 from "ab", "cde", "f" with ends 2, 5, 6 moves "f" to offset 2; the ends close
// up to 2, 6 and then become 2, 3.
void Record::RemoveField(int32 index) {
    if (!Valid(index))
        return;
    const auto position = static_cast<std::size_t>(index);
    const uint32 begin = Begin(index);
    const uint32 length = End(position) - begin;
    char16_t* const texts = Text();
    std::copy(texts + begin + length, texts + textLength_, texts + begin);
    textLength_ -= length;
    std::copy(ends_ + position + 1, ends_ + fieldCount_, ends_ + position);
    --fieldCount_;
    // Subtracting from the whole entry keeps its marks: an end behind the removed field is at
    // least that field's length, so nothing is borrowed from the high bits.
    for (uint32* end = ends_ + position; end != ends_ + fieldCount_; ++end)
        *end -= length;
    // Binding and extras go by index and must lose the same entry, or later fields would get their
    // neighbours' values.
    binding_ = FieldBinding::Without(binding_, index);
    if (extras_ && position < extras_->size())
        extras_->erase(extras_->begin() + index);
}

// Unbound fields have no name and are passed over; the first match wins.
int32 Record::GetFieldIndex(const PMString& name) const {
    for (int32 index = 0; index < GetFieldCount(); ++index) {
        const IQVFieldDefinition* definition = GetFieldDefinition(index);
        if (definition && definition->GetName() == name)
            return index;
    }
    return -1;
}

// An index out of range gives an empty view, just as an empty field does; compare with
// GetFieldCount to tell them apart.
std::u16string_view Record::GetFieldText(int32 index) const {
    if (!Valid(index))
        return {};
    const uint32 begin = Begin(index);
    return {Text() + begin, End(static_cast<std::size_t>(index)) - begin};
}

void Record::SetFieldText(int32 index, std::u16string_view text, FieldChange change) {
    if (!Valid(index))
        return;
    // The new text may be another field of this record, which the move below would shift or
    // overwrite before it is copied.
    if (Holds(text)) {
        SetFieldText(index, std::u16string(text), change);
        return;
    }
    const auto position = static_cast<std::size_t>(index);
    // Offsets rather than pointers are kept across Reserve, which may move the room.
    const uint32 begin = Begin(index);
    const uint32 oldLength = End(position) - begin;
    const std::size_t length = std::size_t{textLength_} - oldLength + text.size();
    Reserve(fieldCount_, length);
    // The texts behind the field move to where its new text ends, then the new text goes in.
    const uint32 oldEnd = begin + oldLength;
    const auto newEnd = static_cast<uint32>(begin + text.size());
    // The old and new places can overlap, which memmove allows.
    if (newEnd != oldEnd)
        std::memmove(Text() + newEnd, Text() + oldEnd, (textLength_ - oldEnd) * sizeof(char16_t));
    std::copy(text.begin(), text.end(), Text() + begin);
    textLength_ = static_cast<uint32>(length);
    // Replacing "cde" by "x" in "ab", "cde", "f" gives a delta of 3 - 5 = -2, and the ends 2, 5, 6
    // become 2, 3, 4.
    const auto delta = static_cast<int64>(newEnd) - static_cast<int64>(oldEnd);
    for (uint32* end = ends_ + position; end != ends_ + fieldCount_; ++end)
        *end = static_cast<uint32>(static_cast<int64>(*end) + delta);
    // Other kinds of change leave mark and state alone, and a record already in a state other than
    // Unchanged keeps it.
    if (change == FieldChange::Edit) {
        ends_[position] |= kChangedMark;
        if (GetState() == RecordState::Unchanged)
            SetState(RecordState::Updated);
    }
}

bool Record::IsFieldChanged(int32 index) const {
    return Valid(index) && (ends_[static_cast<std::size_t>(index)] & kChangedMark) != 0;
}

// Clearing the mark does not take the record's state back to Unchanged.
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
    // The record's mark sums up its fields' marks, so it goes only when the last marked field is
    // cleared.
    const auto ends = Ends();
    SetMark(RecordMark::Update,
            std::any_of(ends.begin(), ends.end(), [](uint32 each) { return (each & kUpdateMark) != 0; }));
}

// Callers check the index first. The reference lasts only until the vector next grows.
Record::FieldExtras& Record::ExtrasAt(int32 index) {
    const auto position = static_cast<std::size_t>(index);
    if (!extras_)
        extras_ = std::make_unique<std::vector<FieldExtras>>();
    if (position >= extras_->size())
        extras_->resize(position + 1);
    return (*extras_)[position];
}

FieldPlacement Record::GetFieldPlacement(int32 index) const {
    const auto position = static_cast<std::size_t>(index);
    return Valid(index) && extras_ && position < extras_->size() ? (*extras_)[position].placement
                                                                 : FieldPlacement();
}

void Record::SetFieldPlacement(int32 index, const FieldPlacement& placement) {
    // Setting the default on a field that has it already is skipped, so that no side vector is
    // made for nothing.
    if (Valid(index) && (placement != FieldPlacement() || GetFieldPlacement(index) != placement))
        ExtrasAt(index).placement = placement;
}

bool Record::IsFieldTextAnError(int32 index) const {
    const auto position = static_cast<std::size_t>(index);
    return Valid(index) && extras_ && position < extras_->size() && (*extras_)[position].textIsAnError;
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

// Definitions beyond the last field are dropped; fields beyond the last definition keep the ones
// they have.
void Record::BindDefinitions(std::span<IQVFieldDefinition* const> definitions) {
    binding_ = FieldBinding::WithAll(
        binding_, definitions.first(std::min<std::size_t>(definitions.size(), fieldCount_)));
}

InterfacePtr<IQVRecord> Record::Copy() const {
    // Sized to what is in use, so the first field appended to the copy moves its room out.
    Record* copy = Allocate(fieldCount_, textLength_);
    copy->key_ = key_;
    copy->state_ = state_;
    copy->marks_ = marks_;
    std::copy_n(ends_, fieldCount_, copy->ends_);
    // Copied apart from the ends, since the texts start elsewhere when the two field capacities
    // differ.
    std::copy_n(Text(), textLength_, copy->Text());
    copy->fieldCount_ = fieldCount_;
    copy->textLength_ = textLength_;
    // Both records share the binding; binding a field anew moves only the record concerned to
    // another one.
    copy->binding_ = binding_;
    if (extras_)
        copy->extras_ = std::make_unique<std::vector<FieldExtras>>(*extras_);
    return InterfacePtr<IQVRecord>(kAdopt, copy);
}

} // namespace core
