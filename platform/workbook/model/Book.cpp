/*
 * Answers a book's date and number format questions from its own settings; a format code that the
 * book defines wins over the built-in one.
 */
#include "workbook/api/Book.h"

#include "workbook/api/NumberFormat.h"

namespace workbook {

Book::Book() : stringStarts_{0} {}
Book::~Book() = default;

std::optional<DateTimeParts> Book::UnpackDate(double serial) const {
    return workbook::UnpackDate(serial, dates_);
}

std::string_view Book::NumberFormatCode(NumberFormatId id) const {
    const auto found = numberFormats_.find(static_cast<uint16_t>(id));
    return found != numberFormats_.end() ? std::string_view(found->second) : BuiltInNumberFormatCode(id);
}

} // namespace workbook
