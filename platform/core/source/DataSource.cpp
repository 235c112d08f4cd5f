#include "source/DataSource.h"

#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/ObjectModel.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "source/Merge.h"

namespace core {
namespace {

PMString Quoted(const PMString& name) {
    return PMString("\"") + name + PMString("\"");
}

} // namespace

DataSourceStatus DataSource::GetDataSourceStatus() const {
    return enabled_ ? status_ : DataSourceStatus::Disabled;
}

ErrorCode DataSource::OpenDataSource(OpenMode mode, PMString& message) {
    if (!enabled_) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" is disabled.");
        return kFailure;
    }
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
    auto freshRecords = CreateObject<IQVRecordSet>(kRecordSetBoss);
    InterfacePtr<IQVFieldList> freshFields(freshRecords);
    if (!provider || !records || !fields || !freshRecords || !freshFields) {
        message = PMString("The data source ") + Quoted(name_) + PMString(" has no provider.");
        return kFailure;
    }
    PMString errorText;
    provider->SetErrorString(PMString());
    switch (provider->ReadRecords(freshRecords.get(), freshFields.get(), mode, &errorText)) {
    case ProviderResult::Done:
        MergeRead(*records, *fields, *freshRecords, *freshFields);
        ++generation_;
        status_ = DataSourceStatus::Open;
        return kSuccess;
    case ProviderResult::Cancelled:
        message = PMString("Reading the data source ") + Quoted(name_) + PMString(" was cancelled.");
        return kReadCancelledError;
    default:
        break;
    }
    if (status_ != DataSourceStatus::Open)
        status_ = DataSourceStatus::Failed;
    message = !errorText.empty() ? errorText : provider->GetErrorString();
    if (message.empty())
        message = PMString("The data source ") + Quoted(name_) + PMString(" could not be read.");
    return kReadFailedError;
}

ErrorCode DataSource::ApplyChanges(ChangeKind change, PMString& message) {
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
    for (int32 index = records->GetCount() - 1; index >= 0; --index) {
        IQVRecord* record = records->GetRecord(index);
        if (record->GetState() == RecordState::Deleted) {
            records->RemoveRecord(index);
            continue;
        }
        record->SetState(RecordState::Unchanged);
        for (int32 field = 0; field < record->GetFieldCount(); ++field)
            record->SetFieldChanged(field, false);
    }
    return kSuccess;
}

ErrorCode DataSource::SetFieldValue(IQVRecord& record, int32 fieldIndex, const PMString& text) {
    if (fieldIndex < 0 || fieldIndex >= record.GetFieldCount())
        return kFailure;
    record.SetFieldText(fieldIndex, text.view(), FieldChange::Edit);
    ++generation_;
    return kSuccess;
}

int32 DataSource::CountRecordsInState(RecordState state) const {
    const InterfacePtr<IQVRecordSet> records(Boss());
    int32 count = 0;
    if (records) {
        for (const auto& record : records->Records())
            count += record->GetState() == state ? 1 : 0;
    }
    return count;
}

ErrorCode DataSource::Store(PMString& message) const {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    if (!sources || !sources->DataSourceExists(name_))
        return kSuccess;
    return sources->StoreDataSource(name_, message);
}

QV_REGISTER_IMPLEMENTATION(DataSource, IQVDataSourceState, kDataSourceStateImpl)
QV_REGISTER_IMPLEMENTATION(DataSourceScriptData, IQVDataSourceScriptData, kDataSourceScriptDataImpl)

} // namespace core
