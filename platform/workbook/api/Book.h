#pragma once

#include "workbook/api/DateTime.h"
#include "workbook/api/Format.h"
#include "workbook/api/Sheet.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace workbook {

/// How far a reader goes before it refuses a file as too large or hostile.
struct ReadLimits {
    size_t maxInputBytes = size_t{1} << 30;    ///< the file itself
    size_t maxPartBytes = size_t{1} << 30;     ///< one inflated part or stream
    size_t maxInflatedBytes = size_t{4} << 30; ///< all parts together
    unsigned maxCompressionRatio = 1000;       ///< inflated / compressed, for parts past 1 MiB
    size_t maxCells = 20'000'000;              ///< in the whole book (24 bytes each)
    size_t maxStringBytes = size_t{1} << 30;   ///< all texts together
    size_t maxStrings = 20'000'000;            ///< distinct texts (shared and inline)
    size_t maxFormats = 1'000'000;             ///< cell formats, fills, borders and number formats
    size_t maxNames = 1'000'000;               ///< defined names
    size_t maxSheets = 10'000;
    size_t maxMerges = 1'000'000; ///< in one sheet
};

/// The two file formats: the binary one of .xls files (BIFF8 in a compound document) and the XML one of
/// .xlsx and .xlsm files (a zip package).
enum class BookFormat : uint8_t { Binary, Xml };

/// The format that a file name stands for: XML when the name contains ".xlsx" or ".xlsm" (in any case),
/// binary for every other name.
BookFormat FormatForPath(std::string_view path);

/// A workbook loaded from a file: sheets in book order, formats, names and the date system.
class Book {
public:
    Book();
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    BookFormat Format() const { return format_; }
    size_t SheetCount() const { return sheets_.size(); }
    /// The sheet at an index below SheetCount() (std::out_of_range for any other).
    const Sheet& GetSheet(size_t index) const { return *sheets_.at(index); }

    DateSystem Dates() const { return dates_; }
    /// The parts of a date serial of this book; none when it is no date.
    std::optional<DateTimeParts> UnpackDate(double serial) const;

    std::span<const CellFormat> Formats() const { return formats_; }
    /// The code of a number format: the book's own, else the built-in one, else empty.
    std::string_view NumberFormatCode(NumberFormatId id) const;
    const std::vector<NamedRange>& Names() const { return names_; }

    /// The string at an index; empty for an index past the last. Inline: a load reads millions.
    std::string_view String(uint32_t index) const {
        if (size_t{index} + 1 >= stringStarts_.size())
            return {};
        const size_t start = stringStarts_[index];
        return std::string_view(stringData_).substr(start, stringStarts_[index + 1] - start);
    }

private:
    friend class BookBuilder;
    friend class SheetBuilder;

    BookFormat format_ = BookFormat::Xml;
    DateSystem dates_ = DateSystem::From1900;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<CellFormat> formats_;
    std::unordered_map<uint16_t, std::string> numberFormats_; // the book's own, by identifier
    std::vector<NamedRange> names_;
    std::string stringData_;
    std::vector<size_t> stringStarts_; // one more than the strings
};

/// A book, or why there is none.
struct LoadResult {
    std::unique_ptr<Book> book;
    std::string error; ///< set when book is none
};

/// Reads a book of the given format held in memory. Never throws: a file that cannot be read (of the
/// other format, encrypted, of an older version, truncated, damaged or hostile) gives an error text,
/// within bounded time and memory.
LoadResult LoadBook(std::span<const std::byte> bytes, BookFormat format, const ReadLimits& limits = {});

/// Reads a file from disk the same way, in the format that its name stands for.
LoadResult OpenBook(const std::filesystem::path& path, const ReadLimits& limits = {});

} // namespace workbook
