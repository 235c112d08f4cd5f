/*
 * Compares the next matching times with those of the Python package croniter. Every expression is
 * paired with every start time; each pair becomes one input line for a script and one answer
 * computed here, and the two lists are compared by index. Both sides work in UTC: this process
 * through ScopedTimeZone, the script through TZ in its command. Without a Python that can import
 * croniter the test is skipped.
 */
#include "TimeZone.h"
#include "cron/api/CronExpression.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace quorvel::cron {
namespace {

using test::Utc;

// Also written into each input line, so that both sides list the same number of times.
constexpr int kCount = 5;

/// A Python interpreter that has croniter, if there is one.
std::optional<std::string> PythonWithCroniter() {
    // The python3 found first on the PATH may lack the package while the system's own has it, so
    // both are tried.
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        const std::string command = std::string(python) + " -c 'import croniter' >/dev/null 2>&1";
        // The status is 0 only if the shell ran the interpreter and the import succeeded.
        if (std::system(command.c_str()) == 0)
            return python;
    }
    return std::nullopt;
}

/// Our answer in the form the script gives its own: the next kCount times as seconds since 1970.
std::string OurAnswer(const std::string& expression, std::time_t start) {
    const auto parsed = CronExpression::Parse(expression);
    if (!parsed)
        return "refused: " + parsed.Error();
    std::string times;
    std::optional<std::time_t> at = start;
    for (int index = 0; index < kCount; ++index) {
        at = parsed->NextAfter(*at);
        if (index > 0)
            times += ' ';
        times += at ? std::to_string(*at) : std::string("none");
        // Ends the list after "none"; another round would dereference the empty time.
        if (!at)
            break;
    }
    return times;
}

/// Runs the script over LINES and answers one line of its output per line in.
std::vector<std::string> AskCroniter(const std::string& python, const std::vector<std::string>& lines) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's input.
    const std::string input = testing::TempDir() + "croniter-" + std::to_string(getpid()) + ".txt";
    {
        // The enclosing block closes the file, and so flushes it, before the script reads it.
        std::ofstream file(input);
        for (const auto& line : lines)
            file << line << '\n';
    }
    const std::string command = "TZ=UTC " + python +
                                " '" QUORVEL_SOURCE_DIR "/tests/platform/cron/croniter_next.py' < '" + input +
                                "'";
    std::vector<std::string> answers;
    // If popen fails the pointer is null, pclose is not called, and the empty list fails the size
    // check in the test.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (pipe) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
            std::string answer(buffer);
            if (!answer.empty() && answer.back() == '\n')
                answer.pop_back();
            answers.push_back(answer);
        }
    }
    std::remove(input.c_str());
    return answers;
}

TEST(CronSecondOpinion, AgreesWithCroniter) {
    const auto python = PythonWithCroniter();
    if (!python)
        GTEST_SKIP() << "python3 with croniter is not installed";
    const test::ScopedTimeZone zone("UTC");

    // Rows such as "0 0 0 13 * fri" restrict both day fields; agreement there means that both
    // sides want both to match.
    const char* expressions[] = {
        "0 * * * * *",        "*/15 * * * * *",     "5/20 */7 * * * *", "1,7,3-5/2,58 * * * * *",
        "0 15 10-16/3 * * *", "30 59 23 31 12 *",   "0 30 8 1 6 1",     "0 0 0 13 * fri",
        "0 0 0 1-7 * MON",    "0 0 12 * * mon-fri", "0 0 0 29 2 *",     "0 0 0 31 * *",
        "0 0 6 1 jan,Jul *",  "0 0 0 * * 0,3",      "0 0 0 * * */2",    "0 0 0 * * 7",
        "0 0 0 * * 5-7",      "0 0 0 * * fri-sun",
    };
    const char* starts[] = {"2024-01-01 00:00:00", "2024-02-28 23:59:59", "2023-12-31 23:59:30",
                            "2024-06-01 08:30:00"};

    std::vector<std::string> lines;
    std::vector<std::string> ours;
    for (const char* expression : expressions) {
        for (const char* start : starts) {
            // Tabs separate the three parts because the expressions themselves contain blanks.
            lines.push_back(std::string(expression) + "\t" + std::to_string(Utc(start)) + "\t" +
                            std::to_string(kCount));
            ours.push_back(OurAnswer(expression, Utc(start)));
        }
    }
    const auto theirs = AskCroniter(*python, lines);
    // Has to hold before the loop, which uses one index for all three lists.
    ASSERT_EQ(theirs.size(), lines.size()) << "croniter did not answer every line";
    for (std::size_t index = 0; index < lines.size(); ++index)
        EXPECT_EQ(ours[index], theirs[index]) << lines[index];
}

} // namespace
} // namespace quorvel::cron
