/*
 * Sends GET and POST requests through libcurl and collects status, headers and body in memory. The
 * public calls check the header lines and pass a Request to Send, which follows redirects itself,
 * one SendOnce per hop, and decides what may go along to the next address. A result of kSuccess
 * means that an answer arrived, not that the server agreed: a 404 is a success here, so callers
 * have to look at the status.
 */
#include "core/api/IQVHTTPUtils.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"
#include "net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace core {
namespace {

// These are long because easySetOption is variadic and libcurl reads a long for both options. The
// limits hold for one hop, not for a chain: six requests of 120 seconds can take 720 seconds.
constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 120;
constexpr int kMostRedirects = 5;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char each) { return static_cast<char>(std::tolower(each)); });
    return lower;
}

/// The name of a header line "Name: value", or none when it is no such field.
std::optional<std::string> FieldName(const std::string& line) {
    // A line without a colon, or with nothing before it, has no name.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    static constexpr std::string_view kTokenSymbols = "!#$%&'*+-.^_`|~";
    // A space isn't among the symbols, so "Name : x" gives none as well.
    for (std::size_t index = 0; index < colon; ++index) {
        const auto each = static_cast<unsigned char>(line[index]);
        if (!std::isalnum(each) && kTokenSymbols.find(static_cast<char>(each)) == std::string_view::npos)
            return std::nullopt;
    }
    // Looks at the value too: a line break there would end this field and begin another one.
    if (line.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return Lower(std::string_view(line).substr(0, colon));
}

/// "scheme://host[:port]" of an address, the scheme and host in lower case.
std::string Origin(const std::string& address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return {};
    // The search starts behind the "://", or it would stop at those slashes: with "https" the mark
    // is at 5 and the search begins at 8. A port is compared as written, so an address that spells
    // out the default port counts as another origin than one that leaves it out.
    return Lower(address.substr(0, address.find_first_of("/?#", scheme + 3)));
}

// Owns the list that libcurl reads during the transfer. libcurl doesn't copy it, so this object
// must outlive easyPerform. Copying is barred because two owners would free one list.
struct HeaderList {
    explicit HeaderList(const CurlLibrary& library) : curl(library) {}
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl.listFreeAll(list); }
    void Add(const std::string& line) { list = curl.listAppend(list, line.c_str()); }

    const CurlLibrary& curl;
    curl_slist* list = nullptr;
};

struct Request {
    std::string address;
    std::vector<std::string> headers; ///< checked field lines
    bool post = false;
    // A view of the caller's bytes, which must stay valid until Send returns.
    std::string_view body;
};

// libcurl takes a return value other than the number of bytes offered as an error and ends the
// transfer. The body comes in pieces, hence the appending.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    // Without its line end, the blank line that closes the headers is empty and is left out below.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    auto& headers = *static_cast<std::vector<std::string>*>(target);
    // A new status line starts the headers of the next answer (after 100 Continue).
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (!line.empty()) {
        headers.push_back(std::move(line));
    }
    return size * count;
}

class HttpUtils final : public CPMUnknown<IQVHTTPUtils> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode HTTPGetToMemory(const std::string& address, const std::vector<PMString>& headerLines,
                              HTTPResponse& response, PMString& errorText) override {
        return Send({address, CheckedHeaders(headerLines, false), false, {}}, response, errorText);
    }

    ErrorCode HTTPPost(const std::string& address, const std::vector<PMString>& headerLines,
                       std::string_view body, HTTPResponse& response, PMString& errorText) override {
        return Send({address, CheckedHeaders(headerLines, true), true, body}, response, errorText);
    }

    int32 GetLastStatus() const override { return lastStatus_; }

    // Bytes other than letters, digits and the four marks become a percent sign and two hex
    // digits, so a slash turns into %2F and a two-byte UTF-8 character into two such groups.
    std::string EscapeForPath(std::string_view text) const override {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string escaped;
        for (const char each : text) {
            // isalnum needs an unsigned value; a plain char can be negative for bytes from 0x80.
            const auto byte = static_cast<unsigned char>(each);
            if (std::isalnum(byte) || each == '-' || each == '.' || each == '_' || each == '~') {
                escaped.push_back(each);
            } else {
                escaped.push_back('%');
                escaped.push_back(kHex[byte >> 4]);
                escaped.push_back(kHex[byte & 0xF]);
            }
        }
        return escaped;
    }

private:
    // Lines that are no valid field are left out without an error.
    static std::vector<std::string> CheckedHeaders(const std::vector<PMString>& lines, bool post) {
        std::vector<std::string> headers;
        bool typed = false;
        for (const PMString& text : lines) {
            std::string line = text.ToUTF8();
            const auto name = FieldName(line);
            // The length is left to libcurl, which gets the body size in SendOnce; a caller's own
            // could contradict it.
            if (!name || *name == "content-length")
                continue;
            typed = typed || *name == "content-type";
            headers.push_back(std::move(line));
        }
        // A form is assumed only when the caller names no content type.
        if (post && !typed)
            headers.emplace_back("Content-Type: application/x-www-form-urlencoded");
        return headers;
    }

    ErrorCode Send(Request request, HTTPResponse& response, PMString& errorText) {
        response = {};
        // Hop 0 is the request itself, so up to five redirects are followed with six requests. A
        // redirect in answer to the sixth ends in the error below.
        for (int hop = 0; hop <= kMostRedirects; ++hop) {
            std::string location;
            const ErrorCode sent = SendOnce(request, response, location, errorText);
            if (sent != kSuccess || location.empty())
                return sent;
            // The next hop is a new request: credentials stay behind, and a redirected form becomes a
            // plain request unless the server asked for the same method. What a POST carries (a
            // refresh token, a client secret) never goes to another origin, nor does a session.
            const bool elsewhere = Origin(location) != Origin(request.address);
            // 307 and 308 ask for the same method and body again; after other redirects a POST
            // goes on as a GET without its body.
            const bool samePost = request.post && (response.status == 307 || response.status == 308);
            if (samePost && elsewhere) {
                errorText = PMString("The request to " + Origin(request.address) +
                                     " was redirected to another origin and was not sent there.");
                return kHTTPRequestError;
            }
            request.address = location;
            // Authorization and Cookie are dropped on a redirect within the same origin too, while
            // the session header stays there. FieldName gives lower-case names, so the spelling in
            // the line doesn't matter.
            std::erase_if(request.headers, [elsewhere](const std::string& line) {
                const auto name = FieldName(line);
                return name && (*name == "authorization" || *name == "cookie" ||
                                (elsewhere && *name == "workbook-session-id"));
            });
            if (!samePost) {
                request.post = false;
                request.body = {};
            }
        }
        errorText = PMString("Too many redirects.");
        return kHTTPRequestError;
    }

    ErrorCode SendOnce(const Request& request, HTTPResponse& response, std::string& location,
                       PMString& errorText) {
        std::string reason;
        const CurlLibrary* library = CurlLibrary::Get(reason);
        if (!library) {
            errorText = PMString("The HTTP client could not be started: " + reason);
            return kHTTPRequestError;
        }
        const CurlLibrary& curl = *library;
        // Cleans up the handle on each way out of this method. A new handle per hop means that no
        // option or cookie carries over from the one before.
        std::unique_ptr<CURL, void (*)(CURL*)> session(curl.easyInit(), curl.easyCleanup);
        if (!session) {
            errorText = PMString("The HTTP client could not be started.");
            return kHTTPRequestError;
        }
        HeaderList headers(curl);
        for (const auto& line : request.headers)
            headers.Add(line);
        // Emptied for each hop, or the body of a redirect answer would stand before the final one,
        // since CollectBody appends.
        response = {};
        CURL* handle = session.get();
        curl.easySetOption(handle, CURLOPT_URL, request.address.c_str());
        // Holds for redirect targets as well, because they come through this method like the first
        // address.
        curl.easySetOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        // Off, so that libcurl reports a redirect and Send decides what is sent on.
        curl.easySetOption(handle, CURLOPT_FOLLOWLOCATION, 0L);
        curl.easySetOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 asks that the certificate match the host name; the option above has the
        // certificate itself verified.
        curl.easySetOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        curl.easySetOption(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl.easySetOption(handle, CURLOPT_TIMEOUT, kTransferSeconds);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        curl.easySetOption(handle, CURLOPT_NOSIGNAL, 1L);
        curl.easySetOption(handle, CURLOPT_HTTPHEADER, headers.list);
        curl.easySetOption(handle, CURLOPT_WRITEFUNCTION, &CollectBody);
        curl.easySetOption(handle, CURLOPT_WRITEDATA, &response.body);
        curl.easySetOption(handle, CURLOPT_HEADERFUNCTION, &CollectHeader);
        curl.easySetOption(handle, CURLOPT_HEADERDATA, &response.headers);
        if (request.post) {
            curl.easySetOption(handle, CURLOPT_POST, 1L);
            // libcurl keeps this pointer and doesn't copy the bytes. The size is given because a
            // view has no closing zero.
            curl.easySetOption(handle, CURLOPT_POSTFIELDS, request.body.data());
            curl.easySetOption(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(request.body.size()));
        }
        const CURLcode result = curl.easyPerform(handle);
        if (result != CURLE_OK) {
            errorText = PMString(std::string("The request to ") + request.address +
                                 " failed: " + curl.easyError(result));
            return kHTTPRequestError;
        }
        long status = 0;
        curl.easyGetInfo(handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int32>(status);
        // Set after a completed hop only, so a failed transfer leaves the earlier status here.
        lastStatus_ = response.status;
        if (status >= 300 && status < 400) {
            char* redirect = nullptr;
            // libcurl gives the target as a full address even when the server sent a relative one.
            // The string belongs to the handle, so it is copied before the handle goes. An answer
            // such as 304 has no target; location stays empty and Send returns it as final.
            curl.easyGetInfo(handle, CURLINFO_REDIRECT_URL, &redirect);
            if (redirect)
                location = redirect;
        }
        return kSuccess;
    }

    int32 lastStatus_ = 0;
};

QV_REGISTER_IMPLEMENTATION(HttpUtils, IQVHTTPUtils, kHTTPUtilsImpl)

} // namespace
} // namespace core
