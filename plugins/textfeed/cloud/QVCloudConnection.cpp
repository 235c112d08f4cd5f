/*
 * Signs the user in to Google or Microsoft with OAuth and sends the requests of the service
 * clients with the resulting tokens. Sign-in opens the browser, and Authenticate takes the
 * redirect that comes back and exchanges its code for tokens. After that, Get and Post go through
 * Authorised, which obtains an access token when none is held and repeats a request once after an
 * expired one. Attempt does the single HTTP exchange and may wait once for a busy service.
 * Failures leave as QVError with the codes of the service table, and it is the expired code among
 * them that starts a refresh.
 */
#include "cloud/QVCloudConnection.h"

#include "cloud/CloudErrors.h"
#include "core/api/IQVHTTPUtils.h"
#include "core/api/IQVUtilities.h"
#include "core/api/IQVWorkspaceSettings.h"
#include "host/api/Alerts.h"
#include "host/api/InstallationSettings.h"
#include "host/api/Session.h"
#include "shared/api/QVError.h"
#include "shared/api/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace cloud {
namespace {

/// How long one operation waits in all for services that ask it to wait.
constexpr std::chrono::seconds kMostWaiting{120};

/// The scope identifiers that a Google sign-in asks for; identifiers, not addresses to reach.
constexpr const char* kGoogleScopes = "https://www.googleapis.com/auth/spreadsheets "
                                      "https://www.googleapis.com/auth/userinfo.profile "
                                      "https://www.googleapis.com/auth/drive.file";
// Already percent-encoded, so it goes into the address as it stands; encoding it again would turn
// %20 into %2520. The Google scopes are plain text and are encoded where they are used. Without
// offline_access Microsoft issues no refresh token.
constexpr const char* kMicrosoftScopes = "offline_access%20User.Read%20Files.Read.All%20Files.ReadWrite.All";

// A missing key and a value of another type both give nullopt, while an empty string stays a
// value; callers that need text must test for empty as well.
std::optional<std::string> StringAt(const Json& object, const char* key) {
    if (object.is_object()) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string())
            return found->get<std::string>();
    }
    return std::nullopt;
}

} // namespace

// Parsing without exceptions turns malformed text into a discarded value, which is no object.
// That, an empty body and a top-level array all come back as null, so callers need one is_object
// test instead of a handler.
Json ParseAnswer(std::string_view text) {
    Json answer = Json::parse(text, nullptr, false);
    return answer.is_object() ? answer : Json();
}

QVCloudConnection::QVCloudConnection(const ServiceTable& table) : table_(table) {}

void QVCloudConnection::Log(const std::string& line) const {
    const InterfacePtr<IQVLogUtils> log = QueryUtils<IQVLogUtils>();
    if (log && log->IsLoggingEnabled())
        log->LogLine(line);
}

std::optional<std::string> QVCloudConnection::ClientSecret() const {
    if (table_.service == Service::Google)
        return RequiredSetting("google.clientSecret");
    // A secret of the workspace's own takes the place of the installation's. Without either the app
    // is a public client, which must send none.
    if (const auto settings = QueryWorkspaceInterface<IQVWorkspaceSettings>()) {
        const auto value = settings->GetValue(PMString("Quorvel"), PMString("Excel Online Client Secret"));
        if (value && !value->empty())
            return value->ToUTF8();
    }
    // An empty value counts as unset at both places, so an emptied workspace field falls back to
    // the installation's secret.
    const auto installed = InstallationSettings::Get("microsoft.clientSecret");
    if (installed && !installed->empty())
        return *installed;
    return std::nullopt;
}

// Microsoft's address carries the tenant as a path segment; "common" admits accounts of any
// tenant. Sign-in and token request must name the same tenant, which is why both read the same
// setting with the same default.
std::string QVCloudConnection::TokenAddress() const {
    if (table_.service == Service::Microsoft) {
        return ServiceAddress("microsoft.identityAddress", "https://login.microsoftonline.com") + "/" +
               InstallationSettings::Get("microsoft.tenant", "common") + "/oauth2/v2.0/token";
    }
    return ServiceAddress("google.oauthAddress", "https://oauth2.googleapis.com") + "/token";
}

// Callers append paths that begin with a slash, such as "/v1.0/me".
std::string QVCloudConnection::DataAddress() const {
    if (table_.service == Service::Microsoft)
        return ServiceAddress("microsoft.graphAddress", "https://graph.microsoft.com");
    return ServiceAddress("google.sheetsAddress", "https://sheets.googleapis.com");
}

std::string QVCloudConnection::DriveAddress() const {
    return ServiceAddress("google.driveAddress", "https://www.googleapis.com");
}

// The challenge is the S256 hash of the verifier that ExchangeCodeForTokens sends later, which
// ties the code to this sign-in. The state comes back in the redirect, where Authenticate compares
// it. Asking for consent makes Google issue a refresh token again for an account that has already
// agreed; access_type=offline is its counterpart to Microsoft's offline_access.
std::string QVCloudConnection::AuthenticationAddress(const std::string& state, const std::string& challenge,
                                                     bool consent) const {
    const std::string clientId = RequiredSetting(std::string(table_.settingsKey) + ".clientId");
    const std::string proof = "&code_challenge=" + challenge + "&code_challenge_method=S256";
    const std::string prompt = consent ? "&prompt=consent" : "";
    if (table_.service == Service::Microsoft) {
        return ServiceAddress("microsoft.identityAddress", "https://login.microsoftonline.com") + "/" +
               InstallationSettings::Get("microsoft.tenant", "common") +
               "/oauth2/v2.0/authorize?client_id=" + clientId +
               "&response_type=code&redirect_uri=" + RedirectAddress() + "&scope=" + kMicrosoftScopes +
               proof + prompt + "&state=" + state;
    }
    return ServiceAddress("google.accountsAddress", "https://accounts.google.com") +
           "/o/oauth2/v2/auth?access_type=offline&response_type=code&client_id=" + clientId +
           "&redirect_uri=" + RedirectAddress() + "&scope=" + PercentEncoded(kGoogleScopes) + proof + prompt +
           "&state=" + state;
}

void QVCloudConnection::OpenAuthenticationInBrowser(const std::string& state, const std::string& challenge,
                                                    bool consent) const {
    const std::string address = AuthenticationAddress(state, challenge, consent);
    Log(Prefix() + "::OpenAuthenticationInBrowser - opening browser with URL '" + address + "'\r\n");
    if (ISession* session = GetExecutionContextSession())
        session->GetEnvironment().OpenBrowser(address);
}

// Turns the browser's redirect into tokens, or into an error code with its text; a QVError does
// not leave this method. A redirect with neither code nor error gives noActivationCode for
// Microsoft and errorReturned for Google.
ErrorCode QVCloudConnection::Authenticate(std::string_view request, const std::string& state,
                                          const std::string& verifier, PMString& errorText) {
    const ServiceCodes& codes = table_.codes;
    try {
        const RedirectRequest redirect = ParseRedirectRequest(request);
        const bool microsoft = table_.service == Service::Microsoft;
        // An empty code is treated differently by service: for Google it enters this branch and
        // ends as noActivationCode, for Microsoft it counts as no code, so that an error sent
        // along with it is still reported.
        if (redirect.code && (!microsoft || !redirect.code->empty())) {
            // The redirect must carry the state of the sign-in that was started. An empty expected
            // state is refused outright, or a redirect without one could match it.
            if (redirect.code->empty() || state.empty() || redirect.state != state) {
                Log(Prefix() + "::Authenticate - no activation code returned in response '" +
                    MaskedRequestLine(request) + "'\r\n");
                throw QVError(codes.noActivationCode);
            }
            ExchangeCodeForTokens(*redirect.code, verifier);
            return kSuccess;
        }
        if (microsoft && !redirect.error) {
            Log(Prefix() + "::Authenticate - no activation code returned in response '" +
                MaskedRequestLine(request) + "'\r\n");
            throw QVError(codes.noActivationCode);
        }
        Log(Prefix() + "::Authenticate - failed with error: '" + redirect.error.value_or("") + "'\r\n");
        throw QVError(codes.errorReturned);
    } catch (const QVError& error) {
        errorText = error.GetMessage();
        return error.GetCode();
    }
}

// Throws before changing anything when the access token is missing, so the refresh token held
// survives a bad answer.
void QVCloudConnection::StoreTokens(const Json& answer) {
    const auto access = StringAt(answer, "access_token");
    if (!access)
        throw QVError(table_.codes.missingJSONValue, PMString("access_token"));
    accessToken_ = *access;
    if (const auto type = StringAt(answer, "token_type"))
        tokenType_ = *type;
    // A service that rotates its refresh tokens sends a new one with a refresh, which takes the place
    // of the one held; an empty one never does.
    if (const auto refresh = StringAt(answer, "refresh_token"); refresh && !refresh->empty())
        refreshToken_ = *refresh;
}

// Calls Attempt directly, since Authorised would first ask for the very access token that is being
// fetched here. The redirect address has to equal the one sent with the sign-in, because the
// service compares the two.
void QVCloudConnection::ExchangeCodeForTokens(const std::string& code, const std::string& verifier) {
    const auto secret = ClientSecret();
    const std::string body =
        "code=" + PercentEncoded(code) +
        "&client_id=" + PercentEncoded(RequiredSetting(std::string(table_.settingsKey) + ".clientId")) +
        (secret ? "&client_secret=" + PercentEncoded(*secret) : std::string()) +
        "&grant_type=authorization_code&redirect_uri=" + PercentEncoded(RedirectAddress()) +
        "&code_verifier=" + PercentEncoded(verifier);
    const Json answer = ParseAnswer(Attempt(Method::Post, TokenAddress(), body, {}));
    // Has to come before StoreTokens, which would otherwise report a missing access_token in place
    // of the service's own error.
    ThrowIfError(answer);
    StoreTokens(answer);
}

void QVCloudConnection::RefreshAccessToken() {
    // A refresh that fails leaves no access token, so that the next request refreshes again.
    accessToken_.clear();
    // With both cleared, Attempt sends the token request without an Authorization header.
    tokenType_.clear();
    if (refreshToken_.empty())
        throw QVError(table_.codes.noRefreshToken);
    const std::string clientId =
        PercentEncoded(RequiredSetting(std::string(table_.settingsKey) + ".clientId"));
    const auto secret = ClientSecret();
    const std::string secretField = secret ? "&client_secret=" + PercentEncoded(*secret) : std::string();
    const std::string body = table_.service == Service::Microsoft
                                 ? "refresh_token=" + PercentEncoded(refreshToken_) +
                                       "&client_id=" + clientId + "&grant_type=refresh_token" + secretField
                                 : "refresh_token=" + PercentEncoded(refreshToken_) +
                                       "&client_id=" + clientId + secretField + "&grant_type=refresh_token";
    const Json answer = ParseAnswer(Attempt(Method::Post, TokenAddress(), body, {}));
    ThrowIfError(answer);
    StoreTokens(answer);
}

// Only checks that a token is held, not how old it is; expiry shows in the service's answer and is
// handled by Authorised.
void QVCloudConnection::EnsureAccessToken(Method method) {
    if (!accessToken_.empty())
        return;
    const std::string name =
        table_.service == Service::Microsoft || method == Method::Post ? "::Post" : "::Get";
    if (refreshToken_.empty()) {
        Log(Prefix() + name + " has no refresh token, use must log on again\r\n");
        throw QVError(table_.codes.noRefreshToken);
    }
    Log(Prefix() + name + " has no access token, attempting to refresh\r\n");
    RefreshAccessToken();
}

// Gives a wait only for status 429 or 503 with a readable Retry-After header, whose name is
// compared without regard to case: "retry-after: 30 " gives 30 seconds. With nullopt the caller
// treats the answer as an ordinary failure.
std::optional<std::chrono::seconds> RetryAfter(int32 status, const std::vector<std::string>& headerLines) {
    if (status != 429 && status != 503)
        return std::nullopt;
    for (const std::string& line : headerLines) {
        const std::size_t colon = line.find(':');
        // A line without a colon, such as the status line, gets an empty name and is skipped, so
        // colon + 1 below is reached only with a real position.
        std::string name = line.substr(0, colon == std::string::npos ? 0 : colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char each) { return char(std::tolower(each)); });
        if (name != "retry-after")
            continue;
        std::string_view value = std::string_view(line).substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        // Only a number of seconds: a date would be read on a clock that the service does not share.
        uint32 seconds = 0;
        // The whole value must be digits: "12abc" stops early, "-5" is refused for an unsigned
        // number, and a value beyond uint32 is an error. "0" is valid and means trying again at
        // once.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error == std::errc() && end == value.data() + value.size() && !value.empty())
            return std::chrono::seconds(seconds);
    }
    return std::nullopt;
}

// Draws on one allowance that all requests of the connection share. With 100 of the 120 seconds
// used, a wait of 20 is granted and one of 30 refused; a refusal leaves the allowance as it was.
// Batch writes call this too, so their waits count against the same sum.
bool QVCloudConnection::WaitToRetry(std::chrono::seconds wait) {
    if (wait > kMostWaiting - waited_)
        return false;
    waited_ += wait;
    if (ISession* session = GetExecutionContextSession())
        session->GetEnvironment().Pause(wait);
    return true;
}

// One HTTP exchange. A status below 400 returns the body as it is; anything else ends in a
// QVError, the service's own where the body holds one. mayRetry is false in the repeated call, so
// a request is repeated at most once for a busy service.
std::string QVCloudConnection::Attempt(Method method, const std::string& address, const std::string& body,
                                       const std::string& session, bool mayRetry) {
    std::vector<PMString> headers;
    if (!tokenType_.empty() && !accessToken_.empty()) {
        headers.emplace_back("Authorization: " + tokenType_ + " " + accessToken_);
        if (table_.service == Service::Microsoft && !session.empty())
            headers.emplace_back("workbook-session-id: " + session);
    }
    // The first character tells the two kinds of body apart: API calls send JSON objects, while
    // token requests send form fields beginning with "code=" or "refresh_token=". The empty body
    // that closes a workbook session gets no content type.
    if (method == Method::Post && !body.empty() && body.front() == '{')
        headers.emplace_back("Content-type: application/json");

    const ErrorCode failure = method == Method::Get ? table_.codes.getFailed : table_.codes.postFailed;
    const InterfacePtr<IQVHTTPUtils> http = QueryUtils<IQVHTTPUtils>();
    if (!http)
        throw QVError(failure, PMString("no HTTP client"));
    HTTPResponse response;
    PMString errorText;
    const ErrorCode sent = method == Method::Get
                               ? http->HTTPGetToMemory(address, headers, response, errorText)
                               : http->HTTPPost(address, headers, body, response, errorText);
    if (sent == kSuccess && response.status < 400) {
        if (method == Method::Get)
            Log(Prefix() + "::Get - HTTPGetToMemory response:'" + response.body + "'\r\n");
        // The move is spelled out because a member of a local is not moved on return by itself,
        // and answers can be large.
        return std::move(response.body);
    }
    // The status means something only when the exchange took place, hence the test of sent before
    // RetryAfter. WaitToRetry stands last because it pauses and spends the allowance.
    if (const auto wait = sent == kSuccess ? RetryAfter(response.status, response.headers) : std::nullopt;
        wait && mayRetry && WaitToRetry(*wait)) {
        Log(Prefix() + " - the service is busy, trying again after " + std::to_string(wait->count()) +
            " seconds\r\n");
        return Attempt(method, address, body, session, false);
    }
    if (!response.body.empty()) {
        if (method == Method::Get)
            Log(Prefix() + "::Get - HTTPGetToMemory response:'" + response.body + "'\r\n");
        // Goes before the general failure below because it can raise accessTokenExpired, which
        // Authorised needs to see. It returns quietly when the body is no JSON object or holds no
        // error it knows.
        ThrowIfError(ParseAnswer(response.body));
    }
    if (errorText.empty())
        errorText = PMString("HTTP status " + std::to_string(response.status));
    if (method == Method::Get) {
        Log(Prefix() + "::Get - HTTPGetToMemory failed with error '" + errorText.ToPlatform() + "' (" +
            std::to_string(response.status) + ")\r\n");
    } else {
        Log(Prefix() + "::_Post - HTTPPost failed with error '" + errorText.ToPlatform() + "'\r\n");
    }
    throw QVError(failure, errorText);
}

// Repeats a request once, and only for an expired token; every other error passes through
// unchanged. If the refresh fails, its error reaches the caller, and if the second attempt reports
// expiry again, that does too, so there is no endless loop.
std::string QVCloudConnection::Authorised(Method method, const std::string& address, const std::string& body,
                                          const std::string& session) {
    EnsureAccessToken(method);
    try {
        return Attempt(method, address, body, session);
    } catch (const QVError& error) {
        if (error.GetCode() != table_.codes.accessTokenExpired)
            throw;
        Log(Prefix() + (method == Method::Get ? "::_Get" : "::_Post") + " returned " + table_.expiredName +
            ", attempting to refresh\r\n");
    }
    RefreshAccessToken();
    // Attempt builds its headers from the members on each call, so this one carries the new token.
    return Attempt(method, address, body, session);
}

std::string QVCloudConnection::Get(const std::string& address, const std::string& session) {
    return Authorised(Method::Get, address, {}, session);
}

std::string QVCloudConnection::Post(const std::string& address, const std::string& body,
                                    const std::string& session) {
    return Authorised(Method::Post, address, body, session);
}

// Errors sent with a status of 400 or more were raised in Attempt; the check here finds an error
// object inside a successful answer. An answer that is no JSON object comes back as null, which
// callers must test for or read through the Required functions.
Json QVCloudConnection::GetJSON(const std::string& address, const std::string& session) {
    Json answer = ParseAnswer(Get(address, session));
    ThrowIfError(answer);
    return answer;
}

Json QVCloudConnection::PostJSON(const std::string& address, const std::string& body,
                                 const std::string& session) {
    const std::string text = Post(address, body, session);
    Json answer = ParseAnswer(text);
    ThrowIfError(answer);
    return answer;
}

// Knows two shapes of error. Token requests answer with a string, as in "error": "invalid_grant"
// beside an error_description, and API calls with an object holding code, status or message. An
// answer without an error returns normally.
void QVCloudConnection::ThrowIfError(const Json& answer) const {
    if (!answer.is_object())
        return;
    const ServiceCodes& codes = table_.codes;
    const auto raise = [&](ErrorCode code, const std::optional<std::string>& parameter) {
        const QVError error = parameter ? QVError(code, PMString(*parameter)) : QVError(code);
        Log(Prefix() + "::ThrowIfError, error was '" + error.GetMessage().ToPlatform() + "': response = '" +
            answer.dump() + "'\r\n");
        throw error;
    };
    const auto found = answer.find("error");
    if (found == answer.end())
        return;
    if (found->is_string()) {
        const std::string error = found->get<std::string>();
        const std::string description = StringAt(answer, "error_description").value_or("");
        // Must stand before the general invalid_grant case, which would otherwise take a revoked
        // token as well.
        if (error == "invalid_grant" && description == "Token has been revoked.")
            raise(codes.tokenRevoked, std::nullopt);
        if (error == "invalid_grant")
            raise(codes.invalidGrant, description);
        // The description is preferred for display; the bare error name is used only when there is
        // none.
        raise(codes.messageError, description.empty() ? error : description);
    }
    if (!found->is_object())
        return;
    const Json& object = *found;
    // An expired token has to be recognised before any message is looked at: Microsoft sends one
    // along, and raising messageError for it would keep Authorised from refreshing. Google marks
    // the same case with the status UNAUTHENTICATED.
    if (table_.service == Service::Microsoft && StringAt(object, "code") == "InvalidAuthenticationToken")
        raise(codes.accessTokenExpired, std::nullopt);
    const auto message = StringAt(object, "message");
    if (const auto status = StringAt(object, "status")) {
        if (*status == "UNAUTHENTICATED") {
            Log(std::string("ThrowIfError throwing ") + table_.expiredName + "\r\n");
            raise(codes.accessTokenExpired, std::nullopt);
        }
        // Status only chooses the path; the user gets the message. PERMISSION_DENIED with the
        // message "No access" raises "No access", and without a message the status itself is
        // shown.
        if (message && !message->empty()) {
            Log("ThrowIfError error '" + *status + "'-'" + *message + "', throwing " + table_.messageName +
                ",r\n");
            raise(codes.messageError, message);
        }
        Log("ThrowIfError error '" + *status + "', throwing " + table_.messageName + ",r\n");
        raise(codes.messageError, status);
    }
    // Reached by errors without a status, the form Microsoft uses. An object with neither status
    // nor message raises nothing, and Attempt then reports the HTTP status.
    if (message) {
        Log("ThrowIfError error '" + *message + "', throwing " + table_.messageName + ",r\n");
        raise(codes.messageError, message);
    }
}

// The name is only for display, so any failure, a failed sign-in included, gives an empty name
// instead of an exception. The detail is the picture's address for Google and empty for Microsoft;
// when the request fails, it keeps the value the caller passed in.
std::string QVCloudConnection::GetUserName(std::string& detail) {
    try {
        if (table_.service == Service::Microsoft) {
            const Json answer = ParseAnswer(Get(DataAddress() + "/v1.0/me"));
            detail.clear();
            return StringAt(answer, "displayName").value_or("");
        }
        const Json answer = ParseAnswer(
            Get(ServiceAddress("google.apisAddress", "https://www.googleapis.com") + "/oauth2/v2/userinfo"));
        detail = StringAt(answer, "picture").value_or("");
        return StringAt(answer, "name").value_or("");
    } catch (...) {
        return {};
    }
}

bool QVCloudConnection::OpenGoogleSheetsPage() {
    try {
        // Refreshes even when a token is held, because the page receives this token alone and
        // cannot renew it; a nearly expired one would soon stop working there.
        RefreshAccessToken();
        // The page needs the access token in its query, so its address must be a TLS one; it is
        // never logged.
        const std::string page = RequiredSetting("google.sheetsPageAddress");
        // Checked before the token is joined to the address, so a setting with another scheme ends
        // in the alert below and the browser is not opened.
        if (!page.starts_with("https://"))
            throw QVError(kQVCloudSettingInsecure, PMString("google.sheetsPageAddress"));
        if (ISession* session = GetExecutionContextSession())
            session->GetEnvironment().OpenBrowser(page + "?code=" + accessToken_);
        return true;
    } catch (const QVError& error) {
        CAlert::ErrorAlert(error.GetMessage());
        return false;
    }
}

} // namespace cloud
