/*
 * Converts between date serials, which count days with the time as a fraction, and calendar parts.
 * UnpackDate rounds a serial to whole seconds, splits it into day and time and lets CivilFromDays
 * work out the date; PackDate goes the other way through DaysFromCivil. Both work with days since
 * 1970 and shift them by the epoch of the date system.
 */
#include "workbook/api/DateTime.h"

#include <cmath>

namespace workbook {

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day comes last; January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Counts the days before a month from March on: April, one month in, gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, DateTimeParts& parts) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that the division by 365 gives the year within
    // the 400-year era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    parts.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
    parts.month = static_cast<int>(m);
    parts.day = static_cast<int>(d);
}

const long long kEpoch1900 = DaysFromCivil(1899, 12, 30); // day 0 for serials past the false leap day
const long long kEpoch1904 = DaysFromCivil(1904, 1, 1);
constexpr double kLastSerial1900 = 2958466; // 1 January 10000
constexpr double kLastSerial1904 = 2957004;
constexpr long long kSecondsPerDay = 86400;
/// The serial of 29 February 1900, a day that never was but that the 1900 system counts.
constexpr long long kFalseLeapDay = 60;
} // namespace

std::optional<DateTimeParts> UnpackDate(double serial, DateSystem system) {
    const double last = system == DateSystem::From1900 ? kLastSerial1900 : kLastSerial1904;
    // Also keeps NaN and huge values away from llround, which has no defined result for them.
    if (!std::isfinite(serial) || serial < 0 || serial >= last)
        return std::nullopt;
    // Rounding once, before the split, lets a time just short of midnight carry into the next day.
    // Serial 1.5 gives 129600 seconds: day 1 and 43200 seconds, which is 12:00.
    const auto seconds = std::llround(serial * static_cast<double>(kSecondsPerDay));
    const long long days = seconds / kSecondsPerDay;
    const long long rest = seconds % kSecondsPerDay;
    DateTimeParts parts;
    parts.hour = static_cast<int>(rest / 3600);
    parts.minute = static_cast<int>(rest / 60 % 60);
    parts.second = static_cast<int>(rest % 60);
    if (days == 0)
        return parts; // a time of day alone
    if (system == DateSystem::From1904) {
        CivilFromDays(kEpoch1904 + days, parts);
    } else if (days == kFalseLeapDay) {
        parts.year = 1900, parts.month = 2, parts.day = 29;
    } else {
        // Days before the false leap day sit one closer to the epoch: serial 1 becomes 1 January
        // 1900, while serial 61 is 1 March without a shift.
        CivilFromDays(kEpoch1900 + days + (days < kFalseLeapDay ? 1 : 0), parts);
    }
    // Rounding can carry a serial just below the limit into the year 10000.
    if (parts.year > 9999)
        return std::nullopt;
    return parts;
}

double PackDate(const DateTimeParts& parts, DateSystem system) {
    const double time =
        (parts.hour * 3600 + parts.minute * 60 + parts.second) / static_cast<double>(kSecondsPerDay);
    if (parts.year == 0 && parts.month == 0 && parts.day == 0)
        return time;
    const long long day =
        DaysFromCivil(parts.year, static_cast<unsigned>(parts.month), static_cast<unsigned>(parts.day));
    long long serial = system == DateSystem::From1904 ? day - kEpoch1904 : day - kEpoch1900;
    // 28 February 1900 lies 60 days after the epoch but has serial 59; 1 March lies 61 days after
    // it and keeps 61.
    if (system == DateSystem::From1900 && serial <= kFalseLeapDay)
        serial -= 1;
    return static_cast<double>(serial) + time;
}

} // namespace workbook
