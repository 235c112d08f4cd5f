// Books as they arrive from anywhere: one reader per program (FUZZ_XLSX), and a walk through all that
// it answers.
#include "workbook/api/Book.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto format = FUZZ_XLSX ? workbook::BookFormat::Xml : workbook::BookFormat::Binary;
    workbook::ReadLimits limits;
    limits.maxPartBytes = limits.maxInflatedBytes = size_t{64} << 20;
    const workbook::LoadResult result =
        workbook::LoadBook({reinterpret_cast<const std::byte*>(data), size}, format, limits);
    if (!result.book)
        return 0;
    for (size_t s = 0; s < result.book->SheetCount(); ++s) {
        const workbook::Sheet& sheet = result.book->GetSheet(s);
        for (const workbook::StoredCell& cell : sheet.Cells()) {
            (void)sheet.Text(cell);
            (void)sheet.FormatAt(cell.row, cell.column);
            (void)sheet.MergeAt(cell.row, cell.column);
            (void)sheet.IsDate(cell.row, cell.column);
        }
        (void)sheet.NamedRanges();
    }
    return 0;
}
