#pragma once

#include "workbook/api/Format.h"

#include <string_view>

namespace workbook {

/// What a number format shows; one classifier serves both formats.
enum class NumberFormatKind : uint8_t { General, Number, Percent, Date, Text };

/// Classifies a built-in identifier, or a book's own format code when the identifier is not built in
/// (pass the code whenever the book defines one for the identifier).
NumberFormatKind ClassifyNumberFormat(NumberFormatId id, std::string_view code);

/// The format code of a built-in identifier, empty when the identifier is not one.
std::string_view BuiltInNumberFormatCode(NumberFormatId id);

} // namespace workbook
