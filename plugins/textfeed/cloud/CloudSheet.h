#pragma once
// A sheet as both services give it: a grid of cell texts placed on the sheet by its origin, and the
// cell writes queued for it. The first grid row holds the headers.

#include "core/api/IQVRecord.h"

#include <boost/multi_array.hpp>
#include <string>
#include <vector>

namespace cloud {

inline constexpr uint32 kNoRow = 0xFFFFFFFF;

/// The A1 address of a zero-based column and a row written as given: (5, 27) is "AB5"; a negative
/// part is left out.
std::string CellAddressA1(int32 row, int32 column);

struct CloudCellUpdate {
    IQVRecordField field;
    uint32 row = 0;    ///< grid-relative
    uint32 column = 0; ///< grid-relative
    std::string address;
    std::string value;
    int32 attempts = 0; ///< how often the write was sent without being confirmed
};

class CloudSheet {
public:
    virtual ~CloudSheet() = default;

    std::string name;
    boost::multi_array<std::string, 2> grid{boost::extents[0][0]};
    int32 firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
    int32 rowOrigin = 0, columnOrigin = 0;
    std::vector<CloudCellUpdate> updates;

    /// Starts a read: a fresh grid of that size, every bound -1 until the cells are in.
    void ResetGrid(std::size_t rows, std::size_t columns);
    const std::string& CellText(int32 row, int32 column) const;
    /// The cell to fill while reading; inside the grid.
    std::string& Cell(std::size_t row, std::size_t column) {
        return grid[static_cast<long>(row)][static_cast<long>(column)];
    }
    /// The grid row of a record by the texts of its key fields, or kNoRow. The header row never
    /// matches, and neither does a record without key fields.
    uint32 FindRowForRecord(IQVRecord& record, const std::vector<uint32>& keyColumns) const;
    std::string CellAddressInRange(uint32 row, uint32 column) const;
};

} // namespace cloud
