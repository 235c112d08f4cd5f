/*
 * Lists the account's .xlsx workbooks through Microsoft Graph, reads their worksheets and tables
 * into grids and writes queued cell changes back in batches. The workbook list holds workbooks, a
 * workbook loads its sheets on the first search by name, and a sheet keeps its grid, the grid's
 * origin on the worksheet and the queue of updates. ReadRange has to run before WriteCellUpdates,
 * because the origin it stores turns grid positions into worksheet cells. Writes run inside a
 * counted workbook session whose id goes with their calls. An answer of the wrong shape ends in
 * the service's missing-value error.
 */
#include "cloud/GraphClient.h"

#include "shared/api/QVError.h"

#include <cmath>
#include <limits>

namespace cloud {
namespace {

// Graph takes no more than 20 requests in one $batch post, so a larger value would get whole
// batches refused.
constexpr std::size_t kBatchSize = 20;
constexpr int32 kMaxAttempts = 3;

/// "scheme://host[:port]" of an address.
std::string Origin(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return {};
    // The search starts behind "://", so that the scheme's own slashes do not end the result. An
    // address without a path has no further slash: find answers npos and substr keeps it whole.
    return address.substr(0, address.find('/', scheme + 3));
}

/// The value at a key of an object when it is of the kind asked for; else the missing-value error of the
/// service naming the key.
const Json& RequiredMember(const ServiceTable& table, const Json& object, const char* key,
                           bool (Json::*isKind)() const noexcept) {
    if (object.is_object()) {
        const auto found = object.find(key);
        // The member test is passed in, so one lookup serves strings, arrays, objects and numbers.
        // A value of the wrong type is reported just like a missing one.
        if (found != object.end() && ((*found).*isKind)())
            return *found;
    }
    throw QVError(table.codes.missingJSONValue, PMString(key));
}

} // namespace

// The reference points into the object passed in, so that Json must outlive it; callers that keep
// the text copy it.
const std::string& RequiredString(const ServiceTable& table, const Json& object, const char* key) {
    return RequiredMember(table, object, key, &Json::is_string).get_ref<const std::string&>();
}

const Json& RequiredArray(const ServiceTable& table, const Json& object, const char* key) {
    return RequiredMember(table, object, key, &Json::is_array);
}

const Json& RequiredObject(const ServiceTable& table, const Json& object, const char* key) {
    return RequiredMember(table, object, key, &Json::is_object);
}

double RequiredNumber(const ServiceTable& table, const Json& object, const char* key) {
    return RequiredMember(table, object, key, &Json::is_number).get<double>();
}

// Never throws, unlike RequiredNumber: a non-object, a missing key, a value that is no number and
// one outside int32 all give the fallback. 7.9 becomes 7 and -3.5 becomes -3, while 3000000000
// gives the fallback.
int32 IntOrDefault(const Json& object, const char* key, int32 fallback) {
    if (!object.is_object())
        return fallback;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return fallback;
    const double value = std::trunc(found->get<double>());
    // The range is checked while the value is still a double, since converting one that does not
    // fit is undefined. The negated form also catches NaN, for which both comparisons are false.
    if (!(value >= std::numeric_limits<int32>::min() && value <= std::numeric_limits<int32>::max()))
        return fallback;
    return int32(value);
}

// Follows the service's paging: each answer may carry the full address of the next page, and the
// loop ends with the first answer that has none. Workbooks are added to those already held, so a
// second call lists them again.
void QVMSOfficeWorkbookList::ListWorkbooks() {
    const ServiceTable& table = connection_.Table();
    const std::string graph = connection_.DataAddress();
    std::string address = graph + "/v1.0/me/drive/root/search(q='.xlsx')?select=name,id";
    while (!address.empty()) {
        const Json answer = connection_.GetJSON(address);
        for (const Json& item : RequiredArray(table, answer, "value")) {
            workbooks_.emplace_back(connection_, RequiredString(table, item, "id"),
                                    RequiredString(table, item, "name"));
        }
        // Cleared before looking for a next page; otherwise the last page would be fetched over
        // and over.
        address.clear();
        if (const auto next = answer.find("@odata.nextLink"); next != answer.end() && next->is_string()) {
            // The token goes only to the Graph endpoint itself.
            address = next->get<std::string>();
            // The slash added to the configured address does not change its origin. The check must
            // come before the loop goes round, because GetJSON sends the access token to whatever
            // address it is given.
            if (Origin(address) != Origin(graph + "/"))
                throw QVError(table.codes.missingJSONValue, PMString("@odata.nextLink"));
        }
    }
}

// Matches the exact name, case included. Of several files with the same name in different folders,
// the first one listed is found.
QVMSOfficeWorkbook* QVMSOfficeWorkbookList::FindWorkbookByName(const std::string& name) {
    for (QVMSOfficeWorkbook& workbook : workbooks_) {
        if (workbook.name == name)
            return &workbook;
    }
    return nullptr;
}

// Kept apart from ItemAddress because requests inside a batch carry a path relative to the version
// root, while direct calls need the whole address.
std::string QVMSOfficeWorkbook::ItemPath() const {
    return "/me/drive/items/" + id;
}

std::string QVMSOfficeWorkbook::ItemAddress() const {
    return connection.DataAddress() + "/v1.0" + ItemPath();
}

// Sessions nest by count: only the first call asks the service for one, later calls raise the
// count. When the answer holds no id, the id stays empty and the count 0; calls then go out
// without a session, and the matching close does nothing.
void QVMSOfficeWorkbook::CreateWorkbookSession() {
    if (!sessionId.empty()) {
        ++sessionUseCount;
        return;
    }
    const Json answer =
        connection.PostJSON(ItemAddress() + "/workbook/createSession", Json{{"persistChanges", true}}.dump());
    const auto found = answer.is_object() ? answer.find("id") : answer.end();
    sessionId =
        answer.is_object() && found != answer.end() && found->is_string() ? found->get<std::string>() : "";
    sessionUseCount = sessionId.empty() ? 0 : 1;
}

// Only the close that brings the count to 0 ends the session: opened twice, the first close goes
// from 2 to 1 and returns.
void QVMSOfficeWorkbook::CloseWorkbookSession() {
    if (sessionId.empty())
        return;
    if (--sessionUseCount != 0)
        return;
    // The id is taken out before the post, so the workbook holds no session even when the post
    // throws, and the next CreateWorkbookSession starts a new one.
    const std::string closing = std::exchange(sessionId, std::string());
    connection.PostJSON(ItemAddress() + "/workbook/closeSession", "", closing);
}

WorkbookSession::~WorkbookSession() {
    try {
        workbook_.CloseWorkbookSession();
    } catch (const QVError&) {
        // The session lapses on the service's side; the workbook already holds none.
    }
}

// Appends to the sheets without clearing them; ReloadSheets does that. Each sheet points back to
// this workbook, which must therefore stay at its address as long as its sheets are used.
void QVMSOfficeWorkbook::ListTablesOrWorksheets(QVMSOfficeSheet::Kind kind) {
    const ServiceTable& table = connection.Table();
    const Json answer =
        connection.GetJSON(ItemAddress() + (kind == QVMSOfficeSheet::Kind::Worksheet ? "/workbook/worksheets"
                                                                                     : "/workbook/tables"),
                           sessionId);
    for (const Json& item : RequiredArray(table, answer, "value")) {
        QVMSOfficeSheet& sheet = sheets.emplace_back();
        sheet.workbook = this;
        sheet.workbookId = id;
        sheet.kind = kind;
        sheet.id = RequiredString(table, item, "id");
        sheet.name = RequiredString(table, item, "name");
    }
}

// Destroys the sheets held so far, with their grids and queued updates, so pointers from
// FindSheetByName end here. Worksheets are listed first, which lets them win over a table of the
// same name in that search.
void QVMSOfficeWorkbook::ReloadSheets() {
    sheets.clear();
    ListTablesOrWorksheets(QVMSOfficeSheet::Kind::Worksheet);
    ListTablesOrWorksheets(QVMSOfficeSheet::Kind::Table);
}

void QVMSOfficeWorkbook::EnsureSheetsLoaded() {
    if (sheetsLoaded)
        return;
    ReloadSheets();
    // Set only after both lists arrived. If one throws, the next call clears the partial list and
    // loads again.
    sheetsLoaded = true;
}

QVMSOfficeSheet* QVMSOfficeWorkbook::FindSheetByName(const std::string& wanted) {
    EnsureSheetsLoaded();
    for (QVMSOfficeSheet& sheet : sheets) {
        if (sheet.name == wanted)
            return &sheet;
    }
    return nullptr;
}

// Goes only through sheets already loaded. A sheet with an empty queue costs no request; an
// exception from one sheet leaves the later ones unwritten.
std::size_t QVMSOfficeWorkbook::WriteWorkbookUpdates() {
    std::size_t givenUp = 0;
    for (QVMSOfficeSheet& sheet : sheets)
        givenUp += sheet.WriteCellUpdates();
    return givenUp;
}

void QVMSOfficeSheet::ReadRange() {
    QVCloudConnection& connection = workbook->connection;
    // Only cells with values count: formatting above or beside the data would move its header row.
    const std::string address =
        connection.DataAddress() + "/v1.0/me/drive/items/" + workbookId +
        (kind == Kind::Worksheet ? "/workbook/worksheets('" + id + "')/usedRange(valuesOnly=true)"
                                 : "/workbook/tables('" + id + "')/range") +
        "?$select=columnCount,rowCount,text,rowIndex,columnIndex";
    const Json answer = connection.GetJSON(address, workbook->sessionId);
    // A successful answer that is no JSON object holds no cells: that is no empty sheet.
    if (!answer.is_object())
        throw QVError(connection.Table().codes.missingJSONValue, PMString("text"));
    const int32 rows = std::max(IntOrDefault(answer, "rowCount", 0), 0);
    const int32 columns = std::max(IntOrDefault(answer, "columnCount", 0), 0);
    const auto text = answer.find("text");
    // Neither the stated row count nor the text array is trusted alone: with rowCount 5 and 3 rows
    // of text, 3 rows are filled, lastRow becomes 2, and rowCount still says 5.
    const std::size_t received =
        text != answer.end() && text->is_array() ? std::min(text->size(), std::size_t(rows)) : 0;
    rowCount = uint32(rows);
    ResetGrid(received, received ? std::size_t(columns) : 0);
    // The used range need not start at A1. With rowIndex 2 and columnIndex 1, grid row 0 and
    // column 0 is worksheet cell B3; CellWriteAddress and ApplyBatchAnswer add these origins back.
    rowOrigin = IntOrDefault(answer, "rowIndex", 0);
    columnOrigin = IntOrDefault(answer, "columnIndex", 0);
    for (std::size_t row = 0; row < received; ++row) {
        const Json& cells = (*text)[row];
        // Rows may be shorter than columnCount or no array at all; the cells they lack keep what
        // ResetGrid left there.
        for (std::size_t column = 0;
             column < std::size_t(columns) && cells.is_array() && column < cells.size(); ++column) {
            if (cells[column].is_string())
                Cell(row, column) = cells[column].get<std::string>();
        }
    }
    if (received > 0 && columns > 0) {
        firstRow = firstColumn = 0;
        lastRow = int32(received) - 1;
        lastColumn = columns - 1;
    }
}

// Looks up the worksheet once and keeps its id, so only a table's first write costs an extra
// request. The row is passed counted from 1 and the column from 0: with origins 2 and 1, an update
// at row 4, column 0 asks for row 7, column 1.
std::string QVMSOfficeSheet::CellWriteAddress(const QVMSOfficeCellUpdate& update) {
    if (worksheetId.empty()) {
        if (kind == Kind::Worksheet) {
            worksheetId = id;
        } else {
            // A table has no cells of its own to write: they are its worksheet's.
            QVCloudConnection& connection = workbook->connection;
            const Json answer = connection.GetJSON(workbook->ItemAddress() + "/workbook/tables('" + id +
                                                       "')/worksheet?$select=id,name",
                                                   workbook->sessionId);
            worksheetId = RequiredString(connection.Table(), answer, "id");
        }
    }
    // The range's origin is the worksheet's own cell for a table as well.
    return workbook->ItemPath() + "/workbook/worksheets('" + worksheetId + "')/range(address='" +
           CellAddressA1(rowOrigin + int32(update.row) + 1, columnOrigin + int32(update.column)) + "')";
}

// Matches responses to updates by id, not by order, since a batch may answer in another order. The
// id is the update's index in the queue, so the queue must not change between building the
// requests and this call. Whatever is missing, malformed or unmatched stays unconfirmed and is
// left to the retry rules of WriteCellUpdates.
QVMSOfficeSheet::BatchOutcome QVMSOfficeSheet::ApplyBatchAnswer(const Json& answer, std::size_t count) const {
    // A response confirms the update its request carried when it names that update's very cell.
    BatchOutcome outcome{std::vector<bool>(count, false), std::vector<bool>(count, false)};
    const auto responses = answer.find("responses");
    if (responses == answer.end() || !responses->is_array())
        return outcome;
    for (const Json& response : *responses) {
        if (!response.is_object())
            continue;
        const auto number = response.find("id");
        if (number == response.end() || !number->is_string())
            continue;
        const std::string& text = number->get_ref<const std::string&>();
        // Only one to three digits pass, so stoul can neither throw nor overflow.
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::size_t position = std::stoul(text);
        if (position >= count)
            continue;
        const int32 status = IntOrDefault(response, "status", 200);
        std::vector<std::string> headerLines;
        if (const auto headers = response.find("headers");
            headers != response.end() && headers->is_object()) {
            for (const auto& [key, value] : headers->items()) {
                if (value.is_string())
                    headerLines.push_back(key + ": " + value.get<std::string>());
            }
        }
        // Throttling is judged per response, as a batch can succeed as a whole while single
        // requests in it are refused. The longest wait covers them all: 5 and 12 seconds give 12.
        if (const auto wait = RetryAfter(status, headerLines)) {
            outcome.throttled[position] = true;
            outcome.wait = std::max(outcome.wait, *wait);
            continue;
        }
        const auto result = response.find("body");
        if (status < 200 || status >= 300 || result == response.end() || !result->is_object())
            continue;
        const auto row = result->find("rowIndex");
        const auto column = result->find("columnIndex");
        const QVMSOfficeCellUpdate& update = updates[position];
        // A success status is not enough; the range in the answer must be the cell meant. With row
        // origin 2 and update row 4, rowIndex has to be 6.
        if (row != result->end() && column != result->end() && row->is_number() && column->is_number() &&
            row->get<double>() == double(rowOrigin + int32(update.row)) &&
            column->get<double>() == double(columnOrigin + int32(update.column)))
            outcome.confirmed[position] = true;
    }
    return outcome;
}

// Works from the front of the queue until it is empty: 45 updates that are all confirmed go as 20,
// 20 and 5. Each pass confirms an update, counts a try or uses up some of the connection's limited
// waiting time, so the loop ends.
std::size_t QVMSOfficeSheet::WriteCellUpdates() {
    if (updates.empty())
        return 0;
    QVCloudConnection& connection = workbook->connection;
    WorkbookSession session(*workbook);
    std::vector<QVMSOfficeCellUpdate> givenUp;
    while (!updates.empty()) {
        const std::size_t count = std::min(kBatchSize, updates.size());
        Json headers{{"Content-Type", "application/json"}};
        if (!workbook->sessionId.empty())
            headers["workbook-session-id"] = workbook->sessionId;
        Json requests = Json::array();
        for (std::size_t index = 0; index < count; ++index) {
            const QVMSOfficeCellUpdate& update = updates[index];
            // Excel takes a leading "=" as a formula and eats a leading apostrophe: the apostrophe in
            // front keeps the text as it stands.
            const bool marked = update.value.starts_with('=') || update.value.starts_with('\'');
            requests.push_back(
                {{"id", std::to_string(index)},
                 {"method", "PATCH"},
                 {"url", CellWriteAddress(update)},
                 {"body",
                  {{"values", Json::array({Json::array({marked ? "'" + update.value : update.value})})}}},
                 {"headers", headers}});
        }
        const std::string body = Json{{"requests", requests}}.dump();
        const Json answer =
            connection.PostJSON(connection.DataAddress() + "/v1.0/$batch", body, workbook->sessionId);
        if (!answer.is_object())
            throw QVError(connection.Table().codes.missingJSONValue, PMString("responses"));

        const BatchOutcome outcome = ApplyBatchAnswer(answer, count);
        // Cells that the service throttled go again after the wait it asked for, which costs them
        // no try; when the wait is too long, they count as unconfirmed.
        const bool waited = outcome.wait.count() > 0 && connection.WaitToRetry(outcome.wait);
        std::vector<QVMSOfficeCellUpdate> rest;
        for (std::size_t index = 0; index < updates.size(); ++index) {
            QVMSOfficeCellUpdate& update = updates[index];
            if (index < count && outcome.confirmed[index]) {
                update.field.SetChanged(false);
            } else if (index < count && !(waited && outcome.throttled[index]) &&
                       ++update.attempts >= kMaxAttempts) {
                givenUp.push_back(std::move(update));
            } else {
                // Holds unconfirmed updates with tries left and those beyond this batch, in their
                // old order, so the next batch starts with the repeated ones.
                rest.push_back(std::move(update));
            }
        }
        updates = std::move(rest);
    }
    const std::size_t count = givenUp.size();
    // Updates given up stay in the queue with their fields still marked as changed, which lets a
    // later call send them again.
    updates = std::move(givenUp);
    return count;
}

} // namespace cloud
