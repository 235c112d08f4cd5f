#pragma once
// The text of a workbook cell as a data source holds it, and the names of columns.

#include "core/api/IQVFieldDefinition.h"
#include "workbook/api/Book.h"

#include <algorithm>
#include <memory>
#include <string>

namespace excel {

/// The text of the cell at a place; a cell inside a merged area reads the area's first cell. Numbers
/// are written without trailing zeros, dates as "31-01-2024 13:05:09" or times as "13:05:09". With a
/// definition, a date or percent cell gives the column its kind and formats.
std::u16string CellText(const workbook::Book& book, const workbook::Sheet& sheet, uint32_t row,
                        uint16_t column, IQVFieldDefinition* definition);

/// UTF-16 texts written one after another at the end of one buffer, whose room is not cleared first:
/// a row's fields are built here and become a record in one step.
class TextBuffer {
public:
    size_t Size() const { return size_; }
    std::u16string_view View(size_t begin, size_t end) const { return {units_.get() + begin, end - begin}; }
    /// Room for count more units at the end, to be written at once.
    char16_t* Extend(size_t count) {
        if (capacity_ - size_ < count)
            Grow(count);
        char16_t* at = units_.get() + size_;
        size_ += count;
        return at;
    }
    void Append(std::u16string_view text) { std::copy(text.begin(), text.end(), Extend(text.size())); }
    /// Drops the units from size on.
    void Truncate(size_t size) { size_ = std::min(size, size_); }

private:
    void Grow(size_t count);
    std::unique_ptr<char16_t[]> units_;
    size_t size_ = 0, capacity_ = 0;
};

/// Appends the text of a stored cell, without looking for a merged area.
void AppendStoredCellText(const workbook::Book& book, const workbook::StoredCell& cell,
                          IQVFieldDefinition* definition, TextBuffer& out);

/// The text of a stored cell, without looking for a merged area.
std::u16string StoredCellText(const workbook::Book& book, const workbook::StoredCell& cell,
                              IQVFieldDefinition* definition);

/// What two headers are compared by: blanks trimmed at both ends, lower case.
PMString HeaderKey(const PMString& header);

/// Whether a text holds a character that is not white space.
bool HasContent(std::u16string_view text);

} // namespace excel
