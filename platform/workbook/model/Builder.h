#pragma once

#include "workbook/api/Book.h"

#include <memory>
#include <string_view>

namespace workbook {

/// Fills one sheet of a book under construction; cells may come in any order.
class SheetBuilder {
public:
    SheetBuilder(Sheet& sheet, const ReadLimits& limits, size_t& cellCount);

    /// Makes room for as many more cells as the sheet says it holds, within what the limits and the
    /// bytes left to read allow (each cell takes at least bytesPerCell), so that a large sheet is not
    /// copied as it grows.
    void ExpectCells(uint64_t cells, size_t bytesLeft, size_t bytesPerCell);
    /// A sheet holds a million cells: the checks that pass are made here, inline.
    void AddCell(const StoredCell& cell) {
        if (cell.row >= kMaxRows || cell.column >= kMaxColumns || cellCount_ >= limits_.maxCells)
            RefuseCell(cell);
        ++cellCount_;
        auto& cells = sheet_.cells_;
        if (!cells.empty()) {
            const StoredCell& last = cells.back();
            if (last.row > cell.row || (last.row == cell.row && last.column >= cell.column))
                sorted_ = false;
        }
        cells.push_back(cell);
    }
    void AddMerge(const CellArea& area);
    /// Sorts the cells (the last of two at one place wins) and works out the used area.
    void Finish();

private:
    [[noreturn]] static void RefuseCell(const StoredCell& cell);
    uint32_t BuildReach(size_t first, size_t end);

    Sheet& sheet_;
    const ReadLimits& limits_;
    size_t& cellCount_;
    bool sorted_ = true;
};

/// Puts a book together for the two readers, enforcing the read limits.
class BookBuilder {
public:
    BookBuilder(BookFormat format, const ReadLimits& limits);

    const ReadLimits& Limits() const { return limits_; }
    uint32_t AddString(std::string_view text);
    /// Adds the string that write(std::string&) appends to the book's text, decoded in its place.
    template <class Write> uint32_t AddStringInPlace(Write&& write) {
        CheckStringCount();
        write(book_->stringData_);
        return EndString();
    }
    /// Makes room for as many more strings and bytes of text as a reader expects, within the limits.
    void ReserveStrings(size_t strings, size_t bytes);
    size_t StringCount() const { return book_->stringStarts_.size() - 1; }
    void SetDates(DateSystem system) { book_->dates_ = system; }
    void SetNumberFormat(NumberFormatId id, std::string code);
    /// Adds a cell format; its isDate is worked out here from the number formats known so far.
    uint32_t AddFormat(CellFormat format);
    size_t FormatCount() const { return book_->formats_.size(); }
    void AddName(NamedRange name);
    SheetBuilder AddSheet(std::string name, SheetVisibility visibility);
    const Book& Peek() const { return *book_; }
    /// Throws ReadError when a reader has collected as many raw entries as the limit allows.
    void CheckCount(size_t count, size_t limit, const char* what) const;
    std::unique_ptr<Book> Finish();

private:
    void CheckStringCount() const {
        const size_t starts = book_->stringStarts_.size();
        if (starts > limits_.maxStrings || starts >= 0xFFFFFFF0u)
            RefuseText();
    }
    /// Ends the string that the book's text has grown by, once it is known to fit the limits.
    uint32_t EndString() {
        const size_t size = book_->stringData_.size();
        if (size > limits_.maxStringBytes)
            RefuseText();
        book_->stringStarts_.push_back(size);
        return static_cast<uint32_t>(book_->stringStarts_.size() - 2);
    }
    [[noreturn]] static void RefuseText();

    std::unique_ptr<Book> book_;
    const ReadLimits& limits_;
    size_t cellCount_ = 0;
};

} // namespace workbook
