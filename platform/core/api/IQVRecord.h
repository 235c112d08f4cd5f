#pragma once
// A record of a data source: its fields' texts in one block, each field bound to its definition.
// Records are shared by reference count: a record set, a script object and a view may hold the same one.

#include "core/api/IQVFieldDefinition.h"

#include <span>
#include <string_view>

/// What happened to a record at the last read or edit.
enum class RecordState : int32 {
    Unchanged = 0,
    Updated = 1,
    Inserted = 2,
    Deleted = 3,
};

/// Marks of a record beside its state.
enum class RecordMark : uint32 {
    ReadError = 0x1, ///< the source gave more or fewer texts than there are fields
    Placed = 0x2,    ///< page items show the record
    Update = 0x4,    ///< the record's page items are to be updated from it
};

/// How a text is set on a field.
enum class FieldChange {
    Quiet, ///< as read from the source: neither the field nor the record counts as changed
    Edit,  ///< by a person or a script: marks the field changed and the record updated
};

/// How page items show a field.
enum class FieldPlacementKind : int32 {
    Text = 1,  ///< as text in a frame
    Image = 2, ///< as the image that its text names
};

struct FieldPlacement {
    bool placed = false; ///< page items show the field
    int32 count = 0;     ///< how many page items show it
    FieldPlacementKind kind = FieldPlacementKind::Text;
    bool operator==(const FieldPlacement&) const = default;
};

class IQVRecordField;

class IQVRecord : public IPMUnknown {
public:
    /// The key: the texts of the key fields, or the row number from 1 when the source has none.
    virtual const PMString& GetKey() const = 0;
    virtual void SetKey(const PMString& key) = 0;
    virtual RecordState GetState() const = 0;
    virtual void SetState(RecordState state) = 0;
    /// Whether any field was edited since the last read or write.
    virtual bool IsChanged() const = 0;
    virtual bool HasMark(RecordMark mark) const = 0;
    virtual void SetMark(RecordMark mark, bool set) = 0;

    virtual int32 GetFieldCount() const = 0;
    /// The field at an index; a field that holds nothing when the index is outside the record.
    IQVRecordField GetField(int32 index);
    /// Appends an empty field and answers it.
    IQVRecordField AddField();
    /// Appends a field with a text as read from the source (not marked changed); answers its index.
    virtual int32 AppendField(std::u16string_view text) = 0;
    virtual void RemoveField(int32 index) = 0;
    /// The index of the field whose definition has that name (exactly), or -1.
    virtual int32 GetFieldIndex(const PMString& name) const = 0;

    // The operations behind IQVRecordField; an index outside the record is ignored or answers empty.
    virtual std::u16string_view GetFieldText(int32 index) const = 0;
    virtual void SetFieldText(int32 index, std::u16string_view text, FieldChange change) = 0;
    virtual bool IsFieldEmpty(int32 index) const = 0;
    virtual bool IsFieldChanged(int32 index) const = 0;
    virtual void SetFieldChanged(int32 index, bool changed) = 0;
    /// Whether the page items that show a field are to be updated from it. The record carries the
    /// Update mark while any of its fields is marked.
    virtual bool IsFieldMarkedForUpdate(int32 index) const = 0;
    virtual void SetFieldMarkedForUpdate(int32 index, bool marked) = 0;
    /// Where page items show a field; a field that no page item shows has the default placement.
    virtual FieldPlacement GetFieldPlacement(int32 index) const = 0;
    virtual void SetFieldPlacement(int32 index, const FieldPlacement& placement) = 0;
    /// Whether a field's text is the message of a failure to compute its value, not the value.
    virtual bool IsFieldTextAnError(int32 index) const = 0;
    virtual void SetFieldTextAnError(int32 index, bool error) = 0;
    virtual IQVFieldDefinition* GetFieldDefinition(int32 index) const = 0;
    virtual void BindDefinition(int32 index, IQVFieldDefinition* definition) = 0;
    /// Binds the fields in order to the definitions, as far as both go: one call for a whole record.
    virtual void BindDefinitions(std::span<IQVFieldDefinition* const> definitions) = 0;

protected:
    virtual int32 AppendEmptyField() = 0;
};

/// One field of a record: a handle that keeps its record alive. Cheap to copy.
class IQVRecordField {
public:
    IQVRecordField() = default;
    IQVRecordField(InterfacePtr<IQVRecord> record, int32 index) : record_(std::move(record)), index_(index) {}

    /// False for the handle of a field that does not exist.
    explicit operator bool() const { return record_ && index_ >= 0 && index_ < record_->GetFieldCount(); }
    IQVRecord* GetRecord() const { return record_.get(); }
    int32 GetIndex() const { return index_; }

    PMString GetText() const { return *this ? PMString(record_->GetFieldText(index_)) : PMString(); }
    std::u16string_view GetTextView() const {
        return *this ? record_->GetFieldText(index_) : std::u16string_view();
    }
    void SetText(std::u16string_view text, FieldChange change) const {
        if (*this)
            record_->SetFieldText(index_, text, change);
    }
    bool IsEmpty() const { return !*this || record_->IsFieldEmpty(index_); }
    bool IsChanged() const { return *this && record_->IsFieldChanged(index_); }
    void SetChanged(bool changed) const {
        if (*this)
            record_->SetFieldChanged(index_, changed);
    }
    FieldPlacement GetPlacement() const {
        return *this ? record_->GetFieldPlacement(index_) : FieldPlacement();
    }
    void SetPlacement(const FieldPlacement& placement) const {
        if (*this)
            record_->SetFieldPlacement(index_, placement);
    }
    bool IsTextAnError() const { return *this && record_->IsFieldTextAnError(index_); }
    void SetTextAnError(bool error) const {
        if (*this)
            record_->SetFieldTextAnError(index_, error);
    }
    IQVFieldDefinition* GetFieldDefinition() const {
        return *this ? record_->GetFieldDefinition(index_) : nullptr;
    }
    void BindDefinition(IQVFieldDefinition* definition) const {
        if (*this)
            record_->BindDefinition(index_, definition);
    }
    /// The name of the field's definition; empty when it has none.
    PMString GetFieldName() const {
        const IQVFieldDefinition* definition = GetFieldDefinition();
        return definition ? definition->GetName() : PMString();
    }

private:
    InterfacePtr<IQVRecord> record_;
    int32 index_ = -1;
};

inline IQVRecordField IQVRecord::GetField(int32 index) {
    return {InterfacePtr<IQVRecord>::Share(this), index};
}

inline IQVRecordField IQVRecord::AddField() {
    return {InterfacePtr<IQVRecord>::Share(this), AppendEmptyField()};
}
