#pragma once

#include "container/ZipArchive.h"
#include "model/Builder.h"

#include <string>

namespace workbook {

/// Reads the shared strings part into the book's strings, in their order.
void ReadSharedStrings(ZipArchive& archive, const std::string& part, BookBuilder& book);

/// Reads a worksheet part: its cells and merged areas. Shared strings are those the book holds from
/// index 0 up to sharedCount.
void ReadWorksheet(ZipArchive& archive, const std::string& part, BookBuilder& book, SheetBuilder& sheet,
                   size_t sharedCount);

} // namespace workbook
