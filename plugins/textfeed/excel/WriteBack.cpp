/*
 * Writes edited, new and deleted records back into the workbook they were read from. A read calls
 * Start, then AddSheet for a sheet before AddRecord for its records, which leaves the row of each
 * record and the column of each field. WriteBack compares the records with those places, gathers
 * the cell changes in memory and applies them in a single UpdateBook call. The places, the written
 * texts and the file stamp move on only after that call succeeds, so an earlier failure leaves
 * them as they were. The loaded book is not read again; the written texts are laid over it
 * instead.
 */
#include "excel/WriteBack.h"

#include "excel/CellText.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "workbook/api/BookUpdate.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace excel {
namespace {

// Counted in UTF-16 units. The message in WriteBack spells out the same number, so the two must
// change together.
constexpr size_t kMaxCellText = 32767;

// Takes off spaces and tabs only, and returns a view into the caller's text, which must outlive
// it.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

/// The number that a text reads as with the field's separators: digits, one decimal separator and
/// thousands separators between them, a sign in front and an exponent behind.
std::optional<double> DecimalNumber(std::u16string_view text, const IQVFieldDefinition* definition) {
    // A field without a decimal separator falls back to a point, but one without a thousands
    // separator accepts none. With no field at all, a point and a comma apply.
    const std::u16string decimal = definition && !definition->GetDecimalSeparator().empty()
                                       ? definition->GetDecimalSeparator().units()
                                       : u".";
    const std::u16string thousands = definition ? definition->GetThousandsSeparator().units() : u",";
    std::string plain;
    for (size_t at = 0; at < text.size();) {
        // Rewrites the text in the form that from_chars reads: with a decimal comma and a
        // thousands point, "1.234,5" becomes "1234.5". The decimal separator is tried first, so it
        // wins if both are the same.
        if (!decimal.empty() && text.substr(at).starts_with(decimal)) {
            plain += '.';
            at += decimal.size();
        } else if (!thousands.empty() && text.substr(at).starts_with(thousands) && !plain.empty() &&
                   std::isdigit(static_cast<unsigned char>(plain.back()))) {
            // A thousands separator is dropped only right after a digit. Elsewhere a comma, for
            // one, is copied by the next branch and then refused by the character check below.
            at += thousands.size();
        } else if (text[at] < 0x80) {
            plain += static_cast<char>(text[at++]);
        } else {
            return std::nullopt;
        }
    }
    // This also keeps out words such as "inf" and "nan", which from_chars would take as numbers.
    if (plain.empty() || plain.find_first_not_of("0123456789.-+eE") != std::string::npos)
        return std::nullopt;
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    const char* begin = plain.data() + (plain.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), value);
    // The whole text must have been used: "1-2" passes the character check, but reading stops
    // after the 1. A number too large for a double is refused as well.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// Reads a text by a date format of "%d", "%m", "%Y", "%H", "%M" and "%S" and other characters as
/// they stand.
std::optional<workbook::DateTimeParts> DateParts(std::u16string_view text, const std::string& format) {
    workbook::DateTimeParts parts;
    size_t at = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end of the format has no code after it and counts as an ordinary
        // character.
        if (format[i] != '%' || i + 1 >= format.size()) {
            if (at >= text.size() || text[at] != static_cast<char16_t>(format[i]))
                return std::nullopt;
            ++at;
            continue;
        }
        const char code = format[++i];
        int* target = code == 'd'   ? &parts.day
                      : code == 'm' ? &parts.month
                      : code == 'Y' ? &parts.year
                      : code == 'H' ? &parts.hour
                      : code == 'M' ? &parts.minute
                      : code == 'S' ? &parts.second
                                    : nullptr;
        if (!target)
            return std::nullopt;
        // Takes as many digits as there are, up to this limit, so "%d/%m/%Y" reads both "5/3/2024"
        // and "05/03/2024". The limit also splits fields that have nothing between them: "%d%m"
        // reads "0503" as day 5, month 3.
        const size_t most = code == 'Y' ? 4 : 2;
        int value = 0;
        size_t digits = 0;
        for (; digits < most && at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++digits, ++at)
            value = value * 10 + (text[at] - u'0');
        if (digits == 0)
            return std::nullopt;
        *target = value;
    }
    // Text left over after the format is refused. Only upper limits are tested here; NumberOf
    // looks at the lower ones, because a format of times alone has no day or month.
    if (at != text.size() || parts.month > 12 || parts.day > 31 || parts.hour > 23 || parts.minute > 59 ||
        parts.second > 59)
        return std::nullopt;
    return parts;
}

/// The number that a field's text stands for in the field's own format, or none.
std::optional<double> NumberOf(std::u16string_view text, const IQVFieldDefinition* definition,
                               workbook::DateSystem dates) {
    text = Trimmed(text);
    if (text.empty())
        return std::nullopt;
    if (definition && definition->GetKind() == FieldKind::Date) {
        const auto parts = DateParts(text, definition->GetDateInputFormat().ToUTF8());
        if (!parts)
            return std::nullopt;
        // The time as a fraction of a day: 18:30:00 is 66,600 of 86,400 seconds, about 0.7708.
        const double time = (parts->hour * 3600.0 + parts->minute * 60.0 + parts->second) / 86400.0;
        // Year, month and day all zero mean a time without a date, so the fraction alone is the
        // value: 06:00 gives 0.25. This must come before the next test, which would refuse it.
        if (parts->year == 0 && parts->month == 0 && parts->day == 0)
            return time;
        if (parts->year < 1900 || parts->month < 1 || parts->day < 1)
            return std::nullopt;
        return workbook::PackDate({parts->year, parts->month, parts->day, 0, 0, 0}, dates) + time;
    }
    return DecimalNumber(text, definition);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

// Size and time together identify the state of the file that WriteBack compares. The error codes
// keep a missing file from throwing; it gives no stamp.
std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{size, time};
}

// Forgets the read before. Places hold indexes into sheets_, so the lists have to be cleared
// together. The stamp comes from the caller and must belong to the same state of the file as the
// book.
void ReadPlaces::Start(const std::filesystem::path& file, std::optional<FileStamp> stamp,
                       std::shared_ptr<const workbook::Book> book, bool allSheets) {
    file_ = file;
    stamp_ = stamp;
    book_ = std::move(book);
    allSheets_ = allSheets;
    sheets_.clear();
    places_.clear();
    written_.clear();
}

bool ReadPlaces::IsFor(const std::filesystem::path& file) const {
    if (!book_ || file_.empty())
        return false;
    std::error_code error;
    // Asks the file system, so a link or another spelling of the path still matches. It needs
    // files that exist; when it gives no match, the normalized paths are compared instead, which
    // also works for a file that is gone.
    if (std::filesystem::equivalent(file, file_, error))
        return true;
    return std::filesystem::weakly_canonical(file, error) == std::filesystem::weakly_canonical(file_, error);
}

// Turns the field of each column into the column of each field. With fields 2, -1, 0 and first
// column 3, field 0 gets column 5, field 1 gets -1 and field 2 gets column 3.
size_t ReadPlaces::AddSheet(const workbook::Sheet& sheet, const std::vector<int32>& fieldOfColumn,
                            int64_t firstColumn, int64_t lastRow, std::optional<uint32_t> rangeLastRow,
                            const std::string& rangeName) {
    SheetPlace place;
    place.name = sheet.Name();
    for (size_t index = 0; index < fieldOfColumn.size(); ++index) {
        const int32 field = fieldOfColumn[index];
        if (field < 0)
            continue;
        if (place.columnOfField.size() <= static_cast<size_t>(field))
            place.columnOfField.resize(static_cast<size_t>(field) + 1, -1);
        place.columnOfField[static_cast<size_t>(field)] =
            static_cast<int32>(firstColumn + static_cast<int64_t>(index));
    }
    // New records start below the last row of the area; a last row of -1, that of an empty area,
    // gives row 0.
    place.nextRow = static_cast<uint32_t>(std::max<int64_t>(lastRow + 1, 0));
    place.lastRow = rangeLastRow;
    place.rangeName = rangeName;
    sheets_.push_back(std::move(place));
    // AddRecord expects this index. It stays valid until the next Start, as sheets are only
    // appended.
    return sheets_.size() - 1;
}

void ReadPlaces::AddRecord(IQVRecord& record, size_t sheet, uint32_t row) {
    // The key is the bare address, so the shared pointer beside it keeps the record alive;
    // otherwise a new record could turn up at the same address and inherit this row.
    places_[&record] = {InterfacePtr<IQVRecord>::Share(&record), Place{sheet, row}};
    // The record added last is the row that WriteBack names as the likeRow of new rows.
    sheets_[sheet].likeRow = row;
}

std::u16string ReadPlaces::KnownText(const Place& place, uint16_t column) const {
    // Looked up first, because book_ still has the text from before an earlier write.
    if (const auto found = written_.find({place.sheet, place.row, column}); found != written_.end())
        return found->second;
    // A place numbers the sheets that were read, not those of the book, so the sheet is found by
    // its name. If the book has none of that name, the text is empty.
    for (size_t index = 0; index < book_->SheetCount(); ++index) {
        const workbook::Sheet& sheet = book_->GetSheet(index);
        if (sheet.Name() == sheets_[place.sheet].name)
            return CellText(*book_, sheet, place.row, column, nullptr);
    }
    return {};
}

std::string ReadPlaces::WriteBack(const IQVRecordSet& records, const IQVFieldList& fields) {
    if (!book_)
        return "The data source has not been read from this workbook; update it before writing it back.";
    // The remembered rows hold only for the file as it was read; in a changed file the texts could
    // land in other rows.
    if (StampOf(file_) != stamp_) {
        return "The workbook " + Quoted(file_.string()) +
               " has changed since the data source read it; update the data source before writing it back.";
    }
    const workbook::DateSystem dates = book_->Dates();
    std::vector<workbook::SheetChanges> changes(sheets_.size());
    for (size_t index = 0; index < sheets_.size(); ++index)
        changes[index].sheet = sheets_[index].name;
    // Rows are handed out from this copy, so after a failure the next attempt starts at the same
    // rows again.
    std::vector<uint32_t> nextRows;
    for (const SheetPlace& sheet : sheets_)
        nextRows.push_back(sheet.nextRow);
    std::vector<std::pair<IQVRecord*, Place>> inserted;
    std::vector<const IQVRecord*> deleted;
    // Keyed like written_, into which these texts move once the workbook has been updated.
    std::vector<std::pair<std::tuple<size_t, uint32_t, uint16_t>, std::u16string>> texts;
    std::unordered_map<std::string, size_t> sheetByName;
    for (size_t index = 0; index < sheets_.size(); ++index)
        sheetByName.emplace(sheets_[index].name, index);
    const int32 sheetNameField = fields.IndexOfField(PMString(textfeed::kExcelSheetNameField));

    // Gives -1 for a field without a column in the sheet, and also for one whose index lies past
    // the columns known from the read.
    auto columnOf = [&](size_t sheet, int32 field) -> int32 {
        const auto& columns = sheets_[sheet].columnOfField;
        return field >= 0 && static_cast<size_t>(field) < columns.size() ? columns[static_cast<size_t>(field)]
                                                                         : -1;
    };
    // The function below can't end WriteBack itself, so it notes the field here and the loops run
    // on. The note is tested before UpdateBook, so one text that is too long keeps everything from
    // being written.
    std::optional<std::string> tooLong;
    auto change = [&](size_t sheet, uint32_t row, int32 column, std::u16string_view text, int32 field,
                      std::optional<uint32_t> likeRow) {
        if (text.size() > kMaxCellText) {
            const IQVFieldDefinition* definition = fields.GetFieldDefinition(field);
            tooLong = definition ? definition->GetName().ToUTF8() : std::string();
            return;
        }
        workbook::CellChange cell;
        cell.row = row;
        cell.column = static_cast<uint16_t>(column);
        cell.clear = !HasContent(text);
        if (!cell.clear) {
            // The text goes along even when it reads as a number; the number is added beside it,
            // or is none.
            cell.text = PMString(text).ToUTF8();
            cell.number = NumberOf(text, fields.GetFieldDefinition(field), dates);
        }
        cell.likeRow = likeRow;
        changes[sheet].cells.push_back(std::move(cell));
        // Keeps the text exactly as the record has it, untrimmed, so that the next comparison with
        // KnownText finds it equal.
        texts.push_back({{sheet, row, static_cast<uint16_t>(column)}, std::u16string(text)});
    };

    for (const auto& record : records.Records()) {
        const auto found = places_.find(record.get());
        const bool isDeleted = record->GetState() == RecordState::Deleted;
        if (found != places_.end()) {
            const Place place = found->second.second;
            if (isDeleted) {
                // Only the cells of mapped columns are cleared. The row is not taken out, so the
                // rows remembered for other records still hold.
                for (int32 field = 0; field < fields.GetCount(); ++field) {
                    if (const int32 column = columnOf(place.sheet, field); column >= 0)
                        change(place.sheet, place.row, column, {}, field, std::nullopt);
                }
                deleted.push_back(record.get());
                continue;
            }
            for (int32 field = 0; field < record->GetFieldCount(); ++field) {
                const int32 column = columnOf(place.sheet, field);
                if (column < 0 || !record->IsFieldChanged(field))
                    continue;
                const std::u16string_view text = record->GetFieldText(field);
                // A field whose text is what the cell holds leaves the cell, and any formula in it, alone.
                if (KnownText(place, static_cast<uint16_t>(column)) == text)
                    continue;
                change(place.sheet, place.row, column, text, field, std::nullopt);
            }
            continue;
        }
        if (isDeleted)
            continue; // no row holds it
        // A sheet name alone does not make a record, so a new one with nothing else in it uses up
        // no row.
        bool any = false;
        for (int32 field = 0; field < record->GetFieldCount() && !any; ++field)
            any = field != sheetNameField && HasContent(record->GetFieldText(field));
        if (!any)
            continue;
        size_t sheet = 0;
        if (allSheets_) {
            const std::string name = PMString(record->GetFieldText(sheetNameField)).ToUTF8();
            const auto named = sheetByName.find(name);
            if (named == sheetByName.end())
                return "The workbook has no sheet " + Quoted(name) + " for a new record.";
            sheet = named->second;
        } else if (sheets_.empty()) {
            return "The data source has not been read from this workbook; update it before writing it back.";
        }
        const SheetPlace& target = sheets_[sheet];
        const uint32_t row = nextRows[sheet]++;
        // The last row allowed, counted from zero: the end of the range if there is one, else the
        // last of the sheet's 65,536 or 1,048,576 rows. A range that ends at row 9 still takes row
        // 9 and refuses row 10.
        const uint32_t rowLimit = target.lastRow                                    ? *target.lastRow
                                  : book_->Format() == workbook::BookFormat::Binary ? 65535
                                                                                    : 1048575;
        if (row > rowLimit) {
            return target.rangeName.empty()
                       ? "The sheet " + Quoted(target.name) + " has no room for the new records."
                       : "The range " + Quoted(target.rangeName) +
                             " has no room for the new records; make it " +
                             "larger in the workbook, then write the data source back again.";
        }
        for (int32 field = 0; field < record->GetFieldCount(); ++field) {
            const int32 column = columnOf(sheet, field);
            // All new rows of one call share the same likeRow, since AddRecord moves it on only
            // after the update.
            if (column >= 0 && HasContent(record->GetFieldText(field)))
                change(sheet, row, column, record->GetFieldText(field), field, target.likeRow);
        }
        // Kept aside until the update succeeds; a place recorded earlier would make a retry treat
        // the record as already in the workbook.
        inserted.emplace_back(record.get(), Place{sheet, row});
    }

    if (tooLong) {
        return "A text of the field " + Quoted(*tooLong) +
               " is longer than the 32,767 characters that a cell holds.";
    }
    const workbook::WriteStatus status = workbook::UpdateBook(file_, changes);
    if (!status)
        return status.error;
    // What was written is what the workbook now holds.
    stamp_ = StampOf(file_);
    for (size_t index = 0; index < sheets_.size(); ++index)
        sheets_[index].nextRow = nextRows[index];
    for (auto& [key, text] : texts)
        written_[key] = std::move(text);
    // Also releases the hold on the record. If it is still in the set next time, it has no place
    // and is passed over.
    for (const IQVRecord* record : deleted)
        places_.erase(record);
    // From now on these records have rows, so the next write back compares them with their cells
    // instead of adding them again.
    for (const auto& [record, place] : inserted)
        AddRecord(*record, place.sheet, place.row);
    return {};
}

} // namespace excel
