/*
 * Declares the record list behind the IQVRecordSet interface, together with the function that
 * duplicates a single record. The set holds counted references, so one record can stand in several
 * sets, and a change made through one of them shows in the others.
 */
#pragma once

#include "core/api/IQVRecordSet.h"
#include "host/api/CPMUnknown.h"

#include <vector>

namespace core {

class RecordSet final : public CPMUnknown<IQVRecordSet> {
public:
    using CPMUnknown::CPMUnknown;

    void Clear() override { records_.clear(); }
    int32 GetCount() const override { return static_cast<int32>(records_.size()); }
    IQVRecord* GetRecord(int32 index) const override;
    void AddRecord(InterfacePtr<IQVRecord> record) override;
    void RemoveRecord(int32 index) override;
    int32 GetFieldCount() const override;
    // The span looks into records_: adding, removing or replacing records can leave it dangling.
    std::span<const InterfacePtr<IQVRecord>> Records() const override { return records_; }
    void CopyRecords(const IQVRecordSet& from, bool shareRecords) override;
    void TakeRecords(IQVRecordSet& from) override;
    void ReplaceRecords(std::vector<InterfacePtr<IQVRecord>> records) override {
        records_ = std::move(records);
    }

private:
    std::vector<InterfacePtr<IQVRecord>> records_;
};

/// A record with the same fields, marks, bindings, key and state.
InterfacePtr<IQVRecord> CopyRecord(IQVRecord& record);

} // namespace core
