#include "excel/CellText.h"

#include "excel/Widen.h"
#include "shared/api/StringHelpers.h"
#include "workbook/api/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace excel {
namespace {

using workbook::CellType;

/// ASCII widened onto the end of a buffer.
void AppendAscii(const char* first, const char* last, TextBuffer& out) {
    const auto count = static_cast<std::size_t>(last - first);
    WidenAscii(first, count, out.Extend(count));
}

void AppendAscii(std::string_view text, TextBuffer& out) {
    AppendAscii(text.data(), text.data() + text.size(), out);
}

/// The error codes as the data source shows them; a division by zero keeps its text without "!",
/// as stored sources and the layouts built on them have it.
const char* ErrorName(workbook::CellError error) {
    switch (error) {
    case workbook::CellError::Null:
        return "#NULL!";
    case workbook::CellError::DivisionByZero:
        return "#DIV/0";
    case workbook::CellError::Value:
        return "#VALUE!";
    case workbook::CellError::Reference:
        return "#REF!";
    case workbook::CellError::Name:
        return "#NAME?";
    case workbook::CellError::Number:
        return "#NUM!";
    case workbook::CellError::NotAvailable:
        return "#N/A";
    default:
        return "#n/a";
    }
}

void SetDateKind(IQVFieldDefinition* definition, const char* input, const char* output) {
    if (!definition)
        return;
    if (definition->GetKind() != FieldKind::Date)
        definition->SetKind(FieldKind::Date);
    if (definition->GetDateInputFormat() != PMString(input))
        definition->SetDateInputFormat(PMString(input));
    if (definition->GetDateOutputFormat() != PMString(output))
        definition->SetDateOutputFormat(PMString(output));
}

void AppendDateText(const workbook::Book& book, double value, IQVFieldDefinition* definition,
                    TextBuffer& out) {
    const auto parts = book.UnpackDate(value);
    if (!parts)
        return;
    std::array<char, 64> text{};
    if (parts->year + parts->month + parts->day == 0) {
        std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", parts->hour, parts->minute, parts->second);
        SetDateKind(definition, "%H:%M:%S", "%H:%M:%S");
    } else {
        std::snprintf(text.data(), text.size(), "%02d-%02d-%04d %02d:%02d:%02d", parts->day, parts->month,
                      parts->year, parts->hour, parts->minute, parts->second);
        SetDateKind(definition, "%d-%m-%Y %H:%M:%S", "%d-%m-%Y");
    }
    AppendAscii(text.data(), out);
}

/// The built-in formats, by their identifiers in both workbook formats, that a data source shows with
/// two places: 0.00, #,##0.00, currency, accounting.
constexpr uint16_t kTwoDecimalFormats[] = {2, 4, 7, 39, 40, 43, 44};

/// A book's own number formats have identifiers from here on; the built-in ones lie below.
constexpr uint16_t kFirstBookFormat = 164;

/// How a column shows a percent format, as the workbook kit classifies the format: the fraction stays
/// as stored, shown as a percentage with the format's places. Only the built-in formats count, as the
/// stored sources and the layouts built on them have it; they are classified once.
const std::optional<QVNumberFormat>& PercentLook(uint16_t id) {
    static const auto looks = [] {
        std::array<std::optional<QVNumberFormat>, kFirstBookFormat> table{};
        for (uint16_t index = 0; index < kFirstBookFormat; ++index) {
            const workbook::NumberFormatId format{index};
            if (workbook::ClassifyNumberFormat(format, {}) != workbook::NumberFormatKind::Percent)
                continue;
            const bool hasPlaces =
                workbook::BuiltInNumberFormatCode(format).find('.') != std::string_view::npos;
            table[index] = QVNumberFormat{NumberStyle::Percent, hasPlaces ? 2 : 0, {}};
        }
        return table;
    }();
    static const std::optional<QVNumberFormat> none;
    return id < kFirstBookFormat ? looks[id] : none;
}

void AppendNumberText(double value, const workbook::CellFormat* format, IQVFieldDefinition* definition,
                      TextBuffer& out) {
    const uint16_t id = format ? static_cast<uint16_t>(format->numberFormat) : 0;
    const bool twoDecimals = std::find(std::begin(kTwoDecimalFormats), std::end(kTwoDecimalFormats), id) !=
                             std::end(kTwoDecimalFormats);
    if (const auto& percent = PercentLook(id); percent && definition) {
        definition->SetKind(FieldKind::Number);
        if (!(definition->GetNumberFormat() == *percent))
            definition->SetNumberFormat(*percent);
    }
    // A whole number shows no places; a zero keeps its sign below. Below 1e15 a double is whole exactly
    // when it converts to a 64-bit integer and back unchanged.
    if (value != 0 && std::abs(value) < 1e15) {
        if (const auto whole = static_cast<int64_t>(value); static_cast<double>(whole) == value) {
            std::array<char, 24> digits{};
            const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), whole);
            AppendAscii(digits.data(), written.ptr, out);
            return;
        }
    }
    // Fixed places as printf writes them, rounded exactly with ties to even, then without trailing zeros.
    std::array<char, 400> text{};
    const int places = twoDecimals ? 2 : 6;
    char* end = nullptr;
    if (std::isfinite(value)) {
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
        if (written.ec == std::errc())
            end = written.ptr;
    }
    if (!end) {
        const int length = std::snprintf(text.data(), text.size(), "%.*f", places, value);
        end = text.data() + std::clamp(length, 0, static_cast<int>(text.size()) - 1);
    }
    if (std::find(text.data(), end, '.') != end) {
        while (end != text.data() && end[-1] == '0')
            --end;
        if (end != text.data() && end[-1] == '.')
            --end;
    }
    AppendAscii(text.data(), end, out);
}

/// UTF-8 as UTF-16; most cells hold ASCII only, which is widened as it is checked.
void AppendUtf16(std::string_view utf8, TextBuffer& out) {
    const std::size_t start = out.Size();
    if (WidenAscii(utf8.data(), utf8.size(), out.Extend(utf8.size())))
        return;
    out.Truncate(start);
    out.Append(PMString(utf8).view());
}

} // namespace

void TextBuffer::Grow(size_t count) {
    const size_t capacity = std::max({size_ + count, capacity_ * 2, size_t{256}});
    auto units = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(units_.get(), size_, units.get());
    units_ = std::move(units);
    capacity_ = capacity;
}

void AppendStoredCellText(const workbook::Book& book, const workbook::StoredCell& cell,
                          IQVFieldDefinition* definition, TextBuffer& out) {
    switch (cell.type) {
    case CellType::Number: {
        const auto formats = book.Formats();
        const workbook::CellFormat* format = cell.format < formats.size() ? &formats[cell.format] : nullptr;
        if (format && format->isDate)
            AppendDateText(book, cell.number, definition, out);
        else
            AppendNumberText(cell.number, format, definition, out);
        return;
    }
    case CellType::String:
        AppendUtf16(book.String(cell.string), out);
        return;
    case CellType::Boolean:
        AppendAscii(cell.boolean ? "true" : "false", out);
        return;
    case CellType::Error:
        AppendAscii(ErrorName(cell.error), out);
        return;
    case CellType::Empty:
    case CellType::Blank:
        return;
    }
    AppendAscii("?????", out);
}

std::u16string StoredCellText(const workbook::Book& book, const workbook::StoredCell& cell,
                              IQVFieldDefinition* definition) {
    TextBuffer text;
    AppendStoredCellText(book, cell, definition, text);
    return std::u16string(text.View(0, text.Size()));
}

std::u16string CellText(const workbook::Book& book, const workbook::Sheet& sheet, uint32_t row,
                        uint16_t column, IQVFieldDefinition* definition) {
    if (const auto merge = sheet.MergeAt(row, column)) {
        row = merge->firstRow;
        column = merge->firstColumn;
    }
    const workbook::StoredCell* cell = sheet.Find(row, column);
    return cell ? StoredCellText(book, *cell, definition) : std::u16string();
}

PMString HeaderKey(const PMString& header) {
    std::u16string_view text = header.view();
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return PMString(text).ToLower();
}

bool HasContent(std::u16string_view text) {
    return !std::all_of(text.begin(), text.end(), IsUnicodeWhiteSpace);
}

} // namespace excel
