#pragma once

#include "workbook/api/BookWriter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace workbook {

/// A new content for one cell of a sheet.
struct CellChange {
    uint32_t row = 0;
    uint16_t column = 0;
    /// Empties the cell: its value or formula goes, its format stays.
    bool clear = false;
    /// The new value as UTF-8 text, written as a text cell...
    std::string text;
    /// ...or as a number, keeping the cell's format, where the cell holds a number (or a formula's
    /// numeric result) now.
    std::optional<double> number;
    /// For a place that holds no cell: the row whose cell in the same column lends its format and,
    /// when it holds a number, makes the new cell one.
    std::optional<uint32_t> likeRow;
};

/// The changes of one sheet, named as the book names it.
struct SheetChanges {
    std::string sheet;
    std::vector<CellChange> cells;
};

/// Writes changes of cells into a workbook file in its own format (as its name says) and leaves
/// everything else in it as it was: other sheets and cells, formulas, formats and styles, merged areas,
/// names, column widths, pictures, charts, macros and document properties. A cell whose formula is
/// replaced takes the new value; formulas elsewhere are marked to be calculated again when the book is
/// next opened. The new file is made beside the old one and renamed over it, so a failure leaves the
/// old one as it was.
WriteStatus UpdateBook(const std::filesystem::path& file, const std::vector<SheetChanges>& changes);

} // namespace workbook
