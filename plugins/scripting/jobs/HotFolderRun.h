#pragma once
// Running a watched folder's script on a batch, and the error ticket of a failed run.

#include "host/api/IDFile.h"
#include "host/api/Types.h"

#include <filesystem>
#include <optional>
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

/// What a failed run leaves: the error and the arguments the script was given.
struct JobTicket {
    ErrorCode errorCode = kSuccess;
    std::string message;
    std::vector<std::string> files;      ///< the script, the four folders and the trigger
    std::vector<std::string> supporting; ///< the supporting files

    /// The ticket as an XML document.
    std::string ToXML() const;
};

/// Closes the open documents and runs the script on the batch (the trigger first, in the processing
/// folder); a ticket when the run failed.
std::optional<JobTicket> RunHotFolderScript(const JobFolders& folders,
                                            const std::vector<std::filesystem::path>& batch);

} // namespace scripting::jobs
