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

std::string_view Book::String(uint32_t index) const {
    if (size_t{index} + 1 >= stringStarts_.size())
        return {};
    const size_t start = stringStarts_[index];
    return std::string_view(stringData_).substr(start, stringStarts_[index + 1] - start);
}

} // namespace workbook
