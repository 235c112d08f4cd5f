#include "xls/XlsReader.h"

#include "container/CompoundFile.h"
#include "model/Builder.h"
#include "model/ReadError.h"
#include "xls/XlsGlobals.h"
#include "xls/XlsSheet.h"

namespace workbook {

namespace {

std::span<const uint8_t> AsBytes(std::span<const std::byte> data) {
    return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
}
} // namespace

std::unique_ptr<Book> ReadXls(std::span<const std::byte> bytes, const ReadLimits& limits) {
    CompoundFile file(bytes, limits);
    // Books of the older versions keep their stream as "Book"; a few programs write BIFF8 under that
    // name too, so the version in its first record decides.
    const char* streamName = file.Has("Workbook") ? "Workbook" : file.Has("Book") ? "Book" : nullptr;
    if (!streamName) {
        if (file.Has("EncryptedPackage"))
            throw ReadError("The workbook is encrypted with a password, which is not supported");
        throw ReadError("The file is not an xls workbook: it has no workbook stream");
    }
    const CompoundStream data = file.Read(streamName);
    const std::span<const uint8_t> stream = AsBytes(data.Bytes());

    BookBuilder book(BookFormat::Binary, limits);
    const XlsGlobals globals = ReadXlsGlobals(stream, book);
    const size_t stringCount = book.StringCount();

    // Code modules are listed with the sheets but are none; names count sheets with them.
    std::vector<std::optional<uint16_t>> sheetIndex(globals.sheets.size());
    uint16_t next = 0;
    for (size_t i = 0; i < globals.sheets.size(); ++i) {
        const SheetEntry& entry = globals.sheets[i];
        if (entry.kind == 6)
            continue;
        sheetIndex[i] = next++;
        SheetBuilder sheet = book.AddSheet(entry.name, entry.visibility);
        ReadXlsSheet(stream, entry.offset, book, sheet, stringCount);
    }
    for (const RawName& raw : globals.names) {
        const auto target = NameArea(raw, globals);
        if (!target || !sheetIndex[target->first])
            continue;
        NamedRange name;
        name.name = raw.name;
        name.sheet = *sheetIndex[target->first];
        name.area = target->second;
        if (raw.scope > 0 && raw.scope <= sheetIndex.size() && sheetIndex[raw.scope - 1u])
            name.scope = sheetIndex[raw.scope - 1u];
        name.hidden = raw.hidden;
        name.builtIn = raw.builtIn;
        book.AddName(std::move(name));
    }
    return book.Finish();
}

} // namespace workbook
