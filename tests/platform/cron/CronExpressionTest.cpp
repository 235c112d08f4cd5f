/*
 * Checks cron expressions from text to answer, with the local zone held at UTC so that expected
 * times can be written as plain UTC text. One table drives the search for the next match through a
 * helper that turns a refusal or a missing time into text, so each row is a single string
 * comparison. Another table pins the exact wording of refusals. The remaining tests look at the
 * bit masks that parsing produces and at the search at both ends of the time range.
 */
#include "cron/api/CronExpression.h"

#include "TimeZone.h"

#include <gtest/gtest.h>
#include <limits>

namespace quorvel::cron {
namespace {

using test::FormatUtc;
using test::Utc;

// GoogleTest builds a new fixture object for each test, so the zone is set before each body runs
// and put back after it.
class CronExpressionTest : public testing::Test {
protected:
    // Expressions are matched against local time. In another zone "0 0 0 * * *" would be found at
    // that zone's midnight, and the UTC texts in the tables would no longer fit.
    test::ScopedTimeZone m_zone{"UTC"};

    // Folds three outcomes into one string: the parser's message after "refused: ", "none" when no
    // time is found, or the time itself. A row whose expression is wrongly refused therefore fails
    // with the reason in view, and the empty result is not dereferenced.
    static std::string Next(const char* expression, const char* after) {
        const auto parsed = CronExpression::Parse(expression);
        if (!parsed)
            return "refused: " + parsed.Error();
        return FormatUtc(parsed->NextAfter(Utc(after)));
    }
};

TEST_F(CronExpressionTest, FindsTheNextMatchingTime) {
    struct Case {
        const char* expression;
        const char* after;
        const char* next;
    };
    const Case cases[] = {
        // Strictly later, to the second, and carries through every unit.
        {"0 0 0 * * *", "2024-01-01 00:00:00", "2024-01-02 00:00:00"},
        {"* * * * * *", "2024-01-01 00:00:00", "2024-01-01 00:00:01"},
        {"59 59 23 31 12 *", "2024-12-31 23:59:59", "2025-12-31 23:59:59"},
        {"30 * * * * *", "2024-02-29 23:59:30", "2024-03-01 00:00:30"},
        // Steps: "*/n" from the minimum, "a/n" from a to the maximum, "a-b/n" within the range.
        {"*/15 * * * * *", "2024-01-01 00:00:14", "2024-01-01 00:00:15"},
        {"5/15 * * * * *", "2024-01-01 00:00:50", "2024-01-01 00:01:05"},
        {"0 0 10-16/3 * * *", "2024-01-01 13:00:00", "2024-01-01 16:00:00"},
        {"0 0 10-16/3 * * *", "2024-01-01 16:00:00", "2024-01-02 10:00:00"},
        {"0 0 0 2/10 * *", "2024-01-22 00:00:00", "2024-02-02 00:00:00"},
        {"1,7,3-5/2,58 * * * * *", "2024-01-01 00:00:05", "2024-01-01 00:00:07"},
        {"1,7,3-5/2,58 * * * * *", "2024-01-01 00:00:07", "2024-01-01 00:00:58"},
        // Names in any case, Sunday as 0, and "?" in either day field.
        {"0 30 8 1 jun,Dec ?", "2024-06-01 08:30:00", "2024-12-01 08:30:00"},
        {"0 0 12 ? * MON-FRI", "2024-01-06 13:00:00", "2024-01-08 12:00:00"},
        {"0 0 0 ? * 0", "2024-01-01 00:00:00", "2024-01-07 00:00:00"},
        {"0 0 0 ? * sUn", "2024-01-01 00:00:00", "2024-01-07 00:00:00"},
        {"0 0 0 * FEB/5 *", "2024-03-01 00:00:00", "2024-07-01 00:00:00"},
        // Sunday is 7 as well, and a range may end on it.
        {"0 0 0 ? * 7", "2024-01-01 00:00:00", "2024-01-07 00:00:00"},
        {"0 0 0 ? * 6-7", "2024-01-06 00:00:00", "2024-01-07 00:00:00"},
        {"0 0 0 ? * FRI-SUN", "2024-01-07 00:00:00", "2024-01-12 00:00:00"},
        {"0 0 0 ? * 1-7/3", "2024-01-04 00:00:00", "2024-01-07 00:00:00"},
        {"0 0 0 ? * 2/2", "2024-01-06 00:00:00", "2024-01-09 00:00:00"},
        // Both day fields must match.
        {"0 0 0 13 * FRI", "2024-01-01 00:00:00", "2024-09-13 00:00:00"},
        {"0 0 0 29 2 MON", "2024-01-01 00:00:00", "2044-02-29 00:00:00"},
        {"0 0 0 29 2 *", "2024-03-01 00:00:00", "2028-02-29 00:00:00"},
        {"0 0 0 31 * *", "2024-04-01 00:00:00", "2024-05-31 00:00:00"},
        {"0 0 0 */10 * *", "2023-02-25 00:00:00", "2023-03-01 00:00:00"},
        // Blanks and tabs between fields.
        {"  0\t0  0 *  * *\n", "2024-01-01 00:00:00", "2024-01-02 00:00:00"},
        // Dates that never come.
        {"0 0 0 30 2 *", "2024-01-01 00:00:00", "none"},
        {"0 0 0 31 4,6,9,11 *", "2024-01-01 00:00:00", "none"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // text tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(Next(c.expression, c.after), c.next) << c.expression << " after " << c.after;
}

TEST_F(CronExpressionTest, KeepsTheTextAndTheAllowedValues) {
    // Each field becomes a mask in which bit n stands for the value n. The text uses a list,
    // steps, ranges, "?" and names in both cases, so one parse covers the main forms.
    const auto parsed = CronExpression::Parse("0,30 */20 9-17 ? JAN-MAR/2 mon-fri");
    // Must stop the test on a refusal, because the lines below read the parsed value.
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed->Text(), "0,30 */20 9-17 ? JAN-MAR/2 mon-fri");
    const CronFields& fields = parsed->Fields();
    EXPECT_EQ(fields.seconds, (1ULL << 0) | (1ULL << 30));
    EXPECT_EQ(fields.minutes, (1ULL << 0) | (1ULL << 20) | (1ULL << 40));
    // Bits 9 to 17 are set: both ends of the range "9-17" belong to it.
    EXPECT_EQ(fields.hours, 0b11'1111'1110'0000'0000ULL);
    // "?" allows every day, bits 1 to 31. Bit 0 stays clear because no month has a day 0.
    EXPECT_EQ(fields.daysOfMonth, 0xFFFF'FFFEULL);
    // "JAN-MAR/2" steps from 1 to 3 and leaves out February.
    EXPECT_EQ(fields.months, (1ULL << 1) | (1ULL << 3));
    EXPECT_EQ(fields.daysOfWeek, 0b011'1110ULL);
}

TEST_F(CronExpressionTest, RefusesWhatItDoesNotKnowAndSaysWhy) {
    struct Case {
        const char* expression;
        const char* message;
    };
    // A message quotes the whole field first and then the part at fault: "1,60" is the field, "60"
    // the part. "1-2-3" is split at its first hyphen, which leaves "2-3" as the upper end. In the
    // day-of-week field "1/2" is refused because ending at 7 gives 1, 3, 5, 7 and ending at 6
    // gives 1, 3, 5. "2/2" gives 2, 4, 6 either way and is accepted in the table of next times.
    // The eleven-digit number checks that a value too large for 32 bits is reported as out of
    // range and does not wrap into it.
    const Case cases[] = {
        {"", "the cron expression is empty"},
        {" \t ", "the cron expression is empty"},
        {"* * * * *", "a cron expression has six fields (seconds, minutes, hours, day of month, month, "
                      "day of week), not 5"},
        {"0 * * * * * 2024", "a cron expression has six fields (seconds, minutes, hours, day of month, "
                             "month, day of week), not 7"},
        {"@daily", "a cron expression has six fields (seconds, minutes, hours, day of month, month, "
                   "day of week), not 1"},
        {"60 * * * * *", "the seconds field \"60\": \"60\" is not between 0 and 59"},
        {"* 1,60 * * * *", "the minutes field \"1,60\": \"60\" is not between 0 and 59"},
        {"* * 24 * * *", "the hours field \"24\": \"24\" is not between 0 and 23"},
        {"* * * 0 * *", "the day-of-month field \"0\": \"0\" is not between 1 and 31"},
        {"* * * * 13 *", "the month field \"13\": \"13\" is not between 1 and 12"},
        {"* * * * * 8", "the day-of-week field \"8\": \"8\" is not between 0 and 7"},
        {"* * * ? * 1/2", "the day-of-week field \"1/2\": \"1/2\" may or may not take in Sunday as 7: write "
                          "\"1-7/2\" or \"1-6/2\""},
        {"* * * ? * 0,mon/3", "the day-of-week field \"0,mon/3\": \"mon/3\" may or may not take in Sunday as "
                              "7: write \"mon-7/3\" or \"mon-6/3\""},
        {"* * * ? * 7-SAT", "the day-of-week field \"7-SAT\": the range \"7-SAT\" runs backwards"},
        {"99999999999 * * * * *",
         "the seconds field \"99999999999\": \"99999999999\" is not between 0 and 59"},
        {"* * * * FOO *", "the month field \"FOO\": \"FOO\" is not a number between 1 and 12 or a "
                          "three-letter name"},
        {"* * * * * MONDAY", "the day-of-week field \"MONDAY\": \"MONDAY\" is not a number between 0 and 7 "
                             "or a three-letter name"},
        {"* * MON * * *", "the hours field \"MON\": \"MON\" is not a number between 0 and 23"},
        {"*/0 * * * * *", "the seconds field \"*/0\": the step \"0\" is not between 1 and 60"},
        {"*/61 * * * * *", "the seconds field \"*/61\": the step \"61\" is not between 1 and 60"},
        {"1/ * * * * *", "the seconds field \"1/\": the step \"\" is not between 1 and 60"},
        {"5-2 * * * * *", "the seconds field \"5-2\": the range \"5-2\" runs backwards"},
        {"* * * * * FRI-MON", "the day-of-week field \"FRI-MON\": the range \"FRI-MON\" runs backwards"},
        {"1-2-3 * * * * *", "the seconds field \"1-2-3\": \"2-3\" is not a number between 0 and 59"},
        {"-1 * * * * *", "the seconds field \"-1\": a value is missing"},
        {"1,,2 * * * * *", "the seconds field \"1,,2\": a list item is empty"},
        {"1, * * * * *", "the seconds field \"1,\": a list item is empty"},
        {"? * * * * *", "the seconds field \"?\": \"?\" stands only for a whole day-of-month or day-of-week "
                        "field"},
        {"* * * ?/2 * *", "the day-of-month field \"?/2\": \"?\" is not a number between 1 and 31"},
        {"* * * L * *", "the day-of-month field \"L\": \"L\" is not a number between 1 and 31"},
        {"* * * 15W * *", "the day-of-month field \"15W\": \"15W\" is not a number between 1 and 31"},
        {"* * * ? * 5#3", "the day-of-week field \"5#3\": \"5#3\" is not a number between 0 and 7 or a "
                          "three-letter name"},
        {"* * * ? * 5L", "the day-of-week field \"5L\": \"5L\" is not a number between 0 and 7 or a "
                         "three-letter name"},
        {"* * * * * H", "the day-of-week field \"H\": \"H\" is not a number between 0 and 7 or a "
                        "three-letter name"},
    };
    for (const auto& c : cases) {
        const auto parsed = CronExpression::Parse(c.expression);
        // A wrongly accepted expression has no error to read, so the test stops here before asking
        // for one.
        ASSERT_FALSE(parsed) << c.expression;
        EXPECT_EQ(parsed.Error(), c.message) << c.expression;
    }
}

TEST_F(CronExpressionTest, GivesUpAtTheEndOfTime) {
    const auto parsed = CronExpression::Parse("* * * * * *");
    ASSERT_TRUE(parsed);
    // Every second matches this expression, yet no later time_t exists after the maximum. The
    // search has to notice that before it adds a second, as signed overflow is undefined.
    EXPECT_EQ(parsed->NextAfter(std::numeric_limits<std::time_t>::max()), std::nullopt);
    // With a 64-bit time_t the minimum lies in a year that does not fit into the int of std::tm,
    // so it cannot be broken down into local fields. The answer is again empty.
    EXPECT_EQ(parsed->NextAfter(std::numeric_limits<std::time_t>::min()), std::nullopt);
}

} // namespace
} // namespace quorvel::cron
