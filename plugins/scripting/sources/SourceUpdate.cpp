// Updating a data source from another one, record by record through their keys.
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "frame/ScriptIDs.h"
#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/DataSourceLookup.h"

#include <unordered_map>

namespace scripting {
namespace {

/// The other data source, named by a data-source object.
InterfacePtr<IQVDataSourceState> OpenOtherSource(ScriptRequest& request) {
    ScriptData value;
    if (const ErrorCode code = request.Data().ReadRequestParameter(kOtherSourceParameter.id, value))
        Fail(code);
    const auto object = value.QueryObject();
    if (!object)
        Fail(kNotADocumentError);
    if (!object->IsObjectType(kDataSourceClass))
        Fail(kNotADocumentError);
    return OpenOrFail(*object);
}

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

} // namespace

/// Takes the texts of the other data source's records into the records of the same key, field by field
/// name. Records that this one lacks are added when asked (by default the updateAddsRecords flag);
/// with updateChangedFields only fields that are changed in the other data source are taken.
ErrorCode UpdateFromDataSource(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto other = OpenOtherSource(request);
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    bool addRecords = info->GetFlag(DataSourceFlag::UpdateAddsRecords);
    ScriptData given;
    if (request.Data().ReadRequestParameter(kAddRecordsParameter.id, given) == kSuccess && given.GetBoolean())
        addRecords = *given.GetBoolean();
    const bool changedOnly = info->GetFlag(DataSourceFlag::UpdateChangedFields);

    const auto records = RequireOn<IQVRecordSet>(source.get());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherRecords = RequireOn<IQVRecordSet>(other.get());
    std::unordered_map<std::u16string, IQVRecord*> byKey;
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        if (record->GetState() != RecordState::Deleted)
            byKey.emplace(record->GetKey().units(), record.get());
    }
    std::vector<InterfacePtr<IQVRecord>> added;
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
            if (index < 0 || (changedOnly && !from->IsFieldChanged(column)) ||
                found->second->GetFieldText(index) == from->GetFieldText(column))
                continue;
            if (const ErrorCode code =
                    source->SetFieldValue(*found->second, index, PMString(from->GetFieldText(column))))
                return code;
        }
    }
    for (InterfacePtr<IQVRecord>& record : added)
        records->AddRecord(std::move(record));
    return ApplyChange(*source, ChangeKind::Records);
}

/// Adds the other data source's records as inserted ones, by field name; with onlyNewKeys a record whose
/// key this data source holds already is left out.
ErrorCode AppendDataSource(ScriptRequest& request) {
    const auto other = OpenOtherSource(request);
    const auto source = OpenOrFail(request.Object());
    bool onlyNewKeys = false;
    ScriptData given;
    if (request.Data().ReadRequestParameter(kOnlyNewKeysParameter.id, given) == kSuccess) {
        const auto value = given.GetBoolean();
        if (!value)
            return ScriptUtils::ReportInvalidParameter(&request.Data(), kOnlyNewKeysParameter.id);
        onlyNewKeys = *value;
    }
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

/// Writes how this data source differs from another, by key, to a text file: a header line, then one
/// tab-separated line per key that differs: "only here", "only there", or "different" with the names of
/// the fields whose texts differ, in this data source's order.
ErrorCode CompareDataSources(ScriptRequest& request) {
    const auto other = OpenOtherSource(request);
    const PMString path = request.Required(kComparisonFileParameter);
    const auto source = OpenOrFail(request.Object());
    const auto records = RequireOn<IQVRecordSet>(source.get());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    const auto otherRecords = RequireOn<IQVRecordSet>(other.get());
    std::unordered_map<std::u16string, const IQVRecord*> theirs;
    for (const InterfacePtr<IQVRecord>& record : otherRecords->Records()) {
        if (record->GetState() != RecordState::Deleted)
            theirs.emplace(record->GetKey().units(), record.get());
    }
    std::string report = "key\tdifference\tfields\n";
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        if (record->GetState() == RecordState::Deleted)
            continue;
        const auto found = theirs.find(record->GetKey().units());
        if (found == theirs.end()) {
            report += record->GetKey().ToUTF8() + "\tonly here\t\n";
            continue;
        }
        std::string different;
        for (int32 index = 0; index < fields->GetCount(); ++index) {
            const PMString& name = fields->GetFieldDefinition(index)->GetName();
            const int32 column = found->second->GetFieldIndex(name);
            if (column >= 0 && found->second->GetFieldText(column) != record->GetFieldText(index))
                different += (different.empty() ? "" : ",") + name.ToUTF8();
        }
        if (!different.empty())
            report += record->GetKey().ToUTF8() + "\tdifferent\t" + different + "\n";
        theirs.erase(found);
    }
    for (const InterfacePtr<IQVRecord>& record : otherRecords->Records()) {
        if (theirs.count(record->GetKey().units()))
            report += record->GetKey().ToUTF8() + "\tonly there\t\n";
    }
    FileError error;
    if (!FileUtils::WriteFileAtomically(IDFile(path), report, &error))
        return ReportError(kFileNotFoundError, PMString(error.message));
    return kSuccess;
}

} // namespace scripting
