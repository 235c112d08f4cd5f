// The properties of a data-source script object.
#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceScriptData.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVODBCDataProviderData.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "host/api/HostIDs.h"
#include "sources/DataSourceHandlers.h"
#include "sources/SourceIDs.h"

namespace scripting {
namespace {

// Answers script reads and writes of a data source's properties. Each handler resolves the script
// object first, then asks the source, or an interface found on it, and puts the result into the
// request. Handlers that need records or fields go through OpenOrFail; those that need only the
// source's description, provider or type go through FindOrFail. Handlers for writable properties
// serve both directions and branch on IsWrite. Changes to the ODBC name are passed on with
// ApplyChange, while a new description or object name is just stored.
ErrorCode CountInState(ScriptRequest& request, RecordState state) {
    const auto source = OpenOrFail(request.Object());
    request.Answer(ScriptData::FromInt32(source->CountRecordsInState(state)));
    return kSuccess;
}

} // namespace

ErrorCode GetFieldNames(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto fields = RequireOn<IQVFieldList>(source.get());
    ScriptData::List names;
    for (int32 index = 0; index < fields->GetCount(); ++index) {
        // A position without a definition still adds an empty name, so list positions keep
        // matching field indexes: with three fields and no definition at index 1, the list has
        // three items and the second is empty.
        const IQVFieldDefinition* definition = fields->GetFieldDefinition(index);
        names.push_back(ScriptData::FromText(definition ? definition->GetName() : PMString()));
    }
    request.Answer(ScriptData::FromList(std::move(names)));
    return kSuccess;
}

ErrorCode GetProviderName(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    request.Answer(ScriptData::FromText(provider->GetProviderDisplayName()));
    return kSuccess;
}

/// The description a person sees: the one a script gave, else the provider's own.
ErrorCode AccessSourceDescription(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const auto scriptData = RequireOn<IQVDataSourceScriptData>(source.get());
    const auto provider = RequireOn<IQVDataProvider>(source.get());
    if (request.IsWrite()) {
        scriptData->SetSourceDescription(request.WrittenText());
        return kSuccess;
    }
    const PMString& given = scriptData->GetSourceDescription();
    // An empty stored text counts as not given, so a script that writes an empty description gets
    // the provider's text back on the next read.
    request.Answer(ScriptData::FromText(given.empty() ? provider->GetSourceDescription() : given));
    return kSuccess;
}

/// The name the object stands for. Writing it makes the object stand for another data source; no data
/// source is renamed.
ErrorCode AccessName(ScriptRequest& request) {
    if (!request.IsWrite()) {
        request.Answer(ScriptData::FromText(GetScriptDataSourceName(&request.Object())));
        return kSuccess;
    }
    PMString name = request.WrittenText();
    // The name is kept on the script object itself. It is not checked against the workspace here,
    // so a name that matches no data source is accepted.
    const InterfacePtr<IStringData> text(&request.Object());
    if (!text)
        return kFailure;
    name.SetTranslatable(false);
    text->Set(name);
    return kSuccess;
}

ErrorCode GetStatus(ScriptRequest& request) {
    const auto sources = QueryWorkspaceDataSources();
    if (!sources)
        return kFailure;
    const auto source = sources->FindDataSource(GetScriptDataSourceName(&request.Object()));
    // A name that finds no data source answers closed instead of failing, unlike the handlers that
    // start with FindOrFail. Only a missing workspace list is a failure.
    ScriptID status = kStatusClosed;
    switch (source ? source->GetDataSourceStatus() : DataSourceStatus::Closed) {
    case DataSourceStatus::Open:
        status = kStatusOpen;
        break;
    case DataSourceStatus::Failed:
        status = kStatusFailed;
        break;
    case DataSourceStatus::Disabled:
        status = kStatusDisabled;
        break;
    case DataSourceStatus::Closed:
        break;
    }
    request.Answer(ScriptData::FromEnumeration(status));
    return kSuccess;
}

/// The ODBC data-source name: only an ODBC data source has one; writing it on any other changes nothing.
ErrorCode AccessODBCName(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const InterfacePtr<IQVODBCDataProviderData> odbc(source);
    if (request.IsWrite()) {
        const PMString name = request.WrittenText();
        if (!odbc)
            return kSuccess;
        odbc->SetODBCName(name);
        // The name is already set when this runs, so a failing code from here does not mean that
        // the old name was kept.
        return ApplyChange(*source, ChangeKind::ProviderSettings);
    }
    // A read on another kind of source succeeds with this phrase, so a script can't tell by the
    // result code alone that there is no ODBC name.
    PMString name = odbc ? odbc->GetODBCName() : PMString("Not an ODBC data source");
    name.SetTranslatable(false);
    request.Answer(ScriptData::FromText(name));
    return kSuccess;
}

/// 'pNOD': sets the ODBC data-source name of an open ODBC data source.
ErrorCode SetODBCName(ScriptRequest& request) {
    const PMString name = request.Text(kODBCNameParameter);
    const auto source = OpenOrFail(request.Object());
    const InterfacePtr<IQVODBCDataProviderData> odbc(source);
    // Stricter than writing the property through AccessODBCName: there another kind of source is
    // ignored with kSuccess, here it is a failure.
    if (!odbc)
        return kFailure;
    odbc->SetODBCName(name);
    return ApplyChange(*source, ChangeKind::ProviderSettings);
}

ErrorCode CountRecordErrors(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    request.Answer(ScriptData::FromInt32(source->CountRecordErrors()));
    return kSuccess;
}

ErrorCode GetTypeText(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    request.Answer(ScriptData::FromText(source->GetDataSourceTypeText()));
    return kSuccess;
}

// The three count handlers differ only in the record state they pass to CountInState, which needs
// the data source to be open.
ErrorCode CountUpdated(ScriptRequest& request) {
    return CountInState(request, RecordState::Updated);
}
ErrorCode CountInserted(ScriptRequest& request) {
    return CountInState(request, RecordState::Inserted);
}
ErrorCode CountDeleted(ScriptRequest& request) {
    return CountInState(request, RecordState::Deleted);
}

} // namespace scripting
