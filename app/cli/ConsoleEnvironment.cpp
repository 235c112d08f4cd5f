/*
 * Serves the host where no person is present: alerts, questions and progress go to standard error,
 * and questions and file choices resolve at once. Whether standard error is a terminal is asked
 * once, at construction, and the progress methods test that answer before they write.
 * BeginProgress stores the title and step count that AdvanceProgress prints, so it has to come
 * first; SetProgressTask then replaces the title.
 */
#include "ConsoleEnvironment.h"

#include <fmt/format.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ConsoleEnvironment::ConsoleEnvironment() : terminal_(::isatty(STDERR_FILENO) == 1) {}

std::chrono::system_clock::time_point ConsoleEnvironment::Now() const {
    return std::chrono::system_clock::now();
}

void ConsoleEnvironment::ShowAlert(AlertKind kind, const PMString& message) {
    const char* label = kind == AlertKind::Error ? "Error" : kind == AlertKind::Warning ? "Warning" : "Note";
    std::cerr << label << ": " << message.ToUTF8() << std::endl;
}

std::optional<std::string> ConsoleEnvironment::ChooseFile(FileChoice, const PMString&, const std::string&,
                                                          std::span<const FileFilter>) {
    return std::nullopt;
}

bool ConsoleEnvironment::OpenBrowser(const std::string& address) {
    std::string program = "xdg-open";
    // posix_spawnp takes pointers to mutable characters, hence the local copies.
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Success means only that the opener started, not that a page was shown.
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    // The opener may live as long as the browser, while the caller waits for the browser to call back:
    // it is reaped aside.
    std::thread([child] {
        // The process id is captured by value because this thread outlives the call; without the
        // wait a finished opener would stay behind as a zombie.
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

int32 ConsoleEnvironment::AskQuestion(const PMString& question, std::span<const PMString> answers,
                                      int32 defaultAnswer) {
    std::cerr << question.ToUTF8();
    // A default outside the list, such as -1, has no text to print but is still returned
    // unchanged.
    if (defaultAnswer >= 0 && defaultAnswer < static_cast<int32>(answers.size()))
        std::cerr << " " << answers[static_cast<std::size_t>(defaultAnswer)].ToUTF8();
    std::cerr << std::endl;
    return defaultAnswer;
}

void ConsoleEnvironment::BeginProgress(const PMString& title, int64 steps) {
    progressTitle_ = title;
    progressSteps_ = steps;
    if (terminal_)
        std::cerr << title.ToUTF8() << std::flush;
}

bool ConsoleEnvironment::AdvanceProgress(int64 done) {
    // The carriage return makes each count overwrite the last one, as in "Import 3/10".
    if (terminal_)
        std::cerr << fmt::format("\r{} {}/{}", progressTitle_.ToUTF8(), done, progressSteps_) << std::flush;
    return true;
}

void ConsoleEnvironment::SetProgressTask(const PMString& task) {
    // The argument is const, so a copy is marked translatable before it is translated.
    PMString shown = task;
    shown.SetTranslatable(true);
    progressTitle_ = shown.Translate();
    if (terminal_)
        std::cerr << '\r' << progressTitle_.ToUTF8() << std::flush;
}

void ConsoleEnvironment::EndProgress() {
    if (terminal_)
        std::cerr << '\n' << std::flush;
}

void ConsoleEnvironment::Pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}
