#include "workbook/api/BookUpdate.h"

#include "model/ReadError.h"
#include "workbook/api/Book.h"
#include "writer/TemporaryFile.h"
#include "writer/Update.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace workbook {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes;
    // In one read where the size is known; a file that shrinks meanwhile gives what it still holds.
    if (const std::streamoff size = in ? std::streamoff(in.tellg()) : -1; size > 0 && in.seekg(0)) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    }
    // Then whatever follows, for a file that grows or whose size was not told.
    if (in)
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        throw ReadError("The workbook cannot be read");
    return bytes;
}

WriteStatus UpdateBook(const std::filesystem::path& file, const std::vector<SheetChanges>& changes) {
    const std::string shown = file.string();
    // Without a change the file is not written at all.
    if (std::all_of(changes.begin(), changes.end(),
                    [](const SheetChanges& sheet) { return sheet.cells.empty(); }))
        return {};
    try {
        TemporaryFile copy(file);
        if (!copy.Error().empty())
            return {copy.Error(), SaveFailure::CannotCreate};
        const WriteStatus written = FormatForPath(file.filename().string()) == BookFormat::Xml
                                        ? UpdateXlsx(file, changes, copy.Path())
                                        : UpdateXls(file, changes, copy.Path());
        if (!written)
            return {"Cannot write " + shown + ": " + written.error, written.failure};
        copy.TakePermissions(file);
        return copy.MoveTo(file);
    } catch (const ReadError& error) {
        return {"Cannot write " + shown + ": " + error.what()};
    } catch (const std::bad_alloc&) {
        return {"Cannot write " + shown + ": out of memory"};
    } catch (const std::exception& error) {
        return {"Cannot write " + shown + ": " + error.what()};
    }
}

} // namespace workbook
