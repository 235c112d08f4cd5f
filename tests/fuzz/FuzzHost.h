#pragma once
// The host with the built plug-ins for a fuzz target: made on the first input and kept for the rest of
// the run, with a folder of its own and installation settings written before the host reads them.

#include "host/api/InstallationSettings.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

class FuzzHost {
public:
    /// SETTINGS is the JSON text of the installation settings; empty for none.
    FuzzHost(const std::string& name, const std::string& settings = {})
        : folder_(std::filesystem::temp_directory_path() /
                  ("quorvel-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        if (!settings.empty()) {
            std::ofstream(folder_ / "settings.json") << settings;
            ::setenv("QUORVEL_SETTINGS", (folder_ / "settings.json").c_str(), 1);
            InstallationSettings::Reload();
        }
        host_ = std::make_unique<HostApplication>(
            environment, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt});
    }
    ~FuzzHost() {
        host_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    /// Forgets what the environment kept of the last input.
    void Forget() {
        environment.alerts.clear();
        environment.questions.clear();
        environment.tasks.clear();
        environment.opened.clear();
    }

    TestEnvironment environment;

private:
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
};
