#include "cron/api/CronExpression.h"

#include "CronCalendar.h"
#include "CronField.h"
#include "LocalClock.h"

#include <array>
#include <vector>

namespace quorvel::cron {
namespace {

/// Every cycle of 400 years holds the same dates on the same days of the week, so a schedule that
/// allows no time in one cycle never will.
constexpr int kSearchYears = 400;

struct FieldEntry {
    CronFieldRule rule;
    std::uint64_t CronFields::*bits;
};

constexpr std::array<std::string_view, 12> kMonthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 12> kDayNames{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

const std::array<FieldEntry, 6> kFields{{
    {{"seconds", 0, 59, {}, false}, &CronFields::seconds},
    {{"minutes", 0, 59, {}, false}, &CronFields::minutes},
    {{"hours", 0, 23, {}, false}, &CronFields::hours},
    {{"day-of-month", 1, 31, {}, true}, &CronFields::daysOfMonth},
    {{"month", 1, 12, kMonthNames, false}, &CronFields::months},
    {{"day-of-week", 0, 7, kDayNames, true, true}, &CronFields::daysOfWeek},
}};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t index = 0;
    while (index < text.size()) {
        while (index < text.size() && IsSpace(text[index]))
            ++index;
        const std::size_t start = index;
        while (index < text.size() && !IsSpace(text[index]))
            ++index;
        if (index > start)
            words.push_back(text.substr(start, index - start));
    }
    return words;
}

} // namespace

CronParseResult CronExpression::Parse(std::string_view text) {
    const auto words = Words(text);
    if (words.empty())
        return CronParseResult::Refused("the cron expression is empty");
    if (words.size() != kFields.size()) {
        return CronParseResult::Refused(
            "a cron expression has six fields (seconds, minutes, hours, day of month, month, day of week), "
            "not " +
            std::to_string(words.size()));
    }
    CronFields fields;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const auto parsed = ParseCronField(words[index], kFields[index].rule);
        if (const auto* error = std::get_if<std::string>(&parsed))
            return CronParseResult::Refused(*error);
        fields.*kFields[index].bits = std::get<std::uint64_t>(parsed);
    }
    return CronExpression(std::string(text), fields);
}

std::optional<std::time_t> CronExpression::NextAfter(std::time_t time) const {
    const auto now = WallTimeAt(time);
    if (!now || *now < -kSearchLimit || *now > kSearchLimit)
        return std::nullopt;
    const int lastYear = YearOf(*now) + kSearchYears;
    // Wall-clock times are searched in order. Those that the clock shows fire at their first showing,
    // in the same order. Those that it skips fire as late after the skip as they lie inside it, so
    // they may fall among the times shown after it: the earliest of either kind wins.
    WallSeconds from = SkippedReadingAt(time).value_or(*now) + 1;
    std::optional<std::time_t> skippedTime;
    for (;;) {
        const auto wall = NextAllowedWallTime(m_fields, from, lastYear);
        if (!wall)
            return skippedTime;
        if (const auto instant = FirstInstantShowing(*wall)) {
            if (*instant > time)
                return skippedTime && *skippedTime < *instant ? skippedTime : instant;
            // TIME lies in a repeated hour, and WALL was shown before it: it fired then.
            from = *wall + 1;
            continue;
        }
        const std::time_t instant = InstantBehindSkip(*wall);
        if (instant <= time) {
            from = *wall + 1;
            continue;
        }
        // The later skipped times fire later still; only a time shown after the skip may come first.
        skippedTime = instant;
        from = EndOfSkip(*wall);
    }
}

} // namespace quorvel::cron
