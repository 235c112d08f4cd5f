// Updating a data source from another one, record by record through their keys.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/StringHelpers.h"
#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"
#include "shared/api/StringHelpers.h"
#include "sources/DataSourceHandlers.h"

#include <algorithm>
#include <unordered_map>

namespace scripting {
namespace {

/// A new record of this data source's fields, with the texts of the other's fields of the same names.
InterfacePtr<IQVRecord> CopyRecord(const IQVRecord& from, const IQVFieldList& fields) {
    const auto utilities = QueryUtils<IQVDataUtils>();
    if (!utilities)
        Fail(kFailure);
    InterfacePtr<IQVRecord> record = utilities->NewRecord(fields.GetCount());
    std::vector<IQVFieldDefinition*> definitions;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        const int32 column = from.GetFieldIndex(definition->GetName());
        record->AppendField(column < 0 ? std::u16string_view() : from.GetFieldText(column));
        definitions.push_back(definition);
    }
    record->BindDefinitions(definitions);
    record->SetKey(from.GetKey());
    record->SetState(RecordState::Inserted);
    return record;
}

PMString Trimmed(const PMString& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsUnicodeWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsUnicodeWhiteSpace(text[end - 1]))
        --end;
    return text.Substring(begin, end - begin);
}

/// How records of the two data sources find each other: by key, or by the texts of a field of each.
struct RecordMatch {
    int32 field = -1;      ///< a field of this data source; -1: the key
    int32 otherField = -1; ///< a field of the other; -1: its key
};

/// Which field of the other data source fills which field of this one.
struct FieldTake {
    int32 field;
    int32 otherField;
};

/// The column of a field of the other data source, by name; kFieldNotFoundError ends the handler when
/// it has none.
int32 OtherColumn(const IQVFieldList& otherFields, const PMString& name) {
    const int32 column = otherFields.IndexOfField(name);
    if (column < 0)
        FailNoSuchField(name, otherFields);
    return column;
}

/// Edits of a data source's records made as one: when an edit fails, those before it are taken back, so
/// that an update is done whole or not at all.
class EditBatch {
public:
    explicit EditBatch(IQVDataSourceState& source) : source_(source) {}

    ErrorCode Set(IQVRecord& record, int32 field, std::u16string_view text) {
        undo_.push_back({InterfacePtr<IQVRecord>::Share(&record), field,
                         std::u16string(record.GetFieldText(field)), record.IsFieldChanged(field),
                         record.GetState()});
        const ErrorCode code = source_.SetFieldValue(record, field, PMString(text));
        if (code != kSuccess)
            Undo();
        return code;
    }

private:
    struct Before {
        InterfacePtr<IQVRecord> record;
        int32 field;
        std::u16string text;
        bool changed;
        RecordState state;
    };

    void Undo() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
            it->record->SetFieldText(it->field, it->text, FieldChange::Quiet);
            it->record->SetFieldChanged(it->field, it->changed);
            it->record->SetState(it->state);
        }
        undo_.clear();
    }

    IQVDataSourceState& source_;
    std::vector<Before> undo_;
};

/// Edits the fields of this data source's records with the texts of the matching records of the other,
/// where they differ; deleted records of either take no part.
ErrorCode TakeFields(IQVDataSourceState& source, IQVDataSourceState& other, const RecordMatch& match,
                     const std::vector<FieldTake>& takes) {
    const auto records = RequireOn<IQVRecordSet>(&source);
    const auto otherRecords = RequireOn<IQVRecordSet>(&other);
    const auto matchText = [](const IQVRecord& record, int32 field) {
        return field < 0 ? std::u16string(record.GetKey().units())
                         : std::u16string(record.GetFieldText(field));
    };
    std::unordered_map<std::u16string, const IQVRecord*> byMatch;
    for (const InterfacePtr<IQVRecord>& record : otherRecords->Records()) {
        if (record->GetState() != RecordState::Deleted)
            byMatch.emplace(matchText(*record, match.otherField), record.get());
    }
    EditBatch batch(source);
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        if (record->GetState() == RecordState::Deleted)
            continue;
        const auto found = byMatch.find(matchText(*record, match.field));
        if (found == byMatch.end())
            continue;
        for (const FieldTake& take : takes) {
            const std::u16string_view text = found->second->GetFieldText(take.otherField);
            if (record->GetFieldText(take.field) == text)
                continue;
            if (const ErrorCode code = batch.Set(*record, take.field, text))
                return code;
        }
    }
    return ApplyChange(source, ChangeKind::Records);
}

} // namespace

/// Takes one field (or, for an empty name, every field of the same name) from the other data source's
/// records: by key, or with otherKeyField by that field of the other; otherField names the field taken.
ErrorCode UpdateFieldFrom(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Open);
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherFields = RequireOn<IQVFieldList>(other.get());
    const PMString field = FieldOrEmpty(request, kRelatedFieldParameter, *fields);
    const PMString otherKey = request.Text(kOtherKeyFieldParameter);
    const PMString otherField = request.Text(kOtherFieldParameter);
    RecordMatch match;
    if (!otherKey.empty())
        match.otherField = OtherColumn(*otherFields, otherKey);
    std::vector<FieldTake> takes;
    if (!field.empty()) {
        const PMString from = !otherField.empty() ? otherField : field;
        takes.push_back({fields->IndexOfField(field), OtherColumn(*otherFields, from)});
    } else {
        for (int32 index = 0; index < fields->GetCount(); ++index) {
            const IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
            const int32 column = otherFields->IndexOfField(definition->GetName());
            if (!definition->IsCustom() && column >= 0)
                takes.push_back({index, column});
        }
    }
    return TakeFields(*source, *other, match, takes);
}

/// Takes up to four fields from the other data source, matching records by a field of both (empty: by
/// key).
ErrorCode UpdateFieldsFrom(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Open);
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherFields = RequireOn<IQVFieldList>(other.get());
    const PMString matchField = FieldOrEmpty(request, kMatchFieldParameter, *fields);
    std::vector<FieldTake> takes;
    for (const ScriptParameter& parameter : kUpdateFieldParameters) {
        const PMString name = FieldOrEmpty(request, parameter, *fields);
        if (!name.empty())
            takes.push_back({fields->IndexOfField(name), OtherColumn(*otherFields, name)});
    }
    RecordMatch match;
    if (!matchField.empty())
        match = {fields->IndexOfField(matchField), OtherColumn(*otherFields, matchField)};
    return TakeFields(*source, *other, match, takes);
}

/// Makes the named fields the key fields of both data sources, so that they meet by the same key. The
/// names are taken between commas and trimmed; empty ones are passed over.
ErrorCode SetCommonKeyFields(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Open);
    const PMString text = request.Text(kCommonKeyFieldsParameter);
    if (text.empty())
        return kSuccess;
    std::vector<PMString> names;
    SplitString(text, U',', names);
    for (PMString& name : names)
        name = Trimmed(name);
    for (const auto* boss : {source.get(), other.get()}) {
        const auto fields = RequireOn<IQVFieldList>(boss);
        for (const PMString& name : names) {
            if (!name.empty() && !fields->FindFieldDefinition(name))
                return kFieldNotFoundError;
        }
    }
    PMString message;
    for (IQVDataSourceState* each : {source.get(), other.get()}) {
        if (const ErrorCode code = each->SetKeyFields(names, message))
            return ReportError(code, message);
    }
    return kSuccess;
}

/// Takes the texts of the other data source's records into the records of the same key, field by field
/// name. Records that this one lacks are added when asked (by default the updateAddsRecords flag);
/// with updateChangedFields only fields that are changed in the other data source are taken.
ErrorCode UpdateFromDataSource(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OtherSource(request, SourceLookup::Open);
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    bool addRecords = info->GetFlag(DataSourceFlag::UpdateAddsRecords);
    if (request.Has(kAddRecordsParameter))
        addRecords = request.Flag(kAddRecordsParameter);
    const bool changedOnly = info->GetFlag(DataSourceFlag::UpdateChangedFields);

    const auto records = RequireOn<IQVRecordSet>(source.get());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherRecords = RequireOn<IQVRecordSet>(other.get());
    // Every record of a key takes the other's texts: a source may hold a key more than once.
    std::unordered_map<std::u16string, std::vector<IQVRecord*>> byKey;
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        if (record->GetState() != RecordState::Deleted)
            byKey[std::u16string(record->GetKey().units())].push_back(record.get());
    }
    std::vector<InterfacePtr<IQVRecord>> added;
    EditBatch batch(*source);
    for (const InterfacePtr<IQVRecord>& from : otherRecords->Records()) {
        if (from->GetState() == RecordState::Deleted)
            continue;
        const auto found = byKey.find(from->GetKey().units());
        if (found == byKey.end()) {
            if (addRecords)
                added.push_back(CopyRecord(*from, *fields));
            continue;
        }
        for (int32 column = 0; column < from->GetFieldCount(); ++column) {
            const IQVFieldDefinition* definition = from->GetFieldDefinition(column);
            const int32 index = definition ? fields->IndexOfField(definition->GetName()) : -1;
            if (index < 0 || (changedOnly && !from->IsFieldChanged(column)))
                continue;
            for (IQVRecord* record : found->second) {
                if (record->GetFieldText(index) == from->GetFieldText(column))
                    continue;
                if (const ErrorCode code = batch.Set(*record, index, from->GetFieldText(column)))
                    return code;
            }
        }
    }
    for (InterfacePtr<IQVRecord>& record : added)
        records->AddRecord(std::move(record));
    return ApplyChange(*source, ChangeKind::Records);
}

/// Adds the other data source's records as inserted ones, by field name; with onlyNewKeys a record whose
/// key this data source holds already is left out.
ErrorCode AppendDataSource(ScriptRequest& request) {
    const auto other = OtherSource(request, SourceLookup::Open);
    const auto source = OpenOrFail(request.Object());
    const bool onlyNewKeys = request.Flag(kOnlyNewKeysParameter);
    const auto records = RequireOn<IQVRecordSet>(source.get());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherRecords = RequireOn<IQVRecordSet>(other.get());
    std::unordered_map<std::u16string, bool> keys;
    for (const InterfacePtr<IQVRecord>& record : records->Records())
        keys.emplace(record->GetKey().units(), true);
    std::vector<InterfacePtr<IQVRecord>> added;
    for (const InterfacePtr<IQVRecord>& from : otherRecords->Records()) {
        if (from->GetState() == RecordState::Deleted || (onlyNewKeys && keys.count(from->GetKey().units())))
            continue;
        added.push_back(CopyRecord(*from, *fields));
    }
    for (InterfacePtr<IQVRecord>& record : added)
        records->AddRecord(std::move(record));
    return ApplyChange(*source, ChangeKind::Records);
}

namespace {

/// A key as a column of the report: quoted, with its quotes doubled, when it holds a tab, a line end or a
/// quote, as the view export writes such texts.
std::string ReportKey(const IQVRecord& record) {
    std::string key = record.GetKey().ToUTF8();
    if (key.find_first_of("\t\r\n\"") == std::string::npos)
        return key;
    std::string quoted = "\"";
    for (const char each : key)
        quoted += each == '"' ? std::string("\"\"") : std::string(1, each);
    return quoted + "\"";
}

} // namespace

/// Writes how this data source differs from another, by key, to a text file: a header line, then one
/// tab-separated line per key that differs: "only here", "only there", or "different" with the names of
/// the fields whose texts differ, in this data source's order. Asked for the common keys only, the keys
/// of one data source alone are left out.
ErrorCode CompareDataSources(ScriptRequest& request) {
    const auto other = OtherSource(request, SourceLookup::Open);
    const PMString path = request.Text(kComparisonFileParameter);
    const auto source = OpenOrFail(request.Object());
    const bool onlyCommon = request.Flag(kOnlyCommonKeysParameter);
    const auto records = RequireOn<IQVRecordSet>(source.get());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherRecords = RequireOn<IQVRecordSet>(other.get());
    // A key held more than once is paired in order: the second record of a key here with the second
    // there, and those beyond the other's last with its last.
    std::unordered_map<std::u16string, std::vector<const IQVRecord*>> theirs;
    for (const InterfacePtr<IQVRecord>& record : otherRecords->Records()) {
        if (record->GetState() != RecordState::Deleted)
            theirs[std::u16string(record->GetKey().units())].push_back(record.get());
    }
    std::unordered_map<std::u16string, std::size_t> seen;
    std::string report = "key\tdifference\tfields\n";
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        if (record->GetState() == RecordState::Deleted)
            continue;
        const auto found = theirs.find(record->GetKey().units());
        if (found == theirs.end()) {
            if (!onlyCommon)
                report += ReportKey(*record) + "\tonly here\t\n";
            continue;
        }
        const std::size_t occurrence = seen[found->first]++;
        const IQVRecord& pair = *found->second[std::min(occurrence, found->second.size() - 1)];
        std::string different;
        for (int32 index = 0; index < fields->GetCount(); ++index) {
            const PMString& name = fields->GetFieldDefinition(index)->GetName();
            const int32 column = pair.GetFieldIndex(name);
            if (column >= 0 && pair.GetFieldText(column) != record->GetFieldText(index))
                different += (different.empty() ? "" : ",") + name.ToUTF8();
        }
        if (!different.empty())
            report += ReportKey(*record) + "\tdifferent\t" + different + "\n";
    }
    for (const InterfacePtr<IQVRecord>& record : otherRecords->Records()) {
        if (!onlyCommon && record->GetState() != RecordState::Deleted &&
            !seen.count(std::u16string(record->GetKey().units())))
            report += ReportKey(*record) + "\tonly there\t\n";
    }
    FileError error;
    if (!FileUtils::WriteFileAtomically(IDFile(path), report, &error))
        return ReportError(kFileNotFoundError, PMString(error.message));
    return kSuccess;
}

} // namespace scripting
