// Data-source methods that reach files: a new connection, a script of the data source, the field-data
// file.
#include "core/api/IQVDataSourceScriptData.h"
#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "host/api/Alerts.h"
#include "scripting/api/ScriptingIDs.h"
#include "sources/DataSourceHandlers.h"

namespace scripting {
namespace {

/// A File value, or a text taken as a path; relative paths are taken in the folder when one is given.
IDFile FileOf(ScriptRequest& request, const ScriptParameter& parameter,
              const std::optional<IDFile>& folder = std::nullopt) {
    const ScriptData& value = request.Value(parameter);
    if (value.GetType() == ScriptDataType::File)
        return *value.GetFile();
    const auto path = value.GetPMString();
    if (!path)
        Fail(ScriptUtils::ReportInvalidParameter(&request.Data(), parameter.id()));
    IDFile file(*path);
    if (folder && file.path().is_relative())
        return IDFile(folder->path() / file.path());
    return file;
}

} // namespace

/// Points the data source at another source; one that cannot be read leaves it as it was. The data
/// source need not be readable now: a source that moved is what a new connection mends.
ErrorCode ChangeConnection(ScriptRequest& request) {
    const auto source = FindOrFail(request.Object());
    const PMString connection = request.Text(kConnectionParameter);
    PMString message;
    ErrorCode code = source->ChangeConnection(connection, message);
    if (code == core::kConnectionFailedError) {
        code = kConnectionNotReadError;
    } else if (code == core::kConnectionRefusedError) {
        code = kConnectionRefusedError;
    }
    return ReportError(code, message);
}

/// Runs a script of the data source, with alerts on so that its own alerts show. A failing script
/// answers a code whose message is the script's error.
ErrorCode RunDataSourceScript(ScriptRequest& request) {
    ErrorCode error = kFailure;
    const auto source = FindScriptDataSource(&request.Object(), error);
    if (!source)
        return kFailure;
    const auto sources = QueryWorkspaceDataSources();
    if (!sources)
        return kFailure;
    const IDFile script = FileOf(request, kScriptPathParameter, sources->GetScriptsFolder(source->GetName()));
    if (!script.Exists() || std::filesystem::is_directory(script.path()))
        return kFileNotFoundError;
    const AlertsOn alerts;
    const ScriptResult result = RunScriptFile(script, std::vector<ScriptData>());
    if (result.succeeded)
        return kSuccess;
    return ReportError(result.code == kSuccess ? kFailure : result.code, PMString(result.error));
}

/// Saving to a file is not offered for a data source: the method is there and always refuses.
ErrorCode RefuseSaveToFile(ScriptRequest&) {
    return kFailure;
}

ErrorCode ImportFieldData(ScriptRequest& request) {
    const IDFile file = FileOf(request, kFieldDataFileParameter);
    const auto source = OpenOrFail(request.Object());
    const auto data = RequireOn<IQVDataSourceScriptData>(source.get());
    PMString message;
    if (!data->ImportFromFile(file, message))
        return ReportError(kFileNotFoundError, message);
    return ApplyChange(*source, ChangeKind::FieldValues);
}

ErrorCode ExportFieldData(ScriptRequest& request) {
    const auto source = OpenOrFail(request.Object());
    const auto data = RequireOn<IQVDataSourceScriptData>(source.get());
    const IDFile file = FileOf(request, kFieldDataExportParameter);
    PMString message;
    return data->ExportToFile(file, message) ? kSuccess : ReportError(kFailure, message);
}

} // namespace scripting
