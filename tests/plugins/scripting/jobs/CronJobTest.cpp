// Cron jobs through scripts on the host's clock: when they run, what a failed run logs, which
// expressions are refused.
#include "AutomationFixture.h"
#include "scripting/api/ScriptingIDs.h"

#include <ctime>

namespace {

using CronJob = Automation;

TEST_F(CronJob, AFailingScriptRunsWhenDueAndLogsADatedLineEachTime) {
    const auto script = Write("jobs/orders.js", "print('ran;'); throw new Error('No orders.');");
    // Every ten seconds.
    ASSERT_TRUE(Run("app.quorvel.schedule(" + Quote(script) + ", ' \\t*/10 * * * * *\\n');").succeeded);
    Idle(4); // 12:00:02 to 12:00:08
    EXPECT_EQ(output_, "");
    testing::internal::CaptureStderr();
    Idle(1); // 12:00:10
    EXPECT_EQ(output_, "ran;\n");
    Idle(5); // to 12:00:20: due once more
    EXPECT_EQ(output_, "ran;\nran;\n");
    // The host's error log tells where the script failed; the log beside it holds the message alone.
    const std::string place = "server: " + script.generic_string() + ":1: No orders.\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), place + place);
    const std::string log = Read(Path("jobs/orders.log"));
    const std::string line = " Error: \"No orders.\"\r\n";
    // The log tells the local time.
    const auto local = [](std::time_t time) {
        std::tm parts{};
        localtime_r(&time, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
        return std::string(text);
    };
    EXPECT_EQ(log, local(1715169610) + line + local(1715169620) + line) << log;
}

TEST_F(CronJob, FiveFieldsRunAtSecondZeroAndMissedTimesAreNotCaughtUp) {
    const auto script = Write("job.js", "print('ran;');");
    ASSERT_TRUE(Run("app.quorvel.schedule(" + Quote(script) + ", '* * * * *');").succeeded);
    environment_.Advance(std::chrono::seconds(57)); // 12:00:57
    Idle(1);                                        // 12:00:59
    EXPECT_EQ(output_, "");
    Idle(1); // 12:01:01
    EXPECT_EQ(output_, "ran;\n");
    environment_.Advance(std::chrono::minutes(10)); // the host was busy for ten minutes
    Idle(1);
    EXPECT_EQ(output_, "ran;\nran;\n");
    Idle(1);
    EXPECT_EQ(output_, "ran;\nran;\n");
}

TEST_F(CronJob, RefusedExpressionsAndMissingScriptsAddNothing) {
    const auto script = Write("job.js", "print('ran;');");
    for (const char* expression : {"", "   ", "* * * *", "* * * * * * *", "0 0 0 30 2 *", "61 * * * * *"}) {
        const ScriptResult result = Run("app.quorvel.schedule(" + Quote(script) + ", '" + expression + "');");
        EXPECT_FALSE(result.succeeded) << expression;
        EXPECT_EQ(result.code, scripting::kCronExpressionRefusedError) << expression;
        EXPECT_NE(result.error.find("The cron expression is not valid."), std::string::npos) << result.error;
    }
    const ScriptResult missing =
        Run("app.quorvel.schedule(" + Quote(Path("missing.js")) + ", '* * * * * *');");
    EXPECT_NE(missing.error.find("The script file does not exist."), std::string::npos) << missing.error;
    Idle(3);
    EXPECT_EQ(output_, "");
}

} // namespace
