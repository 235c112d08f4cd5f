#pragma once
// Sorts the records of a record set; on the record-set boss beside IQVRecordSet.

#include "core/api/IQVFieldList.h"

#include <span>

struct SortKey {
    /// The field's index in the records.
    int32 column = 0;
    /// The field's name, which must be the name of the field list's definition at that index.
    PMString fieldName;
    bool ascending = true;
};

class IQVRecordSorter : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kRecordSorterIID;

    /// Orders the records by the keys, the first deciding first, keeping the order of records that are
    /// equal by all of them. A number field compares its values as numbers (texts that are no number come
    /// after the numbers); a text field compares without regard to case. False, and the order unchanged,
    /// when a key names no field of the list.
    virtual bool Sort(std::span<const SortKey> keys, const IQVFieldList& fields) = 0;
};
