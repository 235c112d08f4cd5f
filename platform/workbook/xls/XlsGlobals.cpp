/*
 * Reads the records from the start of the workbook stream up to the first end-of-file record.
 * Sheets, names and sheet references collect in the result, while dates, number formats and
 * strings go straight into the BookBuilder. Cell formats wait until all records are read, because
 * their colours are looked up in a palette that may come later. NameArea then works on the
 * finished result, since it needs the lists of references, books and sheets together.
 */
#include "xls/XlsGlobals.h"

#include "model/ReadError.h"
#include "xls/BiffRecords.h"

#include <algorithm>
#include <array>

namespace workbook {

namespace {

// The fields of a cell format still packed as the record holds them, until AddFormats can resolve
// their colours.
struct RawCellFormat {
    uint16_t numberFormat = 0;
    uint8_t alignment = 0;
    uint32_t borders = 0, bordersAndFill = 0;
    uint16_t fillColours = 0;
};

// The names that the program gives to its own defined names, by their one-character code.
constexpr std::array<std::string_view, 14> kBuiltInNames{
    "Consolidate_Area", "Auto_Open",       "Auto_Close",   "Extract",        "Database",
    "Criteria",         "Print_Area",      "Print_Titles", "Recorder",       "Data_Form",
    "Auto_Activate",    "Auto_Deactivate", "Sheet_Title",  "_FilterDatabase"};

// Derives from XlsGlobals so that the records fill the result's own lists; the palette and raw
// formats beside them are needed only while reading.
class GlobalsReader : public XlsGlobals {
public:
    GlobalsReader(std::span<const uint8_t> stream, BookBuilder& book) : stream_(stream), book_(book) {
        // Every index from 0 to 63 must have a default colour, as the result is dereferenced
        // unchecked.
        for (size_t i = 0; i < palette_.size(); ++i)
            palette_[i] = *DefaultPaletteColour(PaletteIndex{static_cast<uint8_t>(i)});
    }

    void Read() {
        RecordCursor cursor(stream_, 0);
        Record record;
        if (!cursor.Next(record) || !record.Is(RecordType::BeginningOfFile))
            throw ReadError("The file is not an xls workbook: its workbook stream does not begin as one");
        FieldReader bof(record.data);
        const uint16_t version = bof.U16();
        if (version != kBiff8Version || bof.U16() != kGlobalsStream)
            throw ReadError("The workbook is in an older binary format, which is not supported");
        for (;;) {
            // Only an end-of-file record ends the globals properly; running out of records before
            // it counts as damage.
            if (!cursor.Next(record))
                throw ReadError("The workbook is truncated or damaged");
            if (record.Is(RecordType::EndOfFile))
                break;
            // The cursor goes along because external sheet lists and shared strings also consume
            // the CONTINUE records behind them, and the loop must go on after those.
            Take(record, cursor);
        }
        AddFormats();
    }

private:
    void Take(const Record& record, RecordCursor& cursor) {
        FieldReader fields(record.data);
        switch (static_cast<RecordType>(record.type)) {
        case RecordType::FilePass:
            throw ReadError("The workbook is encrypted with a password, which is not supported");
        case RecordType::DateMode:
            book_.SetDates(fields.U16() == 1 ? DateSystem::From1904 : DateSystem::From1900);
            break;
        case RecordType::BoundSheet: {
            SheetEntry& sheet = sheets.emplace_back();
            sheet.offset = fields.U32();
            // Two bits can hold 3, which is lowered to 2, the highest value passed on.
            sheet.visibility = static_cast<SheetVisibility>(std::min(fields.U8() & 0x03, 2));
            sheet.kind = fields.U8();
            // The name starts at byte 6 of the body, after the offset, visibility and kind, and
            // has a one-byte count, unlike the number formats below.
            sheet.name = ContinuedReader({record.data.subspan(fields.Position())}).UnicodeString(true);
            break;
        }
        case RecordType::Format: {
            const uint16_t id = fields.U16();
            book_.SetNumberFormat(NumberFormatId{id},
                                  ContinuedReader({record.data.subspan(fields.Position())}).UnicodeString());
            break;
        }
        case RecordType::ExtendedFormat: {
            // Checked before the list grows, so a file with too many formats stops at the limit.
            book_.CheckCount(formats_.size(), book_.Limits().maxFormats, "cell formats");
            RawCellFormat& format = formats_.emplace_back();
            fields.Skip(2); // font
            format.numberFormat = fields.U16();
            fields.Skip(2); // protection, kind and parent
            format.alignment = fields.U8();
            fields.Skip(3); // rotation, indent and the attributes that differ from the parent
            format.borders = fields.U32();
            format.bordersAndFill = fields.U32();
            format.fillColours = fields.U16();
            break;
        }
        case RecordType::Palette: {
            const size_t count = fields.U16();
            // The record's colours start at slot 8, so the first eight keep their defaults and at
            // most 56 are taken, however many the count promises. Each takes four bytes, the last
            // of them unused.
            for (size_t i = 0; i < count && 8 + i < palette_.size(); ++i) {
                const uint8_t red = fields.U8(), green = fields.U8(), blue = fields.U8();
                fields.Skip(1);
                palette_[8 + i] = Rgb{red, green, blue};
            }
            break;
        }
        case RecordType::SupBook:
            book_.CheckCount(internalBooks.size(), 0x10000, "referenced books");
            fields.Skip(2);
            // Each record adds one entry, internal or not, because SheetReference::book is a
            // position in this list.
            internalBooks.push_back(fields.U16() == 0x0401); // the marker of the book's own sheets
            break;
        case RecordType::ExternSheet: {
            std::vector<std::span<const uint8_t>> segments{record.data};
            for (std::span<const uint8_t> more; cursor.NextContinue(more);)
                segments.push_back(more);
            ContinuedReader reader(std::move(segments));
            const size_t count = reader.U16();
            references.clear(); // a book has one list of sheet references
            // The reader joins the segments, so an entry may be split between two records; a count
            // beyond the data throws.
            for (size_t i = 0; i < count; ++i) {
                SheetReference& reference = references.emplace_back();
                reference.book = reader.U16();
                reference.firstSheet = reader.U16();
                reference.lastSheet = reader.U16();
            }
            break;
        }
        case RecordType::Name:
            ReadName(record);
            break;
        case RecordType::SharedStrings:
            ReadStrings(record, cursor);
            break;
        default:
            break;
        }
    }

    // The fixed fields take 14 bytes, then come a flags byte, the characters and the formula. The
    // name's length counts characters, not bytes.
    void ReadName(const Record& record) {
        book_.CheckCount(names.size(), book_.Limits().maxNames, "names");
        FieldReader fields(record.data);
        RawName& name = names.emplace_back();
        const uint16_t flags = fields.U16();
        name.hidden = (flags & 0x0001) != 0;
        name.builtIn = (flags & 0x0020) != 0;
        fields.Skip(1); // shortcut key
        const uint8_t length = fields.U8();
        const uint16_t formulaSize = fields.U16();
        fields.Skip(2);
        name.scope = fields.U16();
        fields.Skip(4);
        ContinuedReader text({record.data.subspan(fields.Position())});
        // Characters expects the first flags byte to be consumed already and reads only those of
        // later segments.
        const bool wide = (text.U8() & 1) != 0;
        std::string raw;
        text.Characters(length, wide, raw);
        // A built-in name is stored as a single code: 6 becomes "_xlnm.Print_Area". Codes outside
        // the table keep their raw text.
        if (name.builtIn && raw.size() == 1 && static_cast<uint8_t>(raw[0]) < kBuiltInNames.size()) {
            name.name = "_xlnm." + std::string(kBuiltInNames[static_cast<uint8_t>(raw[0])]);
        } else {
            name.name = std::move(raw);
        }
        // Measured in stored bytes, since raw is UTF-8 and may differ in length. Five wide
        // characters put the formula at 14 + 1 + 10 = 25.
        const size_t formulaAt = fields.Position() + 1 + size_t{length} * (wide ? 2u : 1u);
        // A formula that does not fit in the record stays empty, and NameArea then finds no area
        // for the name.
        if (formulaAt + formulaSize <= record.data.size()) {
            name.formula.assign(record.data.begin() + static_cast<std::ptrdiff_t>(formulaAt),
                                record.data.begin() + static_cast<std::ptrdiff_t>(formulaAt + formulaSize));
        }
    }

    void ReadStrings(const Record& record, RecordCursor& cursor) {
        std::vector<std::span<const uint8_t>> segments{record.data};
        for (std::span<const uint8_t> more; cursor.NextContinue(more);)
            segments.push_back(more);
        ContinuedReader reader(std::move(segments));
        reader.U32(); // the number of references to strings
        const uint32_t unique = reader.U32();
        // Each string takes three bytes at least, and its text as UTF-8 about as many as it is stored in.
        const size_t bytes = reader.Size();
        // The promised count is capped by the data, so a table of 300 bytes reserves room for at
        // most 100 strings, whatever it claims.
        book_.ReserveStrings(std::min<size_t>(unique, bytes / 3), bytes);
        // A table that promises more strings than it holds ends where its data does.
        for (uint32_t i = 0; i < unique && !reader.AtEnd(); ++i)
            book_.AddStringInPlace([&](std::string& text) { reader.AppendUnicodeString(text); });
    }

    // Callers pass seven bits, so an index may reach 127, while the palette ends at 63.
    std::optional<Rgb> Colour(uint32_t index) const {
        if (index >= palette_.size())
            return std::nullopt; // the automatic and system colours
        return palette_[index];
    }

    // Adds the formats in the order of their records, after the palette is final.
    void AddFormats() {
        for (const RawCellFormat& raw : formats_) {
            CellFormat format;
            format.numberFormat = NumberFormatId{raw.numberFormat};
            format.horizontal = static_cast<HorizontalAlignment>(raw.alignment & 0x07);
            format.wrapText = (raw.alignment & 0x08) != 0;
            // An alignment byte of 0x1A gives horizontal 2, wrapped text and vertical 1. Vertical
            // values 5 to 7 fall back to the bottom.
            const uint8_t vertical = (raw.alignment >> 4) & 0x07;
            format.vertical =
                vertical <= 4 ? static_cast<VerticalAlignment>(vertical) : VerticalAlignment::Bottom;
            // Four bits can hold 14 and 15, which name no style here and become none.
            auto style = [](uint32_t bits) {
                return bits <= 13 ? static_cast<BorderStyle>(bits) : BorderStyle::None;
            };
            // The low half of borders holds four styles of four bits, left, right, top and bottom;
            // above them lie the left and right colours. The other two colours start the second
            // word. Thus 0x20080021 means left style 1 in colour 8 and right style 2 in colour 64,
            // which is past the palette and so has no colour.
            format.left = {style(raw.borders & 0x0F), Colour((raw.borders >> 16) & 0x7F)};
            format.right = {style((raw.borders >> 4) & 0x0F), Colour((raw.borders >> 23) & 0x7F)};
            format.top = {style((raw.borders >> 8) & 0x0F), Colour(raw.bordersAndFill & 0x7F)};
            format.bottom = {style((raw.borders >> 12) & 0x0F), Colour((raw.bordersAndFill >> 7) & 0x7F)};
            // The top six bits of the word reach 63, so values above 18 become no pattern.
            const uint32_t pattern = raw.bordersAndFill >> 26;
            format.fillPattern = pattern <= 18 ? static_cast<FillPattern>(pattern) : FillPattern::None;
            format.fillForeground = Colour(raw.fillColours & 0x7F);
            format.fillBackground = Colour((raw.fillColours >> 7) & 0x7F);
            book_.AddFormat(format);
        }
    }

    std::span<const uint8_t> stream_;
    BookBuilder& book_;
    std::array<Rgb, 64> palette_{};
    std::vector<RawCellFormat> formats_;
};

} // namespace

// Only the XlsGlobals part is moved out; the rest of the reader ends with this call.
XlsGlobals ReadXlsGlobals(std::span<const uint8_t> stream, BookBuilder& book) {
    GlobalsReader reader(stream, book);
    reader.Read();
    return std::move(static_cast<XlsGlobals&>(reader));
}

// The bytes 3A 02 00 04 00 01 00 are one cell: sheet reference 2, row 4, column 1, all counted
// from zero. The sheet returned is a position in globals.sheets, which lists code modules too.
std::optional<std::pair<uint16_t, CellArea>> NameArea(const RawName& name, const XlsGlobals& globals) {
    if (name.formula.empty())
        return std::nullopt;
    // A reference to another sheet, to an area or to one cell, in any of its three token classes.
    const uint8_t token = name.formula[0];
    const bool area = token == 0x3B || token == 0x5B || token == 0x7B;
    const bool single = token == 0x3A || token == 0x5A || token == 0x7A;
    // The size must match exactly: token, index and four fields make 11 bytes, two fields make 7.
    // This turns away formulas that go on after the reference, and the reads below cannot run out
    // of data.
    if ((!area && !single) || name.formula.size() != (area ? 11u : 7u))
        return std::nullopt;
    FieldReader fields(name.formula, 1);
    const uint16_t index = fields.U16();
    CellArea cells;
    cells.firstRow = fields.U16();
    cells.lastRow = area ? fields.U16() : cells.firstRow;
    // Only the low byte is the column; the bits above it are dropped, so 0xC001 is column 1.
    cells.firstColumn = static_cast<uint16_t>(fields.U16() & 0x00FF);
    cells.lastColumn = area ? static_cast<uint16_t>(fields.U16() & 0x00FF) : cells.firstColumn;
    if (index >= globals.references.size())
        return std::nullopt;
    const SheetReference& reference = globals.references[index];
    // The book's position is checked before it is used as an index. References to other books, to
    // several sheets or to a sheet not in the list give none, as do areas whose ends are reversed.
    if (reference.book >= globals.internalBooks.size() || !globals.internalBooks[reference.book] ||
        reference.firstSheet != reference.lastSheet || reference.firstSheet >= globals.sheets.size() ||
        cells.firstRow > cells.lastRow || cells.firstColumn > cells.lastColumn)
        return std::nullopt;
    return std::pair{reference.firstSheet, cells};
}

} // namespace workbook
