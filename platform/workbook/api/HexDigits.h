#pragma once
// Hexadecimal digits, as escapes in texts and percent-encoded bytes carry them.

namespace workbook {

/// The value of a hexadecimal digit in either case; -1 for any other character.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace workbook
