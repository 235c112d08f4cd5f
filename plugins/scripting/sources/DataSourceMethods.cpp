// The methods of a data-source script object and of the collection of data sources.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceUtils.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/StringHelpers.h"
#include "host/api/Session.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

#include <algorithm>

namespace scripting {
namespace {

/// "A data source named ~1 exists already", in the core's words when it has them.
PMString ExistsMessage(const PMString& name) {
    PMString key("0x53500kQVProjectExistsTextKey");
    key.SetTranslatable(true);
    PMString message = key.Translate();
    if (message == key)
        message = PMString("A data source named \"~1\" exists already.");
    ReplaceAllNotTranslatable(message, PMString("~1"), name);
    return message;
}

/// The provider ID as the core lists it, for a key in any letter case.
std::optional<std::string> FindProviderID(const IQVDataSourceUtils& utilities, const PMString& key) {
    const PMString wanted = key.ToUpper();
    for (const ProviderKey& provider : utilities.GetDataProviderKeys()) {
        if (PMString(provider.id).ToUpper() == wanted)
            return provider.id;
    }
    return std::nullopt;
}

int32 PositionOf(const IQVWorkspaceDataSources& sources, const PMString& name) {
    const auto names = sources.GetDataSourceNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : static_cast<int32>(found - names.begin());
}

} // namespace

/// Creates a data source of a provider and answers its object. A failure leaves nothing behind: the new
/// provider boss goes with its last reference unless the workspace took it.
ErrorCode AddDataSource(ScriptRequest& request) {
    const auto sources = QueryWorkspaceDataSources();
    const auto utilities = QueryUtils<IQVDataSourceUtils>();
    if (!sources || !utilities)
        return kFailure;
    const PMString name = request.Text(kNameParameter);
    if (sources->DataSourceExists(name))
        return ReportError(kDataSourceExistsError, ExistsMessage(name));
    const auto providerID = FindProviderID(*utilities, request.Text(kProviderParameter));
    if (!providerID)
        return kUnknownProviderError;
    const auto providerBoss = utilities->CreateProvider(*providerID);
    if (!providerBoss)
        return kFailure;
    PMString message;
    if (const ErrorCode code = sources->AddDataSource(providerBoss.get(), name, message))
        return ReportError(code, message);
    const auto object = MakeDataSourceObject(name, &request.Object(), PositionOf(*sources, name));
    if (!object)
        return kFailure;
    request.Answer(ScriptData::FromObject(object.get()));
    return kSuccess;
}

ErrorCode RemoveDataSource(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto sources = QueryWorkspaceDataSources();
    if (!sources)
        return kFailure;
    PMString message;
    const ErrorCode code = sources->DeleteDataSource(source->GetName(), message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

ErrorCode SynchronizeDataSource(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    PMString message;
    const ErrorCode code = source->Synchronize(message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

/// Writes the records back. Only a data source that could be read is written: the records of one that
/// could not are not the source's, and writing them would replace the source with nothing.
ErrorCode SaveDataSource(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    PMString message;
    const ErrorCode code = source->SaveChanges(message);
    return code == kSuccess ? kSuccess : ReportError(code, message);
}

ErrorCode GetOption(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    const WideString key = request.Text(kOptionKeyParameter);
    WideString value;
    if (!provider->GetOption(key, value)) {
        // The data source's own settings answer only what the provider does not know.
        const auto setting = RequireOn<IQVDataSourceInfo>(source.get())->GetDataSourceSetting(key);
        if (!setting)
            return kUnknownOptionError;
        value = *setting;
    }
    request.Answer(ScriptData::FromText(value));
    return kSuccess;
}

ErrorCode SetOption(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    const WideString key = request.Text(kOptionKeyParameter);
    const WideString value = request.Text(kOptionValueParameter);
    if (provider->ApplyOption(key, value))
        return ApplyChange(*source, ChangeKind::ProviderSettings);
    // A data-source setting is changed, never made here.
    const auto info = RequireOn<IQVDataSourceInfo>(source.get());
    const auto current = info->GetDataSourceSetting(key);
    if (!current)
        return kUnknownOptionError;
    if (*current == value)
        return kSuccess;
    info->SetDataSourceSetting(key, value);
    return ApplyChange(*source, ChangeKind::DataSourceSettings);
}

} // namespace scripting
