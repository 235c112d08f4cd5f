/*
 * Finds the next local date and time that a set of cron fields allows, working on calendar units
 * rather than stepping through seconds. NextAllowedWallTime splits its start into a Civil, moves
 * it forward from month down to second with the Next and StartOfMonth helpers, and turns the
 * result back into seconds. The search only moves forward, and nothing is kept between calls.
 */
#include "CronCalendar.h"

#include <bit>
#include <chrono>

namespace quorvel::cron {
namespace {

constexpr WallSeconds kDay = 86400;

/// A local date and time broken into the units the fields speak of.
struct Civil {
    int year;
    unsigned month;
    unsigned day;
    unsigned hour;
    unsigned minute;
    unsigned second;
};

std::chrono::year_month_day Date(const Civil& civil) {
    return std::chrono::year_month_day{std::chrono::year{civil.year}, std::chrono::month{civil.month},
                                       std::chrono::day{civil.day}};
}

Civil ToCivil(WallSeconds wall) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1
    // gives day -1 and second 86399, which is 23:59:59 on 31 December 1969.
    const WallSeconds days = wall >= 0 ? wall / kDay : -((-wall + kDay - 1) / kDay);
    const auto second = static_cast<unsigned>(wall - days * kDay);
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return Civil{static_cast<int>(date.year()),
                 static_cast<unsigned>(date.month()),
                 static_cast<unsigned>(date.day()),
                 second / 3600,
                 second / 60 % 60,
                 second % 60};
}

WallSeconds FromCivil(const Civil& civil) {
    const WallSeconds days = std::chrono::sys_days{Date(civil)}.time_since_epoch().count();
    return days * kDay + WallSeconds{civil.hour} * 3600 + WallSeconds{civil.minute} * 60 + civil.second;
}

unsigned DaysInMonth(const Civil& civil) {
    using namespace std::chrono;
    return static_cast<unsigned>(
        year_month_day_last{year{civil.year}, month_day_last{month{civil.month}}}.day());
}

bool Allows(std::uint64_t bits, unsigned value) {
    return value < 64 && (bits >> value & 1) != 0;
}

/// The smallest allowed value at or above FROM.
std::optional<unsigned> NextAllowed(std::uint64_t bits, unsigned from) {
    if (from >= 64)
        return std::nullopt;
    // Shifting down and back up clears the bits below FROM: with 0, 15, 30 and 45 set and FROM 20,
    // 30 and 45 remain and the lowest is 30.
    const std::uint64_t remaining = bits >> from << from;
    if (remaining == 0)
        return std::nullopt;
    return static_cast<unsigned>(std::countr_zero(remaining));
}

// Both day fields must agree: day 13 with weekday 5 allows only a Friday the 13th. c_encoding
// counts from Sunday as 0, the numbering that the bits of daysOfWeek must follow.
bool AllowsDay(const CronFields& fields, const Civil& civil) {
    if (civil.day > DaysInMonth(civil) || !Allows(fields.daysOfMonth, civil.day))
        return false;
    return Allows(fields.daysOfWeek, std::chrono::weekday{std::chrono::sys_days{Date(civil)}}.c_encoding());
}

Civil StartOfMonth(int year, unsigned month) {
    if (month > 12)
        return Civil{year + 1, 1, 1, 0, 0, 0};
    return Civil{year, month, 1, 0, 0, 0};
}

Civil NextDay(const Civil& civil) {
    if (civil.day >= DaysInMonth(civil))
        return StartOfMonth(civil.year, civil.month + 1);
    return Civil{civil.year, civil.month, civil.day + 1, 0, 0, 0};
}

Civil NextHour(const Civil& civil) {
    if (civil.hour >= 23)
        return NextDay(civil);
    return Civil{civil.year, civil.month, civil.day, civil.hour + 1, 0, 0};
}

Civil NextMinute(const Civil& civil) {
    if (civil.minute >= 59)
        return NextHour(civil);
    return Civil{civil.year, civil.month, civil.day, civil.hour, civil.minute + 1, 0};
}

} // namespace

int YearOf(WallSeconds wall) {
    return ToCivil(wall).year;
}

std::optional<WallSeconds> NextAllowedWallTime(const CronFields& fields, WallSeconds from, int lastYear) {
    // Each step either settles a unit or moves to the start of the next larger one, so the search
    // takes at most a few steps per day and passes over months and years that are not allowed.
    Civil at = ToCivil(from);
    // The bound ends the search for dates that never come, such as 30 February.
    while (at.year <= lastYear) {
        const auto month = NextAllowed(fields.months, at.month);
        if (!month) {
            at = StartOfMonth(at.year + 1, 1);
            continue;
        }
        if (*month != at.month)
            at = StartOfMonth(at.year, *month);
        if (!AllowsDay(fields, at)) {
            // The new day may lie in another month, so the checks start again from the month.
            at = NextDay(at);
            continue;
        }
        const auto hour = NextAllowed(fields.hours, at.hour);
        // With 9:30:00 as the only allowed time and a start at 10:00:00, no hour is left; the next
        // day begins at 00:00:00 and the later steps settle on 9 and 30.
        if (!hour) {
            at = NextDay(at);
            continue;
        }
        // A later hour starts at its first minute and second; keeping the old ones could pass over
        // allowed times.
        if (*hour != at.hour)
            at = Civil{at.year, at.month, at.day, *hour, 0, 0};
        const auto minute = NextAllowed(fields.minutes, at.minute);
        if (!minute) {
            at = NextHour(at);
            continue;
        }
        if (*minute != at.minute)
            at = Civil{at.year, at.month, at.day, at.hour, *minute, 0};
        const auto second = NextAllowed(fields.seconds, at.second);
        if (!second) {
            at = NextMinute(at);
            continue;
        }
        at.second = *second;
        return FromCivil(at);
    }
    return std::nullopt;
}

} // namespace quorvel::cron
