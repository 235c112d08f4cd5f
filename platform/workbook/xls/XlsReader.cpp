#include "xls/XlsReader.h"

#include "container/CompoundFile.h"
#include "model/Builder.h"
#include "model/ReadError.h"
#include "xls/BiffRecords.h"

#include <array>

namespace workbook {

namespace {
constexpr uint16_t kGlobalsStream = 0x0005;
constexpr uint16_t kWorksheetStream = 0x0010;

struct SheetEntry {
    uint32_t offset = 0;
    SheetVisibility visibility = SheetVisibility::Visible;
    uint8_t kind = 0; // 0 worksheet, 1 macro sheet, 2 chart, 6 code module
    std::string name;
};

struct RawName {
    std::string name;
    uint16_t scope = 0; // 1-based sheet, 0 for the whole book
    bool hidden = false, builtIn = false;
    std::vector<uint8_t> formula;
};

struct SheetReference {
    uint16_t book = 0, firstSheet = 0, lastSheet = 0;
};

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

class Globals {
public:
    Globals(std::span<const uint8_t> stream, BookBuilder& book) : stream_(stream), book_(book) {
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
            if (!cursor.Next(record))
                throw ReadError("The workbook is truncated or damaged");
            if (record.Is(RecordType::EndOfFile))
                break;
            Take(record, cursor);
        }
        AddFormats();
    }

    std::vector<SheetEntry> sheets;
    std::vector<RawName> names;
    std::vector<SheetReference> references;
    std::vector<bool> internalBooks;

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
            sheet.visibility = static_cast<SheetVisibility>(std::min(fields.U8() & 0x03, 2));
            sheet.kind = fields.U8();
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
            internalBooks.push_back(fields.U16() == 0x0401); // the marker of the book's own sheets
            break;
        case RecordType::ExternSheet: {
            std::vector<std::span<const uint8_t>> segments{record.data};
            for (std::span<const uint8_t> more; cursor.NextContinue(more);)
                segments.push_back(more);
            ContinuedReader reader(std::move(segments));
            const size_t count = reader.U16();
            references.clear(); // a book has one list of sheet references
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
        const bool wide = (text.U8() & 1) != 0;
        std::string raw;
        text.Characters(length, wide, raw);
        if (name.builtIn && raw.size() == 1 && static_cast<uint8_t>(raw[0]) < kBuiltInNames.size())
            name.name = "_xlnm." + std::string(kBuiltInNames[static_cast<uint8_t>(raw[0])]);
        else
            name.name = std::move(raw);
        const size_t formulaAt = fields.Position() + 1 + size_t{length} * (wide ? 2u : 1u);
        if (formulaAt + formulaSize <= record.data.size())
            name.formula.assign(record.data.begin() + static_cast<std::ptrdiff_t>(formulaAt),
                                record.data.begin() + static_cast<std::ptrdiff_t>(formulaAt + formulaSize));
    }

    void ReadStrings(const Record& record, RecordCursor& cursor) {
        std::vector<std::span<const uint8_t>> segments{record.data};
        for (std::span<const uint8_t> more; cursor.NextContinue(more);)
            segments.push_back(more);
        ContinuedReader reader(std::move(segments));
        reader.U32(); // the number of references to strings
        const uint32_t unique = reader.U32();
        // A table that promises more strings than it holds ends where its data does.
        for (uint32_t i = 0; i < unique && !reader.AtEnd(); ++i)
            book_.AddString(reader.UnicodeString());
    }

    std::optional<Rgb> Colour(uint32_t index) const {
        if (index >= palette_.size())
            return std::nullopt; // the automatic and system colours
        return palette_[index];
    }

    void AddFormats() {
        for (const RawCellFormat& raw : formats_) {
            CellFormat format;
            format.numberFormat = NumberFormatId{raw.numberFormat};
            format.horizontal = static_cast<HorizontalAlignment>(raw.alignment & 0x07);
            format.wrapText = (raw.alignment & 0x08) != 0;
            const uint8_t vertical = (raw.alignment >> 4) & 0x07;
            format.vertical =
                vertical <= 4 ? static_cast<VerticalAlignment>(vertical) : VerticalAlignment::Bottom;
            auto style = [](uint32_t bits) {
                return bits <= 13 ? static_cast<BorderStyle>(bits) : BorderStyle::None;
            };
            format.left = {style(raw.borders & 0x0F), Colour((raw.borders >> 16) & 0x7F)};
            format.right = {style((raw.borders >> 4) & 0x0F), Colour((raw.borders >> 23) & 0x7F)};
            format.top = {style((raw.borders >> 8) & 0x0F), Colour(raw.bordersAndFill & 0x7F)};
            format.bottom = {style((raw.borders >> 12) & 0x0F), Colour((raw.bordersAndFill >> 7) & 0x7F)};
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

class SheetReader {
public:
    SheetReader(std::span<const uint8_t> stream, BookBuilder& book, SheetBuilder& sheet, size_t stringCount)
        : stream_(stream), book_(book), sheet_(sheet), stringCount_(stringCount) {}

    void Read(uint32_t offset) {
        RecordCursor cursor(stream_, offset);
        Record record;
        if (!cursor.Next(record) || !record.Is(RecordType::BeginningOfFile))
            throw ReadError("The workbook is damaged: a sheet does not start where the book says");
        FieldReader bof(record.data);
        bof.U16();
        if (bof.U16() != kWorksheetStream) {
            sheet_.Finish(); // a chart or macro sheet: no cells to read
            return;
        }
        int depth = 1; // charts embedded in a sheet bring their own BOF and EOF
        while (depth > 0 && cursor.Next(record)) {
            if (record.Is(RecordType::BeginningOfFile))
                ++depth;
            else if (record.Is(RecordType::EndOfFile))
                --depth;
            else if (depth == 1)
                Take(record, cursor);
        }
        if (depth > 0)
            throw ReadError("The workbook is truncated or damaged");
        FlushPending();
        sheet_.Finish();
    }

private:
    StoredCell Start(FieldReader& fields) {
        StoredCell cell;
        cell.row = fields.U16();
        cell.column = fields.U16();
        cell.format = fields.U16();
        return cell;
    }

    void Add(const StoredCell& cell) { sheet_.AddCell(cell); }

    void FlushPending() {
        if (pending_) {
            pending_->type = CellType::String;
            pending_->string = book_.AddString({});
            Add(*pending_);
            pending_.reset();
        }
    }

    void Take(const Record& record, RecordCursor& cursor) {
        const auto type = static_cast<RecordType>(record.type);
        if (type == RecordType::String) {
            if (pending_) {
                std::vector<std::span<const uint8_t>> segments{record.data};
                for (std::span<const uint8_t> more; cursor.NextContinue(more);)
                    segments.push_back(more);
                pending_->type = CellType::String;
                pending_->string = book_.AddString(ContinuedReader(std::move(segments)).UnicodeString());
                Add(*pending_);
                pending_.reset();
            }
            return;
        }
        FieldReader fields(record.data);
        switch (type) {
        case RecordType::LabelSst: {
            FlushPending();
            StoredCell cell = Start(fields);
            const uint32_t index = fields.U32();
            if (index < stringCount_) {
                cell.type = CellType::String;
                cell.string = index;
            } else {
                cell.type = CellType::Blank;
            }
            Add(cell);
            break;
        }
        case RecordType::Label:
        case RecordType::RichString: {
            FlushPending();
            StoredCell cell = Start(fields);
            cell.type = CellType::String;
            cell.string =
                book_.AddString(ContinuedReader({record.data.subspan(fields.Position())}).UnicodeString());
            Add(cell);
            break;
        }
        case RecordType::Number: {
            FlushPending();
            StoredCell cell = Start(fields);
            cell.type = CellType::Number;
            cell.number = fields.F64();
            Add(cell);
            break;
        }
        case RecordType::Rk: {
            FlushPending();
            StoredCell cell = Start(fields);
            cell.type = CellType::Number;
            cell.number = RkNumber(fields.U32());
            Add(cell);
            break;
        }
        case RecordType::MulRk:
        case RecordType::MulBlank: {
            FlushPending();
            const bool numbers = type == RecordType::MulRk;
            const uint32_t row = fields.U16();
            uint32_t column = fields.U16();
            const size_t width = numbers ? 6 : 2;
            for (; fields.Left() >= width + 2; ++column) {
                StoredCell cell;
                cell.row = row;
                cell.column = static_cast<uint16_t>(column);
                cell.format = fields.U16();
                cell.type = numbers ? CellType::Number : CellType::Blank;
                if (numbers)
                    cell.number = RkNumber(fields.U32());
                Add(cell);
            }
            break;
        }
        case RecordType::Blank: {
            FlushPending();
            StoredCell cell = Start(fields);
            cell.type = CellType::Blank;
            Add(cell);
            break;
        }
        case RecordType::BoolErr: {
            FlushPending();
            StoredCell cell = Start(fields);
            const uint8_t value = fields.U8();
            SetBoolOrError(cell, value, fields.U8() != 0);
            Add(cell);
            break;
        }
        case RecordType::Formula:
            FlushPending();
            ReadFormula(fields);
            break;
        case RecordType::MergeCells: {
            const size_t count = fields.U16();
            for (size_t i = 0; i < count; ++i) {
                CellArea area;
                area.firstRow = fields.U16();
                area.lastRow = fields.U16();
                area.firstColumn = fields.U16();
                area.lastColumn = fields.U16();
                sheet_.AddMerge(area);
            }
            break;
        }
        default:
            break;
        }
    }

    static void SetBoolOrError(StoredCell& cell, uint8_t value, bool isError) {
        if (isError) {
            cell.type = CellType::Error;
            cell.error = static_cast<CellError>(value);
        } else {
            cell.type = CellType::Boolean;
            cell.boolean = value != 0;
        }
    }

    void ReadFormula(FieldReader& fields) {
        StoredCell cell = Start(fields);
        cell.fromFormula = true;
        std::array<uint8_t, 8> result{};
        for (uint8_t& byte : result)
            byte = fields.U8();
        if (result[6] != 0xFF || result[7] != 0xFF) {
            FieldReader number(result);
            cell.type = CellType::Number;
            cell.number = number.F64();
            Add(cell);
            return;
        }
        switch (result[0]) {
        case 0: // the text follows in a STRING record
            pending_ = cell;
            return;
        case 1:
            SetBoolOrError(cell, result[2], false);
            break;
        case 2:
            SetBoolOrError(cell, result[2], true);
            break;
        case 3:
            cell.type = CellType::String;
            cell.string = book_.AddString({});
            break;
        default:
            cell.type = CellType::Blank;
            break;
        }
        Add(cell);
    }

    std::span<const uint8_t> stream_;
    BookBuilder& book_;
    SheetBuilder& sheet_;
    size_t stringCount_;
    std::optional<StoredCell> pending_;
};

// The area of a name whose formula is exactly one reference to cells of one sheet of this book.
std::optional<std::pair<uint16_t, CellArea>> NameArea(const RawName& name, const Globals& globals) {
    if (name.formula.empty())
        return std::nullopt;
    const uint8_t token = name.formula[0];
    const bool area = token == 0x3B || token == 0x5B || token == 0x7B;
    const bool single = token == 0x3A || token == 0x5A || token == 0x7A;
    if ((!area && !single) || name.formula.size() != (area ? 11u : 7u))
        return std::nullopt;
    FieldReader fields(name.formula, 1);
    const uint16_t index = fields.U16();
    CellArea cells;
    cells.firstRow = fields.U16();
    cells.lastRow = area ? fields.U16() : cells.firstRow;
    cells.firstColumn = static_cast<uint16_t>(fields.U16() & 0x00FF);
    cells.lastColumn = area ? static_cast<uint16_t>(fields.U16() & 0x00FF) : cells.firstColumn;
    if (index >= globals.references.size())
        return std::nullopt;
    const SheetReference& reference = globals.references[index];
    if (reference.book >= globals.internalBooks.size() || !globals.internalBooks[reference.book] ||
        reference.firstSheet != reference.lastSheet || reference.firstSheet >= globals.sheets.size() ||
        cells.firstRow > cells.lastRow || cells.firstColumn > cells.lastColumn)
        return std::nullopt;
    return std::pair{reference.firstSheet, cells};
}

std::span<const uint8_t> AsBytes(const std::vector<std::byte>& data) {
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
    const std::vector<std::byte> data = file.Read(streamName);
    const std::span<const uint8_t> stream = AsBytes(data);

    BookBuilder book(BookFormat::Binary, limits);
    Globals globals(stream, book);
    globals.Read();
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
        SheetReader(stream, book, sheet, stringCount).Read(entry.offset);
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
