#pragma once

#include "workbook/api/BookWriter.h"

#include <vector>

namespace workbook {

struct WrittenCell {
    uint32_t row = 0;
    uint16_t column = 0;
    std::optional<FormatIndex> format;
    uint32_t text = 0; ///< index into the book's texts
};

struct WrittenSheet {
    std::string name;
    std::vector<WrittenCell> cells; ///< sorted by row and column, one per place, when saved
};

/// What a writer has been given, in the form both outputs read.
struct BookWriter::Content {
    WriteFormat format = WriteFormat::Xml;
    std::vector<WrittenSheet> sheets;
    std::vector<FormatSpec> formats;
    std::vector<std::string> texts;
};

/// Writes the content to a new file at path (which the caller later renames over the target).
WriteStatus WriteXlsxFile(const BookWriter::Content& content, const std::vector<WrittenSheet>& sheets,
                          const std::string& path);
WriteStatus WriteXlsFile(const BookWriter::Content& content, const std::vector<WrittenSheet>& sheets,
                         const std::string& path);

} // namespace workbook
