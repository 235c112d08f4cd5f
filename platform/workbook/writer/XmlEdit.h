#pragma once
// Editing the text of XML parts in place: finding start tags and attributes, and writing cell texts,
// numbers, references and formulas.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace workbook {

/// A start tag in a part: where it starts and ends (one past its ">"), and whether it closes itself.
struct Tag {
    size_t start = std::string::npos;
    size_t end = 0;
    bool empty = false;
    explicit operator bool() const { return start != std::string::npos; }
};

/// The next start tag of an element of that (prefixed) name from a place, before limit.
Tag FindTag(std::string_view xml, std::string_view name, size_t from, size_t limit);

/// The value of an attribute of a start tag, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name);

/// The tag without the attribute (and the blank before it).
std::string WithoutAttribute(std::string_view tag, std::string_view name);

/// "B7" for row 6 and column 1.
std::string Reference(uint32_t row, uint16_t column);

/// Text as the content of an element: markup characters as entities, characters that XML cannot carry
/// (and a carriage return, which it would turn into a line feed) as "_xHHHH_" escapes, and text that
/// reads as such an escape kept by escaping its underscore.
std::string ElementText(std::string_view text);

/// The shortest text that reads back as the same number.
std::string NumberText(double value);

/// The text of an element's content with its entities replaced by their characters.
std::string XmlUnescaped(std::string_view text);

/// A formula with its relative references moved by rows and columns, as filling it into another cell
/// moves them. Texts, quoted sheet names and bracketed parts are left as they are.
std::string ShiftReferences(std::string_view formula, int64_t rows, int64_t columns);

} // namespace workbook
