/*
 * Builds a whole binary workbook stream in memory, wraps it in a compound document and writes that
 * to a file. BuildStream puts the globals first (fonts, formats, sheet records, string table) and
 * the sheets after them, filling each sheet's start into its record in the globals once it is
 * known. Cells refer to the globals by number: to a format by its position among the format
 * records, to a text by its entry in the string table. The cells must arrive sorted by row and
 * column, one per place.
 */
#include "model/Text.h"
#include "workbook/api/Colour.h"
#include "writer/BiffStream.h"
#include "writer/Content.h"

#include <algorithm>
#include <cstdio>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <unordered_map>

namespace workbook {

namespace {
constexpr uint16_t kFirstCellFormat = 16; // after the fifteen style formats and the default cell format
constexpr size_t kMinimumStream = 4096;   // smaller streams would go to the short-sector area
constexpr uint16_t kAutomaticForeground = 0x40, kAutomaticBackground = 0x41;

// Text of a record that never continues: a sheet or font name.
void PutShortString(Stream& out, std::string_view text) {
    // The length goes into one byte, so at most 255 UTF-16 units fit; AddSheet lets through no
    // more than 31. The flag 0x01 says that each unit takes two bytes.
    const auto units = Utf16(text);
    out.U8(static_cast<uint8_t>(units.size()));
    out.U8(0x01);
    for (const uint16_t unit : units)
        out.U16(unit);
}

// The index of the palette colour nearest to a colour, among the changeable ones (8 to 63).
uint16_t PaletteIndexOf(Rgb colour) {
    uint16_t best = 8;
    // A negative distance means that nothing has been compared yet. On a tie the lower index
    // stays, as only a smaller distance replaces it.
    long bestDistance = -1;
    for (uint16_t i = 8; i < 64; ++i) {
        const Rgb entry = *DefaultPaletteColour(PaletteIndex{static_cast<uint8_t>(i)});
        const long dr = entry.red - colour.red, dg = entry.green - colour.green,
                   db = entry.blue - colour.blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// A null spec gives the defaults, as used for the style formats and the default cell format.
void PutFormat(Stream& out, bool style, const FormatSpec* spec) {
    out.Begin(RecordType::ExtendedFormat);
    out.U16(0);                       // font
    out.U16(0);                       // number format: General
    out.U16(style ? 0xFFF5 : 0x0001); // a style has no parent; cells are locked and take style 0
    const auto horizontal = static_cast<uint8_t>(spec ? spec->horizontal : HorizontalAlignment::General);
    const auto vertical = static_cast<uint8_t>(spec ? spec->vertical : VerticalAlignment::Bottom);
    out.U8(static_cast<uint8_t>(horizontal | vertical << 4));
    out.U8(0); // rotation
    out.U8(0); // indent, shrink, direction
    out.U8(style ? 0xF4 : (spec ? 0xF8 : 0x00));
    uint32_t lines = 0, more = 0;
    // Foreground in the low seven bits, background in the seven above: the automatic pair gives
    // 0x40 | 0x41 << 7 = 0x20C0.
    uint16_t fill = kAutomaticForeground | kAutomaticBackground << 7;
    if (spec) {
        const uint32_t border = static_cast<uint32_t>(spec->border) & 0x0F;
        const uint32_t colour = spec->border == BorderStyle::None ? 0
                                : spec->borderColour              ? PaletteIndexOf(*spec->borderColour)
                                                                  : kAutomaticForeground;
        // The four sides share one line style, four bits each, and one colour. Style 1 with
        // palette colour 8 gives lines = 0x04081111; more then holds 0x0408 for the other two
        // sides, with the fill pattern in its top six bits.
        lines = border | border << 4 | border << 8 | border << 12 | colour << 16 | colour << 23;
        more = colour | colour << 7 | (static_cast<uint32_t>(spec->fillPattern) & 0x3F) << 26;
        if (spec->fillForeground)
            fill = static_cast<uint16_t>(PaletteIndexOf(*spec->fillForeground) | kAutomaticBackground << 7);
    }
    out.U32(lines);
    out.U32(more);
    out.U16(fill);
    out.End();
}

void PutFont(Stream& out) {
    out.Begin(RecordType::Font);
    out.U16(200);    // 10 points
    out.U16(0);      // attributes
    out.U16(0x7FFF); // automatic colour
    out.U16(400);    // normal weight
    out.U16(0);      // no super- or subscript
    out.U8(0);       // no underline
    out.U8(2);       // family: swiss
    out.U8(0);       // character set
    out.U8(0);
    PutShortString(out, "Arial");
    out.End();
}

// The string table, continued in CONTINUE records where it outgrows one; each continued run of
// characters starts with its flags again. EXTSST then tells where every eighth string starts.
void PutStrings(Stream& out, const std::vector<std::string>& texts, uint32_t references) {
    // Keeps the index to at most 128 entries, which fit one record: 1000 texts give 8 per entry,
    // 2000 give 2000 / 128 + 1 = 16 and so 125 entries.
    const size_t perBucket = std::max<size_t>(8, texts.size() / 128 + 1);
    out.Begin(RecordType::SharedStrings);
    out.U32(references);
    out.U32(static_cast<uint32_t>(texts.size()));
    // The positions count from the start of out, so out has to be the workbook stream from its
    // first byte.
    const std::vector<StringStart> starts = PutStringTableEntries(out, texts);
    out.End();
    out.Begin(RecordType::ExtSst);
    out.U16(static_cast<uint16_t>(perBucket));
    for (size_t i = 0; i < starts.size(); i += perBucket) {
        out.U32(starts[i].position);
        out.U16(starts[i].offset);
        out.U16(0);
    }
    out.End();
}

void PutBeginning(Stream& out, uint16_t kind) {
    out.Simple(RecordType::BeginningOfFile, kBiff8Version, kind, uint16_t{0x0DBB}, uint16_t{0x07CC},
               uint32_t{0x41}, uint32_t{0x06});
}

void PutSheet(Stream& out, const WrittenSheet& sheet, const std::vector<uint32_t>& stringOf, bool first) {
    PutBeginning(out, 0x0010);
    // The ends are one past the last used row and column: cells at row 2, column 3 and row 5,
    // column 1 give 2, 6, 1, 4. An empty sheet gives zeros.
    uint32_t rowEnd = 0;
    uint16_t firstColumn = 0xFFFF, columnEnd = 0;
    for (const WrittenCell& cell : sheet.cells) {
        rowEnd = std::max(rowEnd, cell.row + 1);
        firstColumn = std::min(firstColumn, cell.column);
        columnEnd = std::max(columnEnd, static_cast<uint16_t>(cell.column + 1));
    }
    const uint32_t firstRow = sheet.cells.empty() ? 0 : sheet.cells.front().row;
    if (sheet.cells.empty())
        firstColumn = 0;
    out.Simple(RecordType::Dimensions, firstRow, rowEnd, firstColumn, columnEnd, uint16_t{0});
    // Rows in blocks of 32: the ROW records of a block, then its cells.
    for (size_t at = 0; at < sheet.cells.size();) {
        // Blocks end at multiples of 32 wherever the first used row lies: row 40 belongs to the
        // block ending before 64. The cell at the start of a block is below blockEnd, so each
        // round moves on.
        const uint32_t blockEnd = (sheet.cells[at].row / 32 + 1) * 32;
        size_t end = at;
        while (end < sheet.cells.size() && sheet.cells[end].row < blockEnd)
            ++end;
        for (size_t i = at; i < end;) {
            const uint32_t row = sheet.cells[i].row;
            // In sorted cells the first of a row has its lowest column and the last its highest. A
            // row without cells gets no record.
            const uint16_t rowFirst = sheet.cells[i].column;
            uint16_t rowLast = rowFirst;
            for (; i < end && sheet.cells[i].row == row; ++i)
                rowLast = sheet.cells[i].column;
            out.Simple(RecordType::Row, static_cast<uint16_t>(row), rowFirst,
                       static_cast<uint16_t>(rowLast + 1), uint16_t{0x00FF}, uint16_t{0}, uint16_t{0},
                       uint32_t{0x000F0100});
        }
        for (size_t i = at; i < end; ++i) {
            const WrittenCell& cell = sheet.cells[i];
            // Number 15 is the default cell format; the writer's format 0 becomes 16.
            const uint16_t format = cell.format ? static_cast<uint16_t>(kFirstCellFormat + *cell.format) : 15;
            out.Simple(RecordType::LabelSst, static_cast<uint16_t>(cell.row), cell.column, format,
                       stringOf[cell.text]);
        }
        at = end;
    }
    out.Simple(RecordType::Window2, static_cast<uint16_t>(first ? 0x06B6 : 0x02B6), uint16_t{0}, uint16_t{0},
               uint16_t{0x40}, uint16_t{0}, uint16_t{0}, uint16_t{0}, uint32_t{0});
    out.Simple(RecordType::EndOfFile);
}

std::vector<uint8_t> BuildStream(const BookWriter::Content& content,
                                 const std::vector<WrittenSheet>& sheets) {
    // Equal texts share one entry of the string table.
    std::vector<std::string> table;
    // Indexed by a text's place in content.texts. The text of an overwritten cell gets no entry in
    // the table, and its 0 here is not read.
    std::vector<uint32_t> stringOf(content.texts.size(), 0);
    // The keys view content.texts, which does not change here; views into table could dangle when
    // it grows.
    std::unordered_map<std::string_view, uint32_t> known;
    // Counts cells, not different texts: cells with "a", "a" and "b" give 3 references and a table
    // of 2.
    uint32_t references = 0;
    for (const WrittenSheet& sheet : sheets) {
        for (const WrittenCell& cell : sheet.cells) {
            const std::string& text = content.texts[cell.text];
            const auto [at, added] = known.emplace(text, static_cast<uint32_t>(table.size()));
            if (added)
                table.push_back(text);
            stringOf[cell.text] = at->second;
            ++references;
        }
    }

    Stream out;
    PutBeginning(out, 0x0005);
    out.Simple(RecordType::CodePage, uint16_t{1200});
    out.Simple(RecordType::Window1, uint16_t{0x01E0}, uint16_t{0x005A}, uint16_t{0x3FCF}, uint16_t{0x2A4E},
               uint16_t{0x0038}, uint16_t{0}, uint16_t{0}, uint16_t{1}, uint16_t{0x0258});
    out.Simple(RecordType::DateMode, uint16_t{0});
    for (int i = 0; i < 5; ++i)
        PutFont(out);
    // The order fixes the numbers that cells use: styles 0 to 14, the default cell format 15, then
    // the writer's formats from kFirstCellFormat on.
    for (int i = 0; i < 15; ++i)
        PutFormat(out, true, nullptr);
    PutFormat(out, false, nullptr);
    for (const FormatSpec& spec : content.formats)
        PutFormat(out, false, &spec);
    out.Simple(RecordType::Style, uint16_t{0x8000}, uint8_t{0}, uint8_t{0xFF});
    std::vector<size_t> sheetOffsets;
    for (const WrittenSheet& sheet : sheets) {
        out.Begin(RecordType::BoundSheet);
        // Taken after the record's header, so it is the place of the four offset bytes themselves.
        sheetOffsets.push_back(out.Size());
        out.U32(0); // where the sheet starts, set below
        out.U8(0);  // visible
        out.U8(0);  // a worksheet
        PutShortString(out, sheet.name);
        out.End();
    }
    PutStrings(out, table, references);
    out.Simple(RecordType::EndOfFile);
    for (size_t i = 0; i < sheets.size(); ++i) {
        out.PutU32(sheetOffsets[i], static_cast<uint32_t>(out.Size()));
        PutSheet(out, sheets[i], stringOf, i == 0);
    }
    if (out.Size() < kMinimumStream)
        out.Bytes().resize(kMinimumStream, 0);
    return std::move(out.Bytes());
}

// Lets a unique_ptr give back its reference to a GObject.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
} // namespace

WriteStatus WriteXlsFile(const BookWriter::Content& content, const std::vector<WrittenSheet>& sheets,
                         const std::string& path) {
    const std::vector<uint8_t> stream = BuildStream(content, sheets);
    // Sheet starts are stored in 32 bits and would have wrapped in a longer stream.
    if (stream.size() > 0xFFFFFFFFu)
        return {"the book is larger than the format can hold"};
    gsf_init();
    std::unique_ptr<GsfOutput, Unref> memory(gsf_output_memory_new());
    std::unique_ptr<GsfOutfile, Unref> compound(gsf_outfile_msole_new(memory.get()));
    if (!memory || !compound)
        return {"cannot create the compound document"};
    std::unique_ptr<GsfOutput, Unref> workbook(gsf_outfile_new_child(compound.get(), "Workbook", FALSE));
    // The stream is closed before the compound document that holds it; only after the second close
    // are the bytes in memory complete.
    if (!workbook || !gsf_output_write(workbook.get(), stream.size(), stream.data()) ||
        !gsf_output_close(workbook.get()) || !gsf_output_close(GSF_OUTPUT(compound.get())))
        return {"cannot write the compound document"};
    // These bytes belong to memory, which has to outlive the write below.
    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    const auto size = static_cast<size_t>(gsf_output_size(memory.get()));
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return {"cannot open the file for writing"};
    if (std::fwrite(bytes, 1, size, file.get()) != size || std::fflush(file.get()) != 0)
        return {"not all of the file was written"};
    // Closed by hand because the unique_ptr would drop the result, and buffered data can still
    // fail here; release keeps the file from being closed twice.
    if (std::fclose(file.release()) != 0)
        return {"not all of the file was written"};
    return {};
}

} // namespace workbook
