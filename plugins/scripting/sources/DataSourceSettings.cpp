// The core's own settings of a data source as scripts see them: the label, the flags, the property list,
// and switching the data source on and off.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVRecordSet.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

namespace scripting {
namespace {

/// The pairs of a list of [key, value] lists; an item that is no list, or a list of another length, is
/// skipped.
std::vector<DataSourceProperty> PairsOf(const ScriptData::List& items) {
    std::vector<DataSourceProperty> pairs;
    for (const ScriptData& item : items) {
        const auto pair = item.GetList();
        if (!pair || pair->size() != 2)
            continue;
        const auto key = (*pair)[0].GetPMString();
        const auto value = (*pair)[1].GetPMString();
        if (key && value)
            pairs.push_back({*key, *value});
    }
    return pairs;
}

} // namespace

ErrorCode AccessLabel(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromText(info->GetLabelText()));
        return kSuccess;
    }
    info->SetLabelText(request.WrittenText());
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

/// The six flags share one handler; the row says which flag.
ErrorCode AccessFlag(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    const auto flag = request.GetPolicy<DataSourceFlag>();
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromBoolean(info->GetFlag(flag)));
        return kSuccess;
    }
    info->SetFlag(flag, request.WrittenBoolean());
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

/// Replaces the property list. A value that is no list fails and keeps the properties; an empty list
/// clears them.
ErrorCode SetProperties(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    info->ClearProperties();
    for (const DataSourceProperty& property : PairsOf(request.List(kPropertyListParameter)))
        info->AddProperty(property);
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

/// Hands [key, value] pairs to the provider at once. The walk ends at the first item that is no list;
/// lists of another length are skipped.
ErrorCode ApplyOptionList(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    std::vector<WideString> keys;
    std::vector<WideString> values;
    for (const ScriptData& item : request.List(kPropertyListParameter)) {
        const auto pair = item.GetList();
        if (!pair)
            break;
        if (pair->size() != 2)
            continue;
        keys.push_back((*pair)[0].GetWideString().value_or(WideString()));
        values.push_back((*pair)[1].GetWideString().value_or(WideString()));
    }
    const ErrorCode code = provider->ApplyOptionList(keys, values);
    if (code != kSuccess)
        return code;
    return ApplyChange(*source, ChangeKind::ProviderSettings);
}

ErrorCode EnableDataSource(ScriptRequest& request) {
    FindOrFail(request.Object())->SetEnabled(true);
    return kSuccess;
}

ErrorCode DisableDataSource(ScriptRequest& request) {
    FindOrFail(request.Object())->SetEnabled(false);
    return kSuccess;
}

/// Removes the deleted records from the data source; the source itself is written by save.
ErrorCode PurgeDeletedRecords(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto records = RequireOn<IQVRecordSet>(source.get());
    for (int32 index = records->GetCount() - 1; index >= 0; --index) {
        if (records->GetRecord(index)->GetState() == RecordState::Deleted)
            records->RemoveRecord(index);
    }
    return ApplyChange(*source, ChangeKind::Records);
}

} // namespace scripting
