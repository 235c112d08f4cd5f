#include "cloud/CloudSheet.h"

#include "shared/api/StringHelpers.h"

namespace cloud {

std::string CellAddressA1(int32 row, int32 column) {
    std::string address = column >= 0 ? SheetColumnLetters(static_cast<uint32>(column)) : std::string();
    if (row >= 0)
        address += std::to_string(row);
    return address;
}

void CloudSheet::ResetGrid(std::size_t rows, std::size_t columns) {
    grid.resize(boost::extents[0][0]);
    grid.resize(boost::extents[static_cast<long>(rows)][static_cast<long>(columns)]);
    firstColumn = lastColumn = firstRow = lastRow = -1;
    rowOrigin = columnOrigin = 0;
}

const std::string& CloudSheet::CellText(int32 row, int32 column) const {
    static const std::string kEmpty;
    if (row < 0 || column < 0 || std::size_t(row) >= grid.shape()[0] ||
        std::size_t(column) >= grid.shape()[1])
        return kEmpty;
    return grid[row][column];
}

uint32 CloudSheet::FindRowForRecord(IQVRecord& record, const std::vector<uint32>& keyColumns) const {
    for (int32 row = std::max(firstRow, 0) + 1; row <= lastRow; ++row) {
        std::size_t key = 0;
        bool matches = true;
        for (int32 index = 0; index < record.GetFieldCount() && matches; ++index) {
            const IQVRecordField field = record.GetField(index);
            const IQVFieldDefinition* definition = field.GetFieldDefinition();
            if (!definition || !definition->GetKeyFlag())
                continue;
            if (key == keyColumns.size() || keyColumns[key] == kNoRow)
                return kNoRow;
            matches = field.GetText().ToUTF8() == CellText(row, int32(keyColumns[key]));
            ++key;
        }
        if (key == 0)
            return kNoRow;
        if (matches)
            return uint32(row);
    }
    return kNoRow;
}

std::string CloudSheet::CellAddressInRange(uint32 row, uint32 column) const {
    return CellAddressA1(int32(row) + rowOrigin, int32(column) + columnOrigin);
}

} // namespace cloud
