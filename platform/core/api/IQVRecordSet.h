#pragma once
// The records of a data source, or of a preview, in source order.

#include "core/api/IQVRecord.h"

#include <span>
#include <vector>

class IQVRecordSet : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kRecordSetIID;

    virtual void Clear() = 0;
    virtual int32 GetCount() const = 0;
    /// The record at an index (not a new reference), or null.
    virtual IQVRecord* GetRecord(int32 index) const = 0;
    virtual void AddRecord(InterfacePtr<IQVRecord> record) = 0;
    virtual void RemoveRecord(int32 index) = 0;
    /// The width of the records: the field count of the first one, 0 without records.
    virtual int32 GetFieldCount() const = 0;
    virtual std::span<const InterfacePtr<IQVRecord>> Records() const = 0;
    /// Makes this set hold the records of another one: shared, or copied field by field.
    virtual void CopyRecords(const IQVRecordSet& from, bool shareRecords) = 0;
    /// Hands every record over to this set and leaves the other one empty.
    virtual void TakeRecords(IQVRecordSet& from) = 0;
    /// Holds these records, in this order, in place of its own.
    virtual void ReplaceRecords(std::vector<InterfacePtr<IQVRecord>> records) = 0;
};
