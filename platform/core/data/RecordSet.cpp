/*
 * Keeps an ordered list of shared records, edits it by index, and copies or moves whole lists
 * between sets. A position outside the list gives null or is ignored rather than failing.
 * CopyRecords builds its list apart and moves it in last; TakeRecords is that copy with sharing
 * on, after which the source is emptied.
 */
#include "data/RecordSet.h"

#include "core/api/CoreIDs.h"
#include "data/Record.h"
#include "host/api/Registration.h"

namespace core {

IQVRecord* RecordSet::GetRecord(int32 index) const {
    return index >= 0 && index < GetCount() ? records_[static_cast<std::size_t>(index)].get() : nullptr;
}

void RecordSet::AddRecord(InterfacePtr<IQVRecord> record) {
    if (record)
        records_.push_back(std::move(record));
}

void RecordSet::RemoveRecord(int32 index) {
    if (index >= 0 && index < GetCount())
        records_.erase(records_.begin() + index);
}

// The first record speaks for the whole set.
int32 RecordSet::GetFieldCount() const {
    return records_.empty() ? 0 : records_.front()->GetFieldCount();
}

void RecordSet::CopyRecords(const IQVRecordSet& from, bool shareRecords) {
    if (&from == this)
        return;
    // Filled apart, so that the old records stay in place until the copying is done.
    std::vector<InterfacePtr<IQVRecord>> records;
    records.reserve(from.Records().size());
    for (const auto& record : from.Records())
        records.push_back(shareRecords ? record : CopyRecord(*record));
    records_ = std::move(records);
}

void RecordSet::TakeRecords(IQVRecordSet& from) {
    if (&from == this)
        return;
    CopyRecords(from, true);
    from.Clear();
}

InterfacePtr<IQVRecord> CopyRecord(IQVRecord& record) {
    // Make is told the total text size up front: fields of 3, 0 and 5 units give 8.
    std::size_t units = 0;
    for (int32 index = 0; index < record.GetFieldCount(); ++index)
        units += record.GetFieldText(index).size();
    InterfacePtr<IQVRecord> copy = Record::Make(record.GetFieldCount(), static_cast<int32>(units));
    for (int32 index = 0; index < record.GetFieldCount(); ++index) {
        const IQVRecordField field = copy->AddField();
        field.SetText(record.GetFieldText(index), FieldChange::Quiet);
        // The mark goes on after the text, so that it ends as the source has it.
        field.SetChanged(record.IsFieldChanged(index));
        field.BindDefinition(record.GetFieldDefinition(index));
    }
    copy->SetKey(record.GetKey());
    copy->SetState(record.GetState());
    return copy;
}

QV_REGISTER_IMPLEMENTATION(RecordSet, IQVRecordSet, kRecordSetImpl)

} // namespace core
