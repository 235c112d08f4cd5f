#pragma once
// The text of a workbook cell as a data source holds it, and the names of columns.

#include "core/api/IQVFieldDefinition.h"
#include "workbook/api/Book.h"

#include <string>

namespace excel {

/// The text of the cell at a place; a cell inside a merged area reads the area's first cell. Numbers
/// are written without trailing zeros, dates as "31-01-2024 13:05:09" or times as "13:05:09". With a
/// definition, a date or percent cell gives the column its kind and formats.
std::u16string CellText(const workbook::Book& book, const workbook::Sheet& sheet, uint32_t row,
                        uint16_t column, IQVFieldDefinition* definition);

/// The text of a stored cell, without looking for a merged area.
std::u16string StoredCellText(const workbook::Book& book, const workbook::Sheet& sheet,
                              const workbook::StoredCell& cell, IQVFieldDefinition* definition);

/// The same text put in place of what out held, reusing its room.
void AssignStoredCellText(const workbook::Book& book, const workbook::Sheet& sheet,
                          const workbook::StoredCell& cell, IQVFieldDefinition* definition,
                          std::u16string& out);

/// What two headers are compared by: blanks trimmed at both ends, lower case.
PMString HeaderKey(const PMString& header);

/// Whether a text holds a character that is not white space.
bool HasContent(std::u16string_view text);

} // namespace excel
