#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel::cron {

/// What one of the six fields may hold.
struct CronFieldRule {
    std::string_view name; // as the error messages call it
    int minimum;
    int maximum;
    std::array<std::string_view, 12> names; // three-letter names of minimum, minimum + 1, ...; may be empty
    bool allowsQuestionMark;                // "?" as the whole field: any value, for the two day fields
    bool sundayIsAlsoSeven = false;         // the day of the week: the maximum 7 is Sunday again, like 0
};

/// Parses one field (lists, ranges and steps of numbers or names) into a bit set with bit n for the
/// value n, or answers why it was refused. In the day-of-week field 7 is Sunday as well as 0, and a
/// range that ends on Sunday after a later day ("FRI-SUN") ends on 7; its bit set holds Sunday as 0.
std::variant<std::uint64_t, std::string> ParseCronField(std::string_view text, const CronFieldRule& rule);

} // namespace quorvel::cron
