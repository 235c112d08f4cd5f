/*
 * Finds and rewrites pieces of XML and formula text by scanning characters, without building a
 * document, so that callers can replace one piece and copy the rest unchanged. FindTag gives the
 * offsets of a start tag; the text cut out with them goes to Attribute or WithoutAttribute. A
 * formula taken from XML passes through XmlUnescaped, then ShiftReferences, and back through
 * ElementText. The functions share no state, but offsets and views refer to the text passed in and
 * hold only until it changes.
 */
#include "writer/XmlEdit.h"

#include "model/ReadError.h"
#include "workbook/api/Cell.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace workbook {

namespace {
// Makes sure a whole name was matched: a search for "c" must not stop at "cols".
bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that can continue a name in a formula; a reference must not touch one on either side.
bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\';
}

// Letters for a column counted from zero. There is no zero digit, so one is subtracted at each
// step: column 27 starts as 28, gives B, then 1 gives A, making AB.
std::string ColumnName(uint16_t column) {
    std::string letters;
    for (uint32_t value = column + 1U; value > 0; value = (value - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (value - 1) % 26));
    return letters;
}
} // namespace

// Finds the next start tag with exactly this name, prefix included. limit bounds where the name
// may begin, not where the tag ends. Returns a default Tag when there is none and throws when a
// matching tag never closes.
Tag FindTag(std::string_view xml, std::string_view name, size_t from, size_t limit) {
    Tag tag;
    for (size_t at = xml.find(name, from); at != std::string_view::npos && at < limit;
         at = xml.find(name, at + 1)) {
        // Requiring "<" directly before the name excludes closing tags, where a slash stands
        // there.
        if (at == 0 || xml[at - 1] != '<' || at + name.size() >= xml.size() ||
            !IsNameEnd(xml[at + name.size()]))
            continue;
        // The tag ends at the first ">" outside quoted values.
        char quote = 0;
        size_t end = at + name.size();
        for (; end < xml.size(); ++end) {
            const char c = xml[end];
            // Inside quotes only the same quote character ends the value, so a ">" in an attribute
            // does not end the tag.
            if (quote) {
                quote = c == quote ? '\0' : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (end >= xml.size())
            throw ReadError("A sheet of the workbook is damaged");
        tag.start = at - 1;
        tag.end = end + 1;
        tag.empty = xml[end - 1] == '/';
        return tag;
    }
    return tag;
}

// Returns the value as it stands in the XML, still escaped, as a view into tag. The tag must begin
// with its "<", because the character before each match is examined.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Blank before and "=" after are both needed: looking for "s" in spans="1:3", the first s
        // is followed by p and the last one is preceded by n.
        if (!(tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r'))
            continue;
        size_t next = at + name.size();
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t'))
            ++next;
        if (next >= tag.size() || tag[next] != '=')
            continue;
        ++next;
        while (next < tag.size() && (tag[next] == ' ' || tag[next] == '\t'))
            ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\''))
            continue;
        const size_t close = tag.find(tag[next], next + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return tag.substr(next + 1, close - next - 1);
    }
    return std::nullopt;
}

std::string WithoutAttribute(std::string_view tag, std::string_view name) {
    const auto value = Attribute(tag, name);
    if (!value)
        return std::string(tag);
    const size_t valueStart = static_cast<size_t>(value->data() - tag.data());
    size_t start = tag.rfind(name, valueStart);
    // Takes the blanks before the attribute too, so r="2" spans="1:3" becomes r="2" with no gap
    // left; the end offset skips the closing quote.
    while (start > 0 && (tag[start - 1] == ' ' || tag[start - 1] == '\t'))
        --start;
    const size_t end = valueStart + value->size() + 1;
    return std::string(tag.substr(0, start)) + std::string(tag.substr(end));
}

// Both numbers count from zero: row 2 and column 1 give B3.
std::string Reference(uint32_t row, uint16_t column) {
    return ColumnName(column) + std::to_string(row + 1);
}

std::string ElementText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "_x%04X_", c);
            // Text that already looks like such an escape gets its underscore escaped, so that it
            // reads back literally: _x0041_ becomes _x005F_x0041_.
            out += escape;
        } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
                   IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
            out += "_x005F_";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The shortest digits that read back as the same double, with a point whatever the locale. Such a
// text has at most 24 characters, so the buffer suffices.
std::string NumberText(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// Moves the relative parts of A1 references and leaves those fixed with "$". One row and one
// column turn SUM($A1,B$2) into SUM($A2,C$2).
std::string ShiftReferences(std::string_view formula, int64_t rows, int64_t columns) {
    std::string out;
    for (size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        // Text literals, quoted sheet names and bracketed parts are copied whole, as they may
        // contain things that look like references. One that never closes takes the rest of the
        // formula.
        if (c == '"' || c == '\'' || c == '[') {
            const char close = c == '[' ? ']' : c;
            size_t end = formula.find(close, i + 1);
            end = end == std::string_view::npos ? formula.size() : end + 1;
            out.append(formula.substr(i, end - i));
            i = end;
            continue;
        }
        // A letter after a name character or digit starts nothing, so the E in 1E5 is left alone.
        const bool starts = (c == '$' || std::isalpha(static_cast<unsigned char>(c))) &&
                            (i == 0 || !IsNamePart(formula[i - 1]));
        if (!starts) {
            out += c;
            ++i;
            continue;
        }
        size_t j = i;
        const bool columnFixed = formula[j] == '$';
        j += columnFixed ? 1 : 0;
        const size_t letters = j;
        // Reads up to four letters, one more than a column can have, so that longer words fail the
        // test below.
        while (j < formula.size() && std::isalpha(static_cast<unsigned char>(formula[j])) && j - letters < 4)
            ++j;
        const size_t letterCount = j - letters;
        const bool rowFixed = j < formula.size() && formula[j] == '$';
        j += rowFixed ? 1 : 0;
        const size_t digits = j;
        while (j < formula.size() && std::isdigit(static_cast<unsigned char>(formula[j])))
            ++j;
        // The character that follows matters as well: LOG10( has the shape of a cell reference,
        // but the parenthesis makes it a function.
        const bool reference = letterCount >= 1 && letterCount <= 3 && j > digits && j - digits <= 7 &&
                               (j == formula.size() || (!IsNamePart(formula[j]) && formula[j] != '('));
        if (!reference) {
            // A name or a function: copied whole, so that nothing inside it reads as a reference.
            size_t end = i + 1;
            while (end < formula.size() && IsNamePart(formula[end]))
                ++end;
            out.append(formula.substr(i, end - i));
            i = end;
            continue;
        }
        int64_t column = 0;
        // Counts from one, so AB gives 1 * 26 + 2 = 28; ColumnName is therefore given column - 1.
        for (size_t k = letters; k < letters + letterCount; ++k)
            column = column * 26 + (std::toupper(static_cast<unsigned char>(formula[k])) - 'A' + 1);
        int64_t row = 0;
        std::from_chars(formula.data() + digits, formula.data() + j, row);
        column += columnFixed ? 0 : columns;
        row += rowFixed ? 0 : rows;
        // A reference shifted off the sheet has no cell to name, for example A1 moved up by one
        // row.
        if (column < 1 || column > kMaxColumns || row < 1 || row > kMaxRows) {
            out += "#REF!";
        } else {
            out += (columnFixed ? "$" : "") + ColumnName(static_cast<uint16_t>(column - 1)) +
                   (rowFixed ? "$" : "") + std::to_string(row);
        }
        i = j;
    }
    return out;
}

// Decodes the five predefined entities in a single pass. Decoded text is not looked at again, so
// "&amp;lt;" gives "&lt;" and not "<".
std::string XmlUnescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        const std::string_view entity =
            end == std::string_view::npos ? std::string_view() : text.substr(i, end - i + 1);
        const char* plain = entity == "&amp;"    ? "&"
                            : entity == "&lt;"   ? "<"
                            : entity == "&gt;"   ? ">"
                            : entity == "&quot;" ? "\""
                            : entity == "&apos;" ? "'"
                                                 : nullptr;
        if (!plain) {
            out += text[i];
            continue;
        }
        out += plain;
        i = end;
    }
    return out;
}

/// The first cell of a shared formula, replaced by a value: the formula lives on in the others.

} // namespace workbook
