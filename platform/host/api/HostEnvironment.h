#pragma once
// What the host needs of the program around it: the command line, the window and the tests each supply
// one. Nothing here may block a test: a test environment answers at once.

#include "host/api/PMString.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class AlertKind { Information, Warning, Error };

/// Modifier keys held at the moment of asking.
struct ModifierKeys {
    bool shift = false;
    bool optionAlt = false;
    bool command = false;
};

/// Which kind of file a chooser asks for.
enum class FileChoice { Open, Save, Folder };

/// One entry of a chooser's type list: a description and the extensions it admits, without the dot.
struct FileFilter {
    PMString description;
    std::vector<std::string> extensions;
};

class IHostEnvironment {
public:
    virtual ~IHostEnvironment() = default;

    /// The wall clock; the tests set it.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    /// Shows an alert and waits until the person has seen it.
    virtual void ShowAlert(AlertKind kind, const PMString& message) = 0;
    /// Puts a question with answers to the person and answers the index of the one chosen; the default
    /// when nobody can answer.
    virtual int32 AskQuestion(const PMString& question, std::span<const PMString> answers,
                              int32 defaultAnswer) = 0;
    /// Asks the person for a file or folder, offering the given types (none: any file); none when
    /// cancelled or when nobody can answer.
    virtual std::optional<std::string> ChooseFile(FileChoice choice, const PMString& title,
                                                  const std::string& startPath,
                                                  std::span<const FileFilter> filters) = 0;
    virtual ModifierKeys GetModifierKeys() const = 0;
    /// Opens an address in the person's browser; false when it could not be started.
    virtual bool OpenBrowser(const std::string& address) = 0;
    /// Brings the program's window back to the front with the keyboard, as when the person is done in
    /// the browser; a program without a window does nothing.
    virtual void BringToFront() = 0;

    /// Progress of a long task: begun with a title and a count of steps, then advanced.
    virtual void BeginProgress(const PMString& title, int64 steps) = 0;
    /// Answers false when the person asked to cancel.
    virtual bool AdvanceProgress(int64 done) = 0;
    /// Says what the task is doing now, under its title; a string key is translated.
    virtual void SetProgressTask(const PMString& task) = 0;
    virtual void EndProgress() = 0;

    /// Lets the given time pass while the person can still act: the window goes on serving events, the
    /// tests move their clock at once.
    virtual void Pause(std::chrono::milliseconds duration) = 0;

    /// Puts the text on the clipboard.
    virtual void SetClipboardText(const PMString& text) = 0;
};
