#pragma once
// A record keeps the texts of all its fields in one block and, per field, where its text ends, its
// marks and its definition: a data source has millions of fields, so a field is no object of its own.
// A record is made with room for its fields right behind it, one piece of memory for the lot; only a
// record that outgrows that room moves its fields to a block of their own.

#include "core/api/IQVRecord.h"
#include "data/Counted.h"
#include "data/FieldBinding.h"

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace core {

class Record final : public Counted<IQVRecord> {
public:
    /// An empty record with room for that many fields and units of text.
    static InterfacePtr<IQVRecord> Make(int32 fieldCapacity = 0, int32 textCapacity = 0);
    /// The fields whose texts end at the given places of one text, as read.
    static InterfacePtr<IQVRecord> Make(std::u16string_view texts, std::span<const uint32> ends);

    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() override;
    /// A record and its room are one piece of memory, from a block of records or of its own (see
    /// Allocate); the record says which, so it is asked before it is destroyed.
    static void operator delete(Record* record, std::destroying_delete_t);

    const PMString& GetKey() const override { return key_; }
    void SetKey(const PMString& key) override { key_ = key; }
    RecordState GetState() const override { return static_cast<RecordState>(state_); }
    void SetState(RecordState state) override { state_ = static_cast<uint8>(state); }
    bool IsChanged() const override;
    bool HasMark(RecordMark mark) const override { return (marks_ & static_cast<uint32>(mark)) != 0; }
    void SetMark(RecordMark mark, bool set) override {
        marks_ = static_cast<uint8>(set ? marks_ | static_cast<uint32>(mark)
                                        : marks_ & ~static_cast<uint32>(mark));
    }

    int32 GetFieldCount() const override { return static_cast<int32>(fieldCount_); }
    int32 AppendField(std::u16string_view text) override;
    void RemoveField(int32 index) override;
    int32 GetFieldIndex(const PMString& name) const override;

    std::u16string_view GetFieldText(int32 index) const override;
    void SetFieldText(int32 index, std::u16string_view text, FieldChange change) override;
    bool IsFieldEmpty(int32 index) const override { return GetFieldText(index).empty(); }
    bool IsFieldChanged(int32 index) const override;
    void SetFieldChanged(int32 index, bool changed) override;
    bool IsFieldMarkedForUpdate(int32 index) const override;
    void SetFieldMarkedForUpdate(int32 index, bool marked) override;
    FieldPlacement GetFieldPlacement(int32 index) const override;
    void SetFieldPlacement(int32 index, const FieldPlacement& placement) override;
    bool IsFieldTextAnError(int32 index) const override;
    void SetFieldTextAnError(int32 index, bool error) override;
    IQVFieldDefinition* GetFieldDefinition(int32 index) const override;
    void BindDefinition(int32 index, IQVFieldDefinition* definition) override;
    void BindDefinitions(std::span<IQVFieldDefinition* const> definitions) override;

    /// The UTF-16 units of all field texts together.
    int32 GetTextLength() const { return static_cast<int32>(textLength_); }

    /// A copy of the fields, their marks and bindings, the key and the state.
    InterfacePtr<IQVRecord> Copy() const;

protected:
    int32 AppendEmptyField() override;

private:
    Record(uint32 fieldCapacity, uint32 textCapacity, void* room);
    /// A new record with its room behind it.
    static Record* Allocate(uint32 fieldCapacity, uint32 textCapacity);
    /// Room for at least that many fields and units of text, the fields kept.
    void Reserve(std::size_t fields, std::size_t units);
    std::span<uint32> Ends() const { return {ends_, fieldCount_}; }
    /// The texts, behind the ends in the room.
    char16_t* Text() const { return reinterpret_cast<char16_t*>(ends_ + fieldCapacity_); }
    /// Whether a text lies in this record's own room, which a change may move or overwrite.
    bool Holds(std::u16string_view text) const {
        return !text.empty() && std::less_equal<>()(Text(), text.data()) &&
               std::less<>()(text.data(), Text() + textCapacity_);
    }

    bool Valid(int32 index) const { return static_cast<uint32>(index) < fieldCount_; }
    /// Where a field's text ends; the two high bits of its entry are its changed and update marks.
    uint32 End(std::size_t index) const { return ends_[index] & ~(kChangedMark | kUpdateMark); }
    uint32 Begin(int32 index) const { return index == 0 ? 0 : End(static_cast<std::size_t>(index) - 1); }
    void SetEnd(std::size_t index, uint32 end) {
        ends_[index] = (ends_[index] & (kChangedMark | kUpdateMark)) | end;
    }

    /// What few fields have: kept only once one of them is set, for the fields up to the last one set.
    struct FieldExtras {
        FieldPlacement placement;
        bool textIsAnError = false;
    };
    FieldExtras& ExtrasAt(int32 index);

    static constexpr uint32 kChangedMark = 0x80000000U;
    static constexpr uint32 kUpdateMark = 0x40000000U;

    /// The space right behind the record, where its room starts until it outgrows it.
    uint32* InlineRoom() const;
    /// Whether the room is a block of its own rather than the space behind the record.
    bool OwnsRoom() const { return ends_ != InlineRoom(); }

    // The members are ordered so that a record takes as little room as it can: a file of a million lines
    // holds a million of them. The state, the marks and where its block starts fill the space behind
    // the reference count; a state and the marks are small enumerations.
    uint8 state_ = static_cast<uint8>(RecordState::Unchanged);
    uint8 marks_ = 0;
    /// How far behind the start of its block of records the record lies; 0 for a record allocated on
    /// its own (a block starts with its header).
    uint16 blockOffset_ = 0;
    PMString key_;
    /// Where each field's text ends in the block, and whether it was changed; a field starts where the
    /// one before ends. The ends come first in the room, the texts after them.
    uint32* ends_;
    uint32 fieldCount_ = 0;
    uint32 fieldCapacity_;
    uint32 textLength_ = 0;
    uint32 textCapacity_;
    FieldBinding::Shared binding_;
    std::unique_ptr<std::vector<FieldExtras>> extras_;
};

} // namespace core
