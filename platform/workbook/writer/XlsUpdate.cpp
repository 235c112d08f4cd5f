// Changes of cells written into a copy of a binary workbook: the changed sheets' substreams get their
// new cell records, the string table grows at its end, the sheets' offsets follow, and every other
// stream and storage of the compound document is copied as it is.
#include "model/ReadError.h"
#include "writer/BiffStream.h"
#include "writer/Update.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <map>
#include <memory>
#include <set>
#include <strings.h>
#include <unordered_map>

namespace workbook {

namespace {

constexpr uint16_t kIndex = 0x020B, kDbCell = 0x00D7, kSharedFormula = 0x04BC, kArray = 0x0221,
                   kTable = 0x0236, kOldFormula3 = 0x0206, kOldFormula4 = 0x0406;
constexpr uint16_t kDefaultCellFormat = 15; // the first cell format after the fifteen style formats
// A shorter stream would go to the short-sector area of the compound document, as in
// XlsOutput.cpp.
constexpr size_t kMinimumStream = 4096;

// Lets a unique_ptr give back its reference to a GObject when a function returns or throws.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};

// Reads two bytes, low one first. There is no bounds check, here or in Get32 and Set32: the caller
// must know that the bytes exist.
uint16_t Get16(std::span<const uint8_t> data, size_t at) {
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}
uint32_t Get32(std::span<const uint8_t> data, size_t at) {
    return Get16(data, at) | static_cast<uint32_t>(Get16(data, at + 2)) << 16;
}
// Overwrites four bytes in place, so no record changes its length or moves.
void Set32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        data[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Holds places rather than bytes, so it has a meaning only together with the stream it was found
// in. A header takes four bytes: a record at 100 with length 18 has its data at 104 and ends at
// 122, where the next one starts.
struct RawRecord {
    uint16_t type;
    size_t start; ///< of its header in the stream
    size_t length;
    int depth; ///< 1 in the sheet itself, more inside an embedded chart
    std::span<const uint8_t> Data(std::span<const uint8_t> stream) const {
        return stream.subspan(start + 4, length);
    }
    size_t End() const { return start + 4 + length; }
};

/// The records from a BOF to its EOF.
std::vector<RawRecord> Substream(std::span<const uint8_t> stream, size_t offset) {
    std::vector<RawRecord> records;
    // A BOF counts up before its record is stored and an EOF counts down after, so both carry the
    // depth of what they enclose. A sheet with a chart gives 1 for its own records, 2 from the
    // chart's BOF to its EOF, then 1 again up to the EOF that ends the list.
    int depth = 0;
    for (size_t at = offset; at + 4 <= stream.size();) {
        const RawRecord record{Get16(stream, at), at, Get16(stream, at + 2), depth};
        // Checked before the record is stored, so the data of a stored record lies wholly inside
        // the stream.
        if (record.End() > stream.size())
            throw ReadError("The workbook is truncated or damaged");
        if (record.type == static_cast<uint16_t>(RecordType::BeginningOfFile))
            ++depth;
        records.push_back({record.type, record.start, record.length, depth});
        at = record.End();
        if (record.type == static_cast<uint16_t>(RecordType::EndOfFile) && --depth == 0)
            return records;
    }
    // The stream ran out before the closing EOF; an empty stream ends here too. A list that is
    // returned therefore has at least one record, which is why callers may use back().
    throw ReadError("The workbook is truncated or damaged");
}

// Reads a name whose length byte lies at the place given, followed by a flag byte and the
// characters. Bit 0 of the flags tells whether a character takes two bytes or only its low one. A
// name cut off by the end of the record gives the characters that are there.
std::string ShortName(std::span<const uint8_t> data, size_t at) {
    if (at + 2 > data.size())
        return {};
    const size_t count = data[at];
    const bool wide = (data[at + 1] & 1) != 0;
    std::string name;
    std::vector<uint16_t> units;
    for (size_t i = 0; i < count; ++i) {
        const size_t place = at + 2 + i * (wide ? 2 : 1);
        if (place + (wide ? 2 : 1) > data.size())
            break;
        units.push_back(wide ? Get16(data, place) : data[place]);
    }
    std::u16string text(units.begin(), units.end());
    // Back to UTF-8 for comparing with the names the caller gives.
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600. A half without its partner stays as it is and takes
            // the three-byte form below.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        // The ranges follow the lengths of UTF-8, one to four bytes. For example 0xE9 gives C3 A9:
        // 0xC0 | 3, then 0x80 | 0x29.
        if (code < 0x80) {
            name += static_cast<char>(code);
        } else if (code < 0x800) {
            name += static_cast<char>(0xC0 | code >> 6);
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            name += static_cast<char>(0xE0 | code >> 12);
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            name += static_cast<char>(0xF0 | code >> 18);
            name += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return name;
}

// What a change takes over from the cell it replaces or is modelled on: the format index, and
// whether the value was a number. The second decides in PutChange between a number record and a
// text.
struct LiveCell {
    uint16_t format = kDefaultCellFormat;
    bool number = false;
};

bool IsFormula(uint16_t type) {
    return type == static_cast<uint16_t>(RecordType::Formula) || type == kOldFormula3 || type == kOldFormula4;
}

// These records all begin with row, column and format, two bytes each, which is why Edit, Live and
// NoteLikeRows can read them alike once six bytes are there.
bool IsSingleCell(uint16_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::Number:
    case RecordType::Rk:
    case RecordType::LabelSst:
    case RecordType::Label:
    case RecordType::RichString:
    case RecordType::BoolErr:
    case RecordType::Blank:
        return true;
    default:
        return IsFormula(type);
    }
}

// These hold a row, a first column, the cells side by side and the last column, so one cell cannot
// be changed without taking the record apart.
bool IsMulti(uint16_t type) {
    return type == static_cast<uint16_t>(RecordType::MulRk) ||
           type == static_cast<uint16_t>(RecordType::MulBlank);
}

/// Records that belong to the cell table beside the cells themselves.
bool IsCellTablePart(uint16_t type) {
    // Edit looks for the last of these to learn where the cell table ends. Text results and shared
    // formulas count as well, because they follow their formula and no new cell may come between.
    return IsSingleCell(type) || IsMulti(type) || type == static_cast<uint16_t>(RecordType::Row) ||
           type == kDbCell || type == static_cast<uint16_t>(RecordType::String) || type == kSharedFormula ||
           type == kArray || type == kTable;
}

/// The texts that the changes add to the string table, each once.
class NewStrings {
public:
    // The first index is the number of strings already in the table, as the new ones are appended
    // behind them.
    explicit NewStrings(uint32_t first) : first_(first) {}
    // Gives equal texts the same index but counts each use. With 10 strings in the table, adding
    // "a", "b" and "a" gives 10, 11 and 10, with two texts and three references. The old table is
    // not searched, so a text it already holds gets a new entry.
    uint32_t Add(const std::string& text) {
        const auto [at, added] = index_.emplace(text, first_ + static_cast<uint32_t>(texts_.size()));
        if (added)
            texts_.push_back(text);
        ++references_;
        return at->second;
    }
    const std::vector<std::string>& Texts() const { return texts_; }
    uint32_t References() const { return references_; }

private:
    // Fixed for the whole edit; the index of a new text is this plus its place in texts_.
    uint32_t first_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t> index_;
    uint32_t references_ = 0;
};

/// Writes one sheet's substream anew with its changes.
class SheetEditor {
public:
    SheetEditor(std::span<const uint8_t> stream, std::vector<RawRecord> records,
                std::vector<CellChange> changes, uint16_t defaultFormat, NewStrings& strings)
        : stream_(stream), records_(std::move(records)), changes_(std::move(changes)),
          defaultFormat_(defaultFormat), strings_(strings) {
        // The cell records are expected in the same order, by row and then column, so Edit can
        // walk records and changes side by side with next_ as the only position.
        std::sort(changes_.begin(), changes_.end(), [](const CellChange& a, const CellChange& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        // Only rows that a change names as its model are noted later, which keeps like_ small on a
        // big sheet.
        for (const CellChange& change : changes_) {
            if (change.likeRow)
                likeRows_.insert(*change.likeRow);
        }
        // The edited sheet is about as long as it was.
        if (!records_.empty())
            out_.Bytes().reserve(records_.back().End() - records_.front().start);
    }

    // Walks the old records once and merges the changes into them. It can run only once per
    // editor, as it uses up the changes and moves the output away.
    std::vector<uint8_t> Edit() {
        // Done before the walk, since a model row may lie below the cell that refers to it.
        NoteLikeRows();
        size_t lastCellPart = 0, dimensions = 0;
        for (size_t i = 0; i < records_.size(); ++i) {
            if (records_[i].depth != 1)
                continue;
            if (IsCellTablePart(records_[i].type))
                lastCellPart = i;
            if (records_[i].type == static_cast<uint16_t>(RecordType::Dimensions) && !dimensions)
                dimensions = i;
        }
        // Where changes left over at the end of the cell table are to go: behind its last record
        // or, in a sheet without cells, behind the dimensions. Index 0 can stand for "none"
        // because record 0 is the BOF.
        const size_t flushAfter = lastCellPart ? lastCellPart : dimensions;
        for (size_t i = 0; i < records_.size(); ++i) {
            const RawRecord& record = records_[i];
            const auto data = record.Data(stream_);
            // The sheet's own records after its BOF, not those of a chart inside it.
            const bool own = record.depth == 1 && i != 0;
            if (own && (record.type == kIndex || record.type == kDbCell)) {
                // The index of the row blocks would point at records that have moved.
            } else if (own && record.type == static_cast<uint16_t>(RecordType::Dimensions)) {
                PutDimensions(data);
            } else if (own && IsSingleCell(record.type) && data.size() >= 6) {
                const uint32_t row = Get16(data, 0);
                const uint16_t column = Get16(data, 2);
                // The order of these two calls matters: once the changes before this cell are
                // written, next_ stands at this cell or beyond it, and Take needs to compare just
                // one change.
                PutNewCellsBefore(row, column);
                if (const CellChange* change = Take(row, column)) {
                    // Asked before anything is written for this cell, as the refusal ends the
                    // whole update.
                    if (IsFormula(record.type))
                        RefuseSharedFormula(i, row, column);
                    PutChange(*change, Live(record.type, data));
                    // A replaced formula's text result goes with it.
                    if (IsFormula(record.type)) {
                        while (i + 1 < records_.size() &&
                               (records_[i + 1].type == static_cast<uint16_t>(RecordType::String) ||
                                records_[i + 1].type == static_cast<uint16_t>(RecordType::Continue)))
                            ++i;
                    }
                } else {
                    Copy(record);
                }
            } else if (own && IsMulti(record.type) && data.size() >= 6) {
                PutMulti(record, data);
            } else {
                Copy(record);
            }
            if (i == flushAfter)
                PutNewCellsBefore(std::numeric_limits<uint32_t>::max(), 0);
        }
        // Goes through Out so that the last run of copied records is appended before the bytes are
        // handed over.
        return std::move(Out().Bytes());
    }

private:
    /// Records copied as they stand are gathered while each follows the one before, and appended in one
    /// step before anything else is written.
    void Copy(const RawRecord& record) {
        // Equal ends mean that no run is open. Records at 100 to 120 and 120 to 150 become one
        // append of 50 bytes; if a record between two others is dropped, the next start no longer
        // fits and a new run begins.
        if (copyEnd_ == copyStart_ || copyEnd_ != record.start) {
            FlushCopies();
            copyStart_ = record.start;
        }
        copyEnd_ = record.End();
    }
    void FlushCopies() {
        if (copyEnd_ > copyStart_)
            out_.Append(stream_.subspan(copyStart_, copyEnd_ - copyStart_));
        copyStart_ = copyEnd_ = 0;
    }
    /// The records written so far, the copies gathered among them.
    Stream& Out() {
        // Every write of a new record has to come through here. Writing to out_ directly would put
        // it ahead of the copied records still waiting.
        FlushCopies();
        return out_;
    }

    /// The cells of a shared or array formula, or of a table of results, refer to its first formula
    /// cell, whose records carry the formula for all of them: that cell cannot take a value alone.
    void RefuseSharedFormula(size_t formula, uint32_t row, uint16_t column) const {
        // A text result may stand between the formula and the record that shares it, so such
        // records are passed over first. The formula's own row and column are only used for the
        // message, counted from 1.
        size_t next = formula + 1;
        while (next < records_.size() && (records_[next].type == static_cast<uint16_t>(RecordType::String) ||
                                          records_[next].type == static_cast<uint16_t>(RecordType::Continue)))
            ++next;
        if (next < records_.size() && (records_[next].type == kSharedFormula ||
                                       records_[next].type == kArray || records_[next].type == kTable)) {
            throw ReadError(
                "the cell in row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                " holds a formula that other cells share, which cannot be replaced by a value here");
        }
    }

    // Needs at least six bytes of data, which the callers have checked.
    static LiveCell Live(uint16_t type, std::span<const uint8_t> data) {
        LiveCell cell;
        cell.format = Get16(data, 4);
        if (type == static_cast<uint16_t>(RecordType::Number) ||
            type == static_cast<uint16_t>(RecordType::Rk)) {
            cell.number = true;
        } else if (IsFormula(type) && data.size() >= 14) {
            // A formula's result fills bytes 6 to 13. When the last two are both 0xFF it is not a
            // number but a text, a truth value, an error or empty; a formula giving 2.5 ends in 04
            // 40 and counts as a number.
            cell.number = data[12] != 0xFF || data[13] != 0xFF;
        }
        return cell;
    }

    void NoteLikeRows() {
        for (const RawRecord& record : records_) {
            const auto data = record.Data(stream_);
            // The size is tested before the row is read. Records other than cells may pass this
            // test by chance, as their first two bytes are no row; the type checks below leave
            // them out.
            if (record.depth != 1 || data.size() < 6 || !likeRows_.contains(Get16(data, 0)))
                continue;
            const uint32_t row = Get16(data, 0);
            if (IsSingleCell(record.type)) {
                like_[{row, Get16(data, 2)}] = Live(record.type, data);
            } else if (IsMulti(record.type)) {
                const bool numbers = record.type == static_cast<uint16_t>(RecordType::MulRk);
                const size_t width = numbers ? 6 : 2;
                uint16_t column = Get16(data, 2);
                // The 2 keeps the last-column field at the end from being read as a cell. Three
                // numbers make 24 bytes of data: cells at 4, 10 and 16, and at 22 the loop stops.
                for (size_t at = 4; at + width + 2 <= data.size(); at += width, ++column)
                    like_[{row, column}] = LiveCell{Get16(data, at), numbers};
            }
        }
    }

    // Hands out the next change if it is for this very cell and moves on, so that it is not
    // written again as a new cell. The pointer stays good because changes_ is not altered after
    // the constructor.
    const CellChange* Take(uint32_t row, uint16_t column) {
        if (next_ < changes_.size() && changes_[next_].row == row && changes_[next_].column == column)
            return &changes_[next_++];
        return nullptr;
    }

    // Writes the pending changes that come before the given place, which is itself excluded. With
    // the largest row number and column 0 it takes whatever is left.
    void PutNewCellsBefore(uint32_t row, uint16_t column) {
        for (; next_ < changes_.size() &&
               (changes_[next_].row < row || (changes_[next_].row == row && changes_[next_].column < column));
             ++next_) {
            const CellChange& change = changes_[next_];
            // A new cell has no old one to follow. It takes format and kind from the model row's
            // cell in the same column, or else the default format and text.
            LiveCell like{defaultFormat_, false};
            if (change.likeRow) {
                if (const auto found = like_.find({*change.likeRow, change.column}); found != like_.end())
                    like = found->second;
            }
            // Clearing a place that has no cell needs no record; the change is just passed over.
            if (!change.clear)
                PutChange(change, like);
        }
    }

    // A cleared cell stays as a blank one so that it keeps its format. A number is stored as a
    // number only where the cell, or its model, held one; in a text cell the same change is stored
    // as its text.
    void PutChange(const CellChange& change, const LiveCell& live) {
        const auto row = static_cast<uint16_t>(change.row);
        if (change.clear) {
            Out().Simple(RecordType::Blank, row, change.column, live.format);
        } else if (change.number && live.number) {
            Stream& out = Out();
            out.Begin(RecordType::Number);
            out.U16(row);
            out.U16(change.column);
            out.U16(live.format);
            out.F64(*change.number);
            out.End();
        } else {
            Out().Simple(RecordType::LabelSst, row, change.column, live.format, strings_.Add(change.text));
        }
    }

    /// A row of several numbers or blanks of which some change: each one a record of its own.
    void PutMulti(const RawRecord& record, std::span<const uint8_t> data) {
        const bool numbers = record.type == static_cast<uint16_t>(RecordType::MulRk);
        const size_t width = numbers ? 6 : 2;
        const uint16_t row = Get16(data, 0);
        const uint16_t first = Get16(data, 2);
        // Six bytes are the row and the two columns, the rest are cells: 24 bytes of numbers give
        // (24 - 6) / 6 = 3, and 12 bytes of blanks give (12 - 6) / 2 = 3.
        const size_t count = (data.size() - 6) / width;
        PutNewCellsBefore(row, first);
        // Changes before the first column are written by now, so a pending one in this row and
        // below the end must fall inside the record.
        const bool touched =
            next_ < changes_.size() && changes_[next_].row == row && changes_[next_].column < first + count;
        if (!touched) {
            Copy(record);
            return;
        }
        // The columns follow one another without a gap, so no new cell can belong between them and
        // Take alone is enough.
        for (size_t i = 0; i < count; ++i) {
            const auto column = static_cast<uint16_t>(first + i);
            const size_t at = 4 + i * width;
            const LiveCell live{Get16(data, at), numbers};
            if (const CellChange* change = Take(row, column)) {
                PutChange(*change, live);
            } else if (numbers) {
                // The number's four bytes are passed on in their packed form, without decoding, so
                // the value cannot change.
                Out().Simple(RecordType::Rk, row, column, live.format, Get32(data, at + 2));
            } else {
                Out().Simple(RecordType::Blank, row, column, live.format);
            }
        }
    }

    // Widens the used range to take in the changed cells. It never shrinks, as a cleared cell
    // keeps a blank record.
    void PutDimensions(std::span<const uint8_t> data) {
        if (data.size() < 12) {
            // Too short to hold the range, so it is copied with its header, four bytes before the
            // data. Its place is found from the data pointer, which works because data is a view
            // into stream_.
            Out().Append(
                stream_.subspan(static_cast<size_t>(data.data() - stream_.data()) - 4, data.size() + 4));
            return;
        }
        uint32_t firstRow = Get32(data, 0), rowEnd = Get32(data, 4);
        uint16_t firstColumn = Get16(data, 8), columnEnd = Get16(data, 10);
        // An empty sheet has zeros throughout, and the minimum with 0 would hold the range at the
        // first row and column. Starting from the first new cell instead, one at row 4, column 2
        // gives 4, 5, 2, 3.
        const bool empty = rowEnd == 0 && columnEnd == 0;
        for (const CellChange& change : changes_) {
            if (change.clear)
                continue;
            if (empty && rowEnd == 0 && columnEnd == 0) {
                firstRow = change.row;
                firstColumn = change.column;
            }
            firstRow = std::min(firstRow, change.row);
            rowEnd = std::max(rowEnd, change.row + 1);
            firstColumn = std::min(firstColumn, change.column);
            columnEnd = std::max(columnEnd, static_cast<uint16_t>(change.column + 1));
        }
        Out().Simple(RecordType::Dimensions, firstRow, rowEnd, firstColumn, columnEnd, uint16_t{0});
    }

    std::span<const uint8_t> stream_;
    std::vector<RawRecord> records_;
    std::vector<CellChange> changes_;
    // The first change not yet written; it only moves forward.
    size_t next_ = 0;
    uint16_t defaultFormat_;
    // Shared by the editors of all changed sheets, so that a text new in two of them gets one
    // entry.
    NewStrings& strings_;
    std::set<uint32_t> likeRows_;
    // The cells of the model rows as they were before any change, by row and column.
    std::map<std::pair<uint32_t, uint16_t>, LiveCell> like_;
    Stream out_;
    // The waiting run of copied records, as places in stream_; equal values mean there is none.
    size_t copyStart_ = 0, copyEnd_ = 0;
};

struct SheetRecord {
    std::string name;
    size_t offsetAt; ///< where its offset lies in the stream
    uint32_t offset;
};

/// Moves the absolute places that a sheet's index of row blocks holds.
void ShiftIndex(std::vector<uint8_t>& out, size_t start, size_t end, int64_t delta) {
    // The sheet is read from the output, where it already stands, so the record places count from
    // start and have it added back below. Writing through out keeps this view valid, as nothing is
    // resized.
    const std::span<const uint8_t> part(out.data() + start, end - start);
    for (const RawRecord& record : Substream(part, 0)) {
        if (record.depth != 1 || record.type != kIndex || record.length < 16)
            continue;
        const size_t body = start + record.start + 4;
        // From byte 12 on, the record is a list of four-byte places: with 24 bytes they lie at 12,
        // 16 and 20. A zero stands for no place and is left alone.
        for (size_t at = 12; at + 4 <= record.length; at += 4) {
            const uint32_t place = Get32(out, body + at);
            if (place != 0)
                Set32(out, body + at, static_cast<uint32_t>(place + delta));
        }
    }
}

// Works in a fixed order: read the globals, edit the sheets, then write the string table and lay
// out the sheets. The sheets are edited first because only then are all new strings known, and
// their size decides where every sheet will start.
std::vector<uint8_t> EditStream(std::span<const uint8_t> stream, const std::vector<SheetChanges>& changes) {
    const std::vector<RawRecord> globals = Substream(stream, 0);
    std::vector<SheetRecord> sheets;
    std::optional<size_t> sst, extSst;
    size_t sstEnd = 0, formats = 0;
    for (size_t i = 0; i < globals.size(); ++i) {
        const RawRecord& record = globals[i];
        const auto data = record.Data(stream);
        if (record.type == static_cast<uint16_t>(RecordType::FilePass))
            throw ReadError("The workbook is encrypted with a password, which is not supported");
        if (record.type == static_cast<uint16_t>(RecordType::BoundSheet) && data.size() >= 8) {
            // The sheet's offset is the first field of the record's data, and the name starts at
            // byte 6 after two single-byte fields.
            sheets.push_back({ShortName(data, 6), record.start + 4, Get32(data, 0)});
        } else if (record.type == static_cast<uint16_t>(RecordType::ExtendedFormat)) {
            ++formats;
        } else if (record.type == static_cast<uint16_t>(RecordType::SharedStrings) && data.size() >= 8 &&
                   !sst) {
            sst = i;
            sstEnd = record.End();
            // The string table runs on through the CONTINUE records directly behind it; new
            // strings must go behind the last of them.
            for (size_t j = i + 1;
                 j < globals.size() && globals[j].type == static_cast<uint16_t>(RecordType::Continue); ++j)
                sstEnd = globals[j].End();
        } else if (record.type == static_cast<uint16_t>(RecordType::ExtSst) && data.size() >= 2) {
            extSst = i;
        }
    }
    // The second count in the table is that of its different strings, so it is also the index of
    // the first new one.
    const uint32_t oldUnique = sst ? Get32(globals[*sst].Data(stream), 4) : 0;
    NewStrings strings(oldUnique);
    // Format 15 exists only if there are at least 16 format records; otherwise new cells take
    // format 0.
    const uint16_t defaultFormat = formats > kDefaultCellFormat ? kDefaultCellFormat : 0;

    // The sheets in the order they lie in the stream, each up to where the next one starts.
    std::vector<size_t> order(sheets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sheet records may list the sheets in another order than their substreams have in the
    // stream. The copying below goes by place, while sheets and newOffsets keep the order of the
    // records.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return sheets[a].offset < sheets[b].offset; });
    const size_t globalsEnd = globals.back().End();
    // By sheet: its records as edited, and where its substream ended in the old stream.
    std::map<size_t, std::pair<std::vector<uint8_t>, size_t>> edited;
    for (const SheetChanges& sheet : changes) {
        if (sheet.cells.empty())
            continue;
        const auto found = std::find_if(sheets.begin(), sheets.end(),
                                        [&](const SheetRecord& entry) { return entry.name == sheet.sheet; });
        if (found == sheets.end())
            throw ReadError("The workbook has no sheet \"" + sheet.sheet + "\"");
        // Substream would start reading records in the globals or past the end. Only sheets with
        // changes are held to this check.
        if (found->offset < globalsEnd || found->offset >= stream.size())
            throw ReadError("The workbook is damaged: a sheet does not start where the book says");
        std::vector<RawRecord> records = Substream(stream, found->offset);
        const size_t end = records.back().End();
        SheetEditor editor(stream, std::move(records), sheet.cells, defaultFormat, strings);
        edited[static_cast<size_t>(found - sheets.begin())] = {editor.Edit(), end};
    }

    // The new strings go after the last record of the table.
    Stream added;
    std::vector<StringStart> starts;
    if (!strings.Texts().empty()) {
        // With a table in place its last record is already closed, so the new strings open a
        // CONTINUE of their own. Without one, a new table with its two counts is made.
        added.Begin(sst ? RecordType::Continue : RecordType::SharedStrings);
        if (!sst) {
            added.U32(strings.References());
            added.U32(static_cast<uint32_t>(strings.Texts().size()));
        }
        starts = PutStringTableEntries(added, strings.Texts());
        added.End();
    }
    // A new table goes before the EOF of the globals, the last record there.
    const size_t insertAt = sst ? sstEnd : globals.back().start;
    std::vector<uint8_t> out(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(insertAt));
    if (sst && !strings.Texts().empty()) {
        // The counts stand in the table's first record, wherever the strings were added. A table
        // with 25 references and 10 strings that gains 2 strings used 3 times then says 28 and 12.
        const size_t body = globals[*sst].start + 4;
        Set32(out, body, Get32(stream, body) + strings.References());
        Set32(out, body + 4, oldUnique + static_cast<uint32_t>(strings.Texts().size()));
    }
    // The starts of the new strings count from the beginning of added; this turns them into places
    // in the whole stream.
    const size_t addedAt = out.size();
    out.insert(out.end(), added.Bytes().begin(), added.Bytes().end());
    size_t copied = insertAt;
    if (extSst && !starts.empty() && globals[*extSst].start >= insertAt) {
        // Every so many strings the index says where one starts; the new ones are indexed as well.
        const RawRecord& ext = globals[*extSst];
        const auto data = ext.Data(stream);
        const uint16_t perBucket = std::max<uint16_t>(Get16(data, 0), 1);
        // The old entries can stay as they are, since nothing before insertAt has moved.
        Stream index;
        index.Begin(RecordType::ExtSst);
        index.Append(data);
        for (size_t i = 0; i < starts.size(); ++i) {
            // An entry is due where the string's index in the whole table is a multiple of
            // perBucket: with 10 old strings and 8 per entry, the new string 6 has index 16 and
            // gets one. An entry takes 8 bytes, and those that would overfill the record are left
            // out.
            if ((oldUnique + i) % perBucket != 0 || index.RecordLength() + 8 > kMaxRecordData)
                continue;
            index.U32(static_cast<uint32_t>(addedAt + starts[i].position));
            index.U16(starts[i].offset);
            index.U16(0);
        }
        index.End();
        // What lies between the string table and its index is copied first, then the new index
        // takes the place of the old one.
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   stream.begin() + static_cast<std::ptrdiff_t>(ext.start));
        out.insert(out.end(), index.Bytes().begin(), index.Bytes().end());
        copied = ext.End();
    }
    out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(copied),
               stream.begin() + static_cast<std::ptrdiff_t>(globalsEnd));
    const int64_t globalsShift = static_cast<int64_t>(out.size()) - static_cast<int64_t>(globalsEnd);

    // What lies between the globals and the first sheet, then each sheet with what follows it.
    size_t from = globalsEnd;
    std::vector<uint32_t> newOffsets(sheets.size());
    for (size_t position = 0; position < order.size(); ++position) {
        const size_t sheet = order[position];
        const size_t start = std::max<size_t>(sheets[sheet].offset, from);
        const size_t end = position + 1 < order.size()
                               ? std::max<size_t>(sheets[order[position + 1]].offset, start)
                               : stream.size();
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(from),
                   stream.begin() + static_cast<std::ptrdiff_t>(start));
        const size_t placed = out.size();
        // Sheet offsets are stored in 32 bits; without this check a larger one would be cut short.
        if (out.size() > 0xFFFFFFFFu)
            throw ReadError("The book is larger than the format can hold");
        newOffsets[sheet] = static_cast<uint32_t>(placed);
        const auto found = edited.find(sheet);
        if (found == edited.end() || start >= stream.size()) {
            out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(start),
                       stream.begin() + static_cast<std::ptrdiff_t>(end));
            // An unedited sheet keeps its index of row blocks, whose places are absolute and must
            // move with it. Edited sheets need no such step, as Edit leaves that index out.
            if (start < stream.size() && placed != start) {
                ShiftIndex(out, placed, out.size(),
                           static_cast<int64_t>(placed) - static_cast<int64_t>(start));
            }
        } else {
            // The old substream's end was kept so that whatever lay between it and the next sheet
            // is carried over behind the new records.
            const auto& [records, substreamEnd] = found->second;
            out.insert(out.end(), records.begin(), records.end());
            out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(substreamEnd),
                       stream.begin() + static_cast<std::ptrdiff_t>(end));
        }
        from = end;
    }
    if (order.empty())
        out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(from), stream.end());
    // Filled in last, when every sheet has its new place. The sheet records were copied with their
    // old offsets, and overwriting these changes no length.
    for (size_t i = 0; i < sheets.size(); ++i) {
        const size_t at = sheets[i].offsetAt < insertAt
                              ? sheets[i].offsetAt
                              : static_cast<size_t>(static_cast<int64_t>(sheets[i].offsetAt) + globalsShift);
        Set32(out, at, newOffsets[i]);
    }
    // Keeps a small book out of the short-sector area; the zeros come after everything that was
    // copied.
    if (out.size() < kMinimumStream)
        out.resize(kMinimumStream, 0);
    return out;
}

/// Copies a storage's streams and storages, the workbook stream replaced.
bool CopyStorage(GsfInfile* in, GsfOutfile* out, const std::string& replaced,
                 const std::vector<uint8_t>& stream, bool root) {
    guint8 classId[16];
    // The class id belongs to the storage rather than to a stream in it, so it has to be carried
    // over separately.
    if (gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(in), classId))
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), classId);
    const int count = gsf_infile_num_children(in);
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(in, i);
        std::unique_ptr<GsfInput, Unref> child(gsf_infile_child_by_index(in, i));
        if (!name || !child)
            return false;
        // gsf answers a negative count for a stream, while a storage without children gives 0 and
        // is still made as a storage.
        const bool storage = gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
        std::unique_ptr<GsfOutput, Unref> copy(gsf_outfile_new_child(out, name, storage ? TRUE : FALSE));
        if (!copy)
            return false;
        bool done = false;
        if (storage) {
            // Passes false for root, so a stream of the same name deeper down, in an embedded
            // workbook for example, is copied and not replaced.
            done = CopyStorage(GSF_INFILE(child.get()), GSF_OUTFILE(copy.get()), replaced, stream, false);
        } else if (root && name == replaced) {
            done = gsf_output_write(copy.get(), stream.size(), stream.data());
        } else {
            done = gsf_input_copy(child.get(), copy.get());
        }
        // The close stands first in the condition so that it happens even when the copying failed.
        if (!gsf_output_close(copy.get()) || !done)
            return false;
    }
    return true;
}

} // namespace

WriteStatus UpdateXls(const std::filesystem::path& file, const std::vector<SheetChanges>& changes,
                      const std::string& copy) {
    // gsf reads from this buffer without a copy of its own, and FALSE leaves the ownership here.
    // It is declared before the gsf objects so that it is destroyed after them.
    const std::string bytes = ReadWholeFile(file);
    gsf_init();
    std::unique_ptr<GsfInput, Unref> memory(gsf_input_memory_new(
        reinterpret_cast<const guint8*>(bytes.data()), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    std::unique_ptr<GsfInfile, Unref> root(memory ? gsf_infile_msole_new(memory.get(), &error) : nullptr);
    if (error)
        g_error_free(error);
    if (!root)
        throw ReadError("The file is not a readable workbook: its compound document is damaged");
    std::string name;
    for (int i = 0; i < gsf_infile_num_children(root.get()); ++i) {
        const char* child = gsf_infile_name_by_index(root.get(), i);
        // Case is ignored. "Book" counts only while nothing was found and "Workbook" replaces it,
        // so a file with both uses "Workbook". The name is kept as it is spelt in the file, since
        // CopyStorage compares it exactly.
        if (child && (strcasecmp(child, "Workbook") == 0 || (name.empty() && strcasecmp(child, "Book") == 0)))
            name = child;
    }
    std::unique_ptr<GsfInput, Unref> input(name.empty() ? nullptr
                                                        : gsf_infile_child_by_name(root.get(), name.c_str()));
    if (!input)
        throw ReadError("The file is not an xls workbook: it has no workbook stream");
    const auto size = static_cast<size_t>(gsf_input_size(input.get()));
    // Read whole into the stream's own buffer, which is the file's memory itself where the sectors are
    // contiguous.
    const guint8* data =
        size > bytes.size() || size == 0 ? nullptr : gsf_input_read(input.get(), size, nullptr);
    // An empty stream passes here and is then refused by Substream as truncated.
    if (size > 0 && !data)
        throw ReadError("The workbook's stream " + name + " is damaged");
    // Done before the output is opened, so a change that is refused leaves the copy without
    // content.
    const std::vector<uint8_t> edited = EditStream(std::span<const uint8_t>(data, data ? size : 0), changes);

    std::unique_ptr<GsfOutput, Unref> output(gsf_output_stdio_new(copy.c_str(), &error));
    if (error)
        g_error_free(error);
    if (!output)
        return {"cannot write the new workbook", SaveFailure::CannotCreate};
    std::unique_ptr<GsfOutfile, Unref> compound(gsf_outfile_msole_new(output.get()));
    if (!compound)
        return {"cannot create the compound document"};
    // Reads the other streams from the source while writing, so root and the bytes under it have
    // to stay alive until here.
    const bool copied = CopyStorage(root.get(), compound.get(), name, edited, true);
    // Closing the compound document closes the file under it.
    const bool closed = gsf_output_close(GSF_OUTPUT(compound.get()));
    if (!copied || !closed)
        return {"not all of the new workbook was written", SaveFailure::Incomplete};
    return {};
}

} // namespace workbook
