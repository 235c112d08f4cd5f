#pragma once
// The core's table: cells with texts, spans and attributes, addressed by row and column from 0. A table
// field's value is one; workbooks are exported from and imported into one.

#include "host/api/PMString.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

/// The sides of a cell, in the order that the cell's border arrays keep them.
enum class CellSide : int32 { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/// The look of one table cell. Colours are "#rrggbb" in lower case; an empty text is no colour.
struct QVTableCellAttributes {
    PMString fillColour;
    double borderWeight[4] = {0, 0, 0, 0}; ///< by CellSide, in points
    PMString borderColour[4];
    /// 0 left, 1 centre, 2 right, 3 justified; none: as the cell's content has it.
    std::optional<int32> horizontal;
    /// 0 top, 1 centre, 2 bottom, 3 justified.
    std::optional<int32> vertical;
    /// 1 to 6 mark a cell to be filled when exported: grey, red, green, blue, yellow, light grey.
    int32 highlight = 0;
};

struct QVTableCell {
    PMString text;
    int32 columnSpan = 1;
    int32 rowSpan = 1;
    std::optional<QVTableCellAttributes> look; ///< none until a look is given
};

/// A table of cells addressed by row and column from 0; places without a cell hold none.
class QVTable {
public:
    int32 GetRowCount() const { return rows_; }
    int32 GetColumnCount() const { return columns_; }
    const QVTableCell* GetCell(int32 row, int32 column) const {
        const auto found = cells_.find({row, column});
        return found == cells_.end() ? nullptr : &found->second;
    }
    /// The cell at a place, made when there is none; the table grows to hold it.
    QVTableCell& CellAt(int32 row, int32 column) {
        rows_ = std::max(rows_, row + 1);
        columns_ = std::max(columns_, column + 1);
        return cells_[{row, column}];
    }

private:
    std::map<std::pair<int32, int32>, QVTableCell> cells_;
    int32 rows_ = 0;
    int32 columns_ = 0;
};
