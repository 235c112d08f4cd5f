#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace quorvel::cron {

/// The values a schedule allows, one bit per value: bit n stands for the value n.
struct CronFields {
    std::uint64_t seconds = 0;     // 0-59
    std::uint64_t minutes = 0;     // 0-59
    std::uint64_t hours = 0;       // 0-23
    std::uint64_t daysOfMonth = 0; // 1-31
    std::uint64_t months = 0;      // 1-12
    std::uint64_t daysOfWeek = 0;  // 0-6, Sunday is 0

    friend bool operator==(const CronFields&, const CronFields&) = default;
};

class CronParseResult;

/// A six-field cron expression (seconds, minutes, hours, day of month, month, day of week) and the
/// search for the local times it matches. A time matches when every field allows it; the two day fields
/// are both checked, so "0 0 0 13 * FRI" is Friday the 13th only.
///
/// A field is "*", or a list of values, ranges "a-b" and steps "*/n", "a/n" (from a to the maximum) and
/// "a-b/n". Months may be named JAN to DEC and days SUN to SAT, in any case; Sunday is 0 and also 7.
/// "?" stands for a whole day field. "a/n" in the day of the week is refused when it would reach 7, as
/// its reader cannot tell whether the week ends on Saturday or on Sunday.
class CronExpression {
public:
    /// Parses TEXT, or says in one sentence why it was refused.
    static CronParseResult Parse(std::string_view text);

    /// The first local time strictly after TIME that matches, to the second. A wall-clock time that the
    /// clock shows twice (the hour repeated when daylight saving ends) matches only the first time, so
    /// a repeated hour fires once. One that the clock skips (the hour lost when it begins) fires as late
    /// after the skip as it lies inside it: 02:30 on a day that goes from 02:00 to 03:00 fires at 03:30.
    /// Nothing when no time matches within a full cycle of the calendar (400 years), as for the 30th
    /// of February.
    std::optional<std::time_t> NextAfter(std::time_t time) const;

    /// The expression as it was given.
    const std::string& Text() const { return m_text; }

    const CronFields& Fields() const { return m_fields; }

private:
    CronExpression(std::string text, const CronFields& fields) : m_text(std::move(text)), m_fields(fields) {}

    std::string m_text;
    CronFields m_fields;
};

/// What Parse answers: the expression, or the reason it was refused.
class CronParseResult {
public:
    CronParseResult(CronExpression expression) : m_value(std::move(expression)) {}
    static CronParseResult Refused(std::string message) {
        return CronParseResult(ErrorText{std::move(message)});
    }

    bool HasValue() const { return std::holds_alternative<CronExpression>(m_value); }
    explicit operator bool() const { return HasValue(); }

    /// The expression; only when HasValue().
    const CronExpression& Value() const { return std::get<CronExpression>(m_value); }
    const CronExpression& operator*() const { return Value(); }
    const CronExpression* operator->() const { return &Value(); }

    /// Why the expression was refused; only when !HasValue().
    const std::string& Error() const { return std::get<ErrorText>(m_value).text; }

private:
    struct ErrorText {
        std::string text;
    };
    explicit CronParseResult(ErrorText error) : m_value(std::move(error)) {}

    std::variant<CronExpression, ErrorText> m_value;
};

} // namespace quorvel::cron
