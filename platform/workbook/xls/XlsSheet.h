#pragma once
// The cells, merged areas and formats of one sheet of a binary book, read from its substream.

#include "model/Builder.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace workbook {

/// Reads the sheet whose substream begins at the offset of the workbook stream into the sheet being
/// built; stringCount is the number of shared strings that cells may refer to. Throws ReadError.
void ReadXlsSheet(std::span<const uint8_t> stream, uint32_t offset, BookBuilder& book, SheetBuilder& sheet,
                  std::size_t stringCount);

} // namespace workbook
