#include "cloud/GoogleClient.h"

#include "cloud/GraphClient.h"
#include "core/api/IQVHTTPUtils.h"
#include "host/api/Session.h"
#include "shared/api/QVError.h"
#include "shared/api/StringHelpers.h"

#include <limits>

namespace cloud {
namespace {

constexpr int32 kPreviewRows = 50;

/// A range in A1 notation, escaped as one segment of the values path.
std::string EscapedRange(const std::string& range) {
    const InterfacePtr<IQVHTTPUtils> http = QueryUtils<IQVHTTPUtils>();
    return http ? http->EscapeForPath(range) : PercentEncoded(range);
}

/// A sheet title as A1 notation takes it: in single quotes, an apostrophe in it doubled. Quotes are
/// always allowed, and a title such as "A1" or "My Sheet" needs them.
std::string QuotedTitle(const std::string& title) {
    std::string quoted = "'";
    for (const char each : title)
        quoted += each == '\'' ? std::string("''") : std::string(1, each);
    return quoted + "'";
}

int32 Truncated(double value) {
    if (!(value >= std::numeric_limits<int32>::min() && value <= std::numeric_limits<int32>::max()))
        return 0;
    return int32(value);
}

} // namespace

void QVGoogleDriveClient::ListGoogleSpreadsheets() {
    const ServiceTable& table = auth_.Table();
    const std::string listing =
        auth_.DriveAddress() +
        "/drive/v3/files?corpora=allDrives&includeItemsFromAllDrives=true&supportsAllDrives=true"
        "&q=mimeType%3D'application%2Fvnd.google-apps.spreadsheet'%20and%20trashed%3Dfalse"
        "&fields=nextPageToken,files(id%2CmodifiedTime%2Cname)&orderBy=name_natural&pageSize=1000";
    std::string token;
    do {
        const Json answer = auth_.GetJSON(token.empty() ? listing : listing + "&pageToken=" + token);
        const Json& files = RequiredArray(table, answer, "files");
        const auto next = answer.find("nextPageToken");
        token = next != answer.end() && next->is_string() ? next->get<std::string>() : "";
        for (const Json& file : files) {
            spreadsheets_.emplace_back(auth_, RequiredString(table, file, "id"),
                                       RequiredString(table, file, "modifiedTime"),
                                       RequiredString(table, file, "name"));
        }
    } while (!token.empty());
}

QVGoogleSpreadsheet* QVGoogleDriveClient::FindSpreadsheetByName(const std::string& name) {
    for (QVGoogleSpreadsheet& spreadsheet : spreadsheets_) {
        if (spreadsheet.name == name)
            return &spreadsheet;
    }
    return nullptr;
}

void QVGoogleSpreadsheet::ReadSpreadsheetMetadata() {
    const ServiceTable& table = auth.Table();
    metadataLoaded = false;
    sheets.clear();
    const Json answer = auth.GetJSON(auth.DataAddress() + "/v4/spreadsheets/" + id);
    if (const auto found = answer.is_object() ? answer.find("sheets") : answer.end();
        answer.is_object() && found != answer.end() && found->is_array()) {
        for (const Json& item : *found) {
            const Json& properties = RequiredObject(table, item, "properties");
            // A sheet that holds a chart or an image has no grid, and nothing to read or write.
            const auto gridAt = properties.find("gridProperties");
            if (gridAt == properties.end())
                continue;
            const Json& grid = RequiredObject(table, properties, "gridProperties");
            QVGoogleSheet& sheet = sheets.emplace_back();
            sheet.auth = &auth;
            sheet.spreadsheetId = id;
            sheet.sheetId = Truncated(RequiredNumber(table, properties, "sheetId"));
            sheet.name = RequiredString(table, properties, "title");
            sheet.rowCount = Truncated(RequiredNumber(table, grid, "rowCount"));
        }
    }
    if (const auto found = answer.is_object() ? answer.find("namedRanges") : answer.end();
        answer.is_object() && found != answer.end() && found->is_array()) {
        for (const Json& item : *found) {
            QVGoogleNamedRange range;
            range.namedRangeId = RequiredString(table, item, "namedRangeId");
            range.name = RequiredString(table, item, "name");
            const Json& bounds = RequiredObject(table, item, "range");
            range.sheetId = IntOrDefault(bounds, "sheetId", 0);
            // Google leaves out a bound that is zero: a start left out is the first row or column; an
            // end left out is open.
            range.startRowIndex = IntOrDefault(bounds, "startRowIndex", 0);
            range.endRowIndex = IntOrDefault(bounds, "endRowIndex", kOpenBound);
            range.startColumnIndex = IntOrDefault(bounds, "startColumnIndex", 0);
            range.endColumnIndex = IntOrDefault(bounds, "endColumnIndex", kOpenBound);
            for (QVGoogleSheet& sheet : sheets) {
                if (sheet.sheetId == range.sheetId) {
                    sheet.namedRanges.push_back(range);
                    break;
                }
            }
        }
    }
    // Only a complete answer counts as loaded: a failed one is asked for again.
    metadataLoaded = true;
}

void QVGoogleSpreadsheet::EnsureMetadataLoaded() {
    if (!metadataLoaded)
        ReadSpreadsheetMetadata();
}

QVGoogleSheet* QVGoogleSpreadsheet::GetSheetByTitle(const std::string& title) {
    EnsureMetadataLoaded();
    for (QVGoogleSheet& sheet : sheets) {
        if (sheet.name == title)
            return &sheet;
    }
    return nullptr;
}

void QVGoogleSpreadsheet::WriteSpreadsheetUpdates() {
    for (QVGoogleSheet& sheet : sheets)
        sheet.WriteSheetValues();
}

const QVGoogleNamedRange* QVGoogleSheet::FindNamedRangeByName(const std::string& wanted) const {
    for (const QVGoogleNamedRange& range : namedRanges) {
        if (range.name == wanted)
            return &range;
    }
    return nullptr;
}

void QVGoogleSheet::ReadSheetValues(bool preview, const QVGoogleNamedRange* range) {
    std::string a1;
    // The values start at the range's first column, unless its columns are open and whole rows are read.
    bool fromFirstColumn = range != nullptr;
    if (!preview && !range) {
        a1 = QuotedTitle(name) + "!1:" + std::to_string(rowCount);
    } else if (!preview) {
        a1 = range->name;
    } else if (!range) {
        a1 = QuotedTitle(name) + "!1:" + std::to_string(kPreviewRows);
    } else {
        const int32 start = std::max(range->startRowIndex, 0);
        int32 end = start + kPreviewRows;
        if (range->endRowIndex >= 0 && range->endRowIndex < end)
            end = range->endRowIndex;
        // Both ends of a range name a column, or neither does.
        fromFirstColumn = range->endColumnIndex > 0;
        const int32 first = fromFirstColumn ? std::max(range->startColumnIndex, 0) : -1;
        a1 = QuotedTitle(name) + "!" + CellAddressA1(start + 1, first) + ":" +
             CellAddressA1(end, fromFirstColumn ? range->endColumnIndex - 1 : -1);
    }
    const Json answer = auth->GetJSON(auth->DataAddress() + "/v4/spreadsheets/" + spreadsheetId + "/values/" +
                                      EscapedRange(a1) + "?majorDimension=COLUMNS");
    // A successful answer that is no JSON object holds no cells: that is no empty sheet.
    if (!answer.is_object())
        throw QVError(auth->Table().codes.missingJSONValue, PMString("values"));

    std::vector<std::vector<std::string>> columns;
    if (const auto values = answer.find("values"); values != answer.end() && values->is_array()) {
        for (const Json& column : *values) {
            std::vector<std::string>& cells = columns.emplace_back();
            for (std::size_t row = 0; column.is_array() && row < column.size(); ++row)
                cells.push_back(column[row].is_string() ? column[row].get<std::string>() : std::string());
        }
    }
    std::size_t firstFilled = std::numeric_limits<std::size_t>::max();
    std::size_t leading = columns.size();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t row = 0; row < columns[column].size(); ++row) {
            if (!columns[column][row].empty()) {
                firstFilled = std::min(firstFilled, row);
                leading = std::min(leading, column);
            }
        }
    }
    // The grid holds what was received, from the first filled row and column on.
    std::size_t height = 0;
    for (std::size_t column = leading; column < columns.size(); ++column) {
        if (columns[column].size() > firstFilled)
            height = std::max(height, columns[column].size() - firstFilled);
    }
    const int32 limit = rowCount > 0 ? rowCount : std::numeric_limits<int32>::max();
    height = std::min<std::size_t>(height, std::size_t(limit));
    const std::size_t width = height ? columns.size() - leading : 0;
    ResetGrid(height, width);
    for (std::size_t column = 0; column < width; ++column) {
        const std::vector<std::string>& cells = columns[leading + column];
        for (std::size_t row = 0; row < height && firstFilled + row < cells.size(); ++row)
            Cell(row, column) = cells[firstFilled + row];
    }
    if (height > 0) {
        firstRow = firstColumn = 0;
        lastRow = int32(height) - 1;
        lastColumn = int32(width) - 1;
        rowOrigin = int32(firstFilled) + (range && range->startRowIndex > 0 ? range->startRowIndex : 0);
        columnOrigin =
            int32(leading) + (fromFirstColumn && range->startColumnIndex > 0 ? range->startColumnIndex : 0);
    }
}

void QVGoogleSheet::WriteSheetValues() {
    if (updates.empty())
        return;
    const ServiceTable& table = auth->Table();
    Json data = Json::array();
    for (const QVGoogleCellUpdate& update : updates) {
        // A text that the service would take as a formula, or whose apostrophe it would eat, keeps
        // its form behind an apostrophe.
        const bool formula =
            update.value.starts_with('+') || update.value.starts_with('=') || update.value.starts_with('\'');
        data.push_back(
            {{"range", QuotedTitle(name) + "!" + update.address},
             {"majorDimension", "ROWS"},
             {"values", Json::array({Json::array({formula ? "'" + update.value : update.value})})}});
    }
    const Json body{{"valueInputOption", "USER_ENTERED"}, {"data", data}};
    const Json answer = auth->PostJSON(
        auth->DataAddress() + "/v4/spreadsheets/" + spreadsheetId + "/values:batchUpdate", body.dump());
    for (const Json& response : RequiredArray(table, answer, "responses")) {
        std::string range = RequiredString(table, response, "updatedRange");
        // A sheet title may hold "!" itself: the address follows the last one.
        range.erase(0, range.rfind('!') + 1);
        for (const QVGoogleCellUpdate& update : updates) {
            if (update.address == range)
                update.field.SetChanged(false);
        }
    }
}

} // namespace cloud
