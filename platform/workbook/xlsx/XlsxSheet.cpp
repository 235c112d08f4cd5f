/*
 * Reads the shared strings and the cells of worksheets out of their XML parts. The parser calls
 * Start, Text and End on a handler, and flags record which element is open, so that only wanted
 * text is captured. A cell is put together between its start and end tags: the attributes give its
 * place, format and type, the text is gathered, and only the end tag turns that text into a value.
 * Shared and inline strings go through the same collector. Text that cannot be read as a number,
 * date or shared index leaves a blank cell.
 */
#include "xlsx/XlsxSheet.h"

#include "model/CellReference.h"
#include "model/ReadError.h"
#include "workbook/api/DateTime.h"
#include "xlsx/XlsxPackage.h"
#include "xml/XmlParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace workbook {

namespace {
// Collects the text of a string item: the <t> elements of its runs, but not those of phonetic runs.
class StringCollector {
public:
    void Start(std::string_view name) {
        // Counted rather than flagged, so that text stays excluded until the outermost phonetic
        // run has closed.
        if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void End(std::string_view name) {
        if (name == "rPh" && phonetic_ > 0) {
            --phonetic_;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    bool Capturing() const { return inText_; }
    void Text(std::string_view text) {
        // Take returns a view that may lead into text_, so clearing waits until new text arrives.
        if (taken_)
            Clear();
        text_.append(text);
    }
    /// The item's text, which stands until the next is collected.
    std::string_view Take() {
        // Still set when no text came since the last call: after an item "A", an empty item must
        // give "" and not "A" again.
        if (taken_)
            Clear();
        taken_ = true;
        // Starts the next item afresh, even if this one left an element open.
        phonetic_ = 0;
        inText_ = false;
        return UnescapeXmlText(text_, unescaped_);
    }

private:
    void Clear() {
        text_.clear();
        taken_ = false;
    }

    std::string text_;
    std::string unescaped_;
    bool taken_ = false;
    int phonetic_ = 0;
    bool inText_ = false;
};

class SharedStringsReader : public XmlHandler {
public:
    explicit SharedStringsReader(BookBuilder& book) : book_(book) {}
    void Start(std::string_view name, const XmlAttributes&) override {
        if (name == "si") {
            inItem_ = true;
        } else if (inItem_) {
            collector_.Start(name);
        }
    }
    void End(std::string_view name) override {
        if (name == "si") {
            // One string for each item, empty ones included: cells refer to items by position, so
            // a skipped one would shift all that follow.
            book_.AddString(collector_.Take());
            inItem_ = false;
        } else if (inItem_) {
            collector_.End(name);
        }
    }
    bool Capturing() const override { return inItem_ && collector_.Capturing(); }
    void Text(std::string_view text) override { collector_.Text(text); }

private:
    BookBuilder& book_;
    StringCollector collector_;
    bool inItem_ = false;
};

// Compares with the text of each known error; nothing for any other. SetValue turns that into
// NotAvailable.
std::optional<CellError> ErrorFromText(std::string_view text) {
    static constexpr std::array<CellError, 8> kErrors{
        CellError::Null, CellError::DivisionByZero, CellError::Value,        CellError::Reference,
        CellError::Name, CellError::Number,         CellError::NotAvailable, CellError::GettingData};
    for (const CellError error : kErrors) {
        if (ErrorText(error) == text)
            return error;
    }
    return std::nullopt;
}

// Strips the four characters that XML counts as white space. Text of nothing else gives an empty
// view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Whether a number that is written out of a double's range lies above it (rather than nearer to zero
/// than its least value): its first digit stands at a power of ten above one.
bool AboveRange(std::string_view number) {
    // "1.8E+308" gives place 1 and exponent 308, and 309 > 0 lies above. "0.05E-400" gives place
    // -1, and -401 lies below. Used only once from_chars has reported the number out of range.
    size_t at = number.find_first_not_of("+-");
    at = at == std::string_view::npos ? number.size() : at;
    int64_t place = 0; // the power of ten of the first digit that is not zero, plus one
    bool found = false;
    bool fraction = false;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.') {
            fraction = true;
        } else if (!found && number[at] == '0') {
            // Zeros before the point say nothing about size; each zero after it moves the first
            // digit one place down.
            place -= fraction ? 1 : 0;
        } else {
            found = true;
            place += fraction ? 0 : 1;
        }
    }
    int64_t exponent = 0;
    if (at < number.size()) {
        const std::string_view digits = number.substr(at + 1);
        const bool negative = digits.starts_with('-');
        // The exponent may have any number of digits, so it is capped at 2^40. One more step of
        // times ten still fits in 64 bits.
        for (const char digit : digits.substr(digits.starts_with('-') || digits.starts_with('+') ? 1 : 0))
            exponent = std::min<int64_t>(exponent * 10 + (digit - '0'), int64_t{1} << 40);
        exponent = negative ? -exponent : exponent;
    }
    // Without a digit other than zero the number is zero, whatever its exponent.
    return found && place + exponent > 0;
}

/// The value of a whole number of at most fifteen digits, maybe after '-', which most cells hold: exact
/// in a double, so the same as reading it in full.
template <typename Number> std::optional<Number> PlainWholeNumber(std::string_view text) {
    // For unsigned types the "-" stays in the digits and makes the loop refuse the text.
    const bool negative = std::is_signed_v<Number> && text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // digits10 is the count of decimal digits that the type holds whatever they are, 9 for
    // uint32_t. Longer numbers, even those that would fit, are left to the full reading.
    constexpr size_t kMostDigits =
        std::is_floating_point_v<Number> ? 15 : std::numeric_limits<Number>::digits10;
    if (digits.empty() || digits.size() > kMostDigits)
        return std::nullopt;
    int64_t value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    // Converted before the sign is applied, so "-0" gives a double of minus zero, just as
    // from_chars would.
    const auto number = static_cast<Number>(value);
    return negative ? static_cast<Number>(-number) : number;
}

// Nothing unless the whole text, apart from white space around it, is one number. The quick
// reading goes first and refuses white space; the full one trims. from_chars takes no leading "+",
// so "+5" is refused.
template <typename Number> std::optional<Number> ToNumber(std::string_view text) {
    if (const auto plain = PlainWholeNumber<Number>(text))
        return plain;
    text = Trim(text);
    Number value{};
    // When a number is out of range, stop still stands after its last character. The test for
    // leftover text therefore lets it through to the handling below.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || stop != text.data() + text.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // Fifteen digits of the largest double round above it (1.79769313486232E+308), as a workbook
        // writes it: the nearest double keeps the user's number, and one too small to hold is zero.
        if (error == std::errc::result_out_of_range) {
            // "1E-400" becomes 0, while "-1E+400" becomes the lowest double.
            if (!AboveRange(text))
                return Number{0};
            const Number largest = std::numeric_limits<Number>::max();
            return text.starts_with('-') ? -largest : largest;
        }
    }
    // Integers out of range end here: "4294967296" is no uint32_t.
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// "2024-01-31T13:05:09" and its shorter forms, as cells of the date type hold them.
std::optional<double> IsoDateSerial(std::string_view text, DateSystem system) {
    // Fills the parts in the order of fields, cutting the text at each separator.
    // "2024-01-31T13:05" is cut at 4, 7, 10 and 13 and gives five parts; the seconds keep their
    // initial value.
    DateTimeParts parts;
    int* fields[] = {&parts.year, &parts.month, &parts.day, &parts.hour, &parts.minute, &parts.second};
    size_t field = 0;
    // A colon in third place, as in "13:05:09", means that there is no date, so the first number
    // goes to the hour.
    const bool timeOnly = text.size() >= 3 && text[2] == ':';
    if (timeOnly)
        field = 3;
    for (size_t i = 0; i < text.size() && field < 6;) {
        const size_t end = text.find_first_of("-T:.Z+", i);
        const auto value = ToNumber<int>(text.substr(i, end == std::string_view::npos ? end : end - i));
        if (!value)
            return std::nullopt;
        *fields[field++] = *value;
        // Reading stops at a fraction of a second or at a zone written with "Z" or "+":
        // "13:05:09.5" gives 9 seconds.
        if (end == std::string_view::npos || text[end] == '.' || text[end] == 'Z' || text[end] == '+')
            break;
        i = end + 1;
    }
    // Only the plain ranges are tested here, not the length of the month. A time alone has no date
    // to test.
    if (!timeOnly && (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31))
        return std::nullopt;
    return PackDate(parts, system);
}

// Cells and rows may leave out their references, so the reader keeps a running place in row_ and
// column_, which each row element and each finished cell moves on.
class WorksheetReader : public XmlHandler {
public:
    WorksheetReader(BookBuilder& book, SheetBuilder& sheet, size_t sharedCount)
        : book_(book), sheet_(sheet), sharedCount_(sharedCount) {}

    void Start(std::string_view name, const XmlAttributes& attributes) override {
        // Inside a cell only its own parts count, so an element there is never taken for a row or
        // a merged area.
        if (inCell_) {
            if (name == "v") {
                inValue_ = true;
                // Set by the tag and not by its text, so an empty value element still reaches
                // SetValue.
                hasValue_ = true;
            } else if (name == "f") {
                // Only the fact that there is a formula is kept; its text is not captured.
                formula_ = true;
            } else if (name == "is") {
                inInline_ = true;
                hasValue_ = true;
            } else if (inInline_) {
                inline_.Start(name);
            }
        } else if (name == "c") {
            StartCell(attributes);
        } else if (name == "row") {
            const char* r = attributes.Find("r");
            const auto number = r ? ToNumber<uint32_t>(r) : std::nullopt;
            if (number && *number >= 1) {
                row_ = *number - 1;
            } else {
                // A row without a usable number follows the one before it, or is the first of the
                // sheet. "0" counts as unusable, since rows are numbered from 1.
                row_ = rowSeen_ ? row_ + 1 : 0;
            }
            rowSeen_ = true;
            column_ = 0;
        } else if (name == "mergeCell") {
            const char* ref = attributes.Find("ref");
            // A merged area whose reference cannot be read is passed over, unlike a bad cell
            // reference, which throws.
            if (const auto area = ref ? ParseCellArea(ref) : std::nullopt)
                sheet_.AddMerge(*area);
        }
    }

    void End(std::string_view name) override {
        if (!inCell_)
            return;
        if (name == "c") {
            FinishCell();
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (inInline_) {
            inline_.End(name);
        }
    }

    bool Capturing() const override { return inValue_ || (inInline_ && inline_.Capturing()); }
    void Text(std::string_view text) override {
        if (inValue_) {
            value_.append(text);
        } else {
            inline_.Text(text);
        }
    }

private:
    // Clears what the last cell left behind and starts from the running place, which stands if the
    // cell has no reference of its own.
    void StartCell(const XmlAttributes& attributes) {
        inCell_ = true;
        hasValue_ = formula_ = inValue_ = inInline_ = false;
        value_.clear();
        cell_ = StoredCell();
        cell_.row = row_;
        cell_.column = column_;
        // A sheet has millions of cells: their attributes are read in one pass. The first of a name stands.
        const char* r = nullptr;
        const char* style = nullptr;
        const char* type = nullptr;
        attributes.ForEach([&](std::string_view name, const char* value) {
            const char** wanted = name == "r" ? &r : name == "s" ? &style : name == "t" ? &type : nullptr;
            if (wanted && !*wanted)
                *wanted = value;
        });
        // The quick reading writes to the cell only when it succeeds. A reference that the full
        // reading refuses too, or that lacks its row or column, ends the whole reading.
        if (r && PlainCellPlace(r, cell_)) {
        } else if (r) {
            const auto place = ParseCellPlace(r);
            if (!place || !place->row || !place->column)
                throw ReadError(std::string("The workbook has a cell with the bad reference \"") + r + "\"");
            cell_.row = *place->row;
            cell_.column = *place->column;
        }
        // A missing or unreadable style falls back to format 0.
        cell_.format = style ? ToNumber<uint32_t>(style).value_or(0) : 0;
        type_ = type ? type[0] : 'n';
        // "s" and "str" share their first letter, and only the first is an index into the shared
        // strings. The letter 'f' keeps the two apart in SetValue.
        if (type_ == 's' && std::strcmp(type, "str") == 0) {
            type_ = 'f'; // the text result of a formula
        } else if (type_ == 'i' && std::strcmp(type, "inlineStr") == 0) {
            type_ = 'i';
        }
    }

    /// Reads the usual form of a cell's reference, capital letters and digits ("AB12"), into the cell;
    /// false for any other, which the full reading judges.
    static bool PlainCellPlace(const char* r, StoredCell& cell) {
        // "AB12" gives column 1 * 26 + 2 = 28 and row 12, stored from zero as 27 and 11. At most
        // three letters and seven digits are read, so neither number can overflow.
        uint32_t column = 0;
        size_t i = 0;
        for (; i < 3 && r[i] >= 'A' && r[i] <= 'Z'; ++i)
            column = column * 26 + static_cast<uint32_t>(r[i] - 'A' + 1);
        const size_t letters = i;
        uint32_t row = 0;
        for (; i < letters + 7 && r[i] >= '0' && r[i] <= '9'; ++i)
            row = row * 10 + static_cast<uint32_t>(r[i] - '0');
        // Whatever is left after the digits makes the text another form. A leading zero is refused
        // too, which rules out row 0, so row - 1 cannot wrap.
        if (letters == 0 || i == letters || r[i] != '\0' || r[letters] == '0' || row > kMaxRows ||
            column > kMaxColumns)
            return false;
        cell.row = row - 1;
        cell.column = static_cast<uint16_t>(column - 1);
        return true;
    }

    // Adds the cell even when it has no value, so that its format is kept. Blank is set first, and
    // SetValue changes it only when it can read the text.
    void FinishCell() {
        inCell_ = false;
        cell_.fromFormula = formula_;
        cell_.type = CellType::Blank;
        if (hasValue_)
            SetValue();
        sheet_.AddCell(cell_);
        // The next cell without a reference follows this one: after "C5" comes D5. The row is
        // taken from the cell as well, since its reference may differ from the row element.
        row_ = cell_.row;
        rowSeen_ = true;
        column_ = static_cast<uint16_t>(cell_.column + 1);
    }

    void SetValue() {
        switch (type_) {
        case 's':
            // Tested against the count of shared strings, not of all strings, because the sheets
            // add their own to the same table.
            if (const auto index = ToNumber<uint32_t>(value_); index && *index < sharedCount_) {
                cell_.type = CellType::String;
                cell_.string = *index;
            }
            break;
        case 'f':
            cell_.type = CellType::String;
            cell_.string = book_.AddString(UnescapeXmlText(value_, unescaped_));
            break;
        case 'i':
            cell_.type = CellType::String;
            // The collector's view is valid here only until it gathers the next text, so it is
            // handed on at once.
            cell_.string = book_.AddString(inline_.Take());
            break;
        case 'b':
            cell_.type = CellType::Boolean;
            cell_.boolean = Trim(value_) == "1" || Trim(value_) == "true";
            break;
        case 'e':
            cell_.type = CellType::Error;
            cell_.error = ErrorFromText(Trim(value_)).value_or(CellError::NotAvailable);
            break;
        case 'd':
            // The serial number depends on the book's date system, which must be set before any
            // sheet is read.
            if (const auto serial = IsoDateSerial(Trim(value_), book_.Peek().Dates())) {
                cell_.type = CellType::Number;
                cell_.number = *serial;
            }
            break;
        default:
            // Numbers, and every type letter without a case above.
            if (const auto number = ToNumber<double>(value_)) {
                cell_.type = CellType::Number;
                cell_.number = *number;
            }
            break;
        }
    }

    BookBuilder& book_;
    SheetBuilder& sheet_;
    size_t sharedCount_;
    StoredCell cell_;
    std::string value_;
    std::string unescaped_;
    StringCollector inline_;
    // The zero-based place that the next cell takes if it has no reference.
    uint32_t row_ = 0;
    uint16_t column_ = 0;
    // The first letter of the cell's type attribute, 'n' when there is none, with 'f' standing for
    // "str".
    char type_ = 'n';
    bool rowSeen_ = false;
    bool inCell_ = false, inValue_ = false, inInline_ = false, hasValue_ = false, formula_ = false;
};
} // namespace

// Must be the first to add strings to the book, since cells use an item's position as its string
// number.
void ReadSharedStrings(ZipArchive& archive, const std::string& part, BookBuilder& book) {
    SharedStringsReader reader(book);
    ParseXmlPart(archive, part, reader);
}

void ReadWorksheet(ZipArchive& archive, const std::string& part, BookBuilder& book, SheetBuilder& sheet,
                   size_t sharedCount) {
    WorksheetReader reader(book, sheet, sharedCount);
    ParseXmlPart(archive, part, reader);
    // Done only once the whole part has been parsed. ReadXlsx relies on this and finishes only the
    // sheets that it does not pass here.
    sheet.Finish();
}

} // namespace workbook
