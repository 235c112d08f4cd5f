#pragma once
// The signed-in connection to one of the two services: it holds the user's tokens, opens the sign-in
// page, exchanges the browser's code for tokens, refreshes the access token and sends authorised
// requests through the core's HTTP utility, refreshing once and retrying once when the service says
// the access token has expired. Google's is known as QVGoogleAuth, Microsoft's as QVMSOfficeConnection.

#include "cloud/CloudService.h"
#include "cloud/SignInRequest.h"
#include "host/api/PMString.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

using Json = nlohmann::json;

class QVCloudConnection {
public:
    explicit QVCloudConnection(const ServiceTable& table);

    const ServiceTable& Table() const { return table_; }

    /// The service's sign-in page for a state and a PKCE challenge; with consent, Google asks the
    /// person again and so gives a refresh token anew.
    std::string AuthenticationAddress(const std::string& state, const std::string& challenge,
                                      bool consent = false) const;
    void OpenAuthenticationInBrowser(const std::string& state, const std::string& challenge,
                                     bool consent = false) const;

    /// The request-text form: takes the code out of a redirect request that carries the state
    /// expected, and exchanges it with the page's PKCE verifier. kSuccess, or the code of the failure
    /// with its message.
    ErrorCode Authenticate(std::string_view request, const std::string& state, const std::string& verifier,
                           PMString& errorText);
    /// The blocking form: listens on the sign-in port itself, opens the page, reads one request and
    /// answers the browser with a redirect. Gives up when the host's clock passes the time limit.
    ErrorCode AuthenticateWithListener(PMString& errorText, std::chrono::milliseconds timeLimit);

    void ExchangeCodeForTokens(const std::string& code, const std::string& verifier);
    /// Refreshes the access token; a refresh token that the answer carries replaces the one held.
    void RefreshAccessToken();

    /// A throttled service asked to wait so long before the next try: waits on the host's clock and
    /// answers true, or answers false when the wait would pass what one operation may wait in all.
    bool WaitToRetry(std::chrono::seconds wait);
    /// Starts a new operation, which may wait again.
    void ResetWaits() { waited_ = {}; }

    /// Authorised requests; a Graph request may name its workbook session.
    std::string Get(const std::string& address, const std::string& session = {});
    std::string Post(const std::string& address, const std::string& body, const std::string& session = {});
    /// As Get and Post, the answer parsed and checked; an answer that is not a JSON object is null.
    Json GetJSON(const std::string& address, const std::string& session = {});
    Json PostJSON(const std::string& address, const std::string& body, const std::string& session = {});

    /// Raises the service's own error when an answer carries one.
    void ThrowIfError(const Json& answer) const;

    /// The account's display name, empty on any failure; Google puts the picture address in detail.
    std::string GetUserName(std::string& detail);
    /// Google's picker page with a fresh access token; false after an alert.
    bool OpenGoogleSheetsPage();

    const std::string& GetAccessToken() const { return accessToken_; }
    const std::string& GetTokenType() const { return tokenType_; }
    const std::string& GetRefreshToken() const { return refreshToken_; }
    void SetAccessToken(const std::string& token) { accessToken_ = token; }
    void SetTokenType(const std::string& type) { tokenType_ = type; }
    void SetRefreshToken(const std::string& token) { refreshToken_ = token; }

    /// The service addresses, from the installation settings.
    std::string TokenAddress() const;
    std::string DataAddress() const;  ///< Graph, or the Sheets API
    std::string DriveAddress() const; ///< the Drive API (Google)

private:
    enum class Method { Get, Post };
    void EnsureAccessToken(Method method);
    /// One request; a throttled answer that names its wait is waited for and tried once more.
    std::string Attempt(Method method, const std::string& address, const std::string& body,
                        const std::string& session, bool mayRetry = true);
    std::string Authorised(Method method, const std::string& address, const std::string& body,
                           const std::string& session);
    void StoreTokens(const Json& answer);
    /// The secret to send, or none for a public client.
    std::optional<std::string> ClientSecret() const;
    void Log(const std::string& line) const;
    std::string Prefix() const { return table_.className; }

    const ServiceTable& table_;
    std::string accessToken_;
    std::string tokenType_;
    std::string refreshToken_;
    std::chrono::seconds waited_{0};
};

/// The seconds of a throttled answer's Retry-After field, when its status is 429 or 503.
std::optional<std::chrono::seconds> RetryAfter(int32 status, const std::vector<std::string>& headerLines);

/// Parses an answer: the object, or null when the text is not a JSON object.
Json ParseAnswer(std::string_view text);

} // namespace cloud
