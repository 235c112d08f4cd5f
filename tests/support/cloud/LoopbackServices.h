#pragma once
// Stateful stand-ins for the two cloud services on a free loopback port: they issue sign-in codes and
// tokens, expire and revoke them, page their listings, hold the cells of their sheets and apply writes.
// Both speak the requests and answers that the cloud providers use, over real sockets.

#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

/// Cells by zero-based (row, column) of the sheet.
using Cells = std::map<std::pair<int, int>, std::string>;

/// Makes cells from rows of texts placed with their top-left at (row, column).
Cells CellsAt(int row, int column, const std::vector<std::vector<std::string>>& rows);

/// What both services share: the sign-in, the tokens and the faults a test asks for.
class LoopbackService {
public:
    LoopbackService(std::string clientId, std::string clientSecret);
    virtual ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// A code that the token endpoint takes once, as if the person had signed in.
    std::string IssueCode();
    void ExpireAccessTokens();
    void RevokeRefreshTokens();
    /// The next request whose path holds the text is answered with the status and body.
    void FailNext(const std::string& pathPart, int status, const std::string& body);
    /// Forgets the answers that FailNext set and no request took.
    void ClearFaults();
    /// The service goes away: further requests find nobody listening.
    void Stop();

    int CodeExchanges() const;
    int Refreshes() const;
    /// Every request as "METHOD path", in order.
    std::vector<std::string> Requests() const;
    std::vector<std::string> RequestsMatching(const std::string& part) const;

protected:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void Start();
    /// Routes a data request: answered only with a valid access token.
    void Data(const char* method, const std::string& pattern, Handler handler);
    virtual void ExpiredAnswer(httplib::Response& answer) const = 0;
    void TokenEndpoint(const std::string& path);
    static void Json(httplib::Response& answer, const std::string& body, int status = 200);

    httplib::Server server_;
    mutable std::mutex mutex_;

private:
    bool Fault(const httplib::Request& request, httplib::Response& answer);
    void Token(const httplib::Request& request, httplib::Response& answer);

    std::string clientId_, clientSecret_;
    std::thread thread_;
    int port_ = 0;
    int counter_ = 0;
    std::set<std::string> codes_, accessTokens_, refreshTokens_, revoked_;
    int exchanges_ = 0, refreshes_ = 0;
    std::vector<std::string> requests_;
    struct FaultRule {
        std::string pathPart;
        int status;
        std::string body;
    };
    std::vector<FaultRule> faults_;
    bool stopped_ = false;
};

/// Google's OAuth endpoints, Drive listing and Sheets values.
class GoogleService final : public LoopbackService {
public:
    struct NamedRange {
        std::string name;
        int sheetId;
        int startRow, endRow, startColumn, endColumn; ///< end bounds exclusive
    };
    struct Sheet {
        int sheetId;
        std::string title;
        int rowCount = 1000;
        Cells cells;
    };
    struct Spreadsheet {
        std::string id, name;
        std::vector<Sheet> sheets;
        std::vector<NamedRange> namedRanges;
    };

    GoogleService();

    void AddSpreadsheet(Spreadsheet spreadsheet);
    Spreadsheet& Find(const std::string& name);
    std::string Cell(const std::string& spreadsheet, const std::string& sheet, int row, int column);
    /// How many files a listing page holds.
    int pageSize = 2;

protected:
    void ExpiredAnswer(httplib::Response& answer) const override;

private:
    std::vector<Spreadsheet> spreadsheets_;
};

/// The Microsoft identity platform's token endpoint and Graph's drive and workbook calls.
class GraphService final : public LoopbackService {
public:
    struct Sheet {
        std::string id, name;
        bool table = false;
        Cells cells; ///< a table's cells are its range, placed on the sheet by their own rows
    };
    struct Workbook {
        std::string id, name;
        std::vector<Sheet> sheets;
    };

    GraphService();

    void AddWorkbook(Workbook workbook);
    std::string Cell(const std::string& workbook, const std::string& sheet, int row, int column);
    /// The sizes of the $batch posts, in order.
    std::vector<int> BatchSizes() const;
    int OpenSessions() const;
    /// Cell writes to these (row, column) are answered without confirmation.
    std::set<std::pair<int, int>> unconfirmed;
    /// A next page link to another origin.
    std::string foreignNextLink;
    int pageSize = 2;

protected:
    void ExpiredAnswer(httplib::Response& answer) const override;

private:
    Sheet* FindSheet(const std::string& workbookId, const std::string& sheetId);
    std::vector<Workbook> workbooks_;
    std::vector<int> batchSizes_;
    int sessions_ = 0, openSessions_ = 0;
};

} // namespace loopback
