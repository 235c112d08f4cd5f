#pragma once
// A host with the built plug-ins, a clock that moves only when the test moves it, and a folder of its own.

#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TestFolder("automation");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // 8 May 2024, 12:00:00 UTC.
        environment_.now = std::chrono::system_clock::from_time_t(1715169600);
        host_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, {}});
        SetScriptOutput([this](const std::string& text) { output_ += text; });
    }

    void TearDown() override {
        SetScriptOutput({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        const auto path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::app) << content;
        return path;
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    /// Runs a script; answers its result.
    ScriptResult Run(const std::string& source) { return RunScriptText(source, "setup.js", {}); }

    /// Two seconds pass and the host services its idle tasks.
    void Idle(int times = 1) {
        for (int each = 0; each < times; ++each) {
            environment_.Advance(std::chrono::milliseconds(2000));
            host_->RunIdleTasks();
        }
    }

    static std::string Quote(const std::filesystem::path& path) { return "'" + path.generic_string() + "'"; }

    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::string output_;
};
