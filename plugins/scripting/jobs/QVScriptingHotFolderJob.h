#pragma once
// A watched folder: a trigger file that has arrived in the drop folder and stopped growing is moved with
// the files beside it to the processing folder, its script runs on them, and they go on to the processed
// folder, or with an error ticket into a new time-named sub-folder of the errors folder.

#include "jobs/HotFolderRun.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace scripting::jobs {

/// A file of the drop folder, from the service that first listed it.
struct QVScriptingDropFile {
    std::filesystem::path file;
    std::filesystem::path parent;
    std::chrono::system_clock::time_point lastCheck;
    std::uintmax_t size = 0;
    bool trigger = false;
    bool stable = false; ///< its size was found unchanged; never cleared
};

class QVScriptingHotFolderJob {
public:
    QVScriptingHotFolderJob(JobFolders folders, std::string pattern)
        : folders_(std::move(folders)), pattern_(std::move(pattern)) {}

    const JobFolders& Folders() const { return folders_; }
    const std::string& Pattern() const { return pattern_; }

    /// One look at the drop folder: records new files, checks sizes, processes stable triggers.
    void Service();

private:
    void ProcessTrigger(const QVScriptingDropFile& trigger);
    /// Whether every file of the batch went into the target; the batch follows its files.
    bool MoveBatch(std::vector<QVScriptingDropFile>& batch, const std::filesystem::path& target) const;
    /// Makes room for a batch's sub-folder in the target; false when what stands there must stay.
    bool ClearNamesake(const std::filesystem::path& destination, const std::filesystem::path& target) const;
    /// A new error folder: named by the time, with a number after it when that name is taken.
    std::optional<std::filesystem::path> MakeErrorFolder() const;
    /// Moves a failed batch into a new error folder with its ticket.
    void FailBatch(std::vector<QVScriptingDropFile>& batch, const JobTicket& ticket);
    /// Fails what the processing folder holds when the job starts.
    void RecoverProcessing();
    void PurgeErrorFolders() const;
    /// Forgets every seen file that is no longer where it was seen.
    void ForgetMoved();
    void Reindex();

    JobFolders folders_;
    std::string pattern_;
    std::vector<QVScriptingDropFile> seen_;
    std::unordered_map<std::string, std::size_t> index_; ///< path to position in seen_
    bool started_ = false;
};

} // namespace scripting::jobs
