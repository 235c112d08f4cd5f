// The script library: the server's list of scripts and categories, compared with the local scripts
// folder; moved, new and changed scripts are brought in step.
#include "core/api/IQVHTTPUtils.h"
#include "frame/StringHelpers.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/InstallationSettings.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "scripting/api/IQVManageServerScripts.h"
#include "server/ServerRequests.h"
#include "server/ServerUpload.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace scripting::server {
namespace {

namespace fs = std::filesystem;

struct ServerScript {
    std::string name;
    int32 category = 0;
};

struct Category {
    std::string name;
    int32 id = 0;
};

struct LocalScript {
    fs::path file;
    std::string name;
    int32 category = 0;
};

struct Library {
    std::vector<ServerScript> scripts;
    std::vector<Category> categories;
};

/// A JSON number as int32 by truncation; none outside int32, as for a missing one.
std::optional<int32> Int32Of(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    const double value = std::trunc(found->get<double>());
    if (!(value >= std::numeric_limits<int32>::min() && value <= std::numeric_limits<int32>::max()))
        return std::nullopt;
    return static_cast<int32>(value);
}

std::optional<std::string> StringOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

/// The server's list, or none with the reason in the error text.
std::optional<Library> ParseScriptFileInfo(const std::string& answer, PMString& error) {
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = PMString("Failed to parse JSON from DAM Server:") +
                NewPMStringFromUTF8(answer).value_or(PMString());
        return std::nullopt;
    }
    Library library;
    const auto files = json.find("scriptfiles");
    if (files == json.end() || !files->is_array() || files->empty()) {
        error = PMString("DAM Server script files is empty.");
        return std::nullopt;
    }
    for (const auto& each : *files) {
        const auto name = each.is_object() ? StringOf(each, "filename") : std::nullopt;
        const auto category = each.is_object() ? Int32Of(each, "category_id") : std::nullopt;
        if (!each.is_object()) {
            error = PMString("Script file not found in DAM Server JSON");
        } else if (!name) {
            error = PMString("Filename missing from scriptfiles DAM Server JSON.");
        } else if (!category) {
            error = PMString("Category id missing from scriptfiles DAM Server JSON.");
        }
        if (!name || !category)
            return std::nullopt;
        library.scripts.push_back({*name, *category});
    }
    const auto categories = json.find("categories");
    if (categories == json.end() || !categories->is_array() || categories->empty()) {
        error = PMString("DAM Server categories is empty.");
        return std::nullopt;
    }
    for (const auto& each : *categories) {
        const auto name = each.is_object() ? StringOf(each, "name") : std::nullopt;
        const auto id = each.is_object() ? Int32Of(each, "id") : std::nullopt;
        if (!each.is_object()) {
            error = PMString("Category not found in DAM Server JSON");
        } else if (!name) {
            error = PMString("Category name missing from categories DAM Server JSON.");
        } else if (!id) {
            error = PMString("Category id missing from categories DAM Server JSON.");
        }
        if (!name || !id)
            return std::nullopt;
        library.categories.push_back({*name, *id});
    }
    return library;
}

PMString DownloadFailed() {
    return TranslatedOr("0x53500KQVScriptingFailedToDownloadProviderError",
                        "A script could not be downloaded from the script server.");
}

std::optional<fs::path> ScriptsFolder() {
    const char* home = std::getenv("HOME");
    const std::string base = InstallationSettings::Get(
        "scriptServer.libraryFolder", home ? std::string(home) + "/.local/share/quorvel" : "");
    if (base.empty())
        return std::nullopt;
    const fs::path folder =
        fs::path(base) / TranslatedOr("0x53500kQVSampleScriptsFolderStringKey", "Sample Scripts").ToUTF8();
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

/// Whether the person lets the local scripts that differ from the server's be replaced; without an
/// answer they are.
bool AskOverwrite(const PMString& names, int32 count) {
    PMString question =
        count == 1 ? TranslatedOr("0x53500kQVAskOverrideExistingScriptFilesKey",
                                  "The local script ^2 differs from the script server's. Replace it?")
                   : TranslatedOr("0x53500kQVAskOverrideExistingScript2FilesKey",
                                  "^1 local scripts differ from the script server's: ^2. Replace them?");
    ReplaceAllNotTranslatable(question, PMString("^1"), PMString::FromNumber(int64{count}));
    ReplaceAllNotTranslatable(question, PMString("^2"), names);
    const PMString buttons[] = {PMString("Yes"), PMString("No")};
    return CAlert::ModalAlert(question, buttons, 0) == 0;
}

class Installer {
public:
    Installer(fs::path folder, Library library) : folder_(std::move(folder)), library_(std::move(library)) {}

    int32 Run(PMString& message, bool overwrite);

private:
    /// The category's folder, or none when it has no name that a path may hold.
    std::optional<fs::path> CategoryFolder(int32 id) const {
        if (id <= 0)
            return folder_;
        const auto found = std::find_if(library_.categories.begin(), library_.categories.end(),
                                        [id](const Category& each) { return each.id == id; });
        if (found == library_.categories.end() || !IsSafeName(found->name))
            return std::nullopt;
        return folder_ / found->name;
    }

    /// What became of each server script against the local copies, in the order of the server's list.
    enum class State { New, Unchanged, Differs };
    struct Comparison {
        std::vector<State> states;
        int32 differing = 0;
        PMString differingNames; ///< each in single quotes, separated by ", "
    };
    struct Counts {
        int32 installed = 0;
        int32 failed = 0;
    };

    void ListLocalScripts();
    /// Local scripts that the server now files under another category move to its folder.
    void RefileMovedScripts();
    void Refile(LocalScript& local, int32 category);
    void Download(PMString& error);
    Comparison Compare() const;
    bool IsUpToDate(const Comparison& comparison) const;
    /// Writes the new scripts, and the differing ones when they are to be replaced; the error text
    /// keeps the last reason a script could not be written.
    Counts InstallScripts(const Comparison& comparison, bool replaceDiffering, PMString& error);
    const std::string* Downloaded(const std::string& name) const {
        const auto found = std::find_if(downloads_.begin(), downloads_.end(),
                                        [&](const auto& each) { return each.first == name; });
        return found == downloads_.end() || found->second.empty() ? nullptr : &found->second;
    }
    void RemoveEmptyCategoryFolders() const;

    fs::path folder_;
    Library library_;
    std::vector<LocalScript> local_;
    std::vector<std::pair<std::string, std::string>> downloads_;
};

void Installer::ListLocalScripts() {
    std::error_code error;
    for (fs::recursive_directory_iterator walk(folder_, error), end; !error && walk != end;
         walk.increment(error)) {
        if (!walk->is_regular_file(error))
            continue;
        const std::string parent = walk->path().parent_path().filename().string();
        const auto category = std::find_if(library_.categories.begin(), library_.categories.end(),
                                           [&](const Category& each) { return each.name == parent; });
        local_.push_back({walk->path(), walk->path().filename().string(),
                          category == library_.categories.end() ? 0 : category->id});
    }
    std::sort(local_.begin(), local_.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
}

void Installer::Refile(LocalScript& local, int32 category) {
    const auto target = CategoryFolder(category);
    if (!target || !IsSafeName(local.name))
        return;
    std::error_code error;
    fs::create_directories(*target, error);
    const fs::path destination = *target / local.name;
    // A file already at the new place stays; the local copy is then compared where it is.
    if (fs::exists(fs::symlink_status(destination, error)))
        return;
    fs::rename(local.file, destination, error);
    if (error) {
        if (!fs::copy_file(local.file, destination, error))
            return;
        fs::remove(local.file, error);
    }
    local.file = destination;
    local.category = category;
}

void Installer::Download(PMString& error) {
    const auto http = QueryUtils<IQVHTTPUtils>();
    IHostEnvironment& environment = GetExecutionContextSession()->GetEnvironment();
    for (std::size_t index = 0; index < library_.scripts.size(); ++index) {
        environment.AdvanceProgress(static_cast<int64>(index));
        const std::string& name = library_.scripts[index].name;
        environment.SetProgressTask(
            WithName(TranslatedOr("0x53500kQVCheckingScriptStringKey", "Downloading ^1"), name));
        if (!http || !IsSafeName(name))
            continue;
        PMString reason;
        const auto answer =
            Post(ScriptServerAddress() + "/access/script_file_download/" + http->EscapeForPath(name), {}, {},
                 reason);
        if (!answer || answer->empty()) {
            error = reason;
            error += DownloadFailed();
            continue;
        }
        downloads_.emplace_back(name, *answer);
    }
}

void Installer::RemoveEmptyCategoryFolders() const {
    std::error_code error;
    for (fs::directory_iterator walk(folder_, error), end; !error && walk != end; walk.increment(error)) {
        if (!walk->is_directory(error) || walk->is_symlink(error))
            continue;
        bool holdsFiles = false;
        for (fs::recursive_directory_iterator inner(walk->path(), error), last; !error && inner != last;
             inner.increment(error))
            holdsFiles = holdsFiles || !inner->is_directory(error);
        if (!error && !holdsFiles)
            fs::remove_all(walk->path(), error);
    }
}

void Installer::RefileMovedScripts() {
    for (LocalScript& local : local_) {
        for (const ServerScript& script : library_.scripts) {
            if (script.name == local.name && script.category != local.category) {
                Refile(local, script.category);
                break;
            }
        }
    }
}

Installer::Comparison Installer::Compare() const {
    // A local copy of the same name and category is unchanged only when its bytes equal the download,
    // also when overwriting without asking: a changed script is never taken as up to date.
    Comparison comparison;
    for (const ServerScript& script : library_.scripts) {
        const auto local = std::find_if(local_.begin(), local_.end(), [&](const LocalScript& each) {
            return each.name == script.name && (script.category == -1 || each.category == script.category);
        });
        State state = State::New;
        if (local != local_.end()) {
            const std::string* downloaded = Downloaded(script.name);
            const auto content = FileUtils::ReadFile(IDFile(local->file));
            state = downloaded && content && *content == *downloaded ? State::Unchanged : State::Differs;
        }
        if (state == State::Differs) {
            comparison.differingNames += PMString(comparison.differing++ ? ", '" : "'") +
                                         NewPMStringFromUTF8(script.name).value_or("") + "'";
        }
        comparison.states.push_back(state);
    }
    return comparison;
}

bool Installer::IsUpToDate(const Comparison& comparison) const {
    std::size_t pairs = 0;
    for (const LocalScript& local : local_) {
        pairs += static_cast<std::size_t>(
            std::count_if(library_.scripts.begin(), library_.scripts.end(),
                          [&](const ServerScript& each) { return each.name == local.name; }));
    }
    return comparison.differing == 0 && local_.size() == library_.scripts.size() && pairs == local_.size();
}

Installer::Counts Installer::InstallScripts(const Comparison& comparison, bool replaceDiffering,
                                            PMString& error) {
    IHostEnvironment& environment = GetExecutionContextSession()->GetEnvironment();
    Counts counts;
    for (std::size_t index = 0; index < library_.scripts.size(); ++index) {
        const ServerScript& script = library_.scripts[index];
        environment.SetProgressTask(
            WithName(TranslatedOr("0x53500kQVInstallingScriptStringKey", "Installing ^1"), script.name));
        const State state = comparison.states[index];
        if (state == State::Unchanged || (state == State::Differs && !replaceDiffering))
            continue;
        const auto folder = CategoryFolder(script.category);
        const std::string* content = Downloaded(script.name);
        std::error_code ignored;
        bool done = folder && content && IsSafeName(script.name);
        if (done) {
            fs::create_directories(*folder, ignored);
            done = FileUtils::WriteFileAtomically(IDFile(*folder / script.name), *content);
        } else if (!content) {
            error = DownloadFailed();
        }
        ++(done ? counts.installed : counts.failed);
    }
    return counts;
}

PMString ResultMessage(int32 installed, int32 failed, const PMString& lastError) {
    PMString message;
    if (installed > 0) {
        message = WithNumber(
            installed == 1 ? TranslatedOr("0x53500kQVScriptsInstalledStringKey", "^1 script installed.")
                           : TranslatedOr("0x53500kQVScriptsInstalled2StringKey", "^1 scripts installed."),
            installed);
    }
    if (failed > 0) {
        PMString text =
            WithNumber(failed == 1 ? TranslatedOr("0x53500kQVScriptsFailedStringKey", "^1 script failed.")
                                   : TranslatedOr("0x53500kQVScriptsFailed2StringKey", "^1 scripts failed."),
                       failed);
        if (!lastError.empty())
            text += PMString(" ") + lastError;
        message += text;
    }
    message.SetTranslatable(false);
    return message;
}

int32 Installer::Run(PMString& message, bool overwrite) {
    IHostEnvironment& environment = GetExecutionContextSession()->GetEnvironment();
    environment.BeginProgress(TranslatedOr("0x53500kQVInstallingScriptsStringKey", "Installing scripts"),
                              static_cast<int64>(library_.scripts.size()));
    environment.SetProgressTask(
        TranslatedOr("0x53500kQVCheckingScriptStatusScriptsStringKey", "Checking the installed scripts"));
    ListLocalScripts();
    RefileMovedScripts();
    PMString error;
    Download(error);

    const Comparison comparison = Compare();
    if (IsUpToDate(comparison)) {
        message = TranslatedOr("0x53500kQVScriptUptodateScriptsStringKey", "All scripts are up to date.");
        environment.EndProgress();
        return -1;
    }
    const bool replaceDiffering = overwrite || comparison.differing == 0 ||
                                  AskOverwrite(comparison.differingNames, comparison.differing);
    Counts counts = InstallScripts(comparison, replaceDiffering, error);
    // Told to overwrite, every server script counts as installed, also one whose local copy already
    // had the same bytes: it is left as it is.
    if (overwrite) {
        counts.installed += static_cast<int32>(
            std::count(comparison.states.begin(), comparison.states.end(), State::Unchanged));
    }
    message = ResultMessage(counts.installed, counts.failed, error);
    RemoveEmptyCategoryFolders();
    environment.EndProgress();
    return counts.installed;
}

class QVManageServerScripts final : public CPMUnknown<IQVManageServerScripts> {
public:
    using CPMUnknown::CPMUnknown;

    int32 InstallServerScripts(PMString& message, bool overwriteWithoutAsking) override {
        message.Clear();
        const auto folder = ScriptsFolder();
        PMString error;
        const auto answer = Post(ScriptServerAddress() + "/access/get_script_file_info", {}, {}, error);
        if (!answer || answer->empty()) {
            message = error;
            message += TranslatedOr("0x53500kQVScriptingFailedToObtainServerScriptUnknownError",
                                    "The script server sent no list of scripts.");
            return 0;
        }
        auto library = ParseScriptFileInfo(*answer, error);
        if (!library || !folder) {
            message = library ? PMString("There is no folder for the scripts.") : error;
            return 0;
        }
        return Installer(*folder, std::move(*library)).Run(message, overwriteWithoutAsking);
    }

    bool UploadScriptFile(const IDFile& script, PMString& error) override {
        error.Clear();
        return UploadScriptFile(script, error, false);
    }

    bool UploadScriptFile(const IDFile& script, PMString& error, bool encrypt) override {
        return UploadScript(script, error, encrypt);
    }

    bool GetServerScriptsFolder(PMString& path) override {
        const auto folder = ScriptsFolder();
        if (folder)
            path = PMString(folder->generic_string().c_str());
        return folder.has_value();
    }
};

} // namespace
} // namespace scripting::server

using scripting::server::QVManageServerScripts;
QV_REGISTER_IMPLEMENTATION(QVManageServerScripts, IQVManageServerScripts, scripting::kManageServerScriptsImpl)
