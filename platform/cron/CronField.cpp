/*
 * Turns the text of one cron field into a bit mask, or into a message that says why it was
 * refused. ParseCronField splits the text at commas and merges the masks of the items; ParseItem
 * takes off the step, ParseSpan finds the two ends and ParseValue reads each number or name. The
 * first refusal stops the parse and travels up as a string, to which ParseCronField adds the name
 * and text of the field.
 */
#include "CronField.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace quorvel::cron {
namespace {

/// A value, a range or a refusal; the parse of one list item goes through these in turn.
struct Span {
    int first;
    int last;
};
using SpanOrError = std::variant<Span, std::string>;
using ValueOrError = std::variant<int, std::string>;

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string Prefix(const CronFieldRule& rule, std::string_view field) {
    return "the " + std::string(rule.name) + " field " + Quoted(field) + ": ";
}

// Keeps signs out before from_chars, which would take a leading minus.
bool IsDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::optional<int> NameValue(std::string_view token, const CronFieldRule& rule) {
    if (token.size() != 3)
        return std::nullopt;
    for (std::size_t index = 0; index < rule.names.size(); ++index) {
        const std::string_view name = rule.names[index];
        // Unused slots of the fixed array are empty, as after the seven day names; indexing them
        // below would read out of bounds.
        if (name.size() != 3)
            continue;
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
            same = same && lower(token[i]) == lower(name[i]);
        }
        // The position gives the value: "mar" matches index 2 and, with minimum 1, yields 3.
        if (same)
            return rule.minimum + static_cast<int>(index);
    }
    return std::nullopt;
}

ValueOrError ParseValue(std::string_view token, const CronFieldRule& rule) {
    const std::string range = std::to_string(rule.minimum) + " and " + std::to_string(rule.maximum);
    if (IsDigits(token)) {
        int value = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // A number too large for int leaves value at 0, which some fields allow, so the error code
        // has to be checked as well as the range.
        if (error != std::errc() || end != token.data() + token.size() || value < rule.minimum ||
            value > rule.maximum)
            return Quoted(token) + " is not between " + range;
        return value;
    }
    if (const auto named = NameValue(token, rule))
        return *named;
    if (token.empty())
        return std::string("a value is missing");
    const bool hasNames = !rule.names[0].empty();
    return Quoted(token) + " is not a number between " + range + (hasNames ? " or a three-letter name" : "");
}

/// "*", "a", "a-b"; a lone value with a step runs to the maximum.
SpanOrError ParseSpan(std::string_view base, bool stepped, const CronFieldRule& rule) {
    if (base == "*")
        return Span{rule.minimum, rule.maximum};
    const auto dash = base.find('-');
    const auto first = ParseValue(base.substr(0, dash), rule);
    if (const auto* error = std::get_if<std::string>(&first))
        return *error;
    // In the minutes field "5/15" becomes 5 to 59 and so gives 5, 20, 35 and 50, while a plain "5"
    // covers only itself.
    if (dash == std::string_view::npos)
        return Span{std::get<int>(first), stepped ? rule.maximum : std::get<int>(first)};
    const auto last = ParseValue(base.substr(dash + 1), rule);
    if (const auto* error = std::get_if<std::string>(&last))
        return *error;
    int end = std::get<int>(last);
    // SUN reads as 0, so "FRI-SUN" arrives as 5 to 0 and becomes 5 to 7; "0-0" keeps its 0.
    if (rule.sundayIsAlsoSeven && end == 0 && std::get<int>(first) > 0)
        end = 7;
    // Ranges do not wrap: "22-2" in the hours field is refused.
    if (end < std::get<int>(first))
        return "the range " + Quoted(base) + " runs backwards";
    return Span{std::get<int>(first), end};
}

std::variant<int, std::string> ParseStep(std::string_view text, const CronFieldRule& rule) {
    // The number of values in the field, 60 for minutes; a step that large leaves just the first
    // value of the span.
    const int span = rule.maximum - rule.minimum + 1;
    int step = 0;
    if (IsDigits(text)) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step);
        if (error == std::errc() && end == text.data() + text.size() && step >= 1 && step <= span)
            return step;
    }
    return "the step " + Quoted(text) + " is not between 1 and " + std::to_string(span);
}

std::variant<std::uint64_t, std::string> ParseItem(std::string_view item, const CronFieldRule& rule) {
    const auto slash = item.find('/');
    const bool stepped = slash != std::string_view::npos;
    int step = 1;
    if (stepped) {
        const auto parsed = ParseStep(item.substr(slash + 1), rule);
        if (const auto* error = std::get_if<std::string>(&parsed))
            return *error;
        step = std::get<int>(parsed);
    }
    const std::string_view base = item.substr(0, slash);
    const auto span = ParseSpan(base, stepped, rule);
    if (const auto* error = std::get_if<std::string>(&span))
        return *error;
    const int first = std::get<Span>(span).first;
    // "1/2" runs to the maximum, and whether that is Saturday or Sunday as 7 is for the reader to guess.
    if (rule.sundayIsAlsoSeven && stepped && base != "*" && base.find('-') == std::string_view::npos &&
        first > 0 && (7 - first) % step == 0) {
        // "1/2" steps through 1, 3, 5 and 7 and is refused; "2/2" stops at 6 and passes. A range
        // or "*" states its end, so it does not get here.
        const std::string stepText(item.substr(slash + 1));
        return Quoted(item) + " may or may not take in Sunday as 7: write \"" + std::string(base) + "-7/" +
               stepText + "\" or \"" + std::string(base) + "-6/" + stepText + "\"";
    }
    std::uint64_t bits = 0;
    // Values must stay below 64 to fit the mask; the widest fields end at 59.
    for (int value = std::get<Span>(span).first; value <= std::get<Span>(span).last; value += step)
        bits |= std::uint64_t{1} << value;
    return bits;
}

} // namespace

std::variant<std::uint64_t, std::string> ParseCronField(std::string_view text, const CronFieldRule& rule) {
    if (text == "?") {
        if (rule.allowsQuestionMark)
            return ParseCronField("*", rule);
        return Prefix(rule, text) + "\"?\" stands only for a whole day-of-month or day-of-week field";
    }
    std::uint64_t bits = 0;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        const auto item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        // Catches an empty field, "1,,2" and a trailing comma, which leaves start at the end of
        // the text.
        if (item.empty())
            return Prefix(rule, text) + "a list item is empty";
        const auto parsed = ParseItem(item, rule);
        if (const auto* error = std::get_if<std::string>(&parsed))
            return Prefix(rule, text) + *error;
        bits |= std::get<std::uint64_t>(parsed);
        if (comma == std::string_view::npos) {
            // Done after all items are merged, so 0 and 7 in one list end as the same bit: "5-7"
            // gives 224 and becomes 97, days 5, 6 and 0.
            if (rule.sundayIsAlsoSeven && (bits >> 7 & 1) != 0)
                bits = (bits & ~(std::uint64_t{1} << 7)) | 1;
            return bits;
        }
        start = comma + 1;
    }
}

} // namespace quorvel::cron
