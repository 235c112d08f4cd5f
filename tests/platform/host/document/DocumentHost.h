#pragma once
// A host without plug-ins, an environment that answers at once, and the script output kept.

#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>

class DocumentHost : public ::testing::Test {
protected:
    void SetUp() override {
        application_ = std::make_unique<HostApplication>(environment_, HostOptions{});
        SetScriptOutput([this](const std::string& text) { output_ += text; });
    }

    void TearDown() override {
        SetScriptOutput(nullptr);
        application_.reset();
    }

    /// Runs a script that must succeed and answers what it printed.
    std::string Printed(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    /// Runs a script that must fail and answers its error.
    ScriptResult Failed(const std::string& source) {
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_FALSE(result.succeeded);
        return result;
    }

    TestEnvironment environment_;
    std::unique_ptr<HostApplication> application_;
    std::string output_;
};
