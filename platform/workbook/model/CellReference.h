#pragma once

#include "workbook/api/Cell.h"

#include <optional>
#include <string>
#include <string_view>

namespace workbook {

/// A place written as "B7" or "$B$7"; either part may be missing ("B", "7") where whole columns or rows
/// are meant.
struct CellPlace {
    std::optional<uint32_t> row;
    std::optional<uint16_t> column;
};

/// Reads a reference; none unless the whole text is one, within the largest sheet.
std::optional<CellPlace> ParseCellPlace(std::string_view text);

/// Reads "A1:C3", "A1", "A:C" or "1:3" as an area; none unless the whole text is one.
std::optional<CellArea> ParseCellArea(std::string_view text);

/// A reference to an area of one sheet, as a defined name holds it: "Sheet1!$A$1:$C$3" or
/// "'It''s here'!A1".
struct SheetArea {
    std::string sheet;
    CellArea area;
};

/// Reads such a reference; none for anything else (another book, several areas, a formula, #REF!).
std::optional<SheetArea> ParseSheetArea(std::string_view text);

} // namespace workbook
