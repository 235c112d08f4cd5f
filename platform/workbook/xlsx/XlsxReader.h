#pragma once

#include "workbook/api/Book.h"

namespace workbook {

/// Reads a book of the XML format; throws ReadError.
std::unique_ptr<Book> ReadXlsx(std::span<const std::byte> bytes, const ReadLimits& limits);

} // namespace workbook
