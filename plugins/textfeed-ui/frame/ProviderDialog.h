#pragma once
// What the provider dialogs share: their purpose, the file choosers of the file providers and the
// translated texts.

#include "core/api/IQVDataProvider.h"
#include "host/api/HostEnvironment.h"
#include "host/api/IDFile.h"
#include "shared/api/StringHelpers.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"

#include <optional>
#include <span>
#include <vector>

namespace textfeedui {

enum class DialogPurpose : uint16 { NewSource = 0, ModifySource = 1 };

// The file types that the choosers offer.
inline constexpr const char* kCSVFileType = "CSV";
inline constexpr const char* kCSVExtension = "CSV";
inline constexpr const char* kXLSXFilterLabel = "Excel Workbook (.xlsx)";
inline constexpr const char* kXLSFilterLabel = "Excel 97-2004 Workbook (.xls)";
inline constexpr const char* kXLSMFilterLabel = "Excel Macro-Enabled Workbook (.xlsm)";

/// The types of delimited text files, each under the one label.
std::vector<FileFilter> TextFileFilters();
/// The three workbook types.
std::vector<FileFilter> ExcelFileFilters();
/// What a copy of the records may be saved as.
std::vector<FileFilter> TextSaveFilters();
std::vector<FileFilter> ExcelSaveFilters();

/// Asks the person for a delimited text file; none when cancelled.
std::optional<IDFile> ChooseTextFile();
/// Asks the person for an Excel workbook; none when cancelled.
std::optional<IDFile> ChooseExcelFile();
/// Asks the person where to save a copy, starting at the file given and offering the types given;
/// none when cancelled.
std::optional<IDFile> ChooseSaveFile(const IDFile& defaultFile, std::span<const FileFilter> filters);

/// Shows the folder of the file in the person's file manager; nothing for an empty path.
void RevealFile(const PMString& path);

/// The translated key with its first "~1" replaced.
PMString TranslatedWith(const char* key, const PMString& detail);

} // namespace textfeedui
