#pragma once

#include "workbook/api/Cell.h"
#include "workbook/api/Format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace workbook {

class Book;

enum class SheetVisibility : uint8_t { Visible = 0, Hidden = 1, VeryHidden = 2 };

/// A cell as a sheet stores it. Strings live in the book; read them through the sheet.
struct StoredCell {
    uint32_t row = 0;
    uint16_t column = 0;
    CellType type = CellType::Empty;
    bool fromFormula = false; ///< the value is the cached result of a formula
    uint32_t format = 0;      ///< index into Book::Formats()
    union {
        double number;
        uint32_t string; ///< index into the book's strings
        bool boolean;
        CellError error;
    };
    StoredCell() : number(0) {}
};

/// A name that the book gives to an area of one sheet.
struct NamedRange {
    std::string name;
    uint16_t sheet = 0; ///< the sheet that the area lies on
    CellArea area;
    std::optional<uint16_t> scope; ///< the sheet the name is local to; none for a name of the whole book
    bool hidden = false;
    bool builtIn = false; ///< a name that the program defines, like "_xlnm.Print_Area"
};

/// One worksheet of a loaded book: its cells in row and column order, merged areas and names.
class Sheet {
public:
    Sheet(const Book& book, std::string name, SheetVisibility visibility);

    const std::string& Name() const { return name_; }
    SheetVisibility Visibility() const { return visibility_; }
    bool IsVisible() const { return visibility_ == SheetVisibility::Visible; }

    /// The used area as half-open bounds: the last values are one past the last row or column that
    /// holds a cell. All four are 0 for a sheet without cells.
    uint32_t FirstRow() const { return firstRow_; }
    uint32_t RowEnd() const { return rowEnd_; }
    uint16_t FirstColumn() const { return firstColumn_; }
    uint16_t ColumnEnd() const { return columnEnd_; }
    size_t CellCount() const { return cells_.size(); }

    /// The cell at a place, or none.
    const StoredCell* Find(uint32_t row, uint16_t column) const;
    /// The cells of one row in column order (empty when the row has none).
    std::span<const StoredCell> Row(uint32_t row) const;
    /// All cells in row, then column order.
    std::span<const StoredCell> Cells() const { return cells_; }

    CellType TypeAt(uint32_t row, uint16_t column) const;
    /// True for a number cell whose number format shows a date or a time.
    bool IsDate(uint32_t row, uint16_t column) const;
    std::string_view StringAt(uint32_t row, uint16_t column) const; ///< empty unless a string cell
    double NumberAt(uint32_t row, uint16_t column) const;           ///< 0 unless a number cell
    bool BooleanAt(uint32_t row, uint16_t column) const;
    std::optional<CellError> ErrorAt(uint32_t row, uint16_t column) const;
    /// The cell's format, or none for a place without a cell.
    const CellFormat* FormatAt(uint32_t row, uint16_t column) const;
    std::string_view Text(const StoredCell& cell) const; ///< the string of a string cell

    /// The merged area that holds a cell, or none.
    std::optional<CellArea> MergeAt(uint32_t row, uint16_t column) const;
    const std::vector<CellArea>& Merges() const { return merges_; }

    /// The book's named ranges that refer to an area of this sheet, in the book's order.
    std::vector<NamedRange> NamedRanges() const;

private:
    friend class SheetBuilder;
    friend class BookBuilder;

    const Book* book_;
    std::string name_;
    SheetVisibility visibility_;
    uint16_t index_ = 0;
    std::vector<StoredCell> cells_;
    const CellArea* FindMerge(size_t first, size_t end, uint32_t row, uint16_t column) const;

    std::vector<CellArea> merges_;     // by first row, then first column
    std::vector<uint32_t> mergeReach_; // the largest last row of the search range that i is the middle of
    uint32_t firstRow_ = 0, rowEnd_ = 0;
    uint16_t firstColumn_ = 0, columnEnd_ = 0;
};

} // namespace workbook
