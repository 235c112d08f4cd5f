#pragma once
// Writing a data source's changes back into the workbook it was read from, cell by cell.

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "workbook/api/Book.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace excel {

/// The size and time of change of a file, to tell whether it is still the one that was read.
struct FileStamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

/// Where the records of the last full read of a workbook came from.
class ReadPlaces {
public:
    struct SheetPlace {
        std::string name;
        std::vector<int32> columnOfField; ///< the sheet column of each field, or -1
        uint32_t nextRow = 0;             ///< where the next new record goes
        std::optional<uint32_t> lastRow;  ///< the last row that new records may take (a named range's)
        std::optional<uint32_t> likeRow;  ///< the row of the last record read, which new rows look like
        std::string rangeName;
    };

    /// Forgets the places of an earlier read.
    void Start(const std::filesystem::path& file, std::optional<FileStamp> stamp,
               std::shared_ptr<const workbook::Book> book, bool allSheets);
    bool IsFor(const std::filesystem::path& file) const;

    /// A sheet that records come from: the field that each column of its area fills, from the first one.
    size_t AddSheet(const workbook::Sheet& sheet, const std::vector<int32>& fieldOfColumn,
                    int64_t firstColumn, int64_t lastRow, std::optional<uint32_t> rangeLastRow,
                    const std::string& rangeName);
    /// Makes room for the places of as many more records as a read is about to add.
    void ExpectRecords(size_t count) { places_.reserve(places_.size() + count); }
    void AddRecord(IQVRecord& record, size_t sheet, uint32_t row);

    /// Writes the changed, inserted and deleted records into the workbook and nothing else; an empty
    /// message means written.
    std::string WriteBack(const IQVRecordSet& records, const IQVFieldList& fields);

private:
    struct Place {
        size_t sheet;
        uint32_t row;
    };
    std::u16string KnownText(const Place& place, uint16_t column) const;

    std::filesystem::path file_;
    std::optional<FileStamp> stamp_;
    std::shared_ptr<const workbook::Book> book_;
    bool allSheets_ = false;
    std::vector<SheetPlace> sheets_;
    std::unordered_map<const IQVRecord*, std::pair<InterfacePtr<IQVRecord>, Place>> places_;
    /// What cells hold since this data source last wrote them, by sheet, row and column.
    std::map<std::tuple<size_t, uint32_t, uint16_t>, std::u16string> written_;
};

} // namespace excel
