/*
 * Hands out the environment that host code talks to, through one file-wide pointer. While that
 * pointer is null, callers get a built-in fallback that needs no user: it prints alerts, uses the
 * real clock and sleep, and declines or ignores the rest.
 */
#include "environment/Environment.h"

#include <iostream>
#include <thread>

namespace host {
namespace {

IHostEnvironment* gEnvironment = nullptr;

class QuietEnvironment final : public IHostEnvironment {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
    void ShowAlert(AlertKind, const PMString& message) override { std::cerr << message.ToUTF8() << '\n'; }
    int32 AskQuestion(const PMString&, std::span<const PMString>, int32 defaultAnswer) override {
        return defaultAnswer;
    }
    std::optional<std::string> ChooseFile(FileChoice, const PMString&, const std::string&,
                                          std::span<const FileFilter>) override {
        return std::nullopt;
    }
    ModifierKeys GetModifierKeys() const override { return {}; }
    bool OpenBrowser(const std::string&) override { return false; }
    void BeginProgress(const PMString&, int64) override {}
    bool AdvanceProgress(int64) override { return true; }
    void SetProgressTask(const PMString&) override {}
    void EndProgress() override {}
    void Pause(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
    void SetClipboardText(const PMString&) override {}
    void BringToFront() override {}
};

} // namespace

IHostEnvironment& Environment() {
    static QuietEnvironment quiet;
    // Tested on each call, so a reference kept from before SetEnvironment still names the former
    // environment.
    return gEnvironment ? *gEnvironment : quiet;
}

void SetEnvironment(IHostEnvironment* environment) {
    // The pointer is borrowed: nothing here deletes it, so the object must outlive its time as the
    // current environment.
    gEnvironment = environment;
}

} // namespace host
