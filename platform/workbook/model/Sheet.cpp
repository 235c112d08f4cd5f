/*
 * Answers questions about the cells, formats and merged areas of one sheet. The lookups by place
 * go through Find, a binary search that needs cells_ sorted by row and then column, with no place
 * held twice. Texts, formats and names belong to the book and are reached through book_. The typed
 * getters return a neutral value when the cell is missing or of another type.
 */
#include "workbook/api/Book.h"

#include <algorithm>

namespace workbook {

// Keeps only the address of the book, so the book must outlive the sheet and stay where it is.
Sheet::Sheet(const Book& book, std::string name, SheetVisibility visibility)
    : book_(&book), name_(std::move(name)), visibility_(visibility) {}

const StoredCell* Sheet::Find(uint32_t row, uint16_t column) const {
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), std::pair{row, column},
                                     [](const StoredCell& cell, const std::pair<uint32_t, uint16_t>& place) {
                                         return cell.row != place.first ? cell.row < place.first
                                                                        : cell.column < place.second;
                                     });
    // The search stops at the first cell not before the place, which may be a later cell or the
    // end, hence the full comparison. The pointer leads into cells_ and is good only while that
    // vector is unchanged.
    return at != cells_.end() && at->row == row && at->column == column ? &*at : nullptr;
}

// Holds stored cells only, so a position in the span is not a column number; a row without cells
// gives an empty span.
std::span<const StoredCell> Sheet::Row(uint32_t row) const {
    const auto first = std::lower_bound(cells_.begin(), cells_.end(), row,
                                        [](const StoredCell& cell, uint32_t r) { return cell.row < r; });
    const auto last = std::upper_bound(first, cells_.end(), row,
                                       [](uint32_t r, const StoredCell& cell) { return r < cell.row; });
    return {first, last};
}

CellType Sheet::TypeAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    return cell ? cell->type : CellType::Empty;
}

bool Sheet::IsDate(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    // The type is tested first, because text or an error in a cell with a date format is no date.
    if (!cell || cell->type != CellType::Number)
        return false;
    const CellFormat* format = FormatAt(row, column);
    return format && format->isDate;
}

std::string_view Sheet::StringAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    return cell ? Text(*cell) : std::string_view{};
}

double Sheet::NumberAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    // A missing cell and a stored zero both give 0.0; TypeAt tells them apart.
    return cell && cell->type == CellType::Number ? cell->number : 0.0;
}

bool Sheet::BooleanAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    return cell && cell->type == CellType::Boolean && cell->boolean;
}

std::optional<CellError> Sheet::ErrorAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    if (!cell || cell->type != CellType::Error)
        return std::nullopt;
    return cell->error;
}

const CellFormat* Sheet::FormatAt(uint32_t row, uint16_t column) const {
    const StoredCell* cell = Find(row, column);
    if (!cell)
        return nullptr;
    const auto formats = book_->Formats();
    // An index past the end falls back to the first format, which relies on the book having at
    // least one.
    return cell->format < formats.size() ? &formats[cell->format] : &formats.front();
}

std::string_view Sheet::Text(const StoredCell& cell) const {
    return cell.type == CellType::String ? book_->String(cell.string) : std::string_view{};
}

std::optional<CellArea> Sheet::MergeAt(uint32_t row, uint16_t column) const {
    const CellArea* found = FindMerge(0, merges_.size(), row, column);
    return found ? std::optional(*found) : std::nullopt;
}

// Searches merges_, sorted by first row, as a binary tree whose root is the middle of the range.
// mergeReach_[middle] holds the lowest row that any merge of that range reaches, so this halving
// must match the one used to fill it. A range of 7 has its root at 3, and its halves have theirs
// at 1 and 5.
const CellArea* Sheet::FindMerge(size_t first, size_t end, uint32_t row, uint16_t column) const {
    if (first >= end)
        return nullptr;
    const size_t middle = first + (end - first) / 2;
    if (mergeReach_[middle] < row)
        return nullptr; // every merge of the range ends above the row
    // The left half is searched even when the middle starts too low, as its merges start no later
    // and may still reach the row.
    if (const CellArea* found = FindMerge(first, middle, row, column))
        return found;
    if (merges_[middle].firstRow > row)
        return nullptr; // the merges after the middle start below the row
    if (merges_[middle].Contains(row, column))
        return &merges_[middle];
    return FindMerge(middle + 1, end, row, column);
}

std::vector<NamedRange> Sheet::NamedRanges() const {
    std::vector<NamedRange> mine;
    for (const NamedRange& name : book_->Names()) {
        if (name.sheet == index_)
            mine.push_back(name);
    }
    return mine;
}

} // namespace workbook
