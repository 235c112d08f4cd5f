#pragma once
// A host with the test plug-in loaded, an environment that answers at once, and the script output kept.

#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

class TestHost : public ::testing::Test {
protected:
    void SetUp() override {
        application_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_TEST_PLUGINS}, {}});
        SetScriptOutput([this](const std::string& text) { output_ += text; });
    }

    void TearDown() override {
        SetScriptOutput(nullptr);
        application_.reset();
    }

    /// Runs a script that must succeed and answers what it printed.
    std::string Printed(const std::string& source, const std::vector<PMString>& arguments = {},
                        const std::string& engine = {}) {
        output_.clear();
        const ScriptResult result = RunScriptText(source, "test.js", arguments, engine);
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> application_;
    std::string output_;
};
