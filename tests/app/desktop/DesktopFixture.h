#pragma once
// The window on a host of the real plug-ins with a workspace of its own, for a test to use as a person
// would.

#include "desktop/DesktopEnvironment.h"
#include "desktop/DialogRunner.h"
#include "desktop/MainWindow.h"
#include "host/api/Session.h"

#include <QAction>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

class DesktopFixture : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("desktop-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "workspace");
        Start();
        window_->show();
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(folder_);
    }

    /// Starts the host and the window on the test's workspace.
    void Start() {
        host_ = std::make_unique<HostApplication>(
            environment_,
            HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, folder_ / "workspace"});
        dialogs_ = std::make_unique<DialogRunnerScope>(runner_);
        window_ = std::make_unique<desktop::MainWindow>();
    }
    /// Closes the window and stops the host; the workspace stays.
    void Stop() {
        window_.reset();
        dialogs_.reset();
        host_.reset();
    }

    QString Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return QString::fromStdString((folder_ / name).string());
    }

    /// Chooses a command of the window's menus or tool box.
    void Choose(const char* command) const {
        auto* action = window_->findChild<QAction*>(command);
        ASSERT_TRUE(action) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }

    desktop::DesktopEnvironment environment_;
    desktop::DialogRunner runner_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::unique_ptr<DialogRunnerScope> dialogs_;
    std::unique_ptr<desktop::MainWindow> window_;
};
