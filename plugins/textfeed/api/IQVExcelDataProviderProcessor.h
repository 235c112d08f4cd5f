#pragma once
// The worker of the Excel workbook provider and of its dialogs: loads the settings' workbook, lists its
// sheets and named ranges, reads a sheet, a range or every sheet into records, writes records as a new
// workbook, and takes a range out as a table with its look, or puts a table into a new workbook.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/QVTable.h"
#include "host/api/IDFile.h"
#include "textfeed/api/IQVTextfeedProcessor.h"
#include "textfeed/api/TextfeedIDs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

/// What writing a workbook answers.
enum class ExcelWriteResult : int32 {
    Written = 0,
    Failed = 3, ///< with a message, unless the settings or the field list were missing
};

/// What opening a workbook for a dialog answers.
enum class ExcelOpenResult : int32 {
    Opened = 0,
    NotLoaded = 2, ///< the book did not load; the reason was shown
    NoSettings = 4,
};

class IQVExcelDataProviderProcessor : public IPMUnknown {
public:
    static constexpr PMIID kIID = textfeed::kExcelProcessorIID;

    virtual void SetDialogMode(DialogMode mode) = 0;
    virtual DialogMode GetDialogMode() const = 0;

    /// The names of the loaded book's visible sheets in book order; false without a book.
    virtual bool GetSheetNames(std::vector<PMString>& names) const = 0;
    /// The named ranges of the chosen sheet; false in the all-sheets mode, without a book or a sheet.
    virtual bool GetNamedRanges(std::vector<PMString>& names) = 0;

    /// Reads the settings' file into a new book; false with the reason in the error text.
    virtual bool LoadBook(PMString& errorText) = 0;
    /// Empties both lists, then fills them from the chosen sheet, range or every visible sheet; a
    /// preview reads at most 10 data rows of each sheet. False when the sheet or range is not there.
    virtual bool ReadExcelRecords(IQVRecordSet* records, IQVFieldList* fields, bool preview) = 0;

    /// Gives the definitions of the target the options of the source's definitions of the same name.
    virtual void CopyFieldOptions(IQVFieldList& target, const IQVFieldList& source) const = 0;
    virtual void ClearKeyFlags(IQVFieldList& fields) const = 0;

    /// Loads the settings' file for a new data source, names it after the file and previews it.
    virtual ExcelOpenResult OpenExcelSource() = 0;
    /// The same for an existing data source, given by its boss: keeps its name and its fields' options.
    virtual ExcelOpenResult ReopenExcelSource(const IPMUnknown& dataSource) = 0;
    /// Reads the preview into the boss's own record set and field list.
    virtual bool PreviewExcel() = 0;

    /// Writes the records as text cells into a new workbook that replaces the file whole or not at all;
    /// the file's name chooses the format.
    virtual ExcelWriteResult WriteWorkbook(const IDFile& file, const IQVRecordSet& records,
                                           WriteOptions options, PMString* errorText = nullptr) = 0;
    /// The chosen sheet or named range of the settings' file as a table of texts, looks and merged
    /// spans; none when the book did not load, an empty table when the sheet or range is not there.
    virtual std::optional<QVTable> ImportTable(PMString& errorText) = 0;
    /// Writes a table into a new workbook of one sheet, highlighted cells filled; false with a reason.
    virtual bool ExportTable(const IDFile& file, const QVTable* table, PMString& errorText) const = 0;

    /// The boss's own preview records.
    virtual IQVRecord* GetRecord(int32 index) const = 0;
    virtual int32 GetRecordCount() const = 0;
};
