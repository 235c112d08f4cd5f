#include "excel/SheetReader.h"

#include "excel/CellText.h"
#include "shared/api/StringHelpers.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace excel {
namespace {

using workbook::CellArea;
using workbook::StoredCell;

/// How many data rows of each sheet a preview reads.
constexpr int64_t kPreviewRecords = 10;

/// The stored cells of the rows from firstRow to lastRow.
std::span<const StoredCell> CellsOfRows(const workbook::Sheet& sheet, int64_t firstRow, int64_t lastRow) {
    const auto cells = sheet.Cells();
    const auto begin = std::lower_bound(cells.begin(), cells.end(), firstRow,
                                        [](const StoredCell& cell, int64_t row) { return cell.row < row; });
    const auto end = std::upper_bound(begin, cells.end(), lastRow,
                                      [](int64_t row, const StoredCell& cell) { return row < cell.row; });
    return {begin, end};
}

/// The merged areas that reach into the rows and columns of an area.
std::vector<CellArea> MergesWithin(const workbook::Sheet& sheet, int64_t firstRow, const SheetArea& area) {
    std::vector<CellArea> merges;
    for (const CellArea& merge : sheet.Merges()) {
        if (merge.lastRow >= firstRow && merge.firstRow <= area.lastRow &&
            merge.lastColumn >= area.firstColumn && merge.firstColumn <= area.lastColumn)
            merges.push_back(merge);
    }
    std::sort(merges.begin(), merges.end(),
              [](const CellArea& a, const CellArea& b) { return a.firstRow < b.firstRow; });
    return merges;
}

/// Walks the data rows of an area that hold a stored cell or lie in a merged area, passing over the rows
/// between, which hold nothing.
class RowWalk {
public:
    RowWalk(const workbook::Sheet& sheet, const SheetArea& area, int64_t firstRow, int64_t lastRow)
        : cells_(CellsOfRows(sheet, firstRow, lastRow)), merges_(MergesWithin(sheet, firstRow, area)),
          next_(cells_.begin()), row_(firstRow), lastRow_(lastRow) {}

    /// The next row to read; none after the last.
    std::optional<int64_t> Next() {
        while (row_ <= lastRow_) {
            while (nextMerge_ < merges_.size() && merges_[nextMerge_].firstRow <= row_)
                active_.push_back(merges_[nextMerge_++]);
            const int64_t row = row_;
            std::erase_if(active_, [row](const CellArea& merge) { return merge.lastRow < row; });
            if (active_.empty()) {
                int64_t next = next_ != cells_.end() ? int64_t{next_->row} : lastRow_ + 1;
                if (nextMerge_ < merges_.size())
                    next = std::min<int64_t>(next, merges_[nextMerge_].firstRow);
                if (next > row_) {
                    row_ = next;
                    continue;
                }
            }
            const auto first = next_;
            while (next_ != cells_.end() && next_->row == row_)
                ++next_;
            rowCells_ = {first, next_};
            return row_++;
        }
        return std::nullopt;
    }

    /// The stored cells of the row that Next gave.
    std::span<const StoredCell> RowCells() const { return rowCells_; }
    /// The merged areas that reach into that row.
    const std::vector<CellArea>& Merges() const { return active_; }

private:
    std::span<const StoredCell> cells_;
    std::vector<CellArea> merges_;
    std::vector<CellArea> active_;
    size_t nextMerge_ = 0;
    std::span<const StoredCell>::iterator next_;
    std::span<const StoredCell> rowCells_;
    int64_t row_;
    int64_t lastRow_;
};

/// The texts of one data row by field, and the record made of them. The texts are written one after
/// another into one buffer as the row's cells come, in column order; where the fields take the columns
/// in that order too, the buffer is the record's text as it stands.
class RowTexts {
public:
    RowTexts(const workbook::Book& book, const SheetArea& area, const IQVFieldList& fields,
             std::vector<int32> fieldOfColumn, int32 sheetNameField)
        : book_(book), sheet_(*area.sheet), area_(area), fieldOfColumn_(std::move(fieldOfColumn)),
          sheetNameField_(sheetNameField), fieldCount_(fields.GetCount()) {
        definitions_.reserve(static_cast<size_t>(fieldCount_));
        for (int32 index = 0; index < fieldCount_; ++index)
            definitions_.push_back(fields.GetFieldDefinition(index));
        spans_.resize(static_cast<size_t>(fieldCount_));
        ends_.resize(static_cast<size_t>(fieldCount_));
        if (sheetNameField_ >= 0 && sheetNameField_ < fieldCount_)
            sheetText_ = PMString(std::string_view(sheet_.Name()));
        else
            sheetNameField_ = -1;
    }

    /// Reads the row's cells, then the merged areas that reach into it, into the texts of their fields.
    void Read(int64_t row, std::span<const StoredCell> cells, const std::vector<CellArea>& merges) {
        text_.Truncate(0);
        std::fill(spans_.begin(), spans_.end(), Span{});
        for (const StoredCell& cell : cells) {
            const int32 field = FieldAt(cell.column);
            if (field < 0)
                continue;
            const size_t begin = text_.Size();
            if (merges.empty())
                AppendStoredCellText(book_, cell, definitions_[static_cast<size_t>(field)], text_);
            else
                text_.Append(
                    CellText(book_, sheet_, cell.row, cell.column, definitions_[static_cast<size_t>(field)]));
            spans_[static_cast<size_t>(field)] = {begin, text_.Size()};
        }
        for (const CellArea& merge : merges) {
            for (int64_t column = std::max<int64_t>(merge.firstColumn, area_.firstColumn);
                 column <= std::min<int64_t>(merge.lastColumn, area_.lastColumn); ++column) {
                if (const int32 field = FieldAt(column); field >= 0) {
                    const size_t begin = text_.Size();
                    text_.Append(CellText(book_, sheet_, static_cast<uint32_t>(row),
                                          static_cast<uint16_t>(column),
                                          definitions_[static_cast<size_t>(field)]));
                    spans_[static_cast<size_t>(field)] = {begin, text_.Size()};
                }
            }
        }
    }

    /// How many fields hold something other than white space, the sheet's name left out, counted up to
    /// at most two: whether a row is empty or holds a single cell is all that is asked.
    int32 FilledCount() const {
        int32 filled = 0;
        for (int32 index = 0; index < fieldCount_ && filled < 2; ++index) {
            const Span span = spans_[static_cast<size_t>(index)];
            if (index != sheetNameField_ && HasContent(text_.View(span.begin, span.end)))
                ++filled;
        }
        return filled;
    }

    /// Adds a record of the texts; false when the core made none.
    bool AddRecord(const IQVDataUtils& utils, IQVRecordSet& records) {
        if (sheetNameField_ >= 0) {
            const size_t begin = text_.Size();
            text_.Append(sheetText_.view());
            spans_[static_cast<size_t>(sheetNameField_)] = {begin, text_.Size()};
        }
        // The texts stand in field order when each field starts where the one before ends; a field
        // without a cell is empty there.
        size_t end = 0;
        bool inOrder = true;
        for (size_t index = 0; index < spans_.size(); ++index) {
            const Span span = spans_[index];
            if (span.end != span.begin) {
                inOrder = inOrder && span.begin == end;
                end = span.end;
            }
            ends_[index] = EndOf(end);
        }
        std::u16string_view texts = text_.View(0, end);
        if (!inOrder) {
            // Else they are copied in field order behind what was read.
            size_t length = 0;
            for (const Span span : spans_)
                length += span.end - span.begin;
            const size_t gathered = text_.Size();
            char16_t* const first = text_.Extend(length);
            char16_t* at = first;
            for (size_t index = 0; index < spans_.size(); ++index) {
                const std::u16string_view text = text_.View(spans_[index].begin, spans_[index].end);
                at = std::copy(text.begin(), text.end(), at);
                ends_[index] = EndOf(static_cast<size_t>(at - first));
            }
            texts = text_.View(gathered, text_.Size());
        }
        InterfacePtr<IQVRecord> record = utils.NewFilledRecord(texts, ends_);
        if (!record)
            return false;
        record->BindDefinitions(definitions_);
        records.AddRecord(std::move(record));
        return true;
    }

private:
    /// Where a field's text lies in the buffer.
    struct Span {
        size_t begin = 0, end = 0;
    };

    /// A record's ends are 32 bits; the core cuts a text that reaches past them to its room.
    static uint32 EndOf(size_t end) { return static_cast<uint32>(std::min<size_t>(end, UINT32_MAX)); }

    int32 FieldAt(int64_t column) const {
        if (column < area_.firstColumn || column > area_.lastColumn)
            return -1;
        return fieldOfColumn_[static_cast<size_t>(column - area_.firstColumn)];
    }

    const workbook::Book& book_;
    const workbook::Sheet& sheet_;
    const SheetArea& area_;
    const std::vector<int32> fieldOfColumn_;
    int32 sheetNameField_;
    const int32 fieldCount_;
    std::vector<IQVFieldDefinition*> definitions_;
    TextBuffer text_;
    std::vector<Span> spans_;
    std::vector<uint32> ends_;
    PMString sheetText_;
};

} // namespace

SheetArea ClipToSheet(const workbook::Sheet& sheet, int64_t firstRow, int64_t lastRow, int64_t firstColumn,
                      int64_t lastColumn) {
    return {&sheet, firstRow, std::min<int64_t>(lastRow, int64_t{sheet.RowEnd()} - 1), firstColumn,
            std::min<int64_t>(lastColumn, int64_t{sheet.ColumnEnd()} - 1)};
}

std::vector<PMString> SheetReader::HeaderNames(const SheetArea& area) const {
    std::vector<PMString> headers;
    if (!area.sheet || area.lastColumn < area.firstColumn || area.lastRow < area.firstRow)
        return headers;
    const workbook::Sheet& sheet = *area.sheet;
    const auto width = static_cast<size_t>(area.lastColumn - area.firstColumn + 1);
    std::vector<bool> filled(width, false);
    size_t filledCount = 0;
    const auto mark = [&](int64_t column) {
        if (!filled[static_cast<size_t>(column - area.firstColumn)]) {
            filled[static_cast<size_t>(column - area.firstColumn)] = true;
            ++filledCount;
        }
    };
    // Which columns hold something: the stored cells, and the merged areas whose first cell does.
    for (const StoredCell& cell : CellsOfRows(sheet, area.firstRow, area.lastRow)) {
        if (filledCount == width)
            break;
        if (cell.column < area.firstColumn || cell.column > area.lastColumn ||
            filled[static_cast<size_t>(cell.column - area.firstColumn)])
            continue;
        if (!CellText(book_, sheet, cell.row, cell.column, nullptr).empty())
            mark(cell.column);
    }
    for (const CellArea& merge : MergesWithin(sheet, area.firstRow, area)) {
        if (CellText(book_, sheet, merge.firstRow, merge.firstColumn, nullptr).empty())
            continue;
        for (int64_t column = std::max<int64_t>(merge.firstColumn, area.firstColumn);
             column <= std::min<int64_t>(merge.lastColumn, area.lastColumn); ++column)
            mark(column);
    }
    const auto headerRow = static_cast<uint32_t>(area.firstRow);
    for (size_t index = 0; index < width; ++index) {
        const auto column = static_cast<uint16_t>(area.firstColumn + static_cast<int64_t>(index));
        PMString header =
            filled[index] ? PMString(CellText(book_, sheet, headerRow, column, nullptr)) : PMString();
        if (header.empty() && filled[index]) {
            const PMString letters(SheetColumnLetters(column).c_str());
            header = letters;
            for (int suffix = 1; std::find(headers.begin(), headers.end(), header) != headers.end(); ++suffix)
                header = letters + PMString("-") + PMString::FromNumber(int64{suffix});
        }
        headers.push_back(std::move(header));
    }
    return headers;
}

void SheetReader::AddFieldDefinitions(const std::vector<PMString>& headers, IQVFieldList& fields) const {
    std::map<PMString, std::vector<int32>> byKey;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        if (const IQVFieldDefinition* definition = fields.GetFieldDefinition(index))
            byKey[HeaderKey(definition->GetName())].push_back(index);
    }
    std::map<PMString, size_t> seen;
    for (const PMString& header : headers) {
        if (header.empty())
            continue;
        const PMString key = HeaderKey(header);
        const size_t occurrence = seen[key]++;
        std::vector<int32>& existing = byKey[key];
        if (occurrence < existing.size()) {
            fields.GetFieldDefinition(existing[occurrence])->SetColumnIndex(existing[occurrence]);
            continue;
        }
        InterfacePtr<IQVFieldDefinition> definition = utils_.NewFieldDefinition();
        definition->SetName(header);
        definition->SetKind(FieldKind::Text);
        definition->SetKeyFlag(false);
        definition->SetThousandsSeparator(PMString(","));
        definition->SetDecimalSeparator(PMString("."));
        const int32 index = fields.GetCount();
        definition->SetColumnIndex(index);
        fields.AddFieldDefinition(std::move(definition));
        existing.push_back(index);
    }
}

std::vector<int32> SheetReader::FieldOfColumn(const std::vector<PMString>& headers,
                                              const IQVFieldList& fields, int32 sheetNameField) {
    const int32 fieldCount = fields.GetCount();
    // The n-th field of a name reads the n-th column whose header has that name.
    std::map<PMString, std::vector<int64_t>> columnsByKey;
    for (size_t index = 0; index < headers.size(); ++index) {
        if (!headers[index].empty())
            columnsByKey[HeaderKey(headers[index])].push_back(static_cast<int64_t>(index));
    }
    std::vector<int32> fieldOfColumn(headers.size(), -1);
    std::map<PMString, size_t> seen;
    for (int32 index = 0; index < fieldCount; ++index) {
        const IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        const PMString key = definition ? HeaderKey(definition->GetName()) : PMString();
        const size_t occurrence = seen[key]++;
        const auto found = columnsByKey.find(key);
        if (index != sheetNameField && found != columnsByKey.end() && occurrence < found->second.size())
            fieldOfColumn[static_cast<size_t>(found->second[occurrence])] = index;
    }
    return fieldOfColumn;
}

bool SheetReader::ReadRecords(const SheetArea& area, const std::vector<PMString>& headers,
                              IQVRecordSet& records, const IQVFieldList& fields, const ReadOptions& options,
                              std::vector<uint32_t>* rows) const {
    if (!area.sheet)
        return true;
    const int64_t firstDataRow = area.firstRow + 1;
    const int64_t lastDataRow =
        options.preview ? std::min(area.lastRow, area.firstRow + kPreviewRecords) : area.lastRow;
    if (lastDataRow < firstDataRow || fields.GetCount() == 0)
        return true;
    RowTexts texts(book_, area, fields, FieldOfColumn(headers, fields, options.sheetNameField),
                   options.sheetNameField);
    RowWalk walk(*area.sheet, area, firstDataRow, lastDataRow);
    while (const std::optional<int64_t> row = walk.Next()) {
        texts.Read(*row, walk.RowCells(), walk.Merges());
        const int32 filled = texts.FilledCount();
        if (filled == 0 || (options.ignoreSingleCellRows && filled == 1))
            continue;
        if (!texts.AddRecord(utils_, records))
            return false;
        if (rows)
            rows->push_back(static_cast<uint32_t>(*row));
    }
    return true;
}

} // namespace excel
