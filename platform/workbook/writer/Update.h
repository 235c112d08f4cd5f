#pragma once

#include "workbook/api/BookUpdate.h"

#include <string>

namespace workbook {

/// The bytes of a file; throws ReadError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Write the workbook file with the changes into a new file at copy (which the caller later renames over
/// the file). Throw ReadError for a file they cannot read.
WriteStatus UpdateXlsx(const std::filesystem::path& file, const std::vector<SheetChanges>& changes,
                       const std::string& copy);
WriteStatus UpdateXls(const std::filesystem::path& file, const std::vector<SheetChanges>& changes,
                      const std::string& copy);

} // namespace workbook
