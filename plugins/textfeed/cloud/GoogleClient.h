#pragma once
// The Google Drive listing of the account's spreadsheets and the Sheets calls: metadata (sheets and
// named ranges), a sheet's or named range's values as a grid, and one values:batchUpdate per sheet.

#include "cloud/CloudSheet.h"
#include "cloud/QVCloudConnection.h"

#include <list>

namespace cloud {

/// One queued cell write of a sheet; Sheets writes it by its A1 address.
using QVGoogleCellUpdate = CloudCellUpdate;

/// A bound of a named range that the range leaves open: the sheet's own edge applies.
inline constexpr int32 kOpenBound = -9999;

struct QVGoogleNamedRange {
    std::string namedRangeId;
    std::string name;
    int32 sheetId = 0;
    int32 startRowIndex = kOpenBound, endRowIndex = kOpenBound, startColumnIndex = kOpenBound,
          endColumnIndex = kOpenBound;
};

class QVGoogleSheet : public CloudSheet {
public:
    QVCloudConnection* auth = nullptr;
    int32 sheetId = 0;
    std::string spreadsheetId;
    int32 rowCount = 0;
    std::vector<QVGoogleNamedRange> namedRanges;

    const QVGoogleNamedRange* FindNamedRangeByName(const std::string& name) const;
    /// Fetches the cells (at most 50 rows in a preview) into a fresh grid that starts at the first
    /// non-empty row and column received.
    void ReadSheetValues(bool preview, const QVGoogleNamedRange* range);
    /// Sends the queue in one batchUpdate; confirmed fields lose their changed marks.
    void WriteSheetValues();
};

class QVGoogleSpreadsheet {
public:
    QVGoogleSpreadsheet(QVCloudConnection& connection, std::string fileId, std::string modified,
                        std::string fileName)
        : auth(connection), name(std::move(fileName)), modifiedTime(std::move(modified)),
          id(std::move(fileId)) {}

    QVCloudConnection& auth;
    std::list<QVGoogleSheet> sheets;
    std::string name;
    std::string modifiedTime;
    std::string id;
    bool metadataLoaded = false;

    void ReadSpreadsheetMetadata();
    void EnsureMetadataLoaded();
    QVGoogleSheet* GetSheetByTitle(const std::string& title);
    void WriteSpreadsheetUpdates();
};

class QVGoogleDriveClient {
public:
    explicit QVGoogleDriveClient(QVCloudConnection& auth) : auth_(auth) {}

    void ListGoogleSpreadsheets();
    QVGoogleSpreadsheet* FindSpreadsheetByName(const std::string& name);
    const std::list<QVGoogleSpreadsheet>& Spreadsheets() const { return spreadsheets_; }

private:
    QVCloudConnection& auth_;
    std::list<QVGoogleSpreadsheet> spreadsheets_;
};

} // namespace cloud
