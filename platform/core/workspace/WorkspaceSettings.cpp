// Key/value settings of the workspace, stored as "settings.json" in the workspace folder.
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Alerts.h"
#include "host/api/CPMUnknown.h"
#include "host/api/IDFile.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace core {
namespace {

// Keeps the whole settings tree in memory as JSON, one object per group with string values inside.
// Reads and writes both go through EnsureLoaded, which fills the tree on first use; a write
// changes the tree and then saves all of it, and is refused once the stored file has proved
// unreadable.
class WorkspaceSettings final : public CPMUnknown<IQVWorkspaceSettings> {
public:
    using CPMUnknown::CPMUnknown;

    std::vector<std::pair<PMString, PMString>> GetEntries(const PMString& group) const override {
        EnsureLoaded();
        const auto found = groups_.find(group.ToUTF8());
        std::vector<std::pair<PMString, PMString>> entries;
        if (found == groups_.end() || !found->is_object())
            return entries;
        for (const auto& [key, value] : found->items()) {
            // Values of other types are passed over here, so GetValue reports them as absent too,
            // but they stay in groups_ and go back to the file with the next save.
            if (value.is_string())
                entries.emplace_back(PMString(key), PMString(value.get<std::string>()));
        }
        return entries;
    }

    std::optional<PMString> GetValue(const PMString& group, const PMString& key) const override {
        for (auto& [name, value] : GetEntries(group)) {
            if (name == key)
                return value;
        }
        return std::nullopt;
    }

    ErrorCode SetValue(const PMString& group, const PMString& key, const PMString& value) override {
        EnsureLoaded();
        if (unreadable_)
            return kWorkspaceWriteError;
        // The full copy allows a failed write to be undone, so that later reads do not return a
        // value that was never stored.
        const nlohmann::ordered_json previous = groups_;
        groups_[group.ToUTF8()][key.ToUTF8()] = value.ToUTF8();
        const auto file = StoreFile();
        std::error_code ignored;
        if (file)
            std::filesystem::create_directories(file->parent_path(), ignored);
        // The settings may hold a client secret.
        if (file && !FileUtils::WriteFileAtomically(IDFile(*file), groups_.dump(2) + "\n", nullptr,
                                                    FileAccess::OwnerOnly)) {
            groups_ = previous;
            return kWorkspaceWriteError;
        }
        return kSuccess;
    }

private:
    static std::optional<std::filesystem::path> StoreFile() { return WorkspacePath("settings.json"); }

    void EnsureLoaded() const {
        if (loaded_)
            return;
        // Set before the read, so a failed load is not tried again and its alert appears once per
        // object.
        loaded_ = true;
        const auto file = StoreFile();
        if (!file || !std::filesystem::exists(*file))
            return;
        const auto text = FileUtils::ReadFile(IDFile(*file));
        auto json = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        // A file that could not be read gives null, and text that does not parse gives a discarded
        // value because exceptions are off; neither is an object, so one test covers both, as well
        // as valid JSON such as an array.
        if (!json.is_object()) {
            unreadable_ = true;
            CAlert::ErrorAlert(PMString("The workspace settings in \"") + PMString(file->generic_string()) +
                               PMString("\" cannot be read; they are left as they are."));
            return;
        }
        groups_ = std::move(json);
    }

    mutable nlohmann::ordered_json groups_ = nlohmann::ordered_json::object();
    mutable bool loaded_ = false;
    mutable bool unreadable_ = false;
};

QV_REGISTER_IMPLEMENTATION(WorkspaceSettings, IQVWorkspaceSettings, kWorkspaceSettingsImpl)

} // namespace
} // namespace core
