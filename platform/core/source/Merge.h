#pragma once
// Takes a fresh read of a source into the lists of a data source: fields by name, records by key.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"

namespace core {

/// The name by which fields of two reads are matched: trimmed and without case.
PMString FieldMatchName(const PMString& name);

/// The key of a record from the texts of its key fields; the row number from 1 without key fields.
PMString MakeRecordKey(const IQVRecord& record, const std::vector<int32>& keyFields, int32 rowNumber);

/// Merges the fresh lists into the current ones, which end up holding the result; the fresh ones are
/// left empty. Field definitions that match keep their key flag and options; custom fields stay.
/// Without current records every record is unchanged; otherwise records whose key is new are inserted,
/// those whose key is gone are deleted (and stay, marked), and matched records whose texts differ are
/// updated, with the fields that differ marked changed. Records with a repeated key are all kept,
/// matched in order.
void MergeRead(IQVRecordSet& currentRecords, IQVFieldList& currentFields, IQVRecordSet& freshRecords,
               IQVFieldList& freshFields);

} // namespace core
