#include "source/Merge.h"

#include "source/CustomFields.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace core {
namespace {

/// Separates the texts of several key fields; a character no source holds in a key.
constexpr char16_t kKeySeparator = u'\x1F';

/// The current definitions by match name, and which column of the current records each one fills.
struct CurrentFields {
    std::unordered_map<PMString, int32> indexByName;
    std::vector<InterfacePtr<IQVFieldDefinition>> custom;

    explicit CurrentFields(const IQVFieldList& fields) {
        for (int32 index = 0; index < fields.GetCount(); ++index) {
            IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
            if (definition->IsCustom()) {
                custom.push_back(InterfacePtr<IQVFieldDefinition>::Share(definition));
            } else {
                indexByName.emplace(FieldMatchName(definition->GetName()), index);
            }
        }
    }
};

/// Rebinds every field of a fresh record to the merged definition of its column and adds the custom
/// fields, whose values the core computes.
void BindRecord(IQVRecord& record, std::span<IQVFieldDefinition* const> merged) {
    while (record.GetFieldCount() < static_cast<int32>(merged.size()))
        record.AddField();
    record.BindDefinitions(merged);
}

/// Where each definition sat in the current records, which were all bound to the current list.
using ColumnOfDefinition = std::unordered_map<const IQVFieldDefinition*, int32>;

int32 FindColumn(const IQVRecord& record, const IQVFieldDefinition* definition,
                 const ColumnOfDefinition& columns) {
    const auto found = columns.find(definition);
    if (found != columns.end() && record.GetFieldDefinition(found->second) == definition)
        return found->second;
    // A record kept from an older read may have its fields elsewhere.
    for (int32 index = 0; index < record.GetFieldCount(); ++index) {
        if (record.GetFieldDefinition(index) == definition)
            return index;
    }
    return -1;
}

/// Compares a fresh record with the current one field by field, by definition, and marks what differs.
bool MarkDifferences(IQVRecord& fresh, const IQVRecord& current, const ColumnOfDefinition& columns) {
    bool differs = false;
    for (int32 index = 0; index < fresh.GetFieldCount(); ++index) {
        const int32 currentIndex = FindColumn(current, fresh.GetFieldDefinition(index), columns);
        const bool same =
            currentIndex >= 0 && fresh.GetFieldText(index) == current.GetFieldText(currentIndex);
        fresh.SetFieldChanged(index, !same);
        differs = differs || !same;
    }
    return differs;
}

} // namespace

PMString FieldMatchName(const PMString& name) {
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && (name[begin] == u' ' || name[begin] == u'\t'))
        ++begin;
    while (end > begin && (name[end - 1] == u' ' || name[end - 1] == u'\t'))
        --end;
    return name.Substring(begin, end - begin).ToLower();
}

PMString MakeRecordKey(const IQVRecord& record, const std::vector<int32>& keyFields, int32 rowNumber) {
    if (keyFields.empty()) {
        // Every record of a source without key fields gets one: its digits are written here.
        std::array<char16_t, 12> digits;
        auto first = digits.end();
        const bool negative = rowNumber < 0;
        uint32 value = negative ? 0U - static_cast<uint32>(rowNumber) : static_cast<uint32>(rowNumber);
        // Two digits a step: a large source keys a million records this way.
        while (value >= 100) {
            const uint32 pair = value % 100;
            value /= 100;
            *--first = static_cast<char16_t>(u'0' + pair % 10);
            *--first = static_cast<char16_t>(u'0' + pair / 10);
        }
        if (value >= 10)
            *--first = static_cast<char16_t>(u'0' + value % 10);
        *--first = static_cast<char16_t>(u'0' + (value >= 10 ? value / 10 : value));
        if (negative)
            *--first = u'-';
        return PMString(std::u16string_view(first, digits.end()));
    }
    std::u16string key;
    for (std::size_t index = 0; index < keyFields.size(); ++index) {
        if (index > 0)
            key.push_back(kKeySeparator);
        key.append(record.GetFieldText(keyFields[index]));
    }
    return PMString(std::move(key));
}

namespace {

/// The field lists after a merge, and what the records need of the lists before it.
struct MergedFields {
    std::vector<InterfacePtr<IQVFieldDefinition>> merged;
    /// The current records still point at the definitions they were read with: these stay alive
    /// while the lists change.
    std::vector<InterfacePtr<IQVFieldDefinition>> previous;
    ColumnOfDefinition columnsBefore;
    int32 sourceFieldCount = 0;
};

/// Fields: the fresh columns in their order, keeping the current definition of each name, then the
/// custom fields. The current list ends up holding them and the fresh one is left empty.
MergedFields MergeFields(IQVFieldList& currentFields, IQVFieldList& freshFields) {
    const CurrentFields current(currentFields);
    MergedFields result;
    for (int32 index = 0; index < freshFields.GetCount(); ++index) {
        IQVFieldDefinition* fresh = freshFields.GetFieldDefinition(index);
        const auto found = current.indexByName.find(FieldMatchName(fresh->GetName()));
        if (found == current.indexByName.end()) {
            result.merged.push_back(InterfacePtr<IQVFieldDefinition>::Share(fresh));
            continue;
        }
        IQVFieldDefinition* kept = currentFields.GetFieldDefinition(found->second);
        kept->SetName(fresh->GetName());
        kept->SetColumnIndex(fresh->GetColumnIndex());
        result.merged.push_back(InterfacePtr<IQVFieldDefinition>::Share(kept));
    }
    result.sourceFieldCount = static_cast<int32>(result.merged.size());
    result.merged.insert(result.merged.end(), current.custom.begin(), current.custom.end());
    for (int32 index = 0; index < currentFields.GetCount(); ++index) {
        result.previous.push_back(
            InterfacePtr<IQVFieldDefinition>::Share(currentFields.GetFieldDefinition(index)));
        result.columnsBefore.emplace(result.previous.back().get(), index);
    }
    currentFields.Clear();
    for (auto& definition : result.merged)
        currentFields.AddFieldDefinition(definition);
    freshFields.Clear();
    return result;
}

/// The current records by key, in order. They are keyed again by the key fields as they are now: a
/// person may have chosen other key fields since they were read.
using RecordsByKey = std::unordered_map<PMString, std::deque<IQVRecord*>>;

RecordsByKey KeyCurrentRecords(const IQVRecordSet& currentRecords, const IQVFieldList& currentFields,
                               const std::vector<int32>& keyFields, const ColumnOfDefinition& columnsBefore) {
    std::vector<const IQVFieldDefinition*> keyDefinitions;
    keyDefinitions.reserve(keyFields.size());
    for (const int32 index : keyFields)
        keyDefinitions.push_back(currentFields.GetFieldDefinition(index));
    RecordsByKey byKey;
    int32 currentRow = 0;
    for (const auto& record : currentRecords.Records()) {
        if (record->GetState() == RecordState::Deleted && keyDefinitions.empty())
            continue;
        std::vector<int32> columns;
        columns.reserve(keyDefinitions.size());
        for (const IQVFieldDefinition* definition : keyDefinitions)
            columns.push_back(FindColumn(*record, definition, columnsBefore));
        if (std::find(columns.begin(), columns.end(), -1) == columns.end())
            record->SetKey(MakeRecordKey(*record, columns, ++currentRow));
        byKey[record->GetKey()].push_back(record.get());
    }
    return byKey;
}

/// Binds and keys the fresh records and gives each its state against the current records that it
/// matches by key; a first read makes every record unchanged. Answers the fresh records in order and
/// notes in matched the current records that one matched.
std::vector<InterfacePtr<IQVRecord>>
StateFreshRecords(const IQVRecordSet& freshRecords, const IQVFieldList& currentFields,
                  const MergedFields& fields, const std::vector<int32>& keyFields, RecordsByKey* current,
                  std::unordered_set<const IQVRecord*>& matched) {
    std::vector<IQVFieldDefinition*> mergedDefinitions;
    mergedDefinitions.reserve(fields.merged.size());
    for (const auto& definition : fields.merged)
        mergedDefinitions.push_back(definition.get());
    // Custom texts are computed before records are compared, so that only the source's changes count.
    const CustomFieldPlan customFields(currentFields);
    std::vector<InterfacePtr<IQVRecord>> result;
    result.reserve(freshRecords.Records().size());
    int32 rowNumber = 0;
    for (const auto& record : freshRecords.Records()) {
        // The provider marks a row it had to pad; a record that does not fit the fields is marked here.
        if (record->GetFieldCount() != fields.sourceFieldCount)
            record->SetMark(RecordMark::ReadError, true);
        BindRecord(*record, mergedDefinitions);
        customFields.Apply(*record);
        record->SetKey(MakeRecordKey(*record, keyFields, ++rowNumber));
        RecordState state = RecordState::Unchanged;
        if (current) {
            auto found = current->find(record->GetKey());
            if (found == current->end() || found->second.empty()) {
                state = RecordState::Inserted;
            } else {
                const IQVRecord* old = found->second.front();
                found->second.pop_front();
                matched.insert(old);
                if (MarkDifferences(*record, *old, fields.columnsBefore))
                    state = RecordState::Updated;
            }
        }
        // A fresh record has no marks but those that MarkDifferences set.
        record->SetState(state);
        result.push_back(record);
    }
    return result;
}

} // namespace

void MergeRead(IQVRecordSet& currentRecords, IQVFieldList& currentFields, IQVRecordSet& freshRecords,
               IQVFieldList& freshFields) {
    const MergedFields fields = MergeFields(currentFields, freshFields);
    const std::vector<int32> keyFields = currentFields.GetKeyFieldIndexes();
    const bool firstRead = currentRecords.GetCount() == 0;
    RecordsByKey current = KeyCurrentRecords(currentRecords, currentFields, keyFields, fields.columnsBefore);
    std::unordered_set<const IQVRecord*> matched;
    std::vector<InterfacePtr<IQVRecord>> result = StateFreshRecords(
        freshRecords, currentFields, fields, keyFields, firstRead ? nullptr : &current, matched);
    // What the source no longer holds stays, marked deleted, until the records are written back.
    for (const auto& record : currentRecords.Records()) {
        if (matched.count(record.get()) == 0) {
            record->SetState(RecordState::Deleted);
            result.push_back(record);
        }
    }
    freshRecords.Clear();
    currentRecords.ReplaceRecords(std::move(result));
}

} // namespace core
