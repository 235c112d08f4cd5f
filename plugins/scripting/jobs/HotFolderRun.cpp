#include "jobs/HotFolderRun.h"

#include "core/api/IQVProductPrefs.h"
#include "host/api/Document.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "jobs/JobFiles.h"
#include "scripting/api/IQVScriptingXMLOutputNode.h"

#include <sstream>

namespace scripting::jobs {

namespace {

// The names stay defined in the job engine for the job's script, beside arguments[0] to arguments[6].
constexpr const char* kPrologue =
    "pScriptFile=arguments[0];pDropFolder=arguments[1];pProcessingFolder=arguments[2];"
    "pProcessedFolder=arguments[3];pErrorsFolder=arguments[4];pTriggerFile=arguments[5];"
    "pSupportingFiles=arguments[6];";

/// Text that XML 1.0 can hold: characters it cannot become U+FFFD.
std::string XMLText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char each : text) {
        const auto byte = static_cast<unsigned char>(each);
        if (byte < 0x20 && each != '\n' && each != '\r' && each != '\t') {
            out += "\xEF\xBF\xBD";
        } else {
            out += each;
        }
    }
    return out;
}

std::string ValueText(const ScriptData& value) {
    const auto text = value.GetPMString();
    return text ? text->ToUTF8() : std::string();
}

void AppendValue(pugi::xml_node parent, const ScriptData& value) {
    switch (value.GetType()) {
    case ScriptDataType::File:
        parent.append_child("file").text().set(XMLText(ValueText(value)).c_str());
        break;
    case ScriptDataType::List: {
        pugi::xml_node array = parent.append_child("array");
        const auto items = value.GetList();
        for (const ScriptData& item : *items)
            AppendValue(array, item);
        break;
    }
    default:
        parent.append_child("unknown").text().set(XMLText(ValueText(value)).c_str());
    }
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

/// Publishes the element on the session for as long as it lives.
class PublishedNode {
public:
    explicit PublishedNode(const JobTicket& ticket)
        : node_(QuerySessionInterface<IQVScriptingXMLOutputNode>()) {
        if (node_)
            node_->SetOutputNode(ticket.document, ticket.Error());
    }
    PublishedNode(const PublishedNode&) = delete;
    PublishedNode& operator=(const PublishedNode&) = delete;
    ~PublishedNode() {
        if (node_)
            node_->SetOutputNode(nullptr, {});
    }

private:
    InterfacePtr<IQVScriptingXMLOutputNode> node_;
};

} // namespace

pugi::xml_node JobTicket::Error() const {
    return document ? document->child("JobTicket").child("error") : pugi::xml_node();
}

std::string JobTicket::ToXML() const {
    std::ostringstream out;
    if (document)
        document->save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

JobTicket MakeJobTicket(ErrorCode code, const std::string& message, const ScriptData::List& arguments) {
    JobTicket ticket{std::make_shared<pugi::xml_document>()};
    pugi::xml_node declaration = ticket.document->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = ticket.document->append_child("JobTicket");
    root.append_attribute("errorcode") = static_cast<long long>(code);
    root.append_child("error").append_attribute("message") = XMLText(message).c_str();
    pugi::xml_node list = root.append_child("arguments");
    for (const ScriptData& value : arguments)
        AppendValue(list, value);
    return ticket;
}

ScriptData::List HotFolderArguments(const JobFolders& folders,
                                    const std::vector<std::filesystem::path>& batch) {
    ScriptData::List supporting;
    for (std::size_t index = 1; index < batch.size(); ++index)
        supporting.push_back(ScriptData::FromFile(IDFile(batch[index])));
    return {ScriptData::FromFile(IDFile(folders.script)),
            ScriptData::FromFile(IDFile(folders.drop)),
            ScriptData::FromFile(IDFile(folders.processing)),
            ScriptData::FromFile(IDFile(folders.processed)),
            ScriptData::FromFile(IDFile(folders.errors)),
            ScriptData::FromFile(IDFile(batch.empty() ? std::filesystem::path() : batch.front())),
            ScriptData::FromList(std::move(supporting))};
}

namespace {

/// The job's script may point the message file elsewhere; the run leaves it as it found it.
class KeptMessageFile {
public:
    KeptMessageFile() : prefs_(QueryWorkspaceInterface<IQVProductPrefs>()) {
        if (prefs_)
            file_ = prefs_->GetMessageFile();
    }
    KeptMessageFile(const KeptMessageFile&) = delete;
    KeptMessageFile& operator=(const KeptMessageFile&) = delete;
    ~KeptMessageFile() {
        if (prefs_ && !(prefs_->GetMessageFile() == file_))
            prefs_->SetMessageFile(file_);
    }

private:
    InterfacePtr<IQVProductPrefs> prefs_;
    IDFile file_;
};

} // namespace

std::optional<JobTicket> RunHotFolderScript(const JobFolders& folders,
                                            const std::vector<std::filesystem::path>& batch) {
    CloseDocuments();
    const ScriptData::List arguments = HotFolderArguments(folders, batch);

    const ScriptResult prologue = RunScriptText(kPrologue, "prologue", arguments, kJobEngine);
    // A ticket holds the message alone; where it was thrown goes to the host's error log.
    if (!prologue.succeeded) {
        LogJobMessage(prologue.error);
        return MakeJobTicket(prologue.code, prologue.message, arguments);
    }

    JobTicket ticket = MakeJobTicket(kSuccess, {}, arguments);
    ScriptResult run;
    {
        const PublishedNode published(ticket);
        const KeptMessageFile kept;
        run = RunScriptFile(IDFile(folders.script), arguments, kJobEngine);
    }
    // The run is clean when the "error" element holds only its message: anything that code outside
    // wrote into it during the run fails the run too.
    pugi::xml_node error = ticket.Error();
    const bool untouched = std::distance(error.attributes_begin(), error.attributes_end()) == 1 &&
                           error.first_attribute().name() == std::string("message") && !error.first_child();
    if (run.succeeded && untouched)
        return std::nullopt;
    // The ticket's code stays 0 for a failed job script: readers of tickets tell the two failures apart so.
    pugi::xml_attribute message = error.attribute("message");
    if (!message)
        message = error.prepend_attribute("message");
    if (!run.succeeded)
        LogJobMessage(run.error);
    message = XMLText(run.message).c_str();
    return ticket;
}

} // namespace scripting::jobs
