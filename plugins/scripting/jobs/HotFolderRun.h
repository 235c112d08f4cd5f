#pragma once
// Running a watched folder's script on a batch, and the error ticket of a failed run.

#include "host/api/IDFile.h"
#include "host/api/ScriptData.h"
#include "host/api/Types.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace scripting::jobs {

/// The engine in which job scripts run: it keeps the globals that the prologue defines.
inline constexpr const char* kJobEngine = "QVScriptEngine";

/// The folders of a watched-folder job.
struct JobFolders {
    std::filesystem::path script;
    std::filesystem::path drop;
    std::filesystem::path processing;
    std::filesystem::path processed;
    std::filesystem::path errors;
};

/// What a failed run leaves: a JobTicket element with the error and the arguments the script was given.
struct JobTicket {
    std::shared_ptr<pugi::xml_document> document;

    /// The "error" element under JobTicket.
    pugi::xml_node Error() const;
    /// The ticket as an XML document.
    std::string ToXML() const;
};

/// A ticket: JobTicket with the code as "errorcode", an "error" element with the message, and
/// "arguments" with an element for each value ("file", "array" for a list, "unknown" otherwise).
JobTicket MakeJobTicket(ErrorCode code, const std::string& message, const ScriptData::List& arguments);

/// The seven arguments of a run on the batch: the script, the four folders, the trigger (the batch's
/// first file) and the list of the supporting files.
ScriptData::List HotFolderArguments(const JobFolders& folders,
                                    const std::vector<std::filesystem::path>& batch);

/// Closes the open documents and runs the script on the batch (the trigger first, in the processing
/// folder); a ticket when the run failed. While the script runs the ticket's "error" element is the
/// session's XML output node.
std::optional<JobTicket> RunHotFolderScript(const JobFolders& folders,
                                            const std::vector<std::filesystem::path>& batch);

} // namespace scripting::jobs
