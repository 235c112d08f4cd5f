// Books as they arrive from anywhere: one reader per program (FUZZ_XLSX), and a walk through all that
// it answers. The xlsx program also reads the bytes as one XML part with the workbook's scanner and with
// the general parser, which must agree.
#include "workbook/api/Book.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if FUZZ_XLSX
#include "XmlEvents.h"

namespace {
void CompareXmlReaders(std::string_view xml) {
    using workbook::XmlReader;
    const workbook::test::XmlReading general = workbook::test::ReadXml(xml, XmlReader::General);
    const workbook::test::XmlReading scanned = workbook::test::ReadXml(xml, XmlReader::Fitting, 7, 64);
    // The scanner takes any name that is UTF-8, where the general parser holds to older tables of the
    // letters of other scripts: only there may it read what the general parser refuses.
    const bool wide =
        std::any_of(xml.begin(), xml.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (scanned.Refused() && !general.Refused())
        std::abort();
    if (general.Refused() && !scanned.Refused() && !wide)
        std::abort();
    if (!general.Refused() && general.events != scanned.events)
        std::abort();
}
} // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if FUZZ_XLSX
    CompareXmlReaders({reinterpret_cast<const char*>(data), size});
#endif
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
