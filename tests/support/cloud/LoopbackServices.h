#pragma once
// Stateful stand-ins for the two cloud services on a free loopback port: they issue sign-in codes and
// tokens, expire, rotate and revoke them, page their listings, hold the cells of their sheets and apply
// writes. Both speak the requests and answers that the services document, over real sockets, and refuse
// what the services refuse: a sign-in without PKCE, a secret from a public client, a batch with absolute
// addresses, a cell function for writing, a sheet title that needs quotes without them.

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
using Positions = std::set<std::pair<int, int>>;

/// Makes cells from rows of texts placed with their top-left at (row, column).
Cells CellsAt(int row, int column, const std::vector<std::vector<std::string>>& rows);

/// What both services share: the sign-in, the tokens and the faults a test asks for.
class LoopbackService {
public:
    /// A client without a secret is a public one: it must send none.
    LoopbackService(std::string clientId, std::string clientSecret);
    virtual ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// The client is registered with a secret from now on (empty: a public client again).
    void SetClientSecret(const std::string& secret);
    /// A code that the token endpoint takes once, as if the person had signed in on the page at that
    /// address; the page's PKCE challenge and redirect address go with the code, and a page that the
    /// service would refuse gives a code that the token endpoint refuses, saying why.
    std::string IssueCode(const std::string& pageAddress = {});
    void ExpireAccessTokens();
    void RevokeRefreshTokens();
    /// The next request whose path holds the text is answered with the status, body and header fields.
    void FailNext(const std::string& pathPart, int status, const std::string& body,
                  const std::multimap<std::string, std::string>& headers = {});
    /// Forgets the answers that FailNext set and no request took.
    void ClearFaults();
    /// The service goes away: further requests find nobody listening.
    void Stop();

    int CodeExchanges() const;
    int Refreshes() const;
    /// Every request as "METHOD path", in order.
    std::vector<std::string> Requests() const;
    std::vector<std::string> RequestsMatching(const std::string& part) const;
    /// The form fields of the token requests, in order.
    std::vector<std::map<std::string, std::string>> TokenRequests() const;

protected:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Page {
        std::string challenge, redirect, refusal;
        bool consent = false;
    };
    void Start();
    /// Routes a data request: answered only with a valid access token.
    void Data(const char* method, const std::string& pattern, Handler handler);
    virtual void ExpiredAnswer(httplib::Response& answer) const = 0;
    /// Why the service would refuse its sign-in page, or nothing.
    virtual std::string PageRefusal(const httplib::Params& query) const = 0;
    /// Whether a code exchange answers a refresh token, and whether a refresh answers a new one.
    virtual bool GivesRefreshToken(const Page& page) = 0;
    virtual bool RotatesRefreshTokens() const = 0;
    void TokenEndpoint(const std::string& path);
    static void Json(httplib::Response& answer, const std::string& body, int status = 200);

    httplib::Server server_;
    mutable std::mutex mutex_;

private:
    bool Fault(const httplib::Request& request, httplib::Response& answer);
    void Token(const httplib::Request& request, httplib::Response& answer);
    bool ClientRefused(const httplib::Request& request, httplib::Response& answer) const;

    std::string clientId_, clientSecret_;
    std::thread thread_;
    int port_ = 0;
    int counter_ = 0;
    std::map<std::string, Page> codes_;
    std::set<std::string> accessTokens_, refreshTokens_, revoked_;
    int exchanges_ = 0, refreshes_ = 0;
    std::vector<std::string> requests_;
    std::vector<std::map<std::string, std::string>> tokenRequests_;
    struct FaultRule {
        std::string pathPart;
        int status;
        std::string body;
        std::multimap<std::string, std::string> headers;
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
        int startRow, endRow, startColumn, endColumn; ///< end bounds exclusive; no columns when negative
    };
    struct Sheet {
        int sheetId;
        std::string title;
        int rowCount = 1000;
        Cells cells;
        bool chart = false; ///< a sheet that holds a chart has no grid
        Positions formulas = {};
    };
    struct Spreadsheet {
        std::string id, name;
        std::vector<Sheet> sheets;
        std::vector<NamedRange> namedRanges;
        bool trashed = false;
        bool sharedDrive = false; ///< listed only to a client that asks for every drive
    };

    GoogleService();

    void AddSpreadsheet(Spreadsheet spreadsheet);
    Spreadsheet& Find(const std::string& name);
    std::string Cell(const std::string& spreadsheet, const std::string& sheet, int row, int column);
    bool IsFormula(const std::string& spreadsheet, const std::string& sheet, int row, int column);
    /// How many files a listing page holds.
    int pageSize = 2;

protected:
    void ExpiredAnswer(httplib::Response& answer) const override;
    std::string PageRefusal(const httplib::Params& query) const override;
    bool GivesRefreshToken(const Page& page) override;
    bool RotatesRefreshTokens() const override { return false; }

private:
    Sheet* FindSheet(Spreadsheet& spreadsheet, const std::string& title);
    std::vector<Spreadsheet> spreadsheets_;
    bool consented_ = false;
};

/// The Microsoft identity platform's token endpoint and Graph's drive and workbook calls.
class GraphService final : public LoopbackService {
public:
    struct Sheet {
        std::string id, name;
        bool table = false;
        Cells cells; ///< a table's cells are kept with it, at their places on its worksheet
        /// A table's worksheet, by id; a worksheet's empty cells that carry formatting.
        std::string worksheet = {};
        Positions formatted = {};
        Positions formulas = {};
    };
    struct Workbook {
        std::string id, name;
        std::vector<Sheet> sheets;
    };

    GraphService();

    void AddWorkbook(Workbook workbook);
    std::string Cell(const std::string& workbook, const std::string& sheet, int row, int column);
    bool IsFormula(const std::string& workbook, const std::string& sheet, int row, int column);
    /// The sizes of the $batch posts, in order.
    std::vector<int> BatchSizes() const;
    int OpenSessions() const;
    /// Cell writes to these (row, column) are answered without confirmation.
    std::set<std::pair<int, int>> unconfirmed;
    /// So many of the next cell writes are answered 429 with a Retry-After of throttleSeconds.
    int throttledWrites = 0;
    int throttleSeconds = 5;
    /// A next page link to another origin.
    std::string foreignNextLink;
    int pageSize = 2;

protected:
    void ExpiredAnswer(httplib::Response& answer) const override;
    std::string PageRefusal(const httplib::Params& query) const override;
    bool GivesRefreshToken(const Page&) override { return true; }
    bool RotatesRefreshTokens() const override { return true; }

private:
    Sheet* FindSheet(const std::string& workbookId, const std::string& sheetId);
    /// The sheet that holds a worksheet's cell: a table on it whose range holds the cell, or itself.
    Sheet* CellOwner(const std::string& workbookId, Sheet& worksheet, std::pair<int, int> cell);
    std::vector<Workbook> workbooks_;
    std::vector<int> batchSizes_;
    int sessions_ = 0, openSessions_ = 0;
};

} // namespace loopback
