/*
 * Turns the records of one sheet's substream into cells, merged areas and a size estimate for the
 * sheet builder. The records are walked in stream order, and cells that hold shared strings take a
 * shorter way than the rest. A formula with a text result spans two records: its cell is held back
 * until the text arrives, or until another cell record or the end of the sheet shows that none
 * will. Each cell record on the longer way therefore flushes the held cell before it adds its own,
 * which keeps the cells in stream order.
 */
#include "xls/XlsSheet.h"

#include "model/ReadError.h"
#include "xls/BiffRecords.h"

#include <algorithm>
#include <optional>

namespace workbook {

namespace {

class SheetReader {
public:
    SheetReader(std::span<const uint8_t> stream, BookBuilder& book, SheetBuilder& sheet, size_t stringCount)
        : stream_(stream), book_(book), sheet_(sheet), stringCount_(stringCount) {}

    // Walks the substream from its BOF to the matching EOF. The sheet is finished on both normal
    // ways out; when damage makes this throw, it is left unfinished.
    void Read(uint32_t offset) {
        RecordCursor cursor(stream_, offset);
        Record record;
        if (!cursor.Next(record) || !record.Is(RecordType::BeginningOfFile))
            throw ReadError("The workbook is damaged: a sheet does not start where the book says");
        FieldReader bof(record.data);
        // The first field, the version, is skipped; the second tells the kind of substream.
        bof.U16();
        if (bof.U16() != kWorksheetStream) {
            sheet_.Finish(); // a chart or macro sheet: no cells to read
            return;
        }
        int depth = 1; // charts embedded in a sheet bring their own BOF and EOF
        // The depth is tested first, so the cursor does not move past the EOF that closes this
        // sheet. Records at depth 2 or more belong to an embedded chart and are passed over.
        while (depth > 0 && cursor.Next(record)) {
            if (record.Is(RecordType::BeginningOfFile)) {
                ++depth;
            } else if (record.Is(RecordType::EndOfFile)) {
                --depth;
            } else if (depth == 1) {
                // A sheet's cells are mostly shared strings: those take the short way.
                if (record.Is(RecordType::LabelSst) && !pending_)
                    AddSharedString(record);
                else
                    Take(record, cursor);
            }
        }
        if (depth > 0)
            throw ReadError("The workbook is truncated or damaged");
        // The last cell may be a formula whose text never came; without this it would be lost.
        FlushPending();
        sheet_.Finish();
    }

private:
    // Reads the six bytes that open a cell record: row, column and format. The fields object is
    // left at the cell's value.
    StoredCell Start(FieldReader& fields) {
        StoredCell cell;
        cell.row = fields.U16();
        cell.column = fields.U16();
        cell.format = fields.U16();
        return cell;
    }

    void Add(const StoredCell& cell) { sheet_.AddCell(cell); }

    // Does not flush a held formula, so it may be called only when none is pending. The index
    // serves directly as the book's string number, which needs the shared strings to hold the
    // numbers from 0 to stringCount_ - 1. An index beyond them leaves a blank cell that keeps its
    // place and format.
    void AddSharedString(const Record& record) {
        // Its place, format and the string's index, checked once.
        if (record.data.size() < 10)
            ThrowDamaged();
        const uint8_t* fields = record.data.data();
        StoredCell cell;
        cell.row = LoadLittle<uint16_t>(fields);
        cell.column = LoadLittle<uint16_t>(fields + 2);
        cell.format = LoadLittle<uint16_t>(fields + 4);
        const auto index = LoadLittle<uint32_t>(fields + 6);
        if (index < stringCount_) {
            cell.type = CellType::String;
            cell.string = index;
        } else {
            cell.type = CellType::Blank;
        }
        Add(cell);
    }

    // Gives up waiting for a formula's text: the held cell is added with an empty string. Does
    // nothing when no cell is held.
    void FlushPending() {
        if (pending_) {
            pending_->type = CellType::String;
            pending_->string = book_.AddString({});
            Add(*pending_);
            pending_.reset();
        }
    }

    // Handles one record of the sheet itself. Types without a case fall through to the default and
    // leave pending_ alone, so other records may stand between a formula and its text.
    void Take(const Record& record, RecordCursor& cursor) {
        const auto type = static_cast<RecordType>(record.type);
        if (type == RecordType::String) {
            if (pending_) {
                // A long text runs on into Continue records. They are gathered here through the
                // cursor that Read shares, so its loop does not meet them again.
                std::vector<std::span<const uint8_t>> segments{record.data};
                for (std::span<const uint8_t> more; cursor.NextContinue(more);)
                    segments.push_back(more);
                pending_->type = CellType::String;
                ContinuedReader reader(std::move(segments));
                pending_->string =
                    book_.AddStringInPlace([&](std::string& text) { reader.AppendUnicodeString(text); });
                Add(*pending_);
                pending_.reset();
            }
            return;
        }
        FieldReader fields(record.data);
        switch (type) {
        case RecordType::LabelSst:
            // Reached only while a formula is pending, since Read sends the other shared strings
            // straight to AddSharedString.
            FlushPending();
            AddSharedString(record);
            break;
        case RecordType::Label:
        case RecordType::RichString: {
            FlushPending();
            StoredCell cell = Start(fields);
            cell.type = CellType::String;
            // The text starts after the six bytes that Start has read.
            ContinuedReader reader({record.data.subspan(fields.Position())});
            cell.string =
                book_.AddStringInPlace([&](std::string& text) { reader.AppendUnicodeString(text); });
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
            // The record ends with the number of its last column, two bytes that are no cell,
            // hence the "+ 2". Three RK cells leave 3 * 6 + 2 = 20 bytes: the loop runs at 20, 14
            // and 8 and stops at 2.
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
            // Read in a statement of its own because the order in which arguments are evaluated is
            // not fixed: the value byte must be taken before the flag.
            const uint8_t value = fields.U8();
            SetBoolOrError(cell, value, fields.U8() != 0);
            Add(cell);
            break;
        }
        case RecordType::Formula:
        case RecordType::FormulaOlder:
        case RecordType::FormulaOld:
            FlushPending();
            ReadFormula(fields);
            break;
        case RecordType::Dimensions: {
            // The used rows and columns, each range's end one past its last; a cell record takes at
            // least two bytes (one of many blank cells in a row). An older sheet's shorter record says
            // nothing.
            if (fields.Left() < 12)
                break;
            const uint32_t firstRow = fields.U32();
            const uint32_t rowEnd = fields.U32();
            const uint16_t firstColumn = fields.U16();
            const uint16_t columnEnd = fields.U16();
            if (rowEnd > firstRow && columnEnd > firstColumn) {
                // Rows 0 to 10 and columns 0 to 3 give 10 * 3 = 30 cells. The product is formed in
                // 64 bits so that it cannot overflow, and std::min keeps the count of bytes left
                // from wrapping below zero.
                sheet_.ExpectCells(uint64_t{rowEnd - firstRow} * (columnEnd - firstColumn),
                                   stream_.size() - std::min(cursor.Position(), stream_.size()), 2);
            }
            break;
        }
        case RecordType::MergeCells: {
            const size_t count = fields.U16();
            for (size_t i = 0; i < count; ++i) {
                CellArea area;
                // Both rows come before both columns, and all four are inclusive.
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

    // Takes only the cached result; the formula's expression is not read.
    void ReadFormula(FieldReader& fields) {
        StoredCell cell = Start(fields);
        cell.fromFormula = true;
        std::array<uint8_t, 8> result{};
        for (uint8_t& byte : result)
            byte = fields.U8();
        // The eight bytes are a double unless the top two are both 0xFF, a pattern that as a
        // double would be a NaN. 1.0 ends in F0 3F and so is a number. Otherwise byte 0 tells the
        // kind of result and byte 2 holds a boolean or error.
        if (result[6] != 0xFF || result[7] != 0xFF) {
            FieldReader number(result);
            cell.type = CellType::Number;
            cell.number = number.F64();
            Add(cell);
            return;
        }
        switch (result[0]) {
        case 0: // the text follows in a STRING record
            // Not added yet: Take adds it with its text, or FlushPending with an empty one.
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
    // A formula cell whose text result has not been read yet; it is not in the sheet until it is
    // flushed or completed.
    std::optional<StoredCell> pending_;
};

} // namespace

void ReadXlsSheet(std::span<const uint8_t> stream, uint32_t offset, BookBuilder& book, SheetBuilder& sheet,
                  std::size_t stringCount) {
    // A new reader for each call, so no held formula passes from one sheet to the next.
    SheetReader(stream, book, sheet, stringCount).Read(offset);
}

} // namespace workbook
