#include "support/cloud/LoopbackServices.h"

#include "workbook/api/HexDigits.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sodium.h>

namespace loopback {
namespace {

using nlohmann::json;

/// A zero-based (row, column) of an A1 part such as "B6"; either may be missing ("B", "6").
std::pair<int, int> ParseA1(const std::string& part) {
    // Minus one stands for an absent part, and callers turn it into an open side of the range. The
    // letters count in base 26 without a zero digit, which is why one is added before each
    // multiplication: "B" gives 1, and "AA" gives 0 and then (0 + 1) * 26 + 0 = 26.
    int column = -1, row = -1;
    std::size_t at = 0;
    for (; at < part.size() && std::isalpha(static_cast<unsigned char>(part[at])); ++at)
        column = (column + 1) * 26 + (std::toupper(static_cast<unsigned char>(part[at])) - 'A');
    // Reading the number stops at the first character that is no digit, so "B3:D9" gives (2, 1),
    // its first cell. Text with no number at this point would throw, so callers check the notation
    // beforehand.
    if (at < part.size())
        row = std::stoi(part.substr(at)) - 1;
    return {row, column};
}

// The smallest rectangle, both corners included, around the cells that hold text and the extra
// positions. With nothing to enclose, the top left stays at INT32_MAX and the bottom right at -1,
// so a loop from one to the other runs no step and no cell lies inside; callers rely on this
// instead of testing for an empty sheet first.
std::pair<std::pair<int, int>, std::pair<int, int>> Bounds(const Cells& cells, const Positions& more = {}) {
    int top = INT32_MAX, left = INT32_MAX, bottom = -1, right = -1;
    const auto take = [&](std::pair<int, int> at) {
        top = std::min(top, at.first);
        left = std::min(left, at.second);
        bottom = std::max(bottom, at.first);
        right = std::max(right, at.second);
    };
    // A cell overwritten with an empty text stays in the map, so being present is not enough to
    // count as used.
    for (const auto& [at, text] : cells) {
        if (!text.empty())
            take(at);
    }
    for (const auto& at : more)
        take(at);
    return {{top, left}, {bottom, right}};
}

/// A sheet title as A1 notation needs it: quoted, with apostrophes doubled, unless it holds only
/// letters, digits and underscores.
std::string QuotedTitle(const std::string& title) {
    // An empty title is quoted too, giving two apostrophes; SplitRange relies on that to refuse a
    // range such as "!B3".
    if (!title.empty() &&
        std::all_of(title.begin(), title.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
        return title;
    // For example, Year's end becomes 'Year''s end', which SplitRange reads back to the same
    // title.
    std::string quoted = "'";
    for (const char c : title)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

/// The sheet title and the cells part of a range in A1 notation; none when the notation is broken.
/// A range without "!" is a name: a named range's or a whole sheet's.
std::optional<std::pair<std::string, std::string>> SplitRange(const std::string& range) {
    // A quoted title is read character by character, because it may itself hold "!" or a doubled
    // apostrophe: 'Year''s end'!B3 gives the title Year's end and the cells B3.
    if (range.starts_with('\'')) {
        std::string title;
        std::size_t at = 1;
        for (; at < range.size(); ++at) {
            if (range[at] != '\'') {
                title += range[at];
            } else if (at + 1 < range.size() && range[at + 1] == '\'') {
                // Two apostrophes in a row stand for one in the title; the second is stepped over
                // here so that it is not taken for the closing one.
                title += '\'';
                ++at;
            } else {
                break;
            }
        }
        // The loop ran to the end without a closing apostrophe, or there was nothing between the
        // two. Past this check, the index stands on the closing apostrophe.
        if (at >= range.size() || title.empty())
            return std::nullopt;
        if (at + 1 == range.size())
            return std::pair{title, std::string()};
        if (range[at + 1] != '!')
            return std::nullopt;
        // Skips the closing apostrophe and the "!". What follows is not examined here; IsA1 judges
        // it.
        return std::pair{title, range.substr(at + 2)};
    }
    // Without a "!" the search gives npos, and substr then takes the whole range as the title.
    const std::size_t bang = range.find('!');
    const std::string title = range.substr(0, bang);
    // A title that would need quotes but came without them is broken notation: "My Sheet!A1" is
    // refused, while "Sheet1!A1" passes.
    if (QuotedTitle(title) != title)
        return std::nullopt;
    return std::pair{title, bang == std::string::npos ? std::string() : range.substr(bang + 1)};
}

/// Whether the cells part is one of A1 notation's forms: "B3", "B3:D9", "3:9", "B:D" or "B3:B".
bool IsA1(const std::string& cells) {
    // The whole text must match, in capitals. A lone "B" or "3" is refused, and so is an empty
    // text, which is how a write to a bare sheet title gets turned down.
    static const std::regex form(R"(([A-Z]+[0-9]+(:[A-Z]+[0-9]*)?)|([0-9]+:[0-9]+)|([A-Z]+:[A-Z]+))");
    return std::regex_match(cells, form);
}

/// The fields of an address's query, decoded.
httplib::Params QueryOf(const std::string& address) {
    httplib::Params fields;
    const std::size_t question = address.find('?');
    if (question == std::string::npos)
        return fields;
    // The view points into the address, which outlives the loop; taking a view avoids copying the
    // rest of the query for each field.
    std::string_view query = std::string_view(address).substr(question + 1);
    while (!query.empty()) {
        const std::string_view field = query.substr(0, query.find('&'));
        // The extra one removes the "&". The last field has none after it, and removing more than
        // the view holds would be undefined, hence the minimum.
        query.remove_prefix(std::min(query.size(), field.size() + 1));
        const std::size_t equals = field.find('=');
        std::string value;
        // A field without "=" starts at its own end and so gets an empty value.
        for (std::size_t at = equals == std::string_view::npos ? field.size() : equals + 1; at < field.size();
             ++at) {
            // Only a "%" followed by two hexadecimal digits is decoded: "%2F" gives 2 * 16 + 15 =
            // 47, a slash. A cut-off "%2" at the end or a "%zz" stays as it is written.
            if (field[at] == '%' && at + 2 < field.size() && workbook::HexValue(field[at + 1]) >= 0 &&
                workbook::HexValue(field[at + 2]) >= 0) {
                value += char(workbook::HexValue(field[at + 1]) * 16 + workbook::HexValue(field[at + 2]));
                at += 2;
            } else {
                // In a query a plus sign stands for a space; a real plus arrives as "%2B" and is
                // handled by the branch above.
                value += field[at] == '+' ? ' ' : field[at];
            }
        }
        // Just the value is decoded; the name is taken as written. Repeated names are all kept,
        // since the container allows several entries for one name.
        fields.emplace(std::string(field.substr(0, equals)), value);
    }
    return fields;
}

// An absent field and an empty one look the same to the callers, which treat both as not given.
std::string Field(const httplib::Params& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

/// RFC 7636's S256: the unpadded base64url text of the SHA-256 of the verifier.
std::string ChallengeOf(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    // The length given by libsodium's macro includes the closing zero byte, so the buffer can be
    // returned as a C string.
    char text[sodium_base64_ENCODED_LEN(sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

/// What both services ask of every sign-in page: response_type=code, a loopback redirect address and a
/// PKCE challenge made with S256.
std::string CommonRefusal(const httplib::Params& query) {
    // The first broken rule is answered as a text; an empty text means that the page is accepted.
    if (Field(query, "response_type") != "code")
        return "response_type must be code";
    static const std::regex loopback(R"(http://(127\.0\.0\.1|localhost)(:[0-9]+)?/?)");
    if (!std::regex_match(Field(query, "redirect_uri"), loopback))
        return "the redirect_uri is no loopback address";
    // A SHA-256 digest has 256 bits and base64url carries 6 in each character, so the unpadded
    // text has 43 characters. A challenge of another length cannot have been made with S256.
    if (Field(query, "code_challenge_method") != "S256" || Field(query, "code_challenge").size() != 43)
        return "a native application must send a code_challenge made with S256";
    if (Field(query, "state").empty())
        return "no state";
    return {};
}

/// Google's answer to a range that A1 notation does not allow, or that names no sheet of values.
void RangeRefused(httplib::Response& answer, const std::string& range) {
    answer.status = 400;
    answer.set_content(
        json{
            {"error",
             {{"code", 400}, {"status", "INVALID_ARGUMENT"}, {"message", "Unable to parse range: " + range}}}}
            .dump(),
        "application/json");
}

/// A value written as a person would type it: a leading apostrophe marks a text and goes, a leading
/// "=" makes a formula.
void Store(Cells& cells, Positions& formulas, std::pair<int, int> at, std::string value) {
    // The old mark goes first, so that a plain value written over a formula leaves no formula
    // behind.
    formulas.erase(at);
    // The apostrophe is tested before the equals sign: "'=A1" is stored as the text "=A1" and is
    // not marked, whereas "=A1" is stored with the same characters and marked as a formula.
    if (value.starts_with('\''))
        value.erase(0, 1);
    else if (value.starts_with('='))
        formulas.insert(at);
    cells[at] = value;
}

} // namespace

// Lays out rows of texts with their first cell at the given zero-based place. Empty texts are left
// out but keep their place: the row "a", "", "c" at (2, 1) fills (2, 1) and (2, 3).
Cells CellsAt(int row, int column, const std::vector<std::vector<std::string>>& rows) {
    Cells cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                cells[{row + int(r), column + int(c)}] = rows[r][c];
    return cells;
}

LoopbackService::LoopbackService(std::string clientId, std::string clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret)) {
    // A positive result only says that libsodium was already initialised, as happens with a second
    // service in the same program, so only a negative one is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("no libsodium");
}

// A std::thread destroyed while still joinable ends the program, so the server has to be stopped
// and its thread joined before the members go.
LoopbackService::~LoopbackService() {
    Stop();
}

// Called at the end of the derived constructors: by then the routes are registered and the
// overrides that the handlers call belong to a finished object.
void LoopbackService::Start() {
    // The port is taken before the thread starts, so it is known, and connections can queue on it,
    // as soon as this returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs would go unheard, and its thread would listen for ever.
    while (!server_.is_running())
        std::this_thread::yield();
}

void LoopbackService::Stop() {
    // The flag makes a second call do nothing, so a test may stop the service early and let the
    // destructor stop it again.
    if (stopped_)
        return;
    stopped_ = true;
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

// An empty secret turns the service into one for public clients, which refuses any secret at all;
// see ClientRefused.
void LoopbackService::SetClientSecret(const std::string& secret) {
    const std::lock_guard lock(mutex_);
    clientSecret_ = secret;
}

// Plays the person who agrees on the sign-in page: it reads the page's address and hands out a
// code that remembers the challenge, the redirect address and whether consent was asked for. A
// page that breaks a rule still yields a code, and Token then reports the reason when that code is
// exchanged.
std::string LoopbackService::IssueCode(const std::string& pageAddress) {
    const std::lock_guard lock(mutex_);
    const httplib::Params query = QueryOf(pageAddress);
    Page page;
    page.challenge = Field(query, "code_challenge");
    page.redirect = Field(query, "redirect_uri");
    page.consent = Field(query, "prompt") == "consent";
    // The cases go from general to particular, and the first one that applies is kept. The
    // service's own rules are asked only when the common ones are met.
    page.refusal = pageAddress.empty()                      ? "the code comes from no sign-in page"
                   : Field(query, "client_id") != clientId_ ? "the client_id is not known"
                                                            : CommonRefusal(query);
    if (page.refusal.empty())
        page.refusal = PageRefusal(query);
    // The slash and the plus are there on purpose: in a form body a bare plus means a space, so a
    // client that does not encode the code sends one that codes_ does not hold. With counter_ at 4
    // this gives "code/5+x".
    std::string code = "code/" + std::to_string(++counter_) + "+x";
    codes_[code] = page;
    return code;
}

// The refresh tokens stay, so the next data request gets the service's 401 answer and the client
// can recover with a refresh.
void LoopbackService::ExpireAccessTokens() {
    const std::lock_guard lock(mutex_);
    accessTokens_.clear();
}

// The tokens move to a list of their own instead of just vanishing, which lets Token tell a
// revoked token from one it never issued. Access tokens go too, so the client notices at its next
// request.
void LoopbackService::RevokeRefreshTokens() {
    const std::lock_guard lock(mutex_);
    revoked_.insert(refreshTokens_.begin(), refreshTokens_.end());
    refreshTokens_.clear();
    accessTokens_.clear();
}

// Plans one failure for the next request whose path contains the given part. Several plans may
// wait at once; each serves a single request, in the order they were added, so failing twice takes
// two calls.
void LoopbackService::FailNext(const std::string& pathPart, int status, const std::string& body,
                               const std::multimap<std::string, std::string>& headers) {
    const std::lock_guard lock(mutex_);
    faults_.push_back({pathPart, status, body, headers});
}

void LoopbackService::ClearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

// Counts exchanges that reached the grant check, successful or not. Requests stopped earlier by a
// planned fault or by the client check are not included.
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

// Requests takes the lock itself and returns a copy, so the search runs on that copy without
// holding it. Each entry is a method and a path such as "GET /v1.0/me", without the query.
std::vector<std::string> LoopbackService::RequestsMatching(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& request : Requests())
        if (request.find(part) != std::string::npos)
            found.push_back(request);
    return found;
}

std::vector<std::map<std::string, std::string>> LoopbackService::TokenRequests() const {
    const std::lock_guard lock(mutex_);
    return tokenRequests_;
}

void LoopbackService::Json(httplib::Response& answer, const std::string& body, int status) {
    answer.status = status;
    answer.set_content(body, "application/json");
}

bool LoopbackService::Fault(const httplib::Request& request, httplib::Response& answer) {
    // Logged before any check, so requests that are then failed, unauthorised or refused appear in
    // the log as well.
    requests_.push_back(request.method + " " + request.path);
    for (auto rule = faults_.begin(); rule != faults_.end(); ++rule) {
        if (request.path.find(rule->pathPart) != std::string::npos) {
            Json(answer, rule->body, rule->status);
            for (const auto& [name, value] : rule->headers)
                answer.set_header(name, value);
            // Erasing makes the loop's iterator and the rule invalid, so the answer is filled in
            // beforehand and the method returns at once.
            faults_.erase(rule);
            return true;
        }
    }
    return false;
}

// Registers a route behind the common gate: lock, log and planned fault, access token, and then
// the handler. The handler therefore runs with mutex_ held and uses the shared state directly.
void LoopbackService::Data(const char* method, const std::string& pattern, Handler handler) {
    Handler guarded = [this, handler](const httplib::Request& request, httplib::Response& answer) {
        const std::lock_guard lock(mutex_);
        // A planned fault comes before the token check, so it strikes even a request whose token
        // has expired.
        if (Fault(request, answer))
            return;
        const std::string authorization = request.get_header_value("Authorization");
        // "Bearer " has seven characters, so "Bearer access-5" is looked up as "access-5".
        // Validity is simply membership in the set.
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
        std::map<std::string, std::string> fields(request.params.begin(), request.params.end());
        // The fields are kept before the request is judged, so a test can inspect what a refused
        // client sent.
        tokenRequests_.push_back(std::move(fields));
        // The order matters: each of the first two fills in the answer itself when it returns
        // true, and Token must not run after that.
        if (!Fault(request, answer) && !ClientRefused(request, answer))
            Token(request, answer);
    });
}

bool LoopbackService::ClientRefused(const httplib::Request& request, httplib::Response& answer) const {
    if (request.get_param_value("client_id") != clientId_) {
        Json(answer, R"({"error":"invalid_client","error_description":"The client is not known."})", 401);
        return true;
    }
    // A public client must not send the field at all; even an empty client_secret is refused.
    if (clientSecret_.empty() && request.has_param("client_secret")) {
        Json(
            answer,
            R"({"error":"invalid_client","error_description":"AADSTS700025: Client is public so neither 'client_assertion' nor 'client_secret' should be presented."})",
            401);
        return true;
    }
    if (!clientSecret_.empty() && request.get_param_value("client_secret") != clientSecret_) {
        Json(answer, R"({"error":"invalid_client","error_description":"The client secret is wrong."})", 401);
        return true;
    }
    return false;
}

void LoopbackService::Token(const httplib::Request& request, httplib::Response& answer) {
    const auto param = [&](const char* name) { return request.get_param_value(name); };
    const auto refuse = [&](const std::string& error, const std::string& description) {
        Json(answer, json{{"error", error}, {"error_description", description}}.dump(), 400);
    };
    const std::string grant = param("grant_type");
    // The lifetime is only told to the client. Nothing here counts the time: a token stays good
    // until ExpireAccessTokens or RevokeRefreshTokens drops it.
    json tokens{{"token_type", "Bearer"}, {"expires_in", 3600}};
    bool newRefreshToken = false;
    if (grant == "authorization_code") {
        ++exchanges_;
        const auto found = codes_.find(param("code"));
        if (found == codes_.end()) {
            refuse("invalid_grant", "The code is not valid.");
            return;
        }
        // Copied, because erasing the entry on the next line destroys the original.
        const Page page = found->second;
        // A code is spent by its first use, before the remaining checks, so an exchange that fails
        // on the redirect address or the verifier cannot be repeated with the same code.
        codes_.erase(found);
        if (!page.refusal.empty()) {
            refuse("invalid_request", "The sign-in page was refused: " + page.refusal + ".");
            return;
        }
        if (param("redirect_uri") != page.redirect) {
            refuse("invalid_grant", "The redirect_uri differs from the sign-in page's.");
            return;
        }
        // The field's presence is tested separately, since an absent verifier reads as an empty
        // text and would otherwise be hashed like a real one.
        if (!request.has_param("code_verifier") || ChallengeOf(param("code_verifier")) != page.challenge) {
            refuse("invalid_grant", "The code_verifier does not match the code_challenge.");
            return;
        }
        // Asked only after every check has passed, because the Google service changes its state
        // here by noting that consent was given.
        newRefreshToken = GivesRefreshToken(page);
    } else if (grant == "refresh_token") {
        ++refreshes_;
        if (revoked_.contains(param("refresh_token"))) {
            refuse("invalid_grant", "Token has been revoked.");
            return;
        }
        if (!refreshTokens_.contains(param("refresh_token"))) {
            refuse("invalid_grant", "Unknown refresh token.");
            return;
        }
        // A rotated token replaces the old one for the client; the old one lapses only with time.
        newRefreshToken = RotatesRefreshTokens();
    } else {
        refuse("unsupported_grant_type", "");
        return;
    }
    // Without a new refresh token the field is absent from the answer, and the client has to go on
    // using the one it holds.
    if (newRefreshToken) {
        const std::string refresh = "refresh-" + std::to_string(++counter_);
        refreshTokens_.insert(refresh);
        tokens["refresh_token"] = refresh;
    }
    // Earlier access tokens stay valid beside the new one. The counter is shared with the codes
    // and refresh tokens, so numbers may skip: a refresh token "refresh-7" is followed by
    // "access-8".
    const std::string access = "access-" + std::to_string(++counter_);
    accessTokens_.insert(access);
    tokens["access_token"] = access;
    Json(answer, tokens.dump());
}

// Google.

GoogleService::GoogleService() : LoopbackService("google-client", "google-secret") {
    TokenEndpoint("/token");
    Data("GET", "/oauth2/v2/userinfo", [](const httplib::Request&, httplib::Response& answer) {
        Json(answer, R"({"name":"Ada Lovelace","picture":"https://pictures.test/ada.png"})");
    });
    Data("GET", "/drive/v3/files", [this](const httplib::Request& request, httplib::Response& answer) {
        const std::string q = request.get_param_value("q");
        // Trashed files are listed unless the query excludes them, so a client that forgets the
        // condition sees them in its list.
        const bool untrashed =
            q.find("trashed = false") != std::string::npos || q.find("trashed=false") != std::string::npos;
        // Files on shared drives need both parameters; with just one of them they stay hidden.
        const bool allDrives = request.get_param_value("includeItemsFromAllDrives") == "true" &&
                               request.get_param_value("supportsAllDrives") == "true";
        std::vector<const Spreadsheet*> listed;
        for (const Spreadsheet& spreadsheet : spreadsheets_) {
            if ((!spreadsheet.trashed || !untrashed) && (!spreadsheet.sharedDrive || allDrives))
                listed.push_back(&spreadsheet);
        }
        // The page token is the index of the first file of the page. With pageSize 2 and five
        // files the pages start at 0, 2 and 4, and the last has no token because 4 + 2 is not
        // below 5.
        const std::size_t start =
            request.has_param("pageToken") ? std::stoul(request.get_param_value("pageToken")) : 0;
        json files = json::array();
        for (std::size_t index = start; index < listed.size() && index < start + std::size_t(pageSize);
             ++index)
            files.push_back({{"id", listed[index]->id},
                             {"name", listed[index]->name},
                             {"modifiedTime", "2026-01-01T00:00:00Z"}});
        json page{{"files", files}};
        if (start + std::size_t(pageSize) < listed.size())
            page["nextPageToken"] = std::to_string(start + std::size_t(pageSize));
        Json(answer, page.dump());
    });
    Data("GET", R"(/v4/spreadsheets/([^/]+))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             for (const Spreadsheet& spreadsheet : spreadsheets_) {
                 if (spreadsheet.id != request.matches[1])
                     continue;
                 json sheets = json::array(), ranges = json::array();
                 for (const Sheet& sheet : spreadsheet.sheets) {
                     json properties{{"sheetId", sheet.sheetId},
                                     {"title", sheet.title},
                                     {"sheetType", sheet.chart ? "OBJECT" : "GRID"}};
                     if (!sheet.chart)
                         properties["gridProperties"] = {{"rowCount", sheet.rowCount}, {"columnCount", 26}};
                     sheets.push_back({{"properties", properties}});
                 }
                 for (const NamedRange& range : spreadsheet.namedRanges) {
                     // A GridRange leaves out every field that is zero.
                     json bounds = json::object();
                     // For example, rows 0 to 3 and columns 1 to 4 of sheet 0 give only
                     // endRowIndex 3, startColumnIndex 1 and endColumnIndex 4, so the client must
                     // read an absent field as zero.
                     const auto put = [&](const char* key, int value) {
                         if (value != 0)
                             bounds[key] = value;
                     };
                     put("sheetId", range.sheetId);
                     put("startRowIndex", range.startRow);
                     put("endRowIndex", range.endRow);
                     // A negative start column marks a range of whole rows, which has no column
                     // bounds at all.
                     if (range.startColumn >= 0) {
                         put("startColumnIndex", range.startColumn);
                         put("endColumnIndex", range.endColumn);
                     }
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
    Data("GET", R"(/v4/spreadsheets/([^/]+)/values/(.+))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             Spreadsheet* spreadsheet = nullptr;
             for (Spreadsheet& each : spreadsheets_)
                 if (each.id == request.matches[1])
                     spreadsheet = &each;
             const std::string range = request.matches[2];
             const auto parts = SplitRange(range);
             const Sheet* sheet = nullptr;
             // The bounds are zero-based and include both ends. INT32_MAX means open and is cut
             // down to the sheet's size further on.
             int top = 0, left = 0, bottom = INT32_MAX, right = INT32_MAX;
             // Three kinds of range are told apart: a title with valid cells, a bare name, and
             // anything else, which leaves the sheet unset and is refused below. An unknown
             // spreadsheet ends in the same refusal.
             if (spreadsheet && parts && !parts->second.empty() && IsA1(parts->second)) {
                 sheet = FindSheet(*spreadsheet, parts->first);
                 const std::string& a1 = parts->second;
                 const std::size_t colon = a1.find(':');
                 const auto first = ParseA1(a1.substr(0, colon));
                 const auto last = colon == std::string::npos ? first : ParseA1(a1.substr(colon + 1));
                 // "B3:D9" gives rows 2 to 8 and columns 1 to 3; "3:9" has no letters, so its
                 // columns run from 0 to open; "B3:B" is open at the bottom.
                 top = std::max(first.first, 0);
                 left = std::max(first.second, 0);
                 bottom = last.first < 0 ? INT32_MAX : last.first;
                 right = last.second < 0 ? INT32_MAX : last.second;
             } else if (spreadsheet && parts && parts->second.empty()) {
                 // A bare name is looked up among the named ranges only; a sheet's title alone
                 // finds nothing here and is refused.
                 for (const NamedRange& named : spreadsheet->namedRanges) {
                     if (named.name != range)
                         continue;
                     for (const Sheet& each : spreadsheet->sheets)
                         if (each.sheetId == named.sheetId)
                             sheet = &each;
                     top = named.startRow;
                     // A named range's ends are exclusive: start row 1 and end row 4 mean rows 1
                     // to 3.
                     bottom = named.endRow - 1;
                     left = std::max(named.startColumn, 0);
                     right = named.startColumn < 0 ? INT32_MAX : named.endColumn - 1;
                 }
             }
             if (!sheet || sheet->chart) {
                 RangeRefused(answer, range);
                 return;
             }
             // Cuts an open range to the sheet's rows; without this, the loop over the rows would
             // run up to INT32_MAX.
             bottom = std::min(bottom, sheet->rowCount - 1);
             const auto [topLeft, bottomRight] = Bounds(sheet->cells);
             // Columns end at the last one that holds text. On an empty sheet that is -1, so no
             // column is read.
             right = std::min(right, bottomRight.second);
             json columns = json::array();
             for (int column = left; column <= right; ++column) {
                 json cells = json::array();
                 for (int row = top; row <= bottom; ++row) {
                     const auto found = sheet->cells.find({row, column});
                     cells.push_back(found == sheet->cells.end() ? "" : found->second);
                 }
                 // Trailing blanks are dropped while inner ones stay: "a", "", "b", "" becomes
                 // "a", "", "b". Clients must therefore expect columns of unequal length.
                 while (!cells.empty() && cells.back() == "")
                     cells.erase(cells.size() - 1);
                 columns.push_back(cells);
             }
             // Only empty columns at the end go. One between filled columns remains as an empty
             // list, so that the later ones keep their position.
             while (!columns.empty() && columns.back().empty())
                 columns.erase(columns.size() - 1);
             json values{{"range", range}, {"majorDimension", "COLUMNS"}};
             // A range without any text is answered with no "values" field at all, not with an
             // empty list.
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
                     const auto parts = SplitRange(range);
                     Sheet* sheet =
                         parts && IsA1(parts->second) ? FindSheet(spreadsheet, parts->first) : nullptr;
                     // The first refused range ends the request with status 400; entries stored
                     // before it stay stored.
                     if (!sheet || sheet->chart) {
                         RangeRefused(answer, range);
                         return;
                     }
                     const auto at = ParseA1(parts->second);
                     // Each entry carries one value, the first of its first list, and goes through
                     // Store so that apostrophes and formulas are treated as typed input.
                     Store(sheet->cells, sheet->formulas, at, data.at("values").at(0).at(0));
                     responses.push_back({{"spreadsheetId", spreadsheet.id},
                                          {"updatedRange", QuotedTitle(sheet->title) + "!" + parts->second},
                                          {"updatedCells", 1}});
                 }
             }
             Json(answer, json{{"spreadsheetId", request.matches[1]}, {"responses", responses}}.dump());
         });
    // Last, so that no request can arrive before the routes are in place.
    Start();
}

void GoogleService::ExpiredAnswer(httplib::Response& answer) const {
    Json(
        answer,
        R"({"error":{"code":401,"message":"Request had invalid authentication credentials.","status":"UNAUTHENTICATED"}})",
        401);
}

std::string GoogleService::PageRefusal(const httplib::Params& query) const {
    if (Field(query, "access_type") != "offline")
        return "access_type must be offline for a refresh token";
    return {};
}

bool GoogleService::GivesRefreshToken(const Page& page) {
    // A refresh token comes only with a consent: the first, or one asked for again.
    const bool gives = !consented_ || page.consent;
    consented_ = true;
    return gives;
}

GoogleService::Sheet* GoogleService::FindSheet(Spreadsheet& spreadsheet, const std::string& title) {
    for (Sheet& sheet : spreadsheet.sheets)
        if (sheet.title == title)
            return &sheet;
    return nullptr;
}

void GoogleService::AddSpreadsheet(Spreadsheet spreadsheet) {
    const std::lock_guard lock(mutex_);
    spreadsheets_.push_back(std::move(spreadsheet));
}

// Returns a reference into spreadsheets_, so the caller must hold mutex_ for as long as it uses
// the result. An unknown name throws, which makes a misspelt name in a test fail loudly.
GoogleService::Spreadsheet& GoogleService::Find(const std::string& name) {
    for (Spreadsheet& spreadsheet : spreadsheets_)
        if (spreadsheet.name == name)
            return spreadsheet;
    throw std::out_of_range(name);
}

// Row and column are zero-based, so B6 is (5, 1). An unwritten cell reads as empty, and an unknown
// sheet gives a text that no test is likely to expect.
std::string GoogleService::Cell(const std::string& spreadsheet, const std::string& sheet, int row,
                                int column) {
    const std::lock_guard lock(mutex_);
    const Sheet* found = FindSheet(Find(spreadsheet), sheet);
    if (!found)
        return "<no sheet>";
    const auto cell = found->cells.find({row, column});
    return cell == found->cells.end() ? "" : cell->second;
}

bool GoogleService::IsFormula(const std::string& spreadsheet, const std::string& sheet, int row, int column) {
    const std::lock_guard lock(mutex_);
    const Sheet* found = FindSheet(Find(spreadsheet), sheet);
    return found && found->formulas.contains({row, column});
}

// Microsoft Graph.

GraphService::GraphService() : LoopbackService("graph-client", "") {
    TokenEndpoint("/test-tenant/oauth2/v2.0/token");
    Data("GET", "/v1.0/me", [](const httplib::Request&, httplib::Response& answer) {
        Json(answer, R"({"displayName":"Grace Hopper"})");
    });
    Data("GET", R"(/v1\.0/me/drive/root/search\(q='\.xlsx'\))",
         [this](const httplib::Request& request, httplib::Response& answer) {
             // As with Google's page token, the value is the index of the first workbook of the
             // page.
             const std::size_t start =
                 request.has_param("$skiptoken") ? std::stoul(request.get_param_value("$skiptoken")) : 0;
             json items = json::array();
             for (std::size_t index = start;
                  index < workbooks_.size() && index < start + std::size_t(pageSize); ++index)
                 items.push_back({{"id", workbooks_[index].id}, {"name", workbooks_[index].name}});
             json page{{"value", items}};
             // The link is a complete address that the client is to follow as it stands. A test
             // can put another address in its place through foreignNextLink to see what the client
             // does with it.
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
             // Only a close that names its session lowers the count, though the answer is 204
             // either way. A count back at zero thus shows that the closes came with the header.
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
    Data("GET", R"(/v1\.0/me/drive/items/([^/]+)/workbook/tables(?:\('([^']+)'\)|/([^/]+))/worksheet)",
         [this](const httplib::Request& request, httplib::Response& answer) {
             // The table may be addressed as tables('id') or tables/id; each form has its own
             // group, and only one of them matches.
             const std::string id = request.matches[2].matched ? request.matches[2] : request.matches[3];
             const Sheet* table = FindSheet(request.matches[1], id);
             // A worksheet's id sent in the table's place is turned down here, because FindSheet
             // finds both kinds.
             const Sheet* worksheet =
                 table && table->table ? FindSheet(request.matches[1], table->worksheet) : nullptr;
             if (!worksheet) {
                 Json(answer, R"({"error":{"code":"ItemNotFound","message":"The item was not found."}})",
                      404);
                 return;
             }
             Json(answer, json{{"id", worksheet->id}, {"name", worksheet->name}}.dump());
         });
    Data(
        "GET",
        R"(/v1\.0/me/drive/items/([^/]+)/workbook/(worksheets|tables)\('([^']+)'\)/(usedRange(\(valuesOnly=true\))?|range))",
        [this](const httplib::Request& request, httplib::Response& answer) {
            const Sheet* sheet = FindSheet(request.matches[1], request.matches[3]);
            // The item must be of the kind the path names, and each kind has its own call:
            // usedRange for worksheets and range for tables. Mixed forms get the same 404 as an
            // unknown id.
            if (!sheet || sheet->table != (request.matches[2] == "tables") ||
                sheet->table != (request.matches[4] == "range")) {
                Json(answer, R"({"error":{"code":"ItemNotFound","message":"The item was not found."}})", 404);
                return;
            }
            // Without valuesOnly, cells that carry only formatting count as used.
            const bool valuesOnly = request.matches[5].matched;
            // With text only in B2 and formatting in D9, the values-only range is one cell, while
            // the plain one reaches from B2 to D9.
            const auto [topLeft, bottomRight] =
                Bounds(sheet->cells, valuesOnly ? Positions() : sheet->formatted);
            json range{{"rowIndex", 0},
                       {"columnIndex", 0},
                       {"rowCount", 0},
                       {"columnCount", 0},
                       {"text", json::array()}};
            // An empty sheet keeps the zeros above. Its corners must not be used, as the top left
            // is still at INT32_MAX.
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
                // Text filling B2 to D3 gives row and column index 1, row count 2 and column count
                // 3.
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
        const json& requests = body.at("requests");
        // The addresses inside a batch are relative to the version root, and a batch holds 20 at most.
        const bool wellFormed =
            requests.size() <= 20 && std::all_of(requests.begin(), requests.end(), [](const json& each) {
                return each.at("url").get<std::string>().starts_with("/");
            });
        // A malformed batch is refused as a whole, before anything is written and before its size
        // is recorded.
        if (!wellFormed) {
            Json(answer, R"({"error":{"code":"BadRequest","message":"Invalid batch payload format."}})", 400);
            return;
        }
        // Accepts one cell only, such as "B6"; an address with a colon does not match and is
        // refused like any other unknown request.
        static const std::regex write(
            R"(/me/drive/items/([^/]+)/workbook/worksheets(?:\('([^']+)'\)|/([^/(]+))/range\(address='([A-Z]+[0-9]+)'\))");
        json responses = json::array();
        batchSizes_.push_back(int(requests.size()));
        for (const json& each : requests) {
            std::smatch match;
            const std::string url = each.at("url");
            // Refuses a single request of the batch. The batch itself still answers 200, so the
            // client has to read the status of each response by its id.
            const auto refuse = [&](int status, const char* code, const std::string& message) {
                responses.push_back({{"id", each.at("id")},
                                     {"status", status},
                                     {"body", {{"error", {{"code", code}, {"message", message}}}}}});
            };
            if (each.at("method") != "PATCH" || !std::regex_match(url, match, write)) {
                refuse(400, "BadRequest", "No PATCH of a worksheet's range: " + url);
                continue;
            }
            const std::string workbookId = match[1];
            Sheet* worksheet = FindSheet(workbookId, match[2].matched ? match[2] : match[3]);
            if (!worksheet || worksheet->table) {
                refuse(404, "ItemNotFound", "The item was not found.");
                continue;
            }
            const auto cell = ParseA1(match[4]);
            // Tested before the throttling, so a cell in conflict does not use up one of the
            // throttled writes. Nothing is stored for it.
            if (unconfirmed.contains(cell)) {
                refuse(409, "EditConflict", "The cell is being edited.");
                continue;
            }
            // With throttledWrites at 2 and five writes in the batch, the first two get 429 and
            // the other three are stored; sending those two again then succeeds.
            if (throttledWrites > 0) {
                --throttledWrites;
                responses.push_back({{"id", each.at("id")},
                                     {"status", 429},
                                     {"headers", {{"Retry-After", std::to_string(throttleSeconds)}}},
                                     {"body", {{"error", {{"code", "TooManyRequests"}}}}}});
                continue;
            }
            // CellOwner falls back to the worksheet itself, so the pointer is never null. The
            // reference stays good because the lock is held to the end of the handler.
            Sheet& owner = *CellOwner(workbookId, *worksheet, cell);
            const std::string value = each.at("body").at("values").at(0).at(0);
            Store(owner.cells, owner.formulas, cell, value);
            // The address names the worksheet even when the text went into a table lying on it.
            const std::string address = QuotedTitle(worksheet->name) + "!" + std::string(match[4]);
            responses.push_back({{"id", each.at("id")},
                                 {"status", 200},
                                 {"body",
                                  {{"address", address},
                                   {"rowIndex", cell.first},
                                   {"columnIndex", cell.second},
                                   {"values", json::array({json::array({owner.cells[cell]})})}}}});
        }
        Json(answer, json{{"responses", responses}}.dump());
    });
    Start();
}

void GraphService::ExpiredAnswer(httplib::Response& answer) const {
    Json(answer, R"({"error":{"code":"InvalidAuthenticationToken","message":"Access token has expired."}})",
         401);
}

std::string GraphService::PageRefusal(const httplib::Params& query) const {
    if (Field(query, "scope").find("offline_access") == std::string::npos)
        return "without offline_access there is no refresh token";
    return {};
}

// Searches by id, and returns tables as well as worksheets; a caller that needs one kind has to
// check the flag itself.
GraphService::Sheet* GraphService::FindSheet(const std::string& workbookId, const std::string& sheetId) {
    for (Workbook& workbook : workbooks_)
        if (workbook.id == workbookId)
            for (Sheet& sheet : workbook.sheets)
                if (sheet.id == sheetId)
                    return &sheet;
    return nullptr;
}

// Finds where a cell of a worksheet is kept. A table on that worksheet holds its own cells, so a
// write inside it must go there for a later read of the table to show it.
GraphService::Sheet* GraphService::CellOwner(const std::string& workbookId, Sheet& worksheet,
                                             std::pair<int, int> cell) {
    for (Workbook& workbook : workbooks_) {
        if (workbook.id != workbookId)
            continue;
        for (Sheet& table : workbook.sheets) {
            if (!table.table || table.worksheet != worksheet.id)
                continue;
            // The table's extent is the rectangle around its filled cells. If that is A1 to C4, a
            // write to B3 goes to the table and one to B6 to the worksheet; a table without text
            // contains no cell.
            const auto [topLeft, bottomRight] = Bounds(table.cells);
            if (cell.first >= topLeft.first && cell.first <= bottomRight.first &&
                cell.second >= topLeft.second && cell.second <= bottomRight.second)
                return &table;
        }
    }
    return &worksheet;
}

void GraphService::AddWorkbook(Workbook workbook) {
    const std::lock_guard lock(mutex_);
    workbooks_.push_back(std::move(workbook));
}

// Looks up by the names shown to people, unlike FindSheet, which goes by id. Text written into a
// table's area is found under the table's name, not the worksheet's. An unknown workbook gives
// "<no sheet>" too and does not throw.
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

bool GraphService::IsFormula(const std::string& workbook, const std::string& sheet, int row, int column) {
    const std::lock_guard lock(mutex_);
    for (const Workbook& each : workbooks_)
        if (each.name == workbook)
            for (const Sheet& candidate : each.sheets)
                if (candidate.name == sheet)
                    return candidate.formulas.contains({row, column});
    return false;
}

// One entry for each well-formed batch in order of arrival, counting all its requests, including
// those refused or throttled.
std::vector<int> GraphService::BatchSizes() const {
    const std::lock_guard lock(mutex_);
    return batchSizes_;
}

int GraphService::OpenSessions() const {
    const std::lock_guard lock(mutex_);
    return openSessions_;
}

} // namespace loopback
