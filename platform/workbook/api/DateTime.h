#pragma once

#include <cstdint>
#include <optional>

namespace workbook {

/// Day 0 of a book's date serials: 31 December 1899 (with the fictitious 29 February 1900) or 1 January 1904.
enum class DateSystem : uint8_t { From1900, From1904 };

/// A date serial taken apart. A time of day alone (a serial below 1) has year, month and day 0.
struct DateTimeParts {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

/// The parts of a serial rounded to the second; none for a negative serial or one past the year 9999.
std::optional<DateTimeParts> UnpackDate(double serial, DateSystem system);

/// The serial of a date and time (the inverse of UnpackDate for dates from 1 March 1900 on).
double PackDate(const DateTimeParts& parts, DateSystem system);

} // namespace workbook
