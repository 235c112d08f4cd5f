#include "excel/SheetReader.h"

#include "excel/CellText.h"
#include "shared/api/StringHelpers.h"

#include <algorithm>
#include <map>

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
    const workbook::Sheet& sheet = *area.sheet;
    const int32 fieldCount = fields.GetCount();
    std::vector<IQVFieldDefinition*> definitions;
    definitions.reserve(static_cast<size_t>(fieldCount));
    for (int32 index = 0; index < fieldCount; ++index)
        definitions.push_back(fields.GetFieldDefinition(index));

    const std::vector<int32> fieldOfColumn = FieldOfColumn(headers, fields, options.sheetNameField);

    const PMString sheetText = options.sheetNameField >= 0 && options.sheetNameField < fieldCount
                                   ? PMString(std::string_view(sheet.Name()))
                                   : PMString();
    const int64_t firstDataRow = area.firstRow + 1;
    const int64_t lastDataRow =
        options.preview ? std::min(area.lastRow, area.firstRow + kPreviewRecords) : area.lastRow;
    if (lastDataRow < firstDataRow || fieldCount == 0)
        return true;

    const auto cells = CellsOfRows(sheet, firstDataRow, lastDataRow);
    const std::vector<CellArea> merges = MergesWithin(sheet, firstDataRow, area);
    const bool hasMerges = !sheet.Merges().empty();
    std::vector<std::u16string> texts(static_cast<size_t>(fieldCount));
    std::vector<CellArea> active;
    size_t nextMerge = 0;
    auto cell = cells.begin();
    const auto fieldAt = [&](int64_t column) {
        if (column < area.firstColumn || column > area.lastColumn)
            return -1;
        return fieldOfColumn[static_cast<size_t>(column - area.firstColumn)];
    };
    size_t textLength = 0;

    for (int64_t row = firstDataRow; row <= lastDataRow;) {
        while (nextMerge < merges.size() && merges[nextMerge].firstRow <= row)
            active.push_back(merges[nextMerge++]);
        std::erase_if(active, [row](const CellArea& merge) { return merge.lastRow < row; });
        if (active.empty()) {
            // Rows without cells hold nothing: go on at the next row that has a cell or a merged area.
            int64_t next = cell != cells.end() ? int64_t{cell->row} : lastDataRow + 1;
            if (nextMerge < merges.size())
                next = std::min<int64_t>(next, merges[nextMerge].firstRow);
            if (next > row) {
                row = next;
                continue;
            }
        }
        for (auto& text : texts)
            text.clear();
        for (; cell != cells.end() && cell->row == row; ++cell) {
            const int32 field = fieldAt(cell->column);
            if (field < 0)
                continue;
            auto* definition = definitions[static_cast<size_t>(field)];
            std::u16string& text = texts[static_cast<size_t>(field)];
            if (hasMerges)
                text = CellText(book_, sheet, cell->row, cell->column, definition);
            else
                AssignStoredCellText(book_, sheet, *cell, definition, text);
        }
        for (const CellArea& merge : active) {
            for (int64_t column = std::max<int64_t>(merge.firstColumn, area.firstColumn);
                 column <= std::min<int64_t>(merge.lastColumn, area.lastColumn); ++column) {
                if (const int32 field = fieldAt(column); field >= 0) {
                    texts[static_cast<size_t>(field)] =
                        CellText(book_, sheet, static_cast<uint32_t>(row), static_cast<uint16_t>(column),
                                 definitions[static_cast<size_t>(field)]);
                }
            }
        }
        int32 filled = 0;
        for (int32 index = 0; index < fieldCount; ++index) {
            if (index != options.sheetNameField && HasContent(texts[static_cast<size_t>(index)]))
                ++filled;
        }
        ++row;
        if (filled == 0 || (options.ignoreSingleCellRows && filled == 1))
            continue;
        InterfacePtr<IQVRecord> record = utils_.NewRecord(fieldCount, static_cast<int32>(textLength));
        if (!record)
            return false;
        size_t length = 0;
        for (int32 index = 0; index < fieldCount; ++index) {
            const std::u16string_view text = index == options.sheetNameField
                                                 ? sheetText.view()
                                                 : std::u16string_view(texts[static_cast<size_t>(index)]);
            length += text.size();
            record->AppendField(text);
        }
        textLength = length;
        record->BindDefinitions(definitions);
        records.AddRecord(std::move(record));
        if (rows)
            rows->push_back(static_cast<uint32_t>(row - 1));
    }
    return true;
}

} // namespace excel
