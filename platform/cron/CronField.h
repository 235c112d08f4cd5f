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
    bool allowsQuestionMark;                 // "?" as the whole field: any value, for the two day fields
};

/// Parses one field (lists, ranges and steps of numbers or names) into a bit set with bit n for the
/// value n, or answers why it was refused.
std::variant<std::uint64_t, std::string> ParseCronField(std::string_view text, const CronFieldRule& rule);

} // namespace quorvel::cron
