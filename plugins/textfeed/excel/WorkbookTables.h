#pragma once
// Records and tables into new workbooks, and an area of a loaded workbook out as a table.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "excel/SheetReader.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

#include <filesystem>

namespace excel {

/// Writes the records' texts as a new workbook under the target: a header row of the field names, then
/// one row per record that is not deleted. With allSheets, the records go to the sheets that their
/// "Sheet Name" field names, in the order of those names, and that field is no column. An empty
/// message means written.
std::string WriteRecords(const std::filesystem::path& target, const IQVRecordSet& records,
                         const IQVFieldList& fields, WriteOptions options, const PMString& sheetName,
                         bool allSheets);

/// Writes a table into a new workbook of one sheet "Sheet1"; highlighted cells are filled.
std::string WriteTable(const std::filesystem::path& target, const QVTable& table);

/// The cells of an area with their texts, looks and merged spans, at the sheet's own places.
QVTable ReadTable(const workbook::Book& book, const SheetArea& area);

} // namespace excel
