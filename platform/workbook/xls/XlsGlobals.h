#pragma once
// The workbook stream's globals of a binary book: its sheets, the defined names with their formulas,
// the references those formulas use, and, into the book being built, the shared strings, the number
// formats, the palette and the cell formats.

#include "model/Builder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace workbook {

struct SheetEntry {
    uint32_t offset = 0;
    SheetVisibility visibility = SheetVisibility::Visible;
    uint8_t kind = 0; // 0 worksheet, 1 macro sheet, 2 chart, 6 code module
    std::string name;
};

struct RawName {
    std::string name;
    uint16_t scope = 0; // 1-based sheet, 0 for the whole book
    bool hidden = false, builtIn = false;
    std::vector<uint8_t> formula;
};

struct SheetReference {
    uint16_t book = 0, firstSheet = 0, lastSheet = 0;
};

struct XlsGlobals {
    std::vector<SheetEntry> sheets;
    std::vector<RawName> names;
    std::vector<SheetReference> references;
    std::vector<bool> internalBooks;
};

/// Reads the globals at the start of the workbook stream; throws ReadError.
XlsGlobals ReadXlsGlobals(std::span<const uint8_t> stream, BookBuilder& book);

/// The sheet and cells of a name whose formula is exactly one reference to cells of one sheet of this
/// book; none for any other name.
std::optional<std::pair<uint16_t, CellArea>> NameArea(const RawName& name, const XlsGlobals& globals);

} // namespace workbook
