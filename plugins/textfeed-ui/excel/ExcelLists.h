#pragma once
// The sheet and range lists of the Excel workbook dialog. The sheet list holds the book's visible
// sheets, the separator line and the all-sheets entry; the range list the all-records entry, then the
// line and the chosen sheet's named ranges when it has any. Entries that stand for a setting keep their
// untranslated key, which is what the setting stores.

#include "host/api/IPMUnknown.h"

namespace textfeedui {

/// The string key of the range list's first entry: every record of the sheet.
inline constexpr const char* kAllRecordsKey = "0x53500kQVPageNumberAllRecordsTextKey";

/// Fills the sheet list from the dialog's book and selects the stored sheet, the first entry when the
/// book has no sheet of that name.
void FillExcelSheetList(const IPMUnknown* dialogBoss);
/// Fills the range list from the chosen sheet and selects the stored range. A stored range that the
/// sheet lacks becomes the empty one, as the list then shows it; true when that happened.
bool FillExcelRangeList(const IPMUnknown* dialogBoss);

} // namespace textfeedui
