#include "jobs/HotFolderRun.h"

#include "host/api/Document.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Script.h"
#include "host/api/Session.h"

namespace scripting::jobs {

namespace {

// The host hands scripts their arguments as texts, so the prologue makes the files of them: the six
// paths, and the supporting files' paths as a JSON array. The names stay defined in the job engine for
// the job's script.
constexpr const char* kPrologue =
    "pScriptFile=File(arguments[0]);pDropFolder=File(arguments[1]);pProcessingFolder=File(arguments[2]);"
    "pProcessedFolder=File(arguments[3]);pErrorsFolder=File(arguments[4]);pTriggerFile=File(arguments[5]);"
    "pSupportingFiles=[];(function(paths){for(var "
    "i=0;i<paths.length;i++)pSupportingFiles.push(File(paths[i]));"
    "})(JSON.parse(arguments[6]));";

/// Text as XML character data or attribute value; characters XML cannot hold become U+FFFD.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char each : text) {
        const auto byte = static_cast<unsigned char>(each);
        switch (each) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += byte < 0x20 ? std::string("\xEF\xBF\xBD") : std::string(1, each);
        }
    }
    return out;
}

std::string JsonArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& text : texts) {
        if (out.size() > 1)
            out += ",";
        out += '"';
        for (const char each : text) {
            const auto byte = static_cast<unsigned char>(each);
            if (each == '"' || each == '\\') {
                out += {'\\', each};
            } else if (byte < 0x20) {
                constexpr const char* kHex = "0123456789abcdef";
                out += "\\u00";
                out += {kHex[byte >> 4], kHex[byte & 15]};
            } else {
                out += each;
            }
        }
        out += '"';
    }
    return out + "]";
}

/// Brings the host into a known state: no document stays open from an earlier job.
void CloseDocuments() {
    const auto documents = QuerySessionInterface<IDocumentList>();
    for (int32 index = documents ? documents->GetDocCount() - 1 : -1; index >= 0; --index) {
        if (IDataBase* document = documents->GetNthDoc(index))
            DocumentUtils::CloseDocument(document);
        if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess)
            ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
}

} // namespace

std::string JobTicket::ToXML() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<JobTicket errorcode=\"" + std::to_string(errorCode) + "\">\n";
    xml += "  <error message=\"" + Escaped(message) + "\"/>\n";
    xml += "  <arguments>\n";
    for (const std::string& file : files)
        xml += "    <file>" + Escaped(file) + "</file>\n";
    xml += "    <array>\n";
    for (const std::string& file : supporting)
        xml += "      <file>" + Escaped(file) + "</file>\n";
    xml += "    </array>\n  </arguments>\n</JobTicket>\n";
    return xml;
}

std::optional<JobTicket> RunHotFolderScript(const JobFolders& folders,
                                            const std::vector<std::filesystem::path>& batch) {
    CloseDocuments();
    JobTicket ticket;
    ticket.files = {
        folders.script.generic_string(),     folders.drop.generic_string(),
        folders.processing.generic_string(), folders.processed.generic_string(),
        folders.errors.generic_string(),     batch.empty() ? std::string{} : batch.front().generic_string()};
    for (std::size_t index = 1; index < batch.size(); ++index)
        ticket.supporting.push_back(batch[index].generic_string());
    std::vector<PMString> arguments(ticket.files.begin(), ticket.files.end());
    arguments.emplace_back(JsonArray(ticket.supporting));

    const ScriptResult prologue = RunScriptText(kPrologue, "prologue", arguments, kJobEngine);
    if (!prologue.succeeded) {
        ticket.errorCode = prologue.code;
        ticket.message = prologue.error;
        return ticket;
    }
    const ScriptResult run = RunScriptFile(IDFile(folders.script), arguments, kJobEngine);
    if (run.succeeded)
        return std::nullopt;
    // The ticket's code stays 0 for a failed job script: readers of tickets tell the two failures apart so.
    ticket.message = run.error;
    return ticket;
}

} // namespace scripting::jobs
