// quorvel run as a process: its exit code, its output and its errors.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quorvel-cli-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& content) {
        std::ofstream(folder_ / name) << content;
        return folder_ / name;
    }

    static std::string Read(const fs::path& path) {
        std::stringstream content;
        content << std::ifstream(path).rdbuf();
        return content.str();
    }

    /// Runs quorvel with arguments that the test itself chose (no outside text reaches the shell).
    Outcome Run(const std::string& arguments) {
        const auto out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::string command = std::string("'") + QUORVEL_PROGRAM + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }

    fs::path folder_;
};

TEST_F(CommandLineTest, RunsAScriptWithItsArguments) {
    const auto script = Write("ok.js", "print(arguments.length, arguments.join('|'));\n");
    const auto outcome = Run("run '" + script.string() + "' one --two 'th ree'");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "3 one|--two|th ree\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CommandLineTest, AFailedScriptExitsWithOneAndItsPlace) {
    const auto script = Write("fail.js", "print('before');\nthrow new Error('it broke');\n");
    const auto outcome =
        Run("run --workspace '" + (folder_ / "workspace").string() + "' '" + script.string() + "'");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "before\n");
    EXPECT_EQ(outcome.err, script.string() + ":2: it broke\n");
}

TEST_F(CommandLineTest, AMissingScriptOrCommandIsAClearError) {
    const auto missing = Run("run '" + (folder_ / "none.js").string() + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.js\" does not exist"), std::string::npos) << missing.err;
    EXPECT_NE(Run("").exitCode, 0);
    const auto help = Run("run --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--workspace"), std::string::npos) << help.out;
}

} // namespace
