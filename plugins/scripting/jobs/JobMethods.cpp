#include "jobs/JobMethods.h"

#include "frame/StringHelpers.h"
#include "host/api/Session.h"
#include "jobs/IQVScriptingJobQueue.h"
#include "jobs/JobFiles.h"

#include <fcntl.h>
#include <span>
#include <unistd.h>

namespace scripting {

namespace fs = std::filesystem;

namespace {

/// A message of the core's string table, in its words when it has them, with ~1 and ~2 filled in.
PMString Message(const char* key, const char* fallback, const PMString& first = {},
                 const PMString& second = {}) {
    PMString message = TranslatedOr(key, fallback);
    ReplaceAllNotTranslatable(message, PMString("~1"), first);
    ReplaceAllNotTranslatable(message, PMString("~2"), second);
    return message;
}

PMString FolderName(const char* key, const char* fallback) {
    return Message(key, fallback);
}

PMString DropName() {
    return FolderName("0x53500kQVScriptingDropFolderStringKey", "drop folder");
}
PMString ProcessingName() {
    return FolderName("0x53500kQVScriptingProcessingFolderStringKey", "processing folder");
}
PMString ProcessedName() {
    return FolderName("0x53500kQVScriptingProcessedFolderStringKey", "processed folder");
}
PMString ErrorName() {
    return FolderName("0x53500kQVScriptingErrorFolderStringKey", "error folder");
}

ErrorCode Refuse(const PMString& message) {
    return ReportError(kFailure, message);
}

ErrorCode NoScript() {
    return Refuse(
        Message("0x53500kQVScriptingScriptFileDoesNotExistStringKey", "The script file does not exist."));
}

/// How many names a folder's write test tries before it takes the folder as not writable.
constexpr int kAccessProbes = 10;

/// kSuccess when the folder exists (or could be made) and a file can be written into it.
ErrorCode TestFolderAccess(const fs::path& folder, const PMString& name) {
    const auto notAFolder = [&] {
        return Refuse(Message("0x53500kQVScriptingNotAFolderStringKey", "The ~1 is not a folder.", name));
    };
    const auto cannotWrite = [&] {
        return Refuse(
            Message("0x53500kQVScriptingUnableToWriteToFolderStringKey", "Unable to write to the ~1.", name));
    };
    std::error_code error;
    if (fs::exists(folder, error)) {
        if (!fs::is_directory(folder, error))
            return notAFolder();
    } else if (fs::create_directories(folder, error); error || !fs::is_directory(folder)) {
        return notAFolder();
    }
    for (int attempt = 0; attempt < kAccessProbes; ++attempt) {
        const fs::path probe =
            folder / (attempt == 0 ? std::string("accesstest") : "accesstest" + std::to_string(attempt));
        const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            return cannotWrite();
        }
        const bool written = ::write(file, "x", 1) == 1;
        ::close(file);
        return written && ::unlink(probe.c_str()) == 0 ? kSuccess : cannotWrite();
    }
    return cannotWrite();
}

IDFile ReadResolvedFile(ScriptRequest& request, const ScriptParameter& parameter) {
    // Folders and scripts are kept resolved, so that two spellings of one folder are one folder.
    return IDFile(jobs::Resolved(request.File(parameter).path()));
}

InterfacePtr<IQVScriptingJobQueue> Queue() {
    auto queue = QuerySessionInterface<IQVScriptingJobQueue>();
    if (!queue)
        Fail(kFailure);
    return queue;
}

bool IsFile(const IDFile& file) {
    std::error_code error;
    return fs::is_regular_file(file.path(), error);
}

} // namespace

ErrorCode WatchFolder(ScriptRequest& request) {
    const IDFile script = ReadResolvedFile(request, kJobScriptParameter);
    const IDFile drop = ReadResolvedFile(request, kDropFolderParameter);
    const IDFile processing = ReadResolvedFile(request, kProcessingFolderParameter);
    const IDFile processed = ReadResolvedFile(request, kProcessedFolderParameter);
    const IDFile errors = ReadResolvedFile(request, kErrorsFolderParameter);
    const PMString pattern = request.Text(kTriggerPatternParameter);
    const auto queue = Queue();

    const char* const kSameKey = "0x53500kQVScriptingFolderCannotBeTheSameAsOtherFolderStringKey";
    const char* const kSameText = "The ~1 cannot be the same as the ~2.";
    if (processed == processing)
        return Refuse(Message(kSameKey, kSameText, ProcessingName(), ProcessedName()));
    if (processed == errors)
        return Refuse(Message(kSameKey, kSameText, ProcessedName(), ErrorName()));
    if (processing == errors)
        return Refuse(Message(kSameKey, kSameText, ProcessingName(), ErrorName()));
    if (queue->HasHotFolderJob(drop, pattern)) {
        return Refuse(Message("0x53500kQVScriptingFolderAlreadyBeingMonitoredStringKey",
                              "The folder is already being watched with this pattern."));
    }
    if (pattern.empty()) {
        return Refuse(Message("0x53500kQVScriptingTriggerFilePatternCannotBeEmptyStringKey",
                              "The trigger file pattern cannot be empty."));
    }
    if (!IsFile(script))
        return NoScript();
    const std::pair<const IDFile*, PMString> folders[] = {{&drop, DropName()},
                                                          {&processing, ProcessingName()},
                                                          {&processed, ProcessedName()},
                                                          {&errors, ErrorName()}};
    for (const auto& [folder, name] : folders) {
        if (const ErrorCode code = TestFolderAccess(folder->path(), name))
            return code;
    }
    // The drop folder counts as inside itself.
    for (const auto& [folder, name] : std::span(folders).subspan(1)) {
        if (jobs::IsInsideOrSame(folder->path(), drop.path())) {
            return Refuse(Message("0x53500kQVScriptingFolderCannotBeInsideOfOtherFolderStringKey",
                                  "The ~1 cannot be inside the ~2.", name, DropName()));
        }
    }
    queue->AddHotFolderJob(script, drop, processing, processed, errors, pattern);
    return kSuccess;
}

ErrorCode UnwatchFolder(ScriptRequest& request) {
    const IDFile drop = ReadResolvedFile(request, kUnwatchedFolderParameter);
    if (Queue()->RemoveHotFolderJob(drop))
        return kSuccess;
    return Refuse(
        Message("0x53500kQVScriptingFolderNotBeingMonitoredStringKey", "The folder is not being watched."));
}

ErrorCode ScheduleScript(ScriptRequest& request) {
    const IDFile script = ReadResolvedFile(request, kJobScriptParameter);
    const PMString expression = request.Text(kCronExpressionParameter);
    if (!IsFile(script))
        return NoScript();
    return Queue()->AddCronJob(script, expression);
}

} // namespace scripting
