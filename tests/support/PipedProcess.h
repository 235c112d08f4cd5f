#pragma once
// A program started by a test with one of its output streams on a pipe, which the test reads as the
// program writes: no test waits longer than the program takes.

#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct PipedProcess {
    pid_t id;
    /// The reading end of the pipe; the test closes it.
    int output;
};

/// Starts the program with the arguments, its stream (STDOUT_FILENO or STDERR_FILENO) going into a pipe;
/// none when it cannot be started.
inline std::optional<PipedProcess> StartPiped(std::string program, std::vector<std::string> arguments,
                                              int stream) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], stream);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return std::nullopt;
    }
    return PipedProcess{child, pipe[0]};
}

/// Reads from the descriptor until the text holds the wanted part; false when the writer ended first or
/// nothing came for half a minute.
inline bool ReadUntil(int descriptor, const std::string& wanted, std::string& text) {
    char buffer[256];
    while (text.find(wanted) == std::string::npos) {
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0)
            return false;
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}
