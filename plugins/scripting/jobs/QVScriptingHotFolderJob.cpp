#include "jobs/QVScriptingHotFolderJob.h"

#include "host/api/IDFile.h"
#include "jobs/JobFiles.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <fnmatch.h>
#include <regex>
#include <unordered_set>

namespace scripting::jobs {

namespace fs = std::filesystem;

namespace {

constexpr auto kSettleTime = std::chrono::seconds(5);
constexpr auto kErrorFolderLifetime = std::chrono::hours(24 * 7);

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : size;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::tm UtcTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

/// The year of the century, as error folders are named: 2024 is 24.
int ShortYear(const std::tm& time) {
    return time.tm_year - 100;
}

} // namespace

void QVScriptingHotFolderJob::Reindex() {
    index_.clear();
    for (std::size_t position = 0; position < seen_.size(); ++position)
        index_.emplace(seen_[position].file.native(), position);
}

void QVScriptingHotFolderJob::ForgetMoved() {
    std::erase_if(seen_, [](const QVScriptingDropFile& each) { return !Exists(each.file); });
    Reindex();
}

void QVScriptingHotFolderJob::Service() {
    // What a run that was cut short (the process stopped) left in the processing folder is never run
    // again and never stays there: it goes to the errors folder with a ticket.
    if (!started_) {
        started_ = true;
        RecoverProcessing();
    }
    const std::vector<fs::path> listing = ListFilesUnder(folders_.drop);
    const std::unordered_set<std::string> listed = [&] {
        std::unordered_set<std::string> paths;
        for (const fs::path& file : listing)
            paths.insert(file.native());
        return paths;
    }();
    // The index holds while no file is forgotten.
    if (std::erase_if(seen_,
                      [&](const QVScriptingDropFile& each) { return !listed.contains(each.file.native()); }))
        Reindex();

    for (const int pass : {0, 1}) {
        for (const fs::path& file : listing) {
            const auto found = index_.find(file.native());
            if (found == index_.end()) {
                // A file that a batch took away is not listed again in this service.
                if (pass == 1 || !Exists(file))
                    continue;
                const bool trigger = ::fnmatch(pattern_.c_str(), file.filename().c_str(), 0) == 0;
                index_.emplace(file.native(), seen_.size());
                seen_.push_back({file, file.parent_path(), Now(), SizeOf(file), trigger, false});
                continue;
            }
            QVScriptingDropFile& entry = seen_[found->second];
            if (!entry.stable && Now() - entry.lastCheck > kSettleTime) {
                const std::uintmax_t size = SizeOf(entry.file);
                entry.lastCheck = Now();
                entry.stable = size == entry.size;
                entry.size = size;
            }
            if (pass == 1 && entry.trigger && entry.stable) {
                ProcessTrigger(QVScriptingDropFile(entry));
                ForgetMoved();
            }
        }
    }
}

void QVScriptingHotFolderJob::ProcessTrigger(const QVScriptingDropFile& trigger) {
    std::vector<QVScriptingDropFile> batch{trigger};
    for (const QVScriptingDropFile& each : seen_) {
        if (!each.trigger && each.parent == trigger.parent)
            batch.push_back(each);
    }
    if (!std::all_of(batch.begin(), batch.end(), [](const QVScriptingDropFile& each) { return each.stable; }))
        return;
    const auto files = [&] {
        std::vector<fs::path> paths;
        paths.reserve(batch.size());
        for (const QVScriptingDropFile& each : batch)
            paths.push_back(each.file);
        return paths;
    };
    // A batch whose files cannot be moved goes to an error folder with a ticket that says where it stuck.
    const auto toErrors = [&](const char* where) {
        FailBatch(batch,
                  MakeJobTicket(kFailure,
                                std::string("The batch could not be moved to the ") + where + " folder.",
                                HotFolderArguments(folders_, files())));
    };
    if (!MoveBatch(batch, folders_.processing))
        return toErrors("processing");
    PurgeErrorFolders();

    const std::optional<JobTicket> ticket = RunHotFolderScript(folders_, files());
    if (!ticket) {
        if (!MoveBatch(batch, folders_.processed))
            toErrors("processed");
        return;
    }
    FailBatch(batch, *ticket);
}

bool QVScriptingHotFolderJob::MoveBatch(std::vector<QVScriptingDropFile>& batch,
                                        const fs::path& target) const {
    if (batch.empty())
        return true;
    const fs::path source = batch.front().parent;
    const bool fromJobFolder =
        PathsEquivalent(source, folders_.drop) || PathsEquivalent(source, folders_.processed) ||
        PathsEquivalent(source, folders_.processing) || PathsEquivalent(source, folders_.errors);
    fs::path destination = target;
    std::error_code error;
    if (!fromJobFolder) {
        destination = target / source.filename();
        if (Exists(destination) && !ClearNamesake(destination, target)) {
            LogJobMessage(WithPaths("Unable to move file '^1' to '^2'", batch.front().file, destination));
            return false;
        }
        if (!fs::create_directory(destination, error))
            return false;
    }
    for (QVScriptingDropFile& each : batch) {
        if (!MoveFileInto(each.file, destination)) {
            LogJobMessage(WithPaths("Unable to move file '^1' to '^2'", each.file, destination));
            return false;
        }
        each.file = destination / each.file.filename();
        each.parent = destination;
    }
    return fromJobFolder || fs::remove(source, error);
}

bool QVScriptingHotFolderJob::ClearNamesake(const fs::path& destination, const fs::path& target) const {
    std::error_code error;
    if (!PathsEquivalent(target, folders_.processed)) {
        // Anywhere else a namesake that holds something is a batch that got no further (no error folder
        // could take it, or the process stopped): it stays, and this batch cannot go there.
        return fs::is_directory(fs::symlink_status(destination, error)) && fs::remove(destination, error);
    }
    // An earlier batch of that name in the processed folder is replaced, unless it is or holds what the
    // job itself works with.
    for (const fs::path& own :
         {folders_.drop, folders_.processing, folders_.processed, folders_.errors, folders_.script}) {
        if (IsInsideOrSame(own, destination))
            return false;
    }
    fs::remove_all(destination, error);
    return true;
}

std::optional<fs::path> QVScriptingHotFolderJob::MakeErrorFolder() const {
    const std::tm utc = UtcTime(Now());
    const std::string name = fmt::format("{:02}{:02}{:02}.{:02}{:02}{:02}", ShortYear(utc), utc.tm_mon + 1,
                                         utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    // Within one second the names go on with a number, as many as there are failed batches: a name
    // that is taken, by a folder or anything else, is never used again.
    for (int attempt = 0;; ++attempt) {
        const fs::path folder =
            folders_.errors / (attempt == 0 ? name : fmt::format("{}.{:02}", name, attempt));
        std::error_code error;
        if (fs::create_directory(folder, error))
            return folder;
        if (!Exists(folder)) {
            LogJobMessage(WithPaths("Unable to create errors folder at path '^1'", folder));
            return std::nullopt;
        }
    }
}

void QVScriptingHotFolderJob::FailBatch(std::vector<QVScriptingDropFile>& batch, const JobTicket& ticket) {
    const auto errors = MakeErrorFolder();
    if (!errors)
        return;
    MoveBatch(batch, *errors);
    const fs::path ticketFile = *errors / "Error Ticket.xml";
    if (!FileUtils::WriteFileAtomically(IDFile(ticketFile), ticket.ToXML()))
        LogJobMessage(WithPaths("Unable to write error ticket at path '^1'", ticketFile));
}

void QVScriptingHotFolderJob::RecoverProcessing() {
    std::vector<QVScriptingDropFile> left;
    std::vector<fs::path> files;
    for (const fs::path& entry : ListEntries(folders_.processing)) {
        left.push_back({entry, folders_.processing, Now(), 0, false, true});
        files.push_back(entry);
    }
    if (left.empty())
        return;
    FailBatch(left, MakeJobTicket(kFailure,
                                  "The batch was left in the processing folder when its run was cut short; "
                                  "it was not run again.",
                                  HotFolderArguments(folders_, files)));
}

void QVScriptingHotFolderJob::PurgeErrorFolders() const {
    // Only the folders that MakeErrorFolder names: "240501.120000", "240501.120000.03", "240501.120000.117".
    static const std::regex kErrorFolderName(R"(\d{6}\.\d{6}(\.\d{2,})?)");
    const std::tm limitTime = UtcTime(Now() - kErrorFolderLifetime);
    const int limit = ShortYear(limitTime) * 10000 + (limitTime.tm_mon + 1) * 100 + limitTime.tm_mday;
    for (const fs::path& entry : ListEntries(folders_.errors)) {
        const std::string name = entry.filename().string();
        std::error_code error;
        if (!std::regex_match(name, kErrorFolderName) || !fs::is_directory(fs::symlink_status(entry, error)))
            continue;
        if (std::stoi(name.substr(0, 6)) > limit)
            continue;
        fs::remove_all(entry, error);
        if (error)
            LogJobMessage(WithPaths("Unable to purge error folder '^1", entry));
    }
}

} // namespace scripting::jobs
