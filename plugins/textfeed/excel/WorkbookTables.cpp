/*
 * Builds new workbooks from records or from a table, and turns an area of a loaded sheet back into
 * a table. Record export picks the columns first, then feeds its records to a small writer class
 * one sheet at a time, and saves as the last step. Errors travel as strings in which empty means
 * success, and the first one ends the export before anything is saved. Reading a table goes the
 * other way: it gathers the occupied places of the area and then fills one table cell for each.
 */
#include "excel/WorkbookTables.h"

#include "excel/CellText.h"
#include "shared/api/StringHelpers.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "workbook/api/BookWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace excel {
namespace {

using workbook::BookWriter;
using workbook::WriteStatus;

// Pairs a position in the field list with its heading. RecordWriter passes the same number to
// GetFieldText, so the records must number their fields as the list does.
struct Column {
    int32 field;
    PMString name;
};

/// The fields that become columns, in field-list order.
std::vector<Column> WrittenColumns(const IQVFieldList& fields, WriteOptions options, bool allSheets) {
    std::vector<Column> columns;
    for (int32 index = 0; index < fields.GetCount(); ++index) {
        const IQVFieldDefinition* definition = fields.GetFieldDefinition(index);
        // The index stored below is that of the field list, not of the workbook column. With
        // fields 0, 1 and 2, where 1 is custom and left out, fields 0 and 2 land in workbook
        // columns 0 and 1.
        if (!definition || (definition->IsCustom() && options != WriteOptions::IncludeCustomFields))
            continue;
        if (allSheets && definition->GetName() == PMString(textfeed::kExcelSheetNameField))
            continue;
        columns.push_back({index, definition->GetName()});
    }
    return columns;
}

// A record that lacks the sheet name field gives an empty name, so such records fall into one
// group with those whose name is empty.
PMString SheetOf(const IQVRecord& record) {
    const int32 index = record.GetFieldIndex(PMString(textfeed::kExcelSheetNameField));
    return index >= 0 ? PMString(record.GetFieldText(index)) : PMString();
}

std::string TranslatedText(const char* key) {
    return Translated(key).ToUTF8();
}

/// A failed save in the words of the plug-in when the file itself failed, else the writer's reason.
std::string SaveError(const WriteStatus& status, std::string cannotCreate) {
    switch (status.failure) {
    // The caller supplies this text because the record export and the table export word it
    // differently.
    case workbook::SaveFailure::CannotCreate:
        return cannotCreate;
    case workbook::SaveFailure::Incomplete:
        return TranslatedText("0x8CF00kTFEEDExcelErrorNotAllOfFileWrittenStringKey");
    default:
        return status.error;
    }
}

// Rows count from zero in the code and from one in the message: row 0 is reported as "row 1".
std::string Where(const PMString& sheet, uint32_t row) {
    return " (sheet '" + sheet.ToUTF8() + "', row " + std::to_string(row + 1) + ")";
}

// Writes one sheet at a time. StartSheet has to come before WriteRecord because it sets the sheet,
// its name and the row that the records go to. Only the current sheet is remembered, so the caller
// must hand over the records already grouped by sheet.
class RecordWriter {
public:
    // The target's file name only decides the format here; the path is not kept, which is why Save
    // takes it again.
    RecordWriter(const std::filesystem::path& target, std::vector<Column> columns)
        : writer_(workbook::WriteFormatForPath(target.filename())), columns_(std::move(columns)) {}

    std::string StartSheet(const PMString& name) {
        if (WriteStatus status = writer_.AddSheet(name.ToUTF8(), sheet_); !status)
            return "The sheet '" + name.ToUTF8() + "' cannot be written: " + status.error;
        // Reached only once the sheet exists, so after a failed AddSheet the name and row still
        // belong to the sheet before. The header then takes row 0 and the first record row 1.
        name_ = name;
        row_ = 0;
        // These views point into columns_, which lives as long as the writer, so the names need no
        // copies.
        std::vector<std::u16string_view> header;
        for (const Column& column : columns_)
            header.push_back(column.name.view());
        return WriteRow(header);
    }

    std::string WriteRecord(const IQVRecord& record) {
        std::vector<std::u16string_view> texts;
        for (const Column& column : columns_)
            texts.push_back(record.GetFieldText(column.field));
        return WriteRow(texts);
    }

    std::string Save(const std::filesystem::path& target) const {
        const WriteStatus status = writer_.Save(target);
        return status ? std::string()
                      : SaveError(status,
                                  TranslatedText("0x8CF00kTFEEDExcelErrorOpeningFileForWritingStringKey"));
    }

private:
    // The position in the list is the column. An empty text writes no cell but keeps its column,
    // so "a", "", "c" fill columns 0 and 2. A list of empty texts still uses up a row. After a
    // failure row_ has not moved on, so the message names the row that failed.
    std::string WriteRow(const std::vector<std::u16string_view>& texts) {
        for (size_t index = 0; index < texts.size(); ++index) {
            if (texts[index].empty())
                continue;
            const WriteStatus status = writer_.WriteText(sheet_, row_, static_cast<uint16_t>(index),
                                                         PMString(texts[index]).ToUTF8());
            if (!status)
                return status.error + Where(name_, row_);
        }
        ++row_;
        return {};
    }

    BookWriter writer_;
    std::vector<Column> columns_;
    workbook::SheetIndex sheet_ = 0;
    PMString name_;
    uint32_t row_ = 0;
};

// Gives the form "#rrggbb": 255, 128, 0 becomes "#ff8000". The eight characters are those seven
// and the closing zero. No colour stays none, so that the caller can leave its default in place.
std::optional<PMString> ColourText(const std::optional<workbook::Rgb>& colour) {
    if (!colour)
        return std::nullopt;
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", colour->red, colour->green, colour->blue);
    return PMString(text.data());
}

double BorderWeight(workbook::BorderStyle style) {
    // The numeric value of the style is the position in this table, so the entries must keep the
    // order of the enumeration: value 5 gives 2. A value past the end counts as no border.
    constexpr double kWeights[] = {0, 0.5, 1, 1, 1, 2, 4, 0.25, 1, 0, 2, 3, 4, 5};
    const auto index = static_cast<size_t>(style);
    return index < std::size(kWeights) ? kWeights[index] : 0;
}

// Alignments become the table's own codes, 0 to 3. Any other alignment gives none rather than 0,
// which would claim that the cell is aligned left.
std::optional<int32> Horizontal(workbook::HorizontalAlignment alignment) {
    using workbook::HorizontalAlignment;
    switch (alignment) {
    case HorizontalAlignment::Left:
        return 0;
    case HorizontalAlignment::Centre:
        return 1;
    case HorizontalAlignment::Right:
        return 2;
    case HorizontalAlignment::Justify:
        return 3;
    default:
        return std::nullopt;
    }
}

// Follows the same scheme as Horizontal, with 0 for the top and 2 for the bottom.
std::optional<int32> Vertical(workbook::VerticalAlignment alignment) {
    using workbook::VerticalAlignment;
    switch (alignment) {
    case VerticalAlignment::Top:
        return 0;
    case VerticalAlignment::Centre:
        return 1;
    case VerticalAlignment::Bottom:
        return 2;
    case VerticalAlignment::Justify:
        return 3;
    default:
        return std::nullopt;
    }
}

QVTableCellAttributes LookOf(const workbook::CellFormat& format) {
    QVTableCellAttributes look;
    if (const auto fill = ColourText(format.fillForeground))
        look.fillColour = *fill;
    // This order, left, right, top, bottom, fixes what each position in borderWeight and
    // borderColour means, so whoever reads those arrays depends on it.
    const workbook::Border* borders[] = {&format.left, &format.right, &format.top, &format.bottom};
    for (size_t side = 0; side < 4; ++side) {
        look.borderWeight[side] = BorderWeight(borders[side]->style);
        if (const auto colour = ColourText(borders[side]->colour))
            look.borderColour[side] = *colour;
    }
    look.horizontal = Horizontal(format.horizontal);
    look.vertical = Vertical(format.vertical);
    return look;
}

/// The palette colour that each highlight code fills an exported cell with.
std::optional<workbook::PaletteIndex> HighlightColour(int32 highlight) {
    constexpr uint8_t kPalette[] = {55, 10, 11, 12, 13, 22};
    // The codes start at one: 1 takes the first entry, 55, and 6 the last, 22. The test has to
    // come before the subtraction, since code 0, which WriteTable passes for a cell without a
    // look, would index before the table.
    if (highlight < 1 || highlight > 6)
        return std::nullopt;
    return workbook::PaletteIndex{kPalette[highlight - 1]};
}

} // namespace

std::string WriteRecords(const std::filesystem::path& target, const IQVRecordSet& records,
                         const IQVFieldList& fields, WriteOptions options, const PMString& sheetName,
                         bool allSheets) {
    RecordWriter writer(target, WrittenColumns(fields, options, allSheets));
    // Sorting these pointers leaves the record set itself in its own order.
    std::vector<const IQVRecord*> ordered;
    for (const auto& record : records.Records())
        ordered.push_back(record.get());
    const PMString defaultSheet = sheetName.empty() || allSheets ? PMString("Sheet1") : sheetName;
    if (allSheets) {
        // Brings the records of a sheet together, so that the loop starts each sheet once. Being
        // stable, the sort keeps the records of one sheet in the order of the set.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const IQVRecord* a, const IQVRecord* b) { return SheetOf(*a) < SheetOf(*b); });
    }
    std::optional<PMString> current;
    for (const IQVRecord* record : ordered) {
        const PMString sheet = allSheets ? SheetOf(*record) : defaultSheet;
        // The optional tells "no sheet started yet" from a sheet whose name is empty.
        if (!current || *current != sheet) {
            if (std::string error = writer.StartSheet(sheet); !error.empty())
                return error;
            current = sheet;
        }
        // Tested after the sheet is started, so a sheet whose records are all deleted still gets
        // its header row.
        if (record->GetState() == RecordState::Deleted)
            continue;
        if (std::string error = writer.WriteRecord(*record); !error.empty())
            return error;
    }
    // Without records the book still has its sheet with the field names.
    if (!current) {
        // Only an empty record set gets here; deleted records have already started a sheet in the
        // loop.
        if (std::string error = writer.StartSheet(defaultSheet); !error.empty())
            return error;
    }
    return writer.Save(target);
}

std::string WriteTable(const std::filesystem::path& target, const QVTable& table) {
    // The format is fixed here, whatever extension the target has, unlike in WriteRecords.
    BookWriter writer(workbook::WriteFormat::Xml);
    workbook::SheetIndex sheet = 0;
    if (WriteStatus status = writer.AddSheet("Sheet1", sheet); !status)
        return "Export to Excel failed, failed to add sheet: " + status.error;
    for (int32 row = 0; row < table.GetRowCount(); ++row) {
        for (int32 column = 0; column < table.GetColumnCount(); ++column) {
            const QVTableCell* cell = table.GetCell(row, column);
            if (!cell)
                continue;
            // Stays empty for a cell without a highlight, which is then written with no format of
            // its own.
            std::optional<workbook::FormatIndex> format;
            if (const auto colour = HighlightColour(cell->look ? cell->look->highlight : 0)) {
                workbook::FormatSpec spec;
                spec.fillPattern = workbook::FillPattern::Solid;
                spec.fillForeground = workbook::DefaultPaletteColour(*colour);
                spec.border = workbook::BorderStyle::Thin;
                format = writer.AddFormat(spec);
            }
            const WriteStatus status =
                writer.WriteText(sheet, static_cast<uint32_t>(row), static_cast<uint16_t>(column),
                                 cell->text.ToUTF8(), format);
            if (!status) {
                return "Export to Excel failed, " + status.error +
                       Where(PMString("Sheet1"), static_cast<uint32_t>(row));
            }
        }
    }
    const WriteStatus status = writer.Save(target);
    if (status)
        return {};
    // Other failures have only the writer's reason, which needs the export's prefix. The two file
    // failures get their complete wording from SaveError.
    return status.failure == workbook::SaveFailure::Other
               ? "Export to Excel failed, " + status.error
               : SaveError(status, "Export to Excel failed, failed to create file");
}

QVTable ReadTable(const workbook::Book& book, const SheetArea& area) {
    QVTable table;
    // A default SheetArea ends here too, as its sheet is null and its last row, -1, lies before
    // its first.
    if (!area.sheet || area.lastRow < area.firstRow || area.lastColumn < area.firstColumn)
        return table;
    const workbook::Sheet& sheet = *area.sheet;
    // Needed because the cells and merges below are those of the whole sheet, not of the area.
    const auto inside = [&](int64_t row, int64_t column) {
        return row >= area.firstRow && row <= area.lastRow && column >= area.firstColumn &&
               column <= area.lastColumn;
    };
    // The places that hold something: the stored cells and the merged areas, never the empty rest.
    std::set<std::pair<uint32_t, uint16_t>> places;
    // The set joins a stored cell with the merge that covers it, so that place is filled once, and
    // it yields the places row by row.
    for (const workbook::StoredCell& cell : sheet.Cells()) {
        if (inside(cell.row, cell.column))
            places.insert({cell.row, cell.column});
    }
    for (const workbook::CellArea& merge : sheet.Merges()) {
        // Cuts the merge to the area: a merge of rows 2 to 5 in an area of rows 4 to 10 adds rows
        // 4 and 5. With no overlap the last row or column lies before the first and the loops add
        // nothing.
        const int64_t lastRow = std::min<int64_t>(merge.lastRow, area.lastRow);
        const int64_t lastColumn = std::min<int64_t>(merge.lastColumn, area.lastColumn);
        for (int64_t row = std::max<int64_t>(merge.firstRow, area.firstRow); row <= lastRow; ++row) {
            for (int64_t column = std::max<int64_t>(merge.firstColumn, area.firstColumn);
                 column <= lastColumn; ++column)
                places.insert({static_cast<uint32_t>(row), static_cast<uint16_t>(column)});
        }
    }
    for (const auto& [row, column] : places) {
        QVTableCell& cell = table.CellAt(static_cast<int32>(row), static_cast<int32>(column));
        cell.text = PMString(CellText(book, sheet, row, column, nullptr));
        if (const workbook::CellFormat* format = sheet.FormatAt(row, column))
            cell.look = LookOf(*format);
        // Only the top left cell of a merge carries the spans; its other cells keep the default.
        // Both ends are inclusive, hence the added one: columns 1 to 3 span 3.
        if (const auto merge = sheet.MergeAt(row, column);
            merge && merge->firstRow == row && merge->firstColumn == column) {
            cell.columnSpan = merge->lastColumn - merge->firstColumn + 1;
            cell.rowSpan = static_cast<int32>(merge->lastRow - merge->firstRow + 1);
        }
    }
    return table;
}

} // namespace excel
