#include "support/cloud/LoopbackServices.h"

#include <nlohmann/json.hpp>
#include <regex>

namespace loopback {
namespace {

using nlohmann::json;

/// A zero-based (row, column) of an A1 part such as "B6"; either may be missing ("B", "6").
std::pair<int, int> ParseA1(const std::string& part) {
    int column = -1, row = -1;
    std::size_t at = 0;
    for (; at < part.size() && std::isalpha(static_cast<unsigned char>(part[at])); ++at)
        column = (column + 1) * 26 + (std::toupper(static_cast<unsigned char>(part[at])) - 'A');
    if (at < part.size())
        row = std::stoi(part.substr(at)) - 1;
    return {row, column};
}

std::pair<std::pair<int, int>, std::pair<int, int>> Bounds(const Cells& cells) {
    int top = INT32_MAX, left = INT32_MAX, bottom = -1, right = -1;
    for (const auto& [at, text] : cells) {
        if (text.empty())
            continue;
        top = std::min(top, at.first);
        left = std::min(left, at.second);
        bottom = std::max(bottom, at.first);
        right = std::max(right, at.second);
    }
    return {{top, left}, {bottom, right}};
}

} // namespace

Cells CellsAt(int row, int column, const std::vector<std::vector<std::string>>& rows) {
    Cells cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                cells[{row + int(r), column + int(c)}] = rows[r][c];
    return cells;
}

LoopbackService::LoopbackService(std::string clientId, std::string clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {}

LoopbackService::~LoopbackService() {
    Stop();
}

void LoopbackService::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

void LoopbackService::Stop() {
    if (stopped_)
        return;
    stopped_ = true;
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

std::string LoopbackService::IssueCode() {
    const std::lock_guard lock(mutex_);
    std::string code = "code/" + std::to_string(++counter_) + "+x";
    codes_.insert(code);
    return code;
}

void LoopbackService::ExpireAccessTokens() {
    const std::lock_guard lock(mutex_);
    accessTokens_.clear();
}

void LoopbackService::RevokeRefreshTokens() {
    const std::lock_guard lock(mutex_);
    revoked_.insert(refreshTokens_.begin(), refreshTokens_.end());
    refreshTokens_.clear();
    accessTokens_.clear();
}

void LoopbackService::FailNext(const std::string& pathPart, int status, const std::string& body) {
    const std::lock_guard lock(mutex_);
    faults_.push_back({pathPart, status, body});
}

void LoopbackService::ClearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

int LoopbackService::CodeExchanges() const {
    const std::lock_guard lock(mutex_);
    return exchanges_;
}

int LoopbackService::Refreshes() const {
    const std::lock_guard lock(mutex_);
    return refreshes_;
}

std::vector<std::string> LoopbackService::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> LoopbackService::RequestsMatching(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& request : Requests())
        if (request.find(part) != std::string::npos)
            found.push_back(request);
    return found;
}

void LoopbackService::Json(httplib::Response& answer, const std::string& body, int status) {
    answer.status = status;
    answer.set_content(body, "application/json");
}

bool LoopbackService::Fault(const httplib::Request& request, httplib::Response& answer) {
    requests_.push_back(request.method + " " + request.path);
    for (auto rule = faults_.begin(); rule != faults_.end(); ++rule) {
        if (request.path.find(rule->pathPart) != std::string::npos) {
            Json(answer, rule->body, rule->status);
            faults_.erase(rule);
            return true;
        }
    }
    return false;
}

void LoopbackService::Data(const char* method, const std::string& pattern, Handler handler) {
    Handler guarded = [this, handler](const httplib::Request& request, httplib::Response& answer) {
        const std::lock_guard lock(mutex_);
        if (Fault(request, answer))
            return;
        const std::string authorization = request.get_header_value("Authorization");
        if (!authorization.starts_with("Bearer ") || !accessTokens_.contains(authorization.substr(7))) {
            ExpiredAnswer(answer);
            return;
        }
        handler(request, answer);
    };
    if (std::string(method) == "GET")
        server_.Get(pattern, guarded);
    else
        server_.Post(pattern, guarded);
}

void LoopbackService::TokenEndpoint(const std::string& path) {
    server_.Post(path, [this](const httplib::Request& request, httplib::Response& answer) {
        const std::lock_guard lock(mutex_);
        if (!Fault(request, answer))
            Token(request, answer);
    });
}

void LoopbackService::Token(const httplib::Request& request, httplib::Response& answer) {
    const auto param = [&](const char* name) { return request.get_param_value(name); };
    if (param("client_id") != clientId_ || param("client_secret") != clientSecret_) {
        Json(answer, R"({"error":"invalid_client","error_description":"The client is not known."})", 401);
        return;
    }
    const std::string grant = param("grant_type");
    json tokens{{"token_type", "Bearer"}, {"expires_in", 3600}};
    if (grant == "authorization_code") {
        ++exchanges_;
        if (!codes_.erase(param("code"))) {
            Json(answer, R"({"error":"invalid_grant","error_description":"The code is not valid."})", 400);
            return;
        }
        const std::string refresh = "refresh-" + std::to_string(++counter_);
        refreshTokens_.insert(refresh);
        tokens["refresh_token"] = refresh;
    } else if (grant == "refresh_token") {
        ++refreshes_;
        if (revoked_.contains(param("refresh_token"))) {
            Json(answer, R"({"error":"invalid_grant","error_description":"Token has been revoked."})", 400);
            return;
        }
        if (!refreshTokens_.contains(param("refresh_token"))) {
            Json(answer, R"({"error":"invalid_grant","error_description":"Unknown refresh token."})", 400);
            return;
        }
    } else {
        Json(answer, R"({"error":"unsupported_grant_type"})", 400);
        return;
    }
    const std::string access = "access-" + std::to_string(++counter_);
    accessTokens_.insert(access);
    tokens["access_token"] = access;
    Json(answer, tokens.dump());
}

// Google.

GoogleService::GoogleService() : LoopbackService("google-client", "google-secret") {
    TokenEndpoint("/oauth2/v4/token");
    Data("GET", "/oauth2/v2/userinfo", [](const httplib::Request&, httplib::Response& answer) {
        Json(answer, R"({"name":"Ada Lovelace","picture":"https://pictures.test/ada.png"})");
    });
    Data("GET", "/drive/v3/files", [this](const httplib::Request& request, httplib::Response& answer) {
        const std::size_t start =
            request.has_param("pageToken") ? std::stoul(request.get_param_value("pageToken")) : 0;
        json files = json::array();
        for (std::size_t index = start; index < spreadsheets_.size() && index < start + std::size_t(pageSize);
             ++index)
            files.push_back({{"id", spreadsheets_[index].id},
                             {"name", spreadsheets_[index].name},
                             {"modifiedTime", "2026-01-01T00:00:00Z"}});
        json page{{"files", files}};
        if (start + std::size_t(pageSize) < spreadsheets_.size())
            page["nextPageToken"] = std::to_string(start + std::size_t(pageSize));
        Json(answer, page.dump());
    });
    Data("GET", R"(/v4/spreadsheets/([^/]+))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             for (const Spreadsheet& spreadsheet : spreadsheets_) {
                 if (spreadsheet.id != request.matches[1])
                     continue;
                 json sheets = json::array(), ranges = json::array();
                 for (const Sheet& sheet : spreadsheet.sheets)
                     sheets.push_back(
                         {{"properties",
                           {{"sheetId", sheet.sheetId},
                            {"title", sheet.title},
                            {"gridProperties", {{"rowCount", sheet.rowCount}, {"columnCount", 26}}}}}});
                 for (const NamedRange& range : spreadsheet.namedRanges) {
                     json bounds{{"sheetId", range.sheetId},
                                 {"startRowIndex", range.startRow},
                                 {"endRowIndex", range.endRow}};
                     if (range.startColumn >= 0)
                         bounds.update(
                             {{"startColumnIndex", range.startColumn}, {"endColumnIndex", range.endColumn}});
                     ranges.push_back(
                         {{"namedRangeId", "nr-" + range.name}, {"name", range.name}, {"range", bounds}});
                 }
                 Json(answer,
                      json{{"spreadsheetId", spreadsheet.id}, {"sheets", sheets}, {"namedRanges", ranges}}
                          .dump());
                 return;
             }
             Json(
                 answer,
                 R"({"error":{"code":404,"status":"NOT_FOUND","message":"Requested entity was not found."}})",
                 404);
         });
    Data(
        "GET", R"(/v4/spreadsheets/([^/]+)/values/(.+))",
        [this](const httplib::Request& request, httplib::Response& answer) {
            Spreadsheet* spreadsheet = nullptr;
            for (Spreadsheet& each : spreadsheets_)
                if (each.id == request.matches[1])
                    spreadsheet = &each;
            const std::string range = request.matches[2];
            const Sheet* sheet = nullptr;
            int top = 0, left = 0, bottom = INT32_MAX, right = INT32_MAX;
            if (const std::size_t bang = range.find('!'); spreadsheet && bang != std::string::npos) {
                for (const Sheet& each : spreadsheet->sheets)
                    if (each.title == range.substr(0, bang))
                        sheet = &each;
                const std::string a1 = range.substr(bang + 1);
                const auto [first, last] =
                    std::pair{ParseA1(a1.substr(0, a1.find(':'))), ParseA1(a1.substr(a1.find(':') + 1))};
                top = std::max(first.first, 0);
                left = std::max(first.second, 0);
                bottom = last.first < 0 ? INT32_MAX : last.first;
                right = last.second < 0 ? INT32_MAX : last.second;
            } else if (spreadsheet) {
                for (const NamedRange& named : spreadsheet->namedRanges) {
                    if (named.name != range)
                        continue;
                    for (const Sheet& each : spreadsheet->sheets)
                        if (each.sheetId == named.sheetId)
                            sheet = &each;
                    top = named.startRow;
                    bottom = named.endRow - 1;
                    left = std::max(named.startColumn, 0);
                    right = named.startColumn < 0 ? INT32_MAX : named.endColumn - 1;
                }
            }
            if (!sheet) {
                Json(
                    answer,
                    R"({"error":{"code":400,"status":"INVALID_ARGUMENT","message":"Unable to parse range"}})",
                    400);
                return;
            }
            bottom = std::min(bottom, sheet->rowCount - 1);
            const auto [topLeft, bottomRight] = Bounds(sheet->cells);
            right = std::min(right, bottomRight.second);
            json columns = json::array();
            for (int column = left; column <= right; ++column) {
                json cells = json::array();
                for (int row = top; row <= bottom; ++row) {
                    const auto found = sheet->cells.find({row, column});
                    cells.push_back(found == sheet->cells.end() ? "" : found->second);
                }
                while (!cells.empty() && cells.back() == "")
                    cells.erase(cells.size() - 1);
                columns.push_back(cells);
            }
            while (!columns.empty() && columns.back().empty())
                columns.erase(columns.size() - 1);
            json values{{"range", range}, {"majorDimension", "COLUMNS"}};
            if (!columns.empty())
                values["values"] = columns;
            Json(answer, values.dump());
        });
    Data("POST", R"(/v4/spreadsheets/([^/]+)/values:batchUpdate)",
         [this](const httplib::Request& request, httplib::Response& answer) {
             const json body = json::parse(request.body);
             json responses = json::array();
             for (Spreadsheet& spreadsheet : spreadsheets_) {
                 if (spreadsheet.id != request.matches[1])
                     continue;
                 for (const json& data : body.at("data")) {
                     const std::string range = data.at("range");
                     const std::size_t bang = range.rfind('!');
                     for (Sheet& sheet : spreadsheet.sheets) {
                         if (sheet.title != range.substr(0, bang))
                             continue;
                         std::string value = data.at("values").at(0).at(0);
                         if (value.starts_with('\''))
                             value.erase(0, 1);
                         sheet.cells[ParseA1(range.substr(bang + 1))] = value;
                         const std::string title = sheet.title.find(' ') != std::string::npos
                                                       ? "'" + sheet.title + "'"
                                                       : sheet.title;
                         responses.push_back({{"spreadsheetId", spreadsheet.id},
                                              {"updatedRange", title + "!" + range.substr(bang + 1)},
                                              {"updatedCells", 1}});
                     }
                 }
             }
             Json(answer, json{{"spreadsheetId", request.matches[1]}, {"responses", responses}}.dump());
         });
    Start();
}

void GoogleService::ExpiredAnswer(httplib::Response& answer) const {
    Json(
        answer,
        R"({"error":{"code":401,"message":"Request had invalid authentication credentials.","status":"UNAUTHENTICATED"}})",
        401);
}

void GoogleService::AddSpreadsheet(Spreadsheet spreadsheet) {
    const std::lock_guard lock(mutex_);
    spreadsheets_.push_back(std::move(spreadsheet));
}

GoogleService::Spreadsheet& GoogleService::Find(const std::string& name) {
    for (Spreadsheet& spreadsheet : spreadsheets_)
        if (spreadsheet.name == name)
            return spreadsheet;
    throw std::out_of_range(name);
}

std::string GoogleService::Cell(const std::string& spreadsheet, const std::string& sheet, int row,
                                int column) {
    const std::lock_guard lock(mutex_);
    for (const Sheet& each : Find(spreadsheet).sheets) {
        if (each.title == sheet) {
            const auto found = each.cells.find({row, column});
            return found == each.cells.end() ? "" : found->second;
        }
    }
    return "<no sheet>";
}

// Microsoft Graph.

GraphService::GraphService() : LoopbackService("graph-client", "graph-secret") {
    TokenEndpoint("/test-tenant/oauth2/v2.0/token");
    Data("GET", "/v1.0/me", [](const httplib::Request&, httplib::Response& answer) {
        Json(answer, R"({"displayName":"Grace Hopper"})");
    });
    Data("GET", R"(/v1\.0/me/drive/root/search\(q='\.xlsx'\))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             const std::size_t start =
                 request.has_param("$skiptoken") ? std::stoul(request.get_param_value("$skiptoken")) : 0;
             json items = json::array();
             for (std::size_t index = start;
                  index < workbooks_.size() && index < start + std::size_t(pageSize); ++index)
                 items.push_back({{"id", workbooks_[index].id}, {"name", workbooks_[index].name}});
             json page{{"value", items}};
             if (start + std::size_t(pageSize) < workbooks_.size())
                 page["@odata.nextLink"] =
                     !foreignNextLink.empty()
                         ? foreignNextLink
                         : Address() + "/v1.0/me/drive/root/search(q='.xlsx')?select=name,id&$skiptoken=" +
                               std::to_string(start + std::size_t(pageSize));
             Json(answer, page.dump());
         });
    Data("POST", R"(/v1\.0/me/drive/items/([^/]+)/workbook/createSession)",
         [this](const httplib::Request&, httplib::Response& answer) {
             ++openSessions_;
             Json(answer,
                  json{{"id", "session-" + std::to_string(++sessions_)}, {"persistChanges", true}}.dump(),
                  201);
         });
    Data("POST", R"(/v1\.0/me/drive/items/([^/]+)/workbook/closeSession)",
         [this](const httplib::Request& request, httplib::Response& answer) {
             if (request.has_header("workbook-session-id"))
                 --openSessions_;
             answer.status = 204;
         });
    Data("GET", R"(/v1\.0/me/drive/items/([^/]+)/workbook/(worksheets|tables))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             json value = json::array();
             for (const Workbook& workbook : workbooks_)
                 if (workbook.id == request.matches[1])
                     for (const Sheet& sheet : workbook.sheets)
                         if (sheet.table == (request.matches[2] == "tables"))
                             value.push_back({{"id", sheet.id}, {"name", sheet.name}});
             Json(answer, json{{"value", value}}.dump());
         });
    Data(
        "GET", R"(/v1\.0/me/drive/items/([^/]+)/workbook/(worksheets|tables)\('([^']+)'\)/(usedRange|range))",
        [this](const httplib::Request& request, httplib::Response& answer) {
            const Sheet* sheet = FindSheet(request.matches[1], request.matches[3]);
            if (!sheet) {
                Json(answer, R"({"error":{"code":"ItemNotFound","message":"The item was not found."}})", 404);
                return;
            }
            const auto [topLeft, bottomRight] = Bounds(sheet->cells);
            json range{{"rowIndex", 0},
                       {"columnIndex", 0},
                       {"rowCount", 0},
                       {"columnCount", 0},
                       {"text", json::array()}};
            if (bottomRight.first >= 0) {
                json text = json::array();
                for (int row = topLeft.first; row <= bottomRight.first; ++row) {
                    json cells = json::array();
                    for (int column = topLeft.second; column <= bottomRight.second; ++column) {
                        const auto found = sheet->cells.find({row, column});
                        cells.push_back(found == sheet->cells.end() ? "" : found->second);
                    }
                    text.push_back(cells);
                }
                range = {{"rowIndex", topLeft.first},
                         {"columnIndex", topLeft.second},
                         {"rowCount", bottomRight.first - topLeft.first + 1},
                         {"columnCount", bottomRight.second - topLeft.second + 1},
                         {"text", text}};
            }
            Json(answer, range.dump());
        });
    Data("POST", R"(/v1\.0/\$batch)", [this](const httplib::Request& request, httplib::Response& answer) {
        const json body = json::parse(request.body);
        static const std::regex cell(
            R"(/items/([^/]+)/workbook/(?:worksheets|tables)\('([^']+)'\)/cell\(row=(\d+),column=(\d+)\))");
        json responses = json::array();
        batchSizes_.push_back(int(body.at("requests").size()));
        for (const json& each : body.at("requests")) {
            std::smatch match;
            const std::string url = each.at("url");
            Sheet* sheet = std::regex_search(url, match, cell) ? FindSheet(match[1], match[2]) : nullptr;
            if (!sheet) {
                responses.push_back({{"id", each.at("id")},
                                     {"status", 404},
                                     {"body", {{"error", {{"code", "ItemNotFound"}}}}}});
                continue;
            }
            const int row = std::stoi(match[3]), column = std::stoi(match[4]);
            if (unconfirmed.contains({row, column})) {
                responses.push_back({{"id", each.at("id")},
                                     {"status", 409},
                                     {"body", {{"error", {{"code", "EditConflict"}}}}}});
                continue;
            }
            sheet->cells[{row, column}] = each.at("body").at("values").at(0).at(0);
            responses.push_back({{"id", each.at("id")},
                                 {"status", 200},
                                 {"body", {{"rowIndex", row}, {"columnIndex", column}, {"address", "x"}}}});
        }
        Json(answer, json{{"responses", responses}}.dump());
    });
    Start();
}

void GraphService::ExpiredAnswer(httplib::Response& answer) const {
    Json(answer, R"({"error":{"code":"InvalidAuthenticationToken","message":"Access token has expired."}})",
         401);
}

GraphService::Sheet* GraphService::FindSheet(const std::string& workbookId, const std::string& sheetId) {
    for (Workbook& workbook : workbooks_)
        if (workbook.id == workbookId)
            for (Sheet& sheet : workbook.sheets)
                if (sheet.id == sheetId)
                    return &sheet;
    return nullptr;
}

void GraphService::AddWorkbook(Workbook workbook) {
    const std::lock_guard lock(mutex_);
    workbooks_.push_back(std::move(workbook));
}

std::string GraphService::Cell(const std::string& workbook, const std::string& sheet, int row, int column) {
    const std::lock_guard lock(mutex_);
    for (const Workbook& each : workbooks_)
        if (each.name == workbook)
            for (const Sheet& candidate : each.sheets)
                if (candidate.name == sheet) {
                    const auto found = candidate.cells.find({row, column});
                    return found == candidate.cells.end() ? "" : found->second;
                }
    return "<no sheet>";
}

std::vector<int> GraphService::BatchSizes() const {
    const std::lock_guard lock(mutex_);
    return batchSizes_;
}

int GraphService::OpenSessions() const {
    const std::lock_guard lock(mutex_);
    return openSessions_;
}

} // namespace loopback
