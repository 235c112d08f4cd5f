#pragma once
// A record keeps the texts of all its fields in one block and, per field, where its text ends, its
// marks and its definition: a data source has millions of fields, so a field is no object of its own.

#include "core/api/IQVRecord.h"
#include "data/Counted.h"

#include <string>
#include <vector>

namespace core {

class Record final : public Counted<IQVRecord> {
public:
    Record() = default;
    Record(int32 fieldCapacity, int32 textCapacity);
    ~Record() override;

    const PMString& GetKey() const override { return key_; }
    void SetKey(const PMString& key) override { key_ = key; }
    RecordState GetState() const override { return state_; }
    void SetState(RecordState state) override { state_ = state; }
    bool IsChanged() const override;

    int32 GetFieldCount() const override { return static_cast<int32>(slots_.size()); }
    void RemoveField(int32 index) override;
    int32 GetFieldIndex(const PMString& name) const override;

    std::u16string_view GetFieldText(int32 index) const override;
    void SetFieldText(int32 index, std::u16string_view text, FieldChange change) override;
    bool IsFieldEmpty(int32 index) const override { return GetFieldText(index).empty(); }
    bool IsFieldChanged(int32 index) const override;
    void SetFieldChanged(int32 index, bool changed) override;
    IQVFieldDefinition* GetFieldDefinition(int32 index) const override;
    void BindDefinition(int32 index, IQVFieldDefinition* definition) override;

    /// The UTF-16 units of all field texts together.
    int32 GetTextLength() const { return static_cast<int32>(text_.size()); }

    /// A copy of the fields, their marks and bindings, the key and the state.
    InterfacePtr<IQVRecord> Copy() const;

protected:
    int32 AppendEmptyField() override;

private:
    struct Slot {
        uint32 end = 0; ///< where the field's text ends in the block; it starts where the one before ends
        bool changed = false;
        IQVFieldDefinition* definition = nullptr; ///< counted
    };

    bool Valid(int32 index) const { return index >= 0 && index < GetFieldCount(); }
    uint32 Begin(int32 index) const {
        return index == 0 ? 0 : slots_[static_cast<std::size_t>(index) - 1].end;
    }

    PMString key_;
    RecordState state_ = RecordState::Unchanged;
    std::u16string text_;
    std::vector<Slot> slots_;
};

} // namespace core
