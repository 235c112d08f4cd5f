#pragma once

#include "workbook/api/Cell.h"
#include "workbook/api/Colour.h"
#include "workbook/api/Format.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace workbook {

/// The kinds of file a writer makes. Macro-enabled books are written in the XML format with the
/// macro-enabled content type (and no macros).
enum class WriteFormat : uint8_t { Binary, Xml, XmlMacroEnabled };

/// The kind of file a name stands for, by the rule that reading follows: a name that contains ".xlsm"
/// (in any case) the macro-enabled XML format, ".xlsx" the XML format, any other name the binary one.
WriteFormat WriteFormatForPath(const std::filesystem::path& path);

/// The look of cells that a writer gives them. The binary format keeps colours in its default palette,
/// so it writes the palette colour nearest to each one.
struct FormatSpec {
    FillPattern fillPattern = FillPattern::None;
    std::optional<Rgb> fillForeground;      ///< none: automatic
    BorderStyle border = BorderStyle::None; ///< all four sides
    std::optional<Rgb> borderColour;
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    friend bool operator==(const FormatSpec&, const FormatSpec&) = default;
};

using SheetIndex = uint16_t;
using FormatIndex = uint32_t;

/// Why a save failed, for a caller that tells the two failures of the file itself in its own words.
enum class SaveFailure {
    None,
    CannotCreate, ///< no file could be made beside the target
    Incomplete,   ///< the new file does not hold the whole book
    Other,
};

/// The outcome of a writer's step: empty when it worked, else the reason.
struct WriteStatus {
    std::string error;
    SaveFailure failure = SaveFailure::None;
    explicit operator bool() const { return error.empty(); }
};

/// Builds a new book of text cells and saves it. A name, place or text that the format cannot hold
/// fails its step with a message and leaves the book as it was. Nothing is thrown, but std::bad_alloc
/// when memory runs out while texts are added and std::out_of_range for a format index past the end.
class BookWriter {
public:
    explicit BookWriter(WriteFormat format);
    ~BookWriter();
    BookWriter(const BookWriter&) = delete;
    BookWriter& operator=(const BookWriter&) = delete;
    BookWriter(BookWriter&&) noexcept;
    BookWriter& operator=(BookWriter&&) noexcept;

    WriteFormat Format() const;

    /// Adds a sheet after the others and sets index to it. A name must have 1 to 31 characters, none of
    /// []:*?/\, not start or end with an apostrophe, and differ from the others (ignoring case).
    WriteStatus AddSheet(std::string_view name, SheetIndex& index);
    size_t SheetCount() const;

    /// The format of an earlier call with an equal spec, else a new one.
    FormatIndex AddFormat(const FormatSpec& spec);
    size_t FormatCount() const;
    const FormatSpec& GetFormat(FormatIndex index) const;

    /// Writes UTF-8 text of at most 32,767 characters into a cell, replacing what was there. Rows and
    /// columns count from 0 and must lie within the format's sheet (65,536 x 256 for the binary format,
    /// 1,048,576 x 16,384 for the XML one).
    WriteStatus WriteText(SheetIndex sheet, uint32_t row, uint16_t column, std::string_view text,
                          std::optional<FormatIndex> format = std::nullopt);

    /// Writes the book to a temporary file beside the target and renames it over the target, so a
    /// failure leaves an existing file as it was.
    WriteStatus Save(const std::filesystem::path& target) const;

    struct Content;

private:
    WriteStatus SaveTo(const std::filesystem::path& target) const;

    std::unique_ptr<Content> content_;
};

} // namespace workbook
