/*
 * Tells from a number format whether its cells show dates, percentages, text or plain numbers.
 * ClassifyNumberFormat takes the code it is given or, when that is empty, the built-in code of the
 * identifier. Essence then strips the code to the characters that count, and a fixed sequence of
 * tests picks the kind.
 */
#include "workbook/api/NumberFormat.h"

#include <array>
#include <cctype>
#include <string>

namespace workbook {

namespace {
struct BuiltIn {
    uint16_t id;
    std::string_view code;
};

constexpr std::array<BuiltIn, 36> kBuiltIns{{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "\"$\"#,##0_);(\"$\"#,##0)"},
    {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
    {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "m/d/yyyy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yyyy h:mm"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, "_(\"$\"* #,##0_);_(\"$\"* (#,##0);_(\"$\"* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"},
    {44, "_(\"$\"* #,##0.00_);_(\"$\"* (#,##0.00);_(\"$\"* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};

// Identifiers that East Asian versions use for dates and times without storing their codes.
bool IsLocalDateId(uint16_t id) {
    return (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The first section of a code without what never decides its kind: quoted and escaped text,
// padding and spacing characters, and bracketed colours and locales (elapsed-time brackets stay).
std::string Essence(std::string_view code) {
    // For example, [Red]"days "0.00;(0.00) comes down to 0.00; the letters of the colour and of
    // the quoted word would otherwise look like a date.
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';')
            break;
        if (c == '"') {
            const size_t end = code.find('"', i + 1);
            // Leaves i on the closing quote, which the loop then steps over; a quote that is not
            // closed swallows the rest of the code.
            i = end == std::string_view::npos ? code.size() : end;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The character after any of these three is literal, a width or a filler, so it is
            // skipped too: "_d" is no day.
            ++i;
        } else if (c == '[') {
            const size_t end = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
            // Elapsed time is one letter repeated, as in [h] or [mm]; [Red] and [$-409] fail this
            // test and are dropped.
            const bool elapsed = !inside.empty() &&
                                 inside.find_first_not_of(inside[0]) == std::string_view::npos &&
                                 (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' ||
                                  inside[0] == 'M' || inside[0] == 's' || inside[0] == 'S');
            if (elapsed)
                out += inside;
            i = end == std::string_view::npos ? code.size() : end;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

std::string_view BuiltInNumberFormatCode(NumberFormatId id) {
    for (const BuiltIn& entry : kBuiltIns) {
        if (entry.id == static_cast<uint16_t>(id))
            return entry.code;
    }
    return {};
}

NumberFormatKind ClassifyNumberFormat(NumberFormatId id, std::string_view code) {
    if (code.empty()) {
        code = BuiltInNumberFormatCode(id);
        if (code.empty()) {
            // These identifiers have no entry in the table, so the number alone has to decide.
            return IsLocalDateId(static_cast<uint16_t>(id)) ? NumberFormatKind::Date
                                                            : NumberFormatKind::General;
        }
    }
    const std::string essence = Essence(code);
    std::string lower;
    // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
    // above 0x7F may have as char.
    for (const char c : essence)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("general") != std::string::npos)
        return NumberFormatKind::General;
    // Has to come before the digit test, since "mm:ss.0" holds a 0 as well. The E of "0.00E+00" is
    // not among these letters, so scientific formats stay numbers.
    if (lower.find_first_of("dmyhs") != std::string::npos)
        return NumberFormatKind::Date;
    if (lower.find('%') != std::string::npos)
        return NumberFormatKind::Percent;
    if (lower.find('@') != std::string::npos)
        return NumberFormatKind::Text;
    // A code of nothing but literal text has no digit place left and counts as General.
    return lower.find_first_of("0#?") != std::string::npos ? NumberFormatKind::Number
                                                           : NumberFormatKind::General;
}

} // namespace workbook
