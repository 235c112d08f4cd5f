#pragma once
// A scratch folder for the running test, of its own even when several test programs run at once.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

/// The temporary folder "<prefix>-<test>-<process>": not yet made, and not shared with another run.
inline std::filesystem::path TestFolder(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + (test ? test->name() : "test") + "-" + std::to_string(::getpid()));
}
