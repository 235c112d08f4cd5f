#include "tags/RecordLookup.h"

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"

namespace core {

RecordLookup::Source& RecordLookup::Open(const PMString& dataSource) {
    const auto known = sources_.find(dataSource);
    if (known != sources_.end())
        return known->second;
    Source& source = sources_[dataSource];
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    source.state = sources ? sources->FindDataSource(dataSource) : InterfacePtr<IQVDataSourceState>();
    if (!source.state)
        return source;
    if (!source.state->IsDataSourceOpen()) {
        PMString message;
        if (source.state->OpenDataSource(OpenMode::Read, message) != kSuccess)
            return source;
    }
    source.found = true;
    if (single_)
        return source;
    source.indexed = true;
    InterfacePtr<IQVRecordSet> records(source.state.get());
    if (const auto order = orders_.find(dataSource);
        records && order != orders_.end() && !order->second.empty()) {
        // A set of its own is sorted, so that the data source keeps its order.
        auto ordered = CreateObject<IQVRecordSet>(kRecordSetBoss);
        const InterfacePtr<IQVRecordSorter> sorter(ordered.get());
        const InterfacePtr<IQVFieldList> fields(source.state.get());
        if (sorter && fields) {
            for (const auto& record : records->Records())
                ordered->AddRecord(InterfacePtr<IQVRecord>::Share(record.get()));
            if (sorter->Sort(order->second, *fields)) {
                source.ordered = std::move(ordered);
                records = source.ordered;
            }
        }
    }
    if (records) {
        source.byKey.reserve(static_cast<std::size_t>(records->GetCount()));
        // The first record of a key wins, as a look-up by key would find it.
        for (const auto& record : records->Records())
            source.byKey.try_emplace(record->GetKey(), record.get());
    }
    return source;
}

IQVRecord* RecordLookup::FindRecord(const PMString& dataSource, const PMString& key, ErrorCode* code) {
    Source& source = Open(dataSource);
    if (!source.found) {
        if (code)
            *code = kDataSourceNotFoundError;
        return nullptr;
    }
    if (!source.indexed) {
        const auto records = InterfacePtr<IQVRecordSet>(source.state.get());
        for (const auto& each : records ? records->Records() : std::span<const InterfacePtr<IQVRecord>>()) {
            if (each->GetKey() == key) {
                if (code)
                    *code = kSuccess;
                return each.get();
            }
        }
        if (code)
            *code = kRecordNotFoundError;
        return nullptr;
    }
    const auto record = source.byKey.find(key);
    if (record == source.byKey.end()) {
        if (code)
            *code = kRecordNotFoundError;
        return nullptr;
    }
    if (code)
        *code = kSuccess;
    return record->second;
}

ErrorCode RecordLookup::FindField(const PMString& dataSource, const PMString& key, const PMString& field,
                                  IQVRecordField& found) {
    ErrorCode code = kSuccess;
    IQVRecord* record = FindRecord(dataSource, key, &code);
    if (!record)
        return code;
    const int32 index = record->GetFieldIndex(field);
    if (index < 0)
        return kFieldNotFoundError;
    found = record->GetField(index);
    return kSuccess;
}

} // namespace core
