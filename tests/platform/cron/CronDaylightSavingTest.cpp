#include "TimeZone.h"
#include "cron/api/CronExpression.h"

#include <gtest/gtest.h>
#include <vector>

namespace quorvel::cron {
namespace {

using test::FormatUtc;
using test::Utc;

/// The times EXPRESSION matches after AFTER (UTC), COUNT of them, in UTC.
std::vector<std::string> Following(const char* expression, const char* after, int count) {
    const auto parsed = CronExpression::Parse(expression);
    if (!parsed)
        return {"refused: " + parsed.Error()};
    std::vector<std::string> times;
    std::optional<std::time_t> at = Utc(after);
    for (int index = 0; index < count && at; ++index) {
        at = parsed->NextAfter(*at);
        times.push_back(FormatUtc(at));
    }
    return times;
}

/// Central European time, from the time zone data and from the equivalent POSIX rule: in 2024 the
/// clock skips from 02:00 to 03:00 on 31 March (01:00 UTC) and shows 02:00 to 03:00 twice on
/// 27 October, the second time from 01:00 UTC.
class CentralEuropeanTime : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::tm local{};
        const std::time_t summer = Utc("2024-07-01 12:00:00");
        localtime_r(&summer, &local);
        if (local.tm_gmtoff != 7200)
            GTEST_SKIP() << "no time zone data for " << GetParam();
    }

    test::ScopedTimeZone m_zone{GetParam()};
};

TEST_P(CentralEuropeanTime, SkippedTimesFireAsLateAsTheSkip) {
    // 02:30 does not exist on the 31st: it fires at 03:30 CEST, as late after the skip as it lay inside.
    EXPECT_EQ(Following("0 30 2 * * *", "2024-03-30 12:00:00", 2),
              (std::vector<std::string>{"2024-03-31 01:30:00", "2024-04-01 00:30:00"}));
    // Every 20 minutes: 01:40 CET, then 03:00 CEST, which 02:00 and 03:00 both name, once.
    EXPECT_EQ(
        Following("0 */20 * * * *", "2024-03-31 00:30:00", 3),
        (std::vector<std::string>{"2024-03-31 00:40:00", "2024-03-31 01:00:00", "2024-03-31 01:20:00"}));
    EXPECT_EQ(Following("0 0 3 * * *", "2024-03-30 12:00:00", 1),
              (std::vector<std::string>{"2024-03-31 01:00:00"}));
    // Asked from 03:20 CEST, just after the skip: 02:40 is still to come, at 03:40.
    EXPECT_EQ(Following("0 40 2 * * *", "2024-03-31 01:20:00", 2),
              (std::vector<std::string>{"2024-03-31 01:40:00", "2024-04-01 00:40:00"}));
}

TEST_P(CentralEuropeanTime, RepeatedTimesFireOnce) {
    // 02:00 and 02:30 CEST, then straight to 03:00 CET: the second 02:00 and 02:30 do not fire.
    EXPECT_EQ(Following("0 0,30 * * * *", "2024-10-26 23:40:00", 4),
              (std::vector<std::string>{"2024-10-27 00:00:00", "2024-10-27 00:30:00", "2024-10-27 02:00:00",
                                        "2024-10-27 02:30:00"}));
    EXPECT_EQ(Following("0 30 2 * * *", "2024-10-26 12:00:00", 2),
              (std::vector<std::string>{"2024-10-27 00:30:00", "2024-10-28 01:30:00"}));
    // Asked from within the second showing of 02:00 to 03:00 (02:10 CET).
    EXPECT_EQ(Following("0 */15 * * * *", "2024-10-27 01:10:00", 1),
              (std::vector<std::string>{"2024-10-27 02:00:00"}));
    EXPECT_EQ(Following("0 0 3 * * *", "2024-10-26 12:00:00", 1),
              (std::vector<std::string>{"2024-10-27 02:00:00"}));
}

INSTANTIATE_TEST_SUITE_P(Zones, CentralEuropeanTime,
                         testing::Values("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"));

TEST(CronDaylightSaving, SkipsOfHalfAnHour) {
    // Lord Howe Island's rule: on 6 October 2024 the clock skips from 02:00 to 02:30 (15:30 UTC).
    const test::ScopedTimeZone zone("<+1030>-10:30<+11>-11,M10.1.0,M4.1.0");
    EXPECT_EQ(Following("0 */10 * * * *", "2024-10-05 15:20:00", 2),
              (std::vector<std::string>{"2024-10-05 15:30:00", "2024-10-05 15:40:00"}));
    // 02:20 is skipped and fires at 02:50, after 02:35, which the clock shows.
    EXPECT_EQ(
        Following("0 20,35 2 * * *", "2024-10-05 15:00:00", 3),
        (std::vector<std::string>{"2024-10-05 15:35:00", "2024-10-05 15:50:00", "2024-10-06 15:20:00"}));
}

} // namespace
} // namespace quorvel::cron
