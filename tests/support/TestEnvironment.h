#pragma once
// The host environment of the tests: it answers at once, keeps the alerts it was shown, and has a clock
// that only moves when the test moves it.

#include "host/api/HostEnvironment.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TestEnvironment final : public IHostEnvironment {
public:
    std::chrono::system_clock::time_point Now() const override {
        return realClock ? std::chrono::system_clock::now() : now;
    }
    void ShowAlert(AlertKind, const PMString& message) override { alerts.push_back(message.ToUTF8()); }
    int32 AskQuestion(const PMString& question, std::span<const PMString>, int32 defaultAnswer) override {
        questions.push_back(question.ToUTF8());
        return answer.value_or(defaultAnswer);
    }
    std::optional<std::string> ChooseFile(FileChoice, const PMString&, const std::string&,
                                          std::span<const FileFilter> filters) override {
        offeredFilters.assign(filters.begin(), filters.end());
        return chosenFile;
    }
    ModifierKeys GetModifierKeys() const override { return modifiers; }
    bool OpenBrowser(const std::string& address) override {
        opened.push_back(address);
        if (onOpen)
            onOpen(address);
        return true;
    }
    void BeginProgress(const PMString&, int64) override { ++progressBegun; }
    bool AdvanceProgress(int64) override { return cancelAfter < 0 || advances++ < cancelAfter; }
    void SetProgressTask(const PMString& task) override { tasks.push_back(task.ToUTF8()); }
    void EndProgress() override { ++progressEnded; }
    void Pause(std::chrono::milliseconds duration) override {
        if (!realClock)
            now += duration;
        paused += duration;
        ++pauses;
        if (onPause)
            onPause();
    }
    void SetClipboardText(const PMString& text) override { clipboard = text; }
    void BringToFront() override { ++broughtToFront; }

    void Advance(std::chrono::milliseconds by) { now += by; }

    std::chrono::system_clock::time_point now{};
    /// For tests of waits that a thread ends: the clock is the wall clock.
    bool realClock = false;
    std::vector<std::string> alerts;
    /// The questions put, and the answer the person gives to each (none: the default).
    std::vector<std::string> questions;
    std::optional<int32> answer;
    std::optional<std::string> chosenFile;
    /// The type list of the last chooser.
    std::vector<FileFilter> offeredFilters;
    ModifierKeys modifiers;
    int32 broughtToFront = 0;
    std::vector<std::string> opened;
    /// Called with each address the browser is asked to open, as a person's browser would follow it.
    std::function<void(const std::string&)> onOpen;
    /// What progress said it was doing, untranslated.
    std::vector<std::string> tasks;
    /// The number of progress steps answered before the person cancels; negative for never.
    int cancelAfter = -1;
    int advances = 0;
    int progressBegun = 0;
    int progressEnded = 0;
    /// Pauses taken, how long they came to, and what the person does during each.
    int pauses = 0;
    std::chrono::milliseconds paused{0};
    std::function<void()> onPause;
    PMString clipboard;
};
