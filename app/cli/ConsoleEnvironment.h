#pragma once
// The host environment of the command line: nobody sits at it to answer questions.

#include "host/api/HostEnvironment.h"

class ConsoleEnvironment final : public IHostEnvironment {
public:
    ConsoleEnvironment();

    std::chrono::system_clock::time_point Now() const override;
    /// Writes the alert to standard error.
    void ShowAlert(AlertKind kind, const PMString& message) override;
    /// None: there is nobody to choose.
    std::optional<std::string> ChooseFile(FileChoice choice, const PMString& title,
                                          const std::string& startPath,
                                          std::span<const FileFilter> filters) override;
    ModifierKeys GetModifierKeys() const override { return {}; }
    /// Starts xdg-open with the address as its one argument (no shell sees it) and does not wait for it.
    bool OpenBrowser(const std::string& address) override;
    /// Nobody answers at the command line: the question is written to standard error with the default
    /// answer, which is taken.
    int32 AskQuestion(const PMString& question, std::span<const PMString> answers,
                      int32 defaultAnswer) override;

    /// Progress shows on standard error only when that is a terminal.
    void BeginProgress(const PMString& title, int64 steps) override;
    bool AdvanceProgress(int64 done) override;
    void SetProgressTask(const PMString& task) override;
    void EndProgress() override;

    /// Sleeps: nobody acts meanwhile.
    void Pause(std::chrono::milliseconds duration) override;
    /// The command line has no clipboard of the desktop's, and nothing in a run pastes.
    void SetClipboardText(const PMString&) override {}
    /// A terminal has no window to raise.
    void BringToFront() override {}

private:
    bool terminal_;
    PMString progressTitle_;
    int64 progressSteps_ = 0;
};
