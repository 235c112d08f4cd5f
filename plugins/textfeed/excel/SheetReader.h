#pragma once
// Reads an area of a workbook sheet into a record set: the first row of the area names the fields,
// every other row that holds something is a record.

#include "core/api/IQVDataUtils.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "workbook/api/Book.h"

#include <vector>

namespace excel {

/// An area of one sheet, both ends inclusive and within the sheet's used area; empty when last < first.
struct SheetArea {
    const workbook::Sheet* sheet = nullptr;
    int64_t firstRow = 0, lastRow = -1;
    int64_t firstColumn = 0, lastColumn = -1;
};

/// The area clipped to the cells that the sheet holds.
SheetArea ClipToSheet(const workbook::Sheet& sheet, int64_t firstRow, int64_t lastRow, int64_t firstColumn,
                      int64_t lastColumn);

struct ReadOptions {
    bool preview = false; ///< at most 10 data rows
    bool ignoreSingleCellRows = false;
    int32 sheetNameField = -1; ///< the field that takes the sheet's name, or -1
};

class SheetReader {
public:
    SheetReader(const workbook::Book& book, const IQVDataUtils& utils) : book_(book), utils_(utils) {}

    /// The header of each column of the area: the first row's text; a column that is empty there but
    /// holds something below takes its letters ("B", then "B-1" when that is taken); else empty.
    std::vector<PMString> HeaderNames(const SheetArea& area) const;

    /// Gives each header a field: the n-th header of a name (compared without case and outer blanks)
    /// takes the n-th field of that name, which is made when the list has fewer.
    void AddFieldDefinitions(const std::vector<PMString>& headers, IQVFieldList& fields) const;

    /// The field that each column of the area fills (-1 for none): the n-th field of a name takes the
    /// n-th column whose header has that name.
    static std::vector<int32> FieldOfColumn(const std::vector<PMString>& headers, const IQVFieldList& fields,
                                            int32 sheetNameField);

    /// Reads the data rows of the area into records of the fields; false when the core made no record.
    /// With rows, the sheet row of each record made goes there.
    bool ReadRecords(const SheetArea& area, const std::vector<PMString>& headers, IQVRecordSet& records,
                     const IQVFieldList& fields, const ReadOptions& options,
                     std::vector<uint32_t>* rows = nullptr) const;

private:
    const workbook::Book& book_;
    const IQVDataUtils& utils_;
};

} // namespace excel
