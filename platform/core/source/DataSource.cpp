/*
 * Reads records and fields through the provider on the same boss into a fresh record set, merges
 * them into the current lists, and keeps a status and a generation number beside them. Opening,
 * synchronizing and changing the connection go through Read, which touches the current lists only
 * after the provider answers Done. Edits and writing back work directly on the current records.
 * Changes to custom fields, key fields or the connection finish in Store, which hands the data
 * source to the workspace only when the workspace knows its name.
 */
#include "source/DataSource.h"

#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "source/CustomFields.h"
#include "source/Merge.h"

#include <algorithm>

namespace core {
namespace {

PMString Quoted(const PMString& name) {
    return PMString("\"") + name + PMString("\"");
}

} // namespace

// Disabling hides status_ rather than replacing it: an open source answers Disabled while switched
// off and Open again once it is enabled.
DataSourceStatus DataSource::GetDataSourceStatus() const {
    return enabled_ ? status_ : DataSourceStatus::Disabled;
}

ErrorCode DataSource::OpenDataSource(OpenMode mode, PMString& message) {
    if (!enabled_) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" is disabled.");
        return kFailure;
    }
    // An open source is not read again here, whatever the mode; Synchronize is the call that
    // rereads. A Closed or Failed source goes on to Read, so a failed opening can be tried again.
    if (status_ == DataSourceStatus::Open)
        return kSuccess;
    return Read(mode, message);
}

ErrorCode DataSource::Synchronize(PMString& message) {
    if (!enabled_) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" is disabled.");
        return kFailure;
    }
    return Read(status_ == DataSourceStatus::Open ? OpenMode::Update : OpenMode::Read, message);
}

ErrorCode DataSource::Read(OpenMode mode, PMString& message) {
    InterfacePtr<IQVDataProvider> provider(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    InterfacePtr<IQVFieldList> fields(Boss());
    // The provider fills this separate set, so a cancelled or failed read leaves the current
    // records and fields as they were. The fresh field list is an interface of the same new
    // object.
    auto freshRecords = CreateObject<IQVRecordSet>(kRecordSetBoss);
    InterfacePtr<IQVFieldList> freshFields(freshRecords);
    if (!provider || !records || !fields || !freshRecords || !freshFields) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" has no provider.");
        return kFailure;
    }
    PMString errorText;
    // Cleared first, so that an error text found in the provider after a failure belongs to this
    // read and not to an earlier one.
    provider->SetErrorString(PMString());
    switch (provider->ReadRecords(freshRecords.get(), freshFields.get(), mode, &errorText)) {
    case ProviderResult::Done:
        // The generation goes up after the merge, and does so even when no record differs: it
        // tells that the contents were read again, not that they changed.
        MergeRead(*records, *fields, *freshRecords, *freshFields);
        ++generation_;
        status_ = DataSourceStatus::Open;
        return kSuccess;
    // Neither status nor generation moves on a cancel: an open source stays open with the records
    // it had.
    case ProviderResult::Cancelled:
        message = PMString("Reading the data source ") + Quoted(name_) + PMString(" was cancelled.");
        return kReadCancelledError;
    default:
        break;
    }
    // A failed reread of an open source leaves it Open, because its previous records are still in
    // place. Only a source that was not open becomes Failed.
    if (status_ != DataSourceStatus::Open)
        status_ = DataSourceStatus::Failed;
    // The text answered by the call itself wins over the one stored in the provider; the general
    // sentence appears only when both are empty.
    message = !errorText.empty() ? errorText : provider->GetErrorString();
    if (message.empty())
        message = PMString("The data source ") + Quoted(name_) + PMString(" could not be read.");
    return kReadFailedError;
}

ErrorCode DataSource::ApplyChanges(ChangeKind change, PMString& message) {
    // New provider settings need a reread, but only for an enabled source whose provider describes
    // something to read; other changes go straight to Store. When the reread fails, the method
    // returns before storing.
    if (Has(change, ChangeKind::ProviderSettings)) {
        const InterfacePtr<IQVDataProvider> provider(Boss());
        if (provider && !provider->GetSourceDescription().empty() && enabled_) {
            const ErrorCode read = Synchronize(message);
            if (read != kSuccess)
                return read;
        }
    }
    return Store(message);
}

ErrorCode DataSource::SaveChanges(PMString& message) {
    InterfacePtr<IQVDataProvider> provider(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    if (!provider || !records)
        return kFailure;
    provider->SetErrorString(PMString());
    if (provider->WriteBackRecords(*records, WriteOptions::Data) != ProviderResult::Done) {
        message = provider->GetErrorString();
        if (message.empty())
            message = PMString("The data source ") + Quoted(name_) + PMString(" could not be written.");
        return kWriteFailedError;
    }
    // What was written is what the source now holds.
    ++generation_;
    // Runs from the end because a removal shifts the records behind it: when record 2 of 5 goes,
    // the former record 3 moves to 2, but it has already been handled.
    for (int32 index = records->GetCount() - 1; index >= 0; --index) {
        IQVRecord* record = records->GetRecord(index);
        if (record->GetState() == RecordState::Deleted) {
            records->RemoveRecord(index);
            continue;
        }
        // Inserted and updated records become Unchanged together with their field marks, so
        // CountRecordsInState no longer finds them as pending changes.
        record->SetState(RecordState::Unchanged);
        for (int32 field = 0; field < record->GetFieldCount(); ++field)
            record->SetFieldChanged(field, false);
    }
    return kSuccess;
}

ErrorCode DataSource::SetFieldValue(IQVRecord& record, int32 fieldIndex, const PMString& text) {
    // With five fields, indexes 0 to 4 pass, while -1 and 5 are refused before the record or the
    // generation changes.
    if (fieldIndex < 0 || fieldIndex >= record.GetFieldCount())
        return kFailure;
    record.SetFieldText(fieldIndex, text.view(), FieldChange::Edit);
    ++generation_;
    return kSuccess;
}

// Walks the whole set on each call, since no count is kept. Records the source no longer holds are
// counted as Deleted until SaveChanges removes them.
int32 DataSource::CountRecordsInState(RecordState state) const {
    const InterfacePtr<IQVRecordSet> records(Boss());
    int32 count = 0;
    if (records) {
        for (const auto& record : records->Records())
            count += record->GetState() == state ? 1 : 0;
    }
    return count;
}

// The ReadError mark is independent of the state: an Unchanged record counts here too. MergeRead
// sets the mark on a record whose field count does not fit the source fields.
int32 DataSource::CountRecordErrors() const {
    const InterfacePtr<IQVRecordSet> records(Boss());
    int32 count = 0;
    if (records) {
        for (const auto& record : records->Records())
            count += record->HasMark(RecordMark::ReadError) ? 1 : 0;
    }
    return count;
}

PMString DataSource::GetDataSourceTypeText() const {
    const InterfacePtr<IQVDataProvider> provider(Boss());
    return provider ? PMString(provider->GetProviderID()) : PMString();
}

ErrorCode DataSource::ChangeConnection(const PMString& source, PMString& message) {
    const InterfacePtr<IQVDataProvider> provider(Boss());
    if (!provider || provider->GetSourceDescription().empty()) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" is not read from a path.");
        return kConnectionRefusedError;
    }
    if (!enabled_) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" is disabled.");
        return kFailure;
    }
    InterfacePtr<IQVRecordSet> records(Boss());
    auto kept = CreateObject<IQVRecordSet>(kRecordSetBoss);
    if (!records || !kept)
        return kFailure;
    // Another source's records are new ones, not changes of these: they are read into an empty set, and
    // these come back when the new source cannot be read.
    const PMString before = provider->GetSourceDescription();
    // Read turns a Closed source into a Failed one when it cannot read. The saved status makes it
    // Closed again, as if the change had not been tried.
    const DataSourceStatus statusBefore = status_;
    provider->SetSourcePath(source);
    // A provider whose source is no path (an online spreadsheet) does not take one: reading it again
    // would answer its old records as if they came from the new source.
    if (provider->GetSourceDescription() != source) {
        provider->SetSourcePath(before);
        message = PMString("The data source ") + Quoted(name_) +
                  PMString(" is not read from a path: its connection is changed in its settings.");
        return kConnectionRefusedError;
    }
    // With the current set emptied, MergeRead takes this for a first read: the new records come
    // out Unchanged and the old ones are not carried along as Deleted. The field list stays, so
    // fields with matching names keep their definitions and key flags.
    kept->TakeRecords(*records);
    PMString readMessage;
    const ErrorCode read = Read(OpenMode::Read, readMessage);
    if (read != kSuccess) {
        provider->SetSourcePath(before);
        records->TakeRecords(*kept);
        status_ = statusBefore;
        message = PMString("The data source ") + Quoted(name_) + PMString(" cannot be read from ") +
                  Quoted(source) + PMString(": ") + readMessage;
        return kConnectionFailedError;
    }
    return Store(message);
}

ErrorCode DataSource::AddCustomField(InterfacePtr<IQVFieldDefinition> definition, PMString& message) {
    InterfacePtr<IQVFieldList> fields(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    if (!fields || !records || !definition)
        return kFailure;
    // Set before the field enters the list, because merging, removing and recalculating tell a
    // custom field from a source field by this flag.
    definition->SetCustomFlag(true);
    if (const auto refused =
            CheckCustomField(*fields, definition->GetName(), definition->GetCustomFieldValue())) {
        message = *refused;
        return kFailure;
    }
    // A replaced custom field keeps its place and its column in every record.
    int32 index = fields->IndexOfField(definition->GetName());
    IQVFieldDefinition* added = definition.get();
    // The old definition is changed in place, so the pointers that records hold to it stay valid.
    // Only kind and value text are copied; its key flag and formats remain.
    if (index >= 0) {
        IQVFieldDefinition* old = fields->GetFieldDefinition(index);
        old->SetKind(definition->GetKind());
        old->SetCustomFieldValue(definition->GetCustomFieldValue());
        added = old;
    } else {
        // Taken before the field is added, the count is the index the new field will have: 4 when
        // there are four fields. Each record then gets an empty column for it, which
        // ComputeCustomField fills below.
        index = fields->GetCount();
        fields->AddFieldDefinition(definition);
        for (const InterfacePtr<IQVRecord>& record : records->Records()) {
            const int32 column = record->AppendField(std::u16string_view());
            record->BindDefinition(column, added);
        }
    }
    ComputeCustomField(*fields, index, *records);
    return Store(message);
}

ErrorCode DataSource::RemoveCustomField(const PMString& name, PMString& message) {
    InterfacePtr<IQVFieldList> fields(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    if (!fields || !records)
        return kFailure;
    const int32 index = fields->IndexOfField(name);
    if (index < 0 || !fields->GetFieldDefinition(index)->IsCustom()) {
        message = PMString("The data source has no custom field named ") + Quoted(name) + PMString(".");
        return kFailure;
    }
    // The records are bound to the definition: keep it alive until they are bound again.
    const auto removed = InterfacePtr<IQVFieldDefinition>::Share(fields->GetFieldDefinition(index));
    fields->RemoveFieldDefinition(index);
    std::vector<IQVFieldDefinition*> definitions;
    definitions.reserve(static_cast<size_t>(fields->GetCount()));
    for (int32 field = 0; field < fields->GetCount(); ++field)
        definitions.push_back(fields->GetFieldDefinition(field));
    for (const InterfacePtr<IQVRecord>& record : records->Records()) {
        // The column is found by the definition bound to it, not by the list index. The loop stops
        // at the match, since removing a column shifts those behind it.
        for (int32 column = 0; column < record->GetFieldCount(); ++column) {
            if (record->GetFieldDefinition(column) == removed.get()) {
                record->RemoveField(column);
                break;
            }
        }
        record->BindDefinitions(definitions);
    }
    return Store(message);
}

ErrorCode DataSource::RecalculateCustomFields(const std::vector<PMString>& names, PMString&) {
    InterfacePtr<IQVFieldList> fields(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    if (!fields || !records)
        return kFailure;
    // List order matters: a custom field may name only fields before it, so a custom field it uses
    // is recomputed first. An empty list of names means every custom field; otherwise the ones
    // left out keep their present texts, which the named ones then use.
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
        if (definition->IsCustom() &&
            (names.empty() || std::find(names.begin(), names.end(), definition->GetName()) != names.end()))
            ComputeCustomField(*fields, index, *records);
    }
    return kSuccess;
}

ErrorCode DataSource::SetKeyFields(const std::vector<PMString>& names, PMString& message) {
    InterfacePtr<IQVFieldList> fields(Boss());
    InterfacePtr<IQVRecordSet> records(Boss());
    if (!fields || !records)
        return kFailure;
    // Names are checked before a flag changes, so an unknown one leaves the key fields as they
    // were. Empty names are passed over.
    for (const PMString& name : names) {
        if (!name.empty() && !fields->FindFieldDefinition(name)) {
            message = PMString("The data source ") + Quoted(name_) + PMString(" has no field ") +
                      Quoted(name) + PMString(".");
            return kFailure;
        }
    }
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
        // The flag is also cleared on fields that are not named, so the names replace the earlier
        // choice; an empty list leaves no key fields.
        definition->SetKeyFlag(std::find(names.begin(), names.end(), definition->GetName()) != names.end());
    }
    const std::vector<int32> keys = fields->GetKeyFieldIndexes();
    int32 row = 0;
    // Without key fields the keys are row numbers from 1, so the first two records get "1" and
    // "2". With key fields, the key is their texts joined by a separator, in field-list order and
    // not in the order of the names.
    for (const InterfacePtr<IQVRecord>& record : records->Records())
        record->SetKey(MakeRecordKey(*record, keys, ++row));
    return Store(message);
}

// A data source that the workspace does not hold counts as stored, so the editing methods succeed
// on one that belongs to no workspace.
ErrorCode DataSource::Store(PMString& message) const {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    if (!sources || !sources->DataSourceExists(name_))
        return kSuccess;
    return sources->StoreDataSource(name_, message);
}

QV_REGISTER_IMPLEMENTATION(DataSource, IQVDataSourceState, kDataSourceStateImpl)
QV_REGISTER_IMPLEMENTATION(DataSourceScriptData, IQVDataSourceScriptData, kDataSourceScriptDataImpl)

} // namespace core
