// How scripts hand files and texts to a view: records added from content, and the view's records
// exported to a file. The core's reasons reach the script as the error's message.
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "scripting/api/ScriptingIDs.h"
#include "views/ViewHandlers.h"

namespace scripting {
namespace {

ScriptData ReadContent(const ScriptRequest& request) {
    ScriptData given;
    if (request.Data().ReadRequestParameter(kContentParameter.id, given) != kSuccess)
        Fail(kFailure);
    return given;
}

/// Whether a text ends in ".xml": its first ".xml" is its end, so a path that has one before stays
/// with the data source's own test.
bool EndsInXml(const PMString& text) {
    static const PMString kXml(".xml");
    const std::size_t found = text.IndexOf(kXml);
    return found != PMString::kNotFound && found + kXml.size() == text.size();
}

} // namespace

ErrorCode AddViewContent(ScriptRequest& request) {
    const ScriptData given = ReadContent(request);
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    PMString message;
    ErrorCode code = kFailure;
    if (given.GetType() == ScriptDataType::File) {
        code = view->AddContentFile(*given.GetFile(), message);
    } else {
        const auto text = given.GetPMString();
        if (!text)
            return kFailure;
        const IDFile file(*text);
        code = !text->empty() && file.Exists() ? view->AddContentFile(file, message)
                                               : view->AddContent(*text, message);
    }
    return code ? ReportError(code, message) : kSuccess;
}

ErrorCode CanAddViewContent(ScriptRequest& request) {
    const auto text = ReadContent(request).GetPMString();
    if (!text)
        return kFailure;
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    const bool can = (EndsInXml(*text) && IDFile(*text).Exists()) || view->CanAddContent(*text);
    request.Answer(ScriptData::FromBoolean(can));
    return kSuccess;
}

ErrorCode ExportViewRecords(ScriptRequest& request) {
    ScriptData given;
    if (request.Data().ReadRequestParameter(kExportFileParameter.id, given) != kSuccess)
        return ScriptUtils::ReportInvalidParameter(&request.Data(), kExportFileParameter.id);
    std::optional<IDFile> file;
    if (given.GetType() == ScriptDataType::File || given.GetType() == ScriptDataType::Text)
        file = given.GetFile();
    if (!file || file->empty())
        return ReportError(kFailure, "Invalid parameter, expects File or String");
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    PMString message;
    const ErrorCode code = view->ExportRecords(*file, ViewFileFormat::FromName, message);
    return code ? ReportError(code, message) : kSuccess;
}

ErrorCode WriteViewFile(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    ScriptData given;
    if (request.Data().ReadRequestParameter(kWriteFileParameter.id, given) != kSuccess)
        return kFailure;
    const auto file = given.GetFile();
    if (!file || file->empty())
        return kFailure;
    // Only "xml" in any letter case, without spaces around it, asks for XML.
    const auto type = request.Optional(kFileTypeParameter);
    const bool xml = type && type->ToLower() == PMString("xml");
    OpenViewDataSource(*view);
    PMString message;
    const ErrorCode code =
        view->ExportRecords(*file, xml ? ViewFileFormat::Xml : ViewFileFormat::FromName, message);
    return code ? ReportError(code, message) : kSuccess;
}

} // namespace scripting
