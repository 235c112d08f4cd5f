#pragma once
// The Microsoft Graph workbook calls: the account's .xlsx workbooks, their sessions, worksheets and
// tables, their ranges as grids, and cell writes in $batch posts of at most 20.

#include "cloud/CloudSheet.h"
#include "cloud/QVCloudConnection.h"

#include <list>
#include <memory>

namespace cloud {

class QVMSOfficeWorkbook;

/// One queued cell write of a worksheet or table; Graph writes it by its grid position.
using QVMSOfficeCellUpdate = CloudCellUpdate;

class QVMSOfficeSheet : public CloudSheet {
public:
    enum class Kind : uint32 { Worksheet = 0, Table = 1 };

    QVMSOfficeWorkbook* workbook = nullptr;
    std::string id;
    std::string workbookId;
    Kind kind = Kind::Worksheet;
    uint32 rowCount = 0;
    /// The worksheet whose cells a write changes: the sheet itself, or the worksheet a table lies on,
    /// asked for once when it is first written.
    std::string worksheetId;

    /// Fetches the cells that hold values (worksheet) or the range (table) into a fresh grid.
    void ReadRange();
    /// Sends the queue in batches of 20; an update that stays unconfirmed is sent three times at most.
    /// Answers how many were given up.
    std::size_t WriteCellUpdates();

private:
    /// Which of the first updates of the queue the answer of a batch confirms.
    struct BatchOutcome {
        std::vector<bool> confirmed;
        std::vector<bool> throttled;
        std::chrono::seconds wait{0}; ///< the longest that a throttled answer asked for
    };
    BatchOutcome ApplyBatchAnswer(const Json& answer, std::size_t count) const;
    /// The address of a cell write inside a batch, relative to the version root.
    std::string CellWriteAddress(const QVMSOfficeCellUpdate& update);
};

class QVMSOfficeWorkbook {
public:
    QVMSOfficeWorkbook(QVCloudConnection& signedIn, std::string itemId, std::string fileName)
        : connection(signedIn), id(std::move(itemId)), name(std::move(fileName)) {}

    QVCloudConnection& connection;
    std::list<QVMSOfficeSheet> sheets; ///< worksheets, then tables; a list keeps sheet addresses
    std::string id;
    std::string name;
    bool sheetsLoaded = false;
    std::string sessionId;
    uint32 sessionUseCount = 0;

    void CreateWorkbookSession();
    void CloseWorkbookSession();
    void ListTablesOrWorksheets(QVMSOfficeSheet::Kind kind);
    void ReloadSheets();
    void EnsureSheetsLoaded();
    QVMSOfficeSheet* FindSheetByName(const std::string& name);
    /// Every sheet's queue; answers how many updates were given up.
    std::size_t WriteWorkbookUpdates();
    /// The drive item's path below the version root, and its whole address.
    std::string ItemPath() const;
    std::string ItemAddress() const;
};

/// Keeps a workbook session open for a scope and closes it on every way out.
class WorkbookSession {
public:
    explicit WorkbookSession(QVMSOfficeWorkbook& workbook) : workbook_(workbook) {
        workbook_.CreateWorkbookSession();
    }
    WorkbookSession(const WorkbookSession&) = delete;
    WorkbookSession& operator=(const WorkbookSession&) = delete;
    ~WorkbookSession();

private:
    QVMSOfficeWorkbook& workbook_;
};

class QVMSOfficeWorkbookList {
public:
    explicit QVMSOfficeWorkbookList(QVCloudConnection& connection) : connection_(connection) {}

    /// Appends every workbook of the search, page by page; a next page must lie on the Graph endpoint.
    void ListWorkbooks();
    QVMSOfficeWorkbook* FindWorkbookByName(const std::string& name);
    const std::list<QVMSOfficeWorkbook>& Workbooks() const { return workbooks_; }

private:
    QVCloudConnection& connection_;
    std::list<QVMSOfficeWorkbook> workbooks_;
};

/// The string at a key of an object, or the missing-value error of the service naming the key.
const std::string& RequiredString(const ServiceTable& table, const Json& object, const char* key);
const Json& RequiredArray(const ServiceTable& table, const Json& object, const char* key);
const Json& RequiredObject(const ServiceTable& table, const Json& object, const char* key);
double RequiredNumber(const ServiceTable& table, const Json& object, const char* key);
/// The number at a key cut toward zero, or the fallback.
int32 IntOrDefault(const Json& object, const char* key, int32 fallback);

} // namespace cloud
