// quorvel run as a process: its exit code, its output and its errors.
#include "support/PipedProcess.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Passing it to posix_spawn lets the child see
// variables that a test has set, such as QUORVEL_SETTINGS.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one run left behind. The exit code is -1 if the program could not be run or did not exit by
// itself, for instance when a signal ended it.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests of one process share this name one after another, which is why TearDown
        // removes the whole folder.
        folder_ = fs::temp_directory_path() / ("quorvel-cli-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& content) {
        // The temporary stream is destroyed at the end of this statement, so the content is on
        // file before a child process opens it.
        std::ofstream(folder_ / name) << content;
        return folder_ / name;
    }

    static std::string Read(const fs::path& path) {
        std::stringstream content;
        // An empty file puts the string stream into a failed state, but str() still gives an empty
        // string, as the tests that expect no errors need.
        content << std::ifstream(path).rdbuf();
        return content.str();
    }

    /// Runs quorvel with the arguments, its output and errors going to files of the test's folder.
    Outcome Run(std::vector<std::string> arguments) {
        const auto out = folder_ / "out.txt", err = folder_ / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With files instead of pipes the child can write any amount to both streams while nobody
        // reads. O_TRUNC keeps the output of an earlier run in the same test out of the next one.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::string program = QUORVEL_PROGRAM;
        // The pointers refer to the strings in program and arguments, which both live until the
        // function returns. No shell takes part, so blanks in an argument survive.
        std::vector<char*> argv{program.data()};
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // After a failed spawn the child id is not usable, and waitpid with 0 would wait for any
        // child of the process group. The order of the two conditions prevents that.
        if (spawned != 0 || waitpid(child, &status, 0) != child)
            return {-1, {}, "cannot run " + program};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }

    fs::path folder_;
};

TEST_F(CommandLineTest, RunsAScriptWithItsArguments) {
    const auto script = Write("ok.js", "print(arguments.length, arguments.join('|'));\n");
    const auto outcome = Run({"run", script, "one", "--two", "th ree"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // The script sees three arguments: its own path is not counted, "--two" is not taken as an
    // option of quorvel, and "th ree" stays whole.
    EXPECT_EQ(outcome.out, "3 one|--two|th ree\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CommandLineTest, AFailedScriptExitsWithOneAndItsPlace) {
    const auto script = Write("fail.js", "print('before');\nthrow new Error('it broke');\n");
    const auto outcome = Run({"run", "--workspace", folder_ / "workspace", script});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "before\n");
    // The error is thrown on the second line of the script, hence ":2:". What was printed before
    // it still reaches the output.
    EXPECT_EQ(outcome.err, script.string() + ":2: it broke\n");
}

TEST_F(CommandLineTest, AMissingScriptOrCommandIsAClearError) {
    const auto missing = Run({"run", folder_ / "none.js"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.js\" does not exist"), std::string::npos) << missing.err;
    EXPECT_NE(Run({}).exitCode, 0);
    const auto help = Run({"run", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--workspace"), std::string::npos) << help.out;
}

TEST_F(CommandLineTest, ASettingsFileThatGivesAClientSecretToOthersIsWarnedOfOnce) {
    const auto script = Write("ok.js", "print('ok');\n");
    const auto settings = folder_ / "settings.json";
    // Compared with the whole error output below, so a second warning or any other message would
    // fail the test.
    const std::string warning = "Warning: the settings file \"" + settings.generic_string() +
                                "\" holds a client secret and others may read it; make it readable by its "
                                "owner alone (chmod 600).\n";
    struct Case {
        const char* settings;
        fs::perms mode;
        bool warned;
    };
    // Reading by the group alone (0640) is enough for the warning; 0600 gives none.
    const Case cases[] = {
        {R"({"microsoft.clientSecret": "s3cret", "google.clientId": "id"})", fs::perms(0644), true},
        {R"({"google.clientSecret": "s3cret"})", fs::perms(0640), true},
        {R"({"google.clientSecret": "s3cret"})", fs::perms(0600), false},
        {R"({"google.clientSecret": "", "google.clientId": "id"})", fs::perms(0644), false},
    };
    ::setenv("QUORVEL_SETTINGS", settings.c_str(), 1);
    for (const Case& each : cases) {
        std::ofstream(settings, std::ios::trunc) << each.settings;
        // Set after writing and for each row, because truncating an existing file keeps the mode
        // of the row before.
        fs::permissions(settings, each.mode);
        const auto outcome = Run({"run", script});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "ok\n");
        EXPECT_EQ(outcome.err, each.warned ? warning : "") << each.settings;
    }
    ::unsetenv("QUORVEL_SETTINGS");
}

} // namespace

namespace {

/// quorvel serve: it idles after its script until a signal ends it with 0.
TEST(ServeCommandTest, IdlesAfterItsScriptUntilASignalEndsIt) {
    const auto script =
        std::filesystem::temp_directory_path() / ("quorvel-serve-" + std::to_string(::getpid()) + ".js");
    std::ofstream(script) << "print('up');\n";
    // Only the output is piped, so the test can wait for it while the child is still running.
    const auto child = StartPiped(QUORVEL_PROGRAM, {"serve", script.string()}, STDOUT_FILENO);
    ASSERT_TRUE(child);
    // The script has run once its output arrives; the signal then finds the host idle.
    std::string printed;
    ReadUntil(child->output, "\n", printed);
    EXPECT_EQ(printed, "up\n");
    ::kill(child->id, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child->id, &status, 0), child->id);
    ::close(child->output);
    std::filesystem::remove(script);
    // A process that SIGTERM kills by default has not exited in this sense, so this shows that the
    // host caught the signal and ended in order.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

// Code 2 is for a command line that cannot be understood. A well-formed command that fails, such
// as running a script that does not exist, gives 1.
TEST_F(CommandLineTest, UsageErrorsExitWithTwoAndNameWhatIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"runn", "x.js"}, "there is no subcommand 'runn'; the subcommands are run and serve"},
        {{}, "A subcommand is required"},
        {{"run"}, "script"},
        {{"run", "--workspace"}, "--workspace"},
    };
    for (const auto& each : cases) {
        const auto outcome = Run(each.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
        EXPECT_NE(outcome.err.find(each.said), std::string::npos) << outcome.err;
    }
    const auto version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only there, so this asks whether the output
    // begins with "quorvel ".
    EXPECT_EQ(version.out.rfind("quorvel ", 0), 0u) << version.out;
}
