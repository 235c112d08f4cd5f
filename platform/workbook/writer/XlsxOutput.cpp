/*
 * Writes sheets of text cells to an xlsx package through libxlsxwriter, then patches that package
 * with libzip when the macro-enabled format is asked for. Formats are created first, so that cells
 * can refer to them by index, and each cell's text is looked up in the shared content by index
 * too. Closing the workbook puts the package on disk, so the patch can only follow a successful
 * close. The first error met is the one returned, and a status without an error tests as true.
 */
#include "container/ZipArchive.h"
#include "writer/Content.h"

#include <cstring>
#include <memory>
#include <string>
#include <xlsxwriter.h>
#include <zip.h>

namespace workbook {

namespace {
constexpr std::string_view kContentTypes = "[Content_Types].xml";
// This has to match the writer's output byte for byte, since MarkMacroEnabled finds the entry to
// change by searching for it.
constexpr std::string_view kBookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroBookType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Text that holds what reads as an escape ("_x0041_") keeps it by escaping its underscore; the writer
// escapes control characters itself.
std::string ProtectEscapes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound i + 6 keeps all seven characters inside the text. "_x0041_" becomes
        // "_x005F_x0041_", which reads back as the original. Only the opening underscore is
        // consumed, so the closing one is tested in turn as the start of another escape, as in
        // "_x0041_x0042_".
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
            IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
            out += "_x005F_";
        } else {
            out += text[i];
        }
    }
    return out;
}

uint8_t VerticalCode(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VerticalAlignment::Centre:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VerticalAlignment::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    case VerticalAlignment::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VerticalAlignment::Distributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

// The book owns the returned format, so callers must not free it. Settings left at their defaults
// are not passed on. Pattern, border and horizontal values are cast directly, so those enums must
// keep the library's numbering; vertical alignment is translated by VerticalCode instead.
lxw_format* MakeFormat(lxw_workbook* book, const FormatSpec& spec) {
    lxw_format* format = workbook_add_format(book);
    if (!format)
        return nullptr;
    if (spec.fillPattern != FillPattern::None)
        format_set_pattern(format, static_cast<uint8_t>(spec.fillPattern));
    if (spec.fillForeground)
        format_set_fg_color(format, static_cast<lxw_color_t>(spec.fillForeground->Hex()));
    if (spec.border != BorderStyle::None)
        format_set_border(format, static_cast<uint8_t>(spec.border));
    if (spec.borderColour)
        format_set_border_color(format, static_cast<lxw_color_t>(spec.borderColour->Hex()));
    if (spec.horizontal != HorizontalAlignment::General)
        format_set_align(format, static_cast<uint8_t>(spec.horizontal));
    if (spec.vertical != VerticalAlignment::Bottom)
        format_set_align(format, VerticalCode(spec.vertical));
    return format;
}

// The package as the writer made it, with the content type of a macro-enabled book.
WriteStatus MarkMacroEnabled(const std::string& path) {
    int code = 0;
    // With no flags, libzip opens only an existing archive and does not create one.
    zip_t* archive = zip_open(path.c_str(), 0, &code);
    if (!archive)
        return {"cannot reopen the package to mark it macro-enabled"};
    // Discarding drops pending changes and leaves the file on disk as it was.
    auto fail = [&](const char* what) {
        zip_discard(archive);
        return WriteStatus{what};
    };
    const zip_int64_t index = zip_name_locate(archive, kContentTypes.data(), 0);
    zip_stat_t stat;
    // The index is tested first, so a failed lookup of -1 is never cast to an unsigned index.
    if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return fail("the package lacks its content types");
    std::string types(static_cast<size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    // A short read counts as a failure, as does the -1 libzip returns on error.
    const bool read = file && zip_fread(file, types.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    if (file)
        zip_fclose(file);
    const size_t at = types.find(kBookType);
    if (!read || at == std::string::npos)
        return fail("the package's content types cannot be read");
    types.replace(at, kBookType.size(), kMacroBookType);
    // libzip releases this buffer with free(), so it must come from malloc. It is sized after the
    // replacement, because the two type strings differ in length.
    auto* copy = static_cast<char*>(malloc(types.size()));
    if (!copy)
        return fail("out of memory");
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): bytes, not a C string
    std::memcpy(copy, types.data(), types.size());
    // The last argument hands the buffer to the source, which must keep it until zip_close reads
    // it. If no source is created, the buffer still belongs to this function.
    zip_source_t* source = zip_source_buffer(archive, copy, types.size(), 1);
    if (!source) {
        free(copy);
        return fail("out of memory");
    }
    if (zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        // Freeing the source frees the buffer as well, so a separate free(copy) would release it
        // twice.
        zip_source_free(source);
        return fail("the package's content types cannot be replaced");
    }
    // The replacement is written only here. A failed close leaves the archive open, so it still
    // has to be discarded.
    if (zip_close(archive) != 0)
        return fail("the package cannot be written again");
    return {};
}
} // namespace

WriteStatus WriteXlsxFile(const BookWriter::Content& content, const std::vector<WrittenSheet>& sheets,
                          const std::string& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        return {"cannot create the workbook"};
    WriteStatus status;
    std::vector<lxw_format*> formats;
    // A null result is stored too, which keeps positions aligned with content.formats; cells using
    // it are written unformatted.
    for (const FormatSpec& spec : content.formats)
        formats.push_back(MakeFormat(book, spec));
    for (const WrittenSheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.c_str());
        if (!worksheet) {
            status.error = "cannot add the sheet \"" + sheet.name + "\"";
            break;
        }
        for (const WrittenCell& cell : sheet.cells) {
            lxw_format* format = cell.format ? formats[*cell.format] : nullptr;
            const std::string& text = content.texts[cell.text];
            // Empty means that no protection was needed, and the original text is then used
            // without a copy.
            const std::string protectedText =
                text.find("_x") == std::string::npos ? std::string() : ProtectEscapes(text);
            const lxw_error error =
                worksheet_write_string(worksheet, cell.row, cell.column,
                                       protectedText.empty() ? text.c_str() : protectedText.c_str(), format);
            if (error != LXW_NO_ERROR) {
                status.error = lxw_strerror(error);
                break;
            }
        }
        // The inner break leaves only the cell loop, so this check stops the remaining sheets.
        if (!status)
            break;
    }
    // Closing frees the book on every path; its error is the first one unless another came before.
    const lxw_error closed = workbook_close(book);
    if (status && closed != LXW_NO_ERROR)
        status.error = lxw_strerror(closed);
    if (status && content.format == WriteFormat::XmlMacroEnabled)
        status = MarkMacroEnabled(path);
    return status;
}

} // namespace workbook
