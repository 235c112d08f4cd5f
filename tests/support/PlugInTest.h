#pragma once
// A test that runs the host with the installed plug-ins, in a folder of its own that goes with it.

#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

class PlugInTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::path(testing::TempDir()) /
            (std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt});
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).generic_string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }

    static std::string Read(const std::string& path) {
        return FileUtils::ReadFile(IDFile(path)).value_or("<missing>");
    }

    /// Runs a script with Debian's Python, which has openpyxl and xlrd, in the test folder; answers its
    /// standard output.
    std::string Python(const std::string& script) const {
        const std::string file = Write("script.py", script);
        const std::string output = Path("python-output.txt");
        const std::string command =
            "cd '" + folder_.string() + "' && /usr/bin/python3 '" + file + "' > '" + output + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << script;
        return Read(output);
    }

    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
};
