#pragma once
// The host environment of the window: alerts, questions and choosers are Qt dialogs, progress has a
// cancel button, and a pause goes on serving the window's events.

#include "host/api/HostEnvironment.h"

#include <QPointer>
#include <QProgressDialog>
#include <memory>

namespace desktop {

class DesktopEnvironment final : public IHostEnvironment {
public:
    DesktopEnvironment();
    ~DesktopEnvironment() override;

    std::chrono::system_clock::time_point Now() const override;
    void ShowAlert(AlertKind kind, const PMString& message) override;
    int32 AskQuestion(const PMString& question, std::span<const PMString> answers,
                      int32 defaultAnswer) override;
    std::optional<std::string> ChooseFile(FileChoice choice, const PMString& title,
                                          const std::string& startPath,
                                          std::span<const FileFilter> filters) override;
    ModifierKeys GetModifierKeys() const override;
    bool OpenBrowser(const std::string& address) override;
    void BringToFront() override;

    void BeginProgress(const PMString& title, int64 steps) override;
    bool AdvanceProgress(int64 done) override;
    void SetProgressTask(const PMString& task) override;
    void EndProgress() override;

    void Pause(std::chrono::milliseconds duration) override;

    void SetClipboardText(const PMString& text) override;

private:
    std::unique_ptr<QProgressDialog> progress_;
    QString progressTitle_;
    int64 progressSteps_ = 0;
};

} // namespace desktop
