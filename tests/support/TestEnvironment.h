#pragma once
// The host environment of the tests: it answers at once, keeps the alerts it was shown, and has a clock
// that only moves when the test moves it.

#include "host/api/HostEnvironment.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TestEnvironment final : public IHostEnvironment {
public:
    std::chrono::system_clock::time_point Now() const override { return now; }
    void ShowAlert(AlertKind, const PMString& message) override { alerts.push_back(message.ToUTF8()); }
    std::optional<std::string> ChooseFile(FileChoice, const PMString&, const std::string&) override {
        return chosenFile;
    }
    ModifierKeys GetModifierKeys() const override { return modifiers; }
    bool OpenBrowser(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    void BeginProgress(const PMString&, int64) override {}
    bool AdvanceProgress(int64) override { return !cancel; }
    void EndProgress() override {}

    void Advance(std::chrono::milliseconds by) { now += by; }

    std::chrono::system_clock::time_point now{};
    std::vector<std::string> alerts;
    std::optional<std::string> chosenFile;
    ModifierKeys modifiers;
    std::vector<std::string> opened;
    /// The person presses cancel at the first progress step.
    bool cancel = false;
};
