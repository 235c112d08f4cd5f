// How scripts hand files and texts to a view: records added from content, and the view's records
// exported to a file. The core's reasons reach the script as the error's message.
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "scripting/api/ScriptingIDs.h"
#include "views/ViewHandlers.h"

namespace scripting {
namespace {

/// Whether a text ends in ".xml": its first ".xml" is its end, so a path that has one before stays
/// with the data source's own test.
bool EndsInXml(const PMString& text) {
    static const PMString kXml(".xml");
    const std::size_t found = text.IndexOf(kXml);
    return found != PMString::kNotFound && found + kXml.size() == text.size();
}

} // namespace

ErrorCode AddViewContent(ScriptRequest& request) {
    const ScriptData& given = request.Value(kContentParameter);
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
    const PMString text = request.Text(kContentTextParameter);
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    const bool can = (EndsInXml(text) && IDFile(text).Exists()) || view->CanAddContent(text);
    request.Answer(ScriptData::FromBoolean(can));
    return kSuccess;
}

ErrorCode ExportViewRecords(ScriptRequest& request) {
    const IDFile file = request.File(kExportFileParameter);
    const auto view = RequireViewData(request);
    OpenViewDataSource(*view);
    PMString message;
    const ErrorCode code = view->ExportRecords(file, ViewFileFormat::FromName, message);
    return code ? ReportError(code, message) : kSuccess;
}

ErrorCode WriteViewFile(ScriptRequest& request) {
    const auto view = RequireViewData(request);
    const IDFile file = request.File(kWriteFileParameter);
    // Only "xml" in any letter case, without spaces around it, asks for XML.
    const auto type = request.OptionalText(kFileTypeParameter);
    const bool xml = type && type->ToLower() == PMString("xml");
    OpenViewDataSource(*view);
    PMString message;
    const ErrorCode code =
        view->ExportRecords(file, xml ? ViewFileFormat::Xml : ViewFileFormat::FromName, message);
    return code ? ReportError(code, message) : kSuccess;
}

} // namespace scripting
