// Custom reports of a view: a report file, or the name of one in the reports folder that the workspace
// keeps for the view's data source, run into a document.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "host/api/Session.h"
#include "views/ViewHandlers.h"

#include <filesystem>

namespace scripting {
namespace {

/// The report of that name (compared exactly) in the data source's reports folder, or none.
std::optional<IDFile> FindReport(const PMString& dataSource, const PMString& name) {
    const auto folder = WorkspacePath(std::filesystem::path("Custom Reports") / dataSource.ToUTF8());
    if (!folder)
        return std::nullopt;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        if (entry.is_regular_file(error) && PMString(entry.path().filename().string()) == name)
            return IDFile(entry.path());
    }
    return std::nullopt;
}

} // namespace

ErrorCode RunCustomReport(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    if (!view->QueryDataSource())
        return kFailure;
    IDataBase* document = request.Document(kReportDocumentParameter);
    const ScriptData& given = request.Value(kReportParameter);
    std::optional<IDFile> report = given.GetFile();
    if (!report || !report->Exists()) {
        const auto name = given.GetPMString();
        if (!name)
            return ReportError(kFailure, "File or string expected");
        report = FindReport(view->GetDataSourceName(), *name);
        if (!report)
            return ReportError(kFailure, PMString("report not found ") + *name);
    }
    OpenViewDataSource(*view);
    PMString message;
    const ErrorCode code = view->RunReport(document, *report, message);
    return code == kSuccess ? kSuccess : ReportError(kFailure, message);
}

} // namespace scripting
