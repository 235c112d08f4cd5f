// quorvel serve as a process: a job that fails tells where on standard error, and its log the message.
#include "support/PipedProcess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

TEST(ServeCommand, AFailingCronJobTellsItsPlaceOnStandardErrorAndLogsTheMessageAlone) {
    const fs::path folder = fs::temp_directory_path() / ("quorvel-serve-jobs-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path job = folder / "job.js";
    std::ofstream(job) << "var late = true;\nthrow new Error(\"T\");\n";
    const fs::path setup = folder / "setup.js";
    std::ofstream(setup) << "app.quorvel.schedule('" << job.generic_string() << "', '* * * * * *');\n";

    const auto child = StartPiped(QUORVEL_PROGRAM, {"serve", setup.string()}, STDERR_FILENO);
    ASSERT_TRUE(child);
    const std::string place = "server: " + job.generic_string() + ":2: T\n";
    std::string errors;
    const bool told = ReadUntil(child->output, place, errors);
    ::kill(child->id, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child->id, &status, 0), child->id);
    ::close(child->output);
    EXPECT_TRUE(told) << errors;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::stringstream log;
    log << std::ifstream(folder / "job.log", std::ios::binary).rdbuf();
    // The job may have failed more than once before the signal came.
    EXPECT_TRUE(
        std::regex_match(log.str(), std::regex(R"((\d{4}/\d\d/\d\d \d\d:\d\d:\d\d Error: "T"\r\n)+)")))
        << log.str();
    fs::remove_all(folder);
}

} // namespace
