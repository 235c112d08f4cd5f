#pragma once

#include "workbook/api/Book.h"

namespace workbook {

/// Reads a book of the binary format (BIFF8 in a compound document); throws ReadError.
std::unique_ptr<Book> ReadXls(std::span<const std::byte> bytes, const ReadLimits& limits);

} // namespace workbook
