/*
 * Turns the text of cell references into zero-based rows and columns. The three parsers build on
 * one another: ParseSheetArea takes off the sheet name and passes the rest to ParseCellArea, which
 * splits it at the colon and passes each half to ParseCellPlace. A refusal at one level becomes
 * nullopt at the levels above, so callers get a full result or none.
 */
#include "model/CellReference.h"

namespace workbook {

namespace {
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<CellPlace> ParseCellPlace(std::string_view text) {
    CellPlace place;
    size_t i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    uint32_t column = 0;
    const size_t lettersStart = i;
    for (; i < text.size() && IsLetter(text[i]); ++i) {
        // Letters are digits from 1 to 26 in base 26, and setting bit 0x20 folds them to lower
        // case: "AB" gives 1 * 26 + 2 = 28, stored as column 27.
        column = column * 26 + static_cast<uint32_t>((text[i] | 0x20) - 'a' + 1);
        // Checked at each letter, so that a long run of letters is refused before the number can
        // overflow.
        if (column > kMaxColumns)
            return std::nullopt;
    }
    if (i > lettersStart) {
        place.column = static_cast<uint16_t>(column - 1);
    } else if (lettersStart > 0) {
        return std::nullopt; // a "$" without letters
    }
    if (i < text.size() && text[i] == '$')
        ++i;
    uint32_t row = 0;
    const size_t digitsStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        row = row * 10 + static_cast<uint32_t>(text[i] - '0');
        if (row > kMaxRows)
            return std::nullopt;
    }
    if (i > digitsStart) {
        // Rows count from 1 in the text; row 0 would wrap round in the subtraction below.
        if (row == 0)
            return std::nullopt;
        place.row = row - 1;
    }
    // Refuses trailing characters, as in "B7x", and text that names neither a row nor a column.
    if (i != text.size() || (!place.row && !place.column))
        return std::nullopt;
    return place;
}

std::optional<CellArea> ParseCellArea(std::string_view text) {
    const size_t colon = text.find(':');
    const auto first = ParseCellPlace(text.substr(0, colon));
    // Without a colon one place serves as both corners.
    const auto last = colon == std::string_view::npos ? first : ParseCellPlace(text.substr(colon + 1));
    // Both ends must have the same parts: "A:C" passes, "A1:C" does not.
    if (!first || !last || first->row.has_value() != last->row.has_value() ||
        first->column.has_value() != last->column.has_value())
        return std::nullopt;
    CellArea area;
    area.firstRow = first->row.value_or(0);
    // Whole columns such as "A:C" run from row 0 to the last row there can be.
    area.lastRow = last->row.value_or(kMaxRows - 1);
    area.firstColumn = first->column.value_or(0);
    area.lastColumn = last->column.value_or(kMaxColumns - 1);
    if (colon == std::string_view::npos && (!first->row || !first->column))
        return std::nullopt; // "A" or "7" alone is no area
    // The corners may come in either order: "C3:A1" gives the same area as "A1:C3".
    if (area.firstRow > area.lastRow)
        std::swap(area.firstRow, area.lastRow);
    if (area.firstColumn > area.lastColumn)
        std::swap(area.firstColumn, area.lastColumn);
    return area;
}

std::optional<SheetArea> ParseSheetArea(std::string_view text) {
    SheetArea result;
    size_t i = 0;
    if (!text.empty() && text[0] == '\'') {
        for (i = 1;; ++i) {
            if (i >= text.size())
                return std::nullopt;
            // A doubled apostrophe stands for one in the name; a single one closes it and leaves i
            // on the character after it.
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    result.sheet += '\'';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            result.sheet += text[i];
        }
        if (i >= text.size() || text[i] != '!')
            return std::nullopt;
    } else {
        i = text.find('!');
        if (i == std::string_view::npos)
            return std::nullopt;
        result.sheet = text.substr(0, i);
    }
    // Another book ("[1]Sheet1") or several sheets ("Sheet1:Sheet3") are no area of one sheet; sheet
    // names cannot hold these characters.
    if (result.sheet.empty() || result.sheet.find_first_of("[]:") != std::string::npos)
        return std::nullopt;
    const auto area = ParseCellArea(text.substr(i + 1));
    if (!area)
        return std::nullopt;
    result.area = *area;
    return result;
}

} // namespace workbook
