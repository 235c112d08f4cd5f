#include "workbook/api/Book.h"

#include "workbook/api/NumberFormat.h"

namespace workbook {

Book::Book() : stringStarts_{0} {}
Book::~Book() = default;

std::optional<DateTimeParts> Book::UnpackDate(double serial) const { return workbook::UnpackDate(serial, dates_); }

std::string_view Book::NumberFormatCode(NumberFormatId id) const {
    for (const auto& [known, code] : numberFormats_)
        if (known == id)
            return code;
    return BuiltInNumberFormatCode(id);
}

std::string_view Book::String(uint32_t index) const {
    if (size_t{index} + 1 >= stringStarts_.size())
        return {};
    const size_t start = stringStarts_[index];
    return std::string_view(stringData_).substr(start, stringStarts_[index + 1] - start);
}

}  // namespace workbook
