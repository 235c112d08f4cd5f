#pragma once

#include <cstdint>
#include <string_view>

namespace workbook {

/// What a cell holds. The values are those that callers of spreadsheet kits conventionally test for.
enum class CellType : uint8_t {
    Empty = 0, ///< no cell at all
    Number = 1,
    String = 2,
    Boolean = 3,
    Blank = 4, ///< a cell that has a format but no value
    Error = 5,
};

/// The error values of the formats, with the codes that both formats use.
enum class CellError : uint8_t {
    Null = 0x00,
    DivisionByZero = 0x07,
    Value = 0x0F,
    Reference = 0x17,
    Name = 0x1D,
    Number = 0x24,
    NotAvailable = 0x2A,
    GettingData = 0x2B,
};

/// The text that a spreadsheet shows for an error, "#DIV/0!" and so on.
std::string_view ErrorText(CellError error);

/// A rectangle of cells, zero-based, both ends inclusive.
struct CellArea {
    uint32_t firstRow = 0;
    uint32_t lastRow = 0;
    uint16_t firstColumn = 0;
    uint16_t lastColumn = 0;

    bool Contains(uint32_t row, uint16_t column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    friend bool operator==(const CellArea&, const CellArea&) = default;
};

/// The largest sheet that either format allows: rows and columns of the XML format.
inline constexpr uint32_t kMaxRows = 1048576;
inline constexpr uint16_t kMaxColumns = 16384;

} // namespace workbook
