/*
 * Fills a Book and its sheets while a file is read, and throws ReadError where content passes the
 * limits. BookBuilder owns the book until its Finish hands it over; AddSheet gives out a
 * SheetBuilder that writes straight into one sheet. These share one cell count by reference, so
 * the cell limit covers the whole book. SheetBuilder::Finish comes after the sheet's last cell and
 * merge, since it sorts them and derives the bounds and the merge search tree.
 */
#include "model/Builder.h"

#include "model/ReadError.h"
#include "workbook/api/NumberFormat.h"

#include <algorithm>

namespace workbook {

namespace {
bool Before(const StoredCell& a, const StoredCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}
} // namespace

SheetBuilder::SheetBuilder(Sheet& sheet, const ReadLimits& limits, size_t& cellCount)
    : sheet_(sheet), limits_(limits), cellCount_(cellCount) {}

// Only reserves room, so a wrong count does no harm. The bytes left bound the claim: 1,000,000
// cells claimed with 6,000 bytes left at 6 bytes each reserve room for 1,000.
void SheetBuilder::ExpectCells(uint64_t cells, size_t bytesLeft, size_t bytesPerCell) {
    const size_t allowed = limits_.maxCells > cellCount_ ? limits_.maxCells - cellCount_ : 0;
    const uint64_t expected =
        std::min<uint64_t>({cells, allowed, bytesLeft / std::max<size_t>(bytesPerCell, 1)});
    auto& stored = sheet_.cells_;
    stored.reserve(stored.size() + static_cast<size_t>(expected));
}

void SheetBuilder::RefuseCell(const StoredCell& cell) {
    if (cell.row >= kMaxRows || cell.column >= kMaxColumns)
        throw ReadError("A cell lies outside the largest possible sheet");
    throw ReadError("The workbook has more cells than can be read");
}

void SheetBuilder::AddMerge(const CellArea& area) {
    if (area.lastRow >= kMaxRows || area.lastColumn >= kMaxColumns || area.firstRow > area.lastRow ||
        area.firstColumn > area.lastColumn)
        return; // a damaged merge record is ignored, the cells stay readable
    // Tested before single-cell areas are dropped, so once the list is full even such an area
    // throws.
    if (sheet_.merges_.size() >= limits_.maxMerges)
        throw ReadError("The workbook has more merged areas than can be read");
    if (area.firstRow == area.lastRow && area.firstColumn == area.lastColumn)
        return;
    sheet_.merges_.push_back(area);
}

void SheetBuilder::Finish() {
    auto& cells = sheet_.cells_;
    // Cells that came in order skip this, so sorted_ may stay true only while each place lies
    // strictly after the one before; otherwise duplicates would remain.
    if (!sorted_) {
        // The sort must be stable: it keeps cells of one place in file order, which is what lets
        // the last one win below.
        std::stable_sort(cells.begin(), cells.end(), Before);
        // Of two cells at one place the later one stands, as in the file.
        std::vector<StoredCell> unique;
        unique.reserve(cells.size());
        for (const StoredCell& cell : cells) {
            if (!unique.empty() && unique.back().row == cell.row && unique.back().column == cell.column) {
                unique.back() = cell;
            } else {
                unique.push_back(cell);
            }
        }
        cells.swap(unique);
    }
    // Room that was expected and not filled is given back; a little is kept rather than copy every cell.
    if (cells.capacity() - cells.size() > cells.size() / 4)
        cells.shrink_to_fit();
    // The order gives the first and last row at once, but columns need a pass over the cells. An
    // empty sheet keeps its zeros.
    if (!cells.empty()) {
        sheet_.firstRow_ = cells.front().row;
        sheet_.rowEnd_ = cells.back().row + 1;
        uint16_t first = cells.front().column, last = cells.front().column;
        for (const StoredCell& cell : cells) {
            first = std::min(first, cell.column);
            last = std::max(last, cell.column);
        }
        sheet_.firstColumn_ = first;
        sheet_.columnEnd_ = static_cast<uint16_t>(last + 1);
    }
    auto& merges = sheet_.merges_;
    std::sort(merges.begin(), merges.end(), [](const CellArea& a, const CellArea& b) {
        return a.firstRow != b.firstRow ? a.firstRow < b.firstRow : a.firstColumn < b.firstColumn;
    });
    sheet_.mergeReach_.resize(merges.size());
    BuildReach(0, merges.size());
}

// The merges, ordered by first row, form an implicit search tree: the middle of each range is its root.
// A root's reach is the largest last row in its range, so a search skips ranges that end above a row.
uint32_t SheetBuilder::BuildReach(size_t first, size_t end) {
    if (first >= end)
        return 0;
    // A search must split its ranges by this same formula to meet the right reach. For last rows
    // 9, 2 and 5 the root is index 1, and its reach is 9, taken from the left half.
    const size_t middle = first + (end - first) / 2;
    const uint32_t reach =
        std::max({sheet_.merges_[middle].lastRow, BuildReach(first, middle), BuildReach(middle + 1, end)});
    sheet_.mergeReach_[middle] = reach;
    return reach;
}

BookBuilder::BookBuilder(BookFormat format, const ReadLimits& limits)
    : book_(std::make_unique<Book>()), limits_(limits) {
    book_->format_ = format;
}

uint32_t BookBuilder::AddString(std::string_view text) {
    CheckStringCount();
    // The limit holds for all strings together and is tested before the append, so a refused text
    // leaves the shared buffer as it was.
    if (book_->stringData_.size() + text.size() > limits_.maxStringBytes)
        RefuseText();
    book_->stringData_.append(text);
    return EndString();
}

void BookBuilder::RefuseText() {
    throw ReadError("The workbook holds more text than can be read");
}

void BookBuilder::ReserveStrings(size_t strings, size_t bytes) {
    auto& starts = book_->stringStarts_;
    auto& data = book_->stringData_;
    // Capped by the limits, so a false count in the file cannot ask for more room than they allow.
    starts.reserve(starts.size() + std::min(strings, limits_.maxStrings));
    data.reserve(data.size() + std::min(bytes, limits_.maxStringBytes));
}

void BookBuilder::SetNumberFormat(NumberFormatId id, std::string code) {
    book_->numberFormats_[static_cast<uint16_t>(id)] = std::move(code);
}

uint32_t BookBuilder::AddFormat(CellFormat format) {
    if (book_->formats_.size() >= limits_.maxFormats || book_->formats_.size() >= 0xFFFFFFF0u)
        throw ReadError("The workbook has more cell formats than can be read");
    // The code is looked up now and the result stored, so SetNumberFormat must come before the
    // formats that use its identifier. Any isDate the caller passed is overwritten.
    const std::string_view code = book_->NumberFormatCode(format.numberFormat);
    format.isDate = ClassifyNumberFormat(format.numberFormat, code) == NumberFormatKind::Date;
    book_->formats_.push_back(format);
    return static_cast<uint32_t>(book_->formats_.size() - 1);
}

void BookBuilder::AddName(NamedRange name) {
    if (book_->names_.size() >= limits_.maxNames)
        throw ReadError("The workbook has more names than can be read");
    book_->names_.push_back(std::move(name));
}

void BookBuilder::CheckCount(size_t count, size_t limit, const char* what) const {
    // The count is the one before adding: with a limit of 3, a count of 2 passes and 3 throws.
    if (count >= limit)
        throw ReadError(std::string("The workbook has more ") + what + " than can be read");
}

SheetBuilder BookBuilder::AddSheet(std::string name, SheetVisibility visibility) {
    if (book_->sheets_.size() >= limits_.maxSheets)
        throw ReadError("The workbook has more sheets than can be read");
    // Each sheet has its own allocation, so the reference that its SheetBuilder keeps stays valid
    // when later sheets make the vector grow.
    book_->sheets_.push_back(std::make_unique<Sheet>(*book_, std::move(name), visibility));
    Sheet& sheet = *book_->sheets_.back();
    sheet.index_ = static_cast<uint16_t>(book_->sheets_.size() - 1);
    return SheetBuilder(sheet, limits_, cellCount_);
}

std::unique_ptr<Book> BookBuilder::Finish() {
    // A cell's format index is 0 by default, so a book without formats gets one for it to refer
    // to. The builder holds no book after this.
    if (book_->formats_.empty())
        AddFormat({});
    return std::move(book_);
}

} // namespace workbook
