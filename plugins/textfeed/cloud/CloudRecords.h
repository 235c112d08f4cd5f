#pragma once
// Records out of cloud grids, the same for both services: the header row names the fields, every
// further row with content is a record, and in all-sheets mode a "Sheet Name" field tells the sheets
// apart.

#include "cloud/CloudSheet.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"

#include <string>
#include <vector>

namespace cloud {

inline constexpr const char* kSheetNameField = "Sheet Name";
/// The rows of a preview.
inline constexpr int32 kPreviewRecords = 7;

/// One text per grid column: the first row's text, or for a column without one but with content
/// below, its letters (made least significant first, so the 28th is "BA") made unique with "-1", "-2".
std::vector<std::string> BuildCloudHeaderNames(const CloudSheet& sheet);
/// The position of the first header equal to the name with ASCII letters folded, or -1.
int32 CloudHeaderIndex(const std::vector<std::string>& headers, const std::string& name);
/// Adds a definition for every header that the list lacks; a repeated header gets one of its own.
void BuildCloudFieldDefinitions(const std::vector<std::string>& headers, IQVFieldList& fields);
/// The grid column of each field in list order, or -1: the n-th field of a name takes the n-th header
/// of that name.
std::vector<int32> CloudColumnMap(const std::vector<std::string>& headers, const IQVFieldList& fields,
                                  int32 firstColumn);

struct RecordOptions {
    bool preview = false;
    bool ignoreSingleCellRows = false;
};

/// The data rows of one sheet as records; false when a record could not be made.
bool ReadCloudRangeRecords(const CloudSheet& sheet, IQVRecordSet& records, IQVFieldList& fields,
                           RecordOptions options, int32 sheetNameIndex);
/// Every sheet, with the "Sheet Name" field.
bool ReadCloudAllSheets(const std::vector<CloudSheet*>& sheets, IQVRecordSet& records, IQVFieldList& fields,
                        RecordOptions options);

} // namespace cloud
