/*
 * Collects sheets, formats and texts in memory and saves them as a binary or an XML workbook.
 * AddSheet and AddFormat give out the indexes that WriteText takes, so they come first. AddSheet
 * and WriteText check their input before they change the shared Content. Saving works on a sorted
 * copy of the sheets: it is written to a temporary file beside the target, read back, and only
 * then renamed over the target.
 */
#include "workbook/api/BookWriter.h"

#include "model/Text.h"
#include "workbook/api/Book.h"
#include "workbook/api/Sheet.h"
#include "writer/Content.h"
#include "writer/TemporaryFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

namespace workbook {

namespace {
// Counted in UTF-16 units, as is the limit for sheet names: a character outside the basic plane
// takes two.
constexpr size_t kMaxTextLength = 32767;
constexpr size_t kMaxSheetNameLength = 31;

// Compares byte by byte without regard to case. In the C locale only ASCII letters fold, so "Data"
// equals "DATA" while accented letters must match exactly. The casts are needed because
// std::tolower is undefined for negative values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

WriteStatus Fail(std::string message, SaveFailure failure = SaveFailure::Other) {
    return WriteStatus{std::move(message), failure};
}

/// The book in a file of the format given, with no limits: it is one that this writer made.
LoadResult OpenBookAs(const std::string& path, BookFormat format) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return {};
    // Each limit is the largest value of its type, so that a big book is not refused here and then
    // taken for an incomplete one.
    constexpr size_t kAny = std::numeric_limits<size_t>::max();
    ReadLimits limits{kAny, kAny, kAny, std::numeric_limits<unsigned>::max(), kAny, kAny, kAny, kAny,
                      kAny, kAny, kAny};
    return LoadBook({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()}, format, limits);
}

/// Whether the file holds every sheet and every non-empty cell that was written. The XML writer does
/// not notice when a write of its own temporary parts fails (on a full disk, say) and then packs what
/// it has; such a file must never replace the target.
bool ReadsBack(const BookWriter::Content& content, const std::vector<WrittenSheet>& sheets,
               const std::string& path) {
    const LoadResult loaded =
        OpenBookAs(path, content.format == WriteFormat::Binary ? BookFormat::Binary : BookFormat::Xml);
    if (!loaded.book || loaded.book->SheetCount() != sheets.size())
        return false;
    for (size_t index = 0; index < sheets.size(); ++index) {
        const Sheet& sheet = loaded.book->GetSheet(index);
        // Only places are compared, not the texts in them. Cells without text are left out on both
        // sides.
        std::set<std::pair<uint32_t, uint16_t>> present;
        for (const StoredCell& cell : sheet.Cells()) {
            if (!sheet.Text(cell).empty())
                present.emplace(cell.row, cell.column);
        }
        size_t expected = 0;
        for (const WrittenCell& cell : sheets[index].cells) {
            if (content.texts[cell.text].empty())
                continue;
            // Relies on one cell per place, which SaveTo has seen to: with a duplicate, expected
            // would exceed the size of the set and a complete file would fail.
            ++expected;
            if (!present.contains({cell.row, cell.column}))
                return false;
        }
        // Missing cells were caught in the loop; this catches text in places where none was
        // written.
        if (present.size() != expected)
            return false;
    }
    return true;
}

} // namespace

WriteFormat WriteFormatForPath(const std::filesystem::path& path) {
    // The same rule as for reading, so that a book written under a name reads back under it.
    std::string name = path.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension may stand anywhere in the name: "book.xlsx.bak" gives Xml. A name with neither
    // extension gets the binary format.
    if (name.find(".xlsm") != std::string::npos)
        return WriteFormat::XmlMacroEnabled;
    if (name.find(".xlsx") != std::string::npos)
        return WriteFormat::Xml;
    return WriteFormat::Binary;
}

BookWriter::BookWriter(WriteFormat format) : content_(std::make_unique<Content>()) {
    content_->format = format;
}
// Defined here, where Content is a complete type, since the unique_ptr needs that to delete it. A
// moved-from writer holds no Content and may only be destroyed or assigned to.
BookWriter::~BookWriter() = default;
BookWriter::BookWriter(BookWriter&&) noexcept = default;
BookWriter& BookWriter::operator=(BookWriter&&) noexcept = default;

WriteFormat BookWriter::Format() const {
    return content_->format;
}
size_t BookWriter::SheetCount() const {
    return content_->sheets.size();
}
size_t BookWriter::FormatCount() const {
    return content_->formats.size();
}
const FormatSpec& BookWriter::GetFormat(FormatIndex index) const {
    return content_->formats.at(index);
}

WriteStatus BookWriter::AddSheet(std::string_view name, SheetIndex& index) {
    const std::string shown = "The sheet name \"" + std::string(name) + "\"";
    if (!IsValidUtf8(name))
        return Fail("A sheet name is not valid UTF-8 text");
    const size_t length = Utf16Length(name);
    // Has to come before the check for apostrophes, as front() and back() are undefined on an
    // empty name.
    if (length == 0)
        return Fail("A sheet needs a name");
    if (length > kMaxSheetNameLength)
        return Fail(shown + " is longer than 31 characters");
    if (name.find_first_of("[]:*?/\\") != std::string_view::npos)
        return Fail(shown + " holds one of the characters [ ] : * ? / \\");
    if (name.front() == '\'' || name.back() == '\'')
        return Fail(shown + " starts or ends with an apostrophe");
    for (const WrittenSheet& sheet : content_->sheets) {
        if (SameName(sheet.name, name))
            return Fail(shown + " is already used in the book");
    }
    if (content_->sheets.size() >= 0xFFFF)
        return Fail("The book has as many sheets as it can hold");
    content_->sheets.push_back({std::string(name), {}});
    // Set only on success; a refused name leaves the caller's index as it was.
    index = static_cast<SheetIndex>(content_->sheets.size() - 1);
    return {};
}

// Answers the index of an equal format where there is one, so adding the same format again does
// not lengthen the list.
FormatIndex BookWriter::AddFormat(const FormatSpec& spec) {
    auto& formats = content_->formats;
    const auto found = std::find(formats.begin(), formats.end(), spec);
    if (found != formats.end())
        return static_cast<FormatIndex>(found - formats.begin());
    formats.push_back(spec);
    return static_cast<FormatIndex>(formats.size() - 1);
}

WriteStatus BookWriter::WriteText(SheetIndex sheet, uint32_t row, uint16_t column, std::string_view text,
                                  std::optional<FormatIndex> format) {
    // Everything is checked before anything is stored, so a refused text leaves the book
    // unchanged.
    if (sheet >= content_->sheets.size())
        return Fail("The book has no sheet " + std::to_string(sheet));
    const bool binary = content_->format == WriteFormat::Binary;
    const uint32_t rows = binary ? 65536 : kMaxRows;
    const uint32_t columns = binary ? 256 : kMaxColumns;
    // Rows and columns count from 0 here and from 1 in the messages: in a binary book column 255
    // is the last, and 256 is refused as "column 257".
    if (row >= rows || column >= columns) {
        return Fail("The cell at row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    " lies outside the sheet, which has " + std::to_string(rows) + " rows and " +
                    std::to_string(columns) + " columns");
    }
    if (!IsValidUtf8(text)) {
        return Fail("The text for row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    " is not valid UTF-8");
    }
    if (!binary && text.find('\0') != std::string_view::npos) {
        return Fail("The text for row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    " holds a NUL character, which the format cannot store");
    }
    if (Utf16Length(text) > kMaxTextLength) {
        return Fail("The text for row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    " is longer than 32,767 characters");
    }
    if (format && *format >= content_->formats.size())
        return Fail("The book has no format " + std::to_string(*format));
    // A place may be written repeatedly: each call adds a cell, and SaveTo keeps the last one.
    content_->texts.emplace_back(text);
    content_->sheets[sheet].cells.push_back(
        {row, column, format, static_cast<uint32_t>(content_->texts.size() - 1)});
    return {};
}

// Turns exceptions from the steps below into a status, so that callers have one way to learn of a
// failure.
WriteStatus BookWriter::Save(const std::filesystem::path& target) const {
    try {
        return SaveTo(target);
    } catch (const std::bad_alloc&) {
        return Fail("Cannot write " + target.string() + ": out of memory");
    } catch (const std::exception& error) {
        return Fail("Cannot write " + target.string() + ": " + error.what());
    }
}

WriteStatus BookWriter::SaveTo(const std::filesystem::path& target) const {
    if (content_->sheets.empty())
        return Fail("A book needs at least one sheet");
    // One cell per place, the last text written there standing.
    std::vector<WrittenSheet> sheets = content_->sheets;
    for (WrittenSheet& sheet : sheets) {
        auto& cells = sheet.cells;
        // The sort must be stable: cells of one place stay in the order of writing, so the last of
        // a run is the newest. With "a" and then "b" written to row 0, column 0, "b" takes the
        // place of "a" in unique. The outputs are promised this order too.
        std::stable_sort(cells.begin(), cells.end(), [](const WrittenCell& a, const WrittenCell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        std::vector<WrittenCell> unique;
        unique.reserve(cells.size());
        for (const WrittenCell& cell : cells) {
            if (!unique.empty() && unique.back().row == cell.row && unique.back().column == cell.column) {
                unique.back() = cell;
            } else {
                unique.push_back(cell);
            }
        }
        cells.swap(unique);
    }
    // From here on an early return lets the destructor remove the temporary file, and the target
    // stays as it was.
    TemporaryFile file(target);
    if (!file.Error().empty())
        return Fail(file.Error(), SaveFailure::CannotCreate);
    const WriteStatus written = content_->format == WriteFormat::Binary
                                    ? WriteXlsFile(*content_, sheets, file.Path())
                                    : WriteXlsxFile(*content_, sheets, file.Path());
    if (!written)
        return Fail("Cannot write " + target.string() + ": " + written.error);
    if (!ReadsBack(*content_, sheets, file.Path())) {
        return Fail("Cannot write " + target.string() + ": the new file is incomplete (is the disk full?)",
                    SaveFailure::Incomplete);
    }
    return file.MoveTo(target);
}

} // namespace workbook
