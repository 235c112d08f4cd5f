// The sign-in: the redirect request, its one-use state, and the blocking listener.
#include "CloudFixture.h"
#include "core/api/IQVUtilities.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "core/api/IQVWorkspaceSettings.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace cloud_test {
namespace {

/// Connects to the sign-in port as the browser would, sends the request and reads the whole answer.
std::string Browse(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into sockaddr_in in network byte order, hence htons and htonl.
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // A connect that fails leaves the answer empty, so the fault shows in the caller's comparison.
    // There is one attempt and no retry: the port must be listening before this runs.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(socket, request.data(), request.size(), 0);
        char buffer[512];
        // One recv may bring just a part of the answer, so the pieces are joined until it returns
        // 0, the peer's close, or -1, an error. A server that answered but kept the connection
        // open would hold this loop.
        for (ssize_t count; (count = ::recv(socket, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, std::size_t(count));
    }
    ::close(socket);
    return answer;
}

// One redirect that must fail, with the code that each service's processor answers for it.
struct BadRedirect {
    const char* name;
    std::string request; ///< "STATE" stands for the state of the page opened
    ErrorCode google;
    ErrorCode microsoft;
};

TEST_P(CloudTest, ARedirectWithoutItsStateOrCodeAsksForNoToken) {
    // The Google codes tell two cases apart: 0x8CF02 where the request line has a code field but
    // the code is empty or the state does not fit, 0x8CF01 where it has no such field. Microsoft's
    // answer 0x8CF20 for both, and 0x8CF1F where the redirect carries an error.
    const BadRedirect cases[] = {
        {"another state", Redirect("code=C1&state=0123"), 0x8CF02, 0x8CF20},
        {"no state", Redirect("code=C1"), 0x8CF02, 0x8CF20},
        {"empty code", Redirect("code=&state=STATE"), 0x8CF02, 0x8CF20},
        {"a field that ends in code", Redirect("xcode=C1&state=STATE"), 0x8CF01, 0x8CF20},
        {"the code in a later line", "GET /favicon.ico HTTP/1.1\r\nReferer: /?code=C1&state=STATE\r\n\r\n",
         0x8CF01, 0x8CF20},
        {"refused", Redirect("error=access_denied&state=STATE"), 0x8CF01, 0x8CF1F},
    };
    for (const BadRedirect& each : cases) {
        SCOPED_TRACE(each.name);
        // A new source and a newly opened page for each case keep a state used up by one row from
        // deciding the next.
        auto boss = NewSource("Data");
        Processor(boss).OpenSignInPage();
        std::string request = each.request;
        // The search is case-sensitive, so the field name "state=" is left alone and the five
        // letters of the marker are replaced. Rows without the marker, such as "state=0123", go
        // out as written.
        if (const std::size_t at = request.find("STATE"); at != std::string::npos)
            request.replace(at, 5, LastState());
        PMString error;
        EXPECT_EQ(Processor(boss).FinishSignIn(request, error), IsGoogle() ? each.google : each.microsoft);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(Settings(boss).GetRefreshToken().empty());
    }
    // Checked after the loop, so one stray token request from any of the six cases is enough to
    // fail.
    EXPECT_EQ(Service().CodeExchanges(), 0);
    EXPECT_TRUE(Service().RequestsMatching("token").empty());
}

TEST_P(CloudTest, AStateServesOneSignInAndTheCodeIsDecodedOnce) {
    auto boss = NewSource("Data");
    // The issued codes hold "/" and "+", which the redirect carries percent-encoded.
    ASSERT_EQ(SignIn(boss), kSuccess);
    // One exchange that succeeds shows the code arrived as issued. Decoded once, "%2B" is "+";
    // form decoding applied again would make that a space.
    EXPECT_EQ(Service().CodeExchanges(), 1);
    const std::string state = LastState();
    PMString error;
    // The second redirect brings a newly issued code with the old state, so its refusal cannot be
    // put down to a used code.
    EXPECT_NE(
        Processor(boss).FinishSignIn(Redirect("code=" + Service().IssueCode() + "&state=" + state), error),
        kSuccess);
    EXPECT_EQ(Service().CodeExchanges(), 1);
    // Confirms that the state tried again is the one of the page opened last, not a text that
    // would be refused in any case.
    EXPECT_NE(environment_.opened.back().find("&state=" + state), std::string::npos);
}

TEST_P(CloudTest, NoTokenCodeOrSecretReachesTheLog) {
    const auto log = QueryUtils<IQVLogUtils>();
    log->SetLoggingEnabled(true);
    testing::internal::CaptureStderr();
    auto boss = NewSource("Data");
    EXPECT_EQ(SignIn(boss), kSuccess);
    EXPECT_EQ(Read(boss), ProviderResult::Done);
    // With the access token expired, the next read has to refresh, which brings the refresh
    // request into the captured log as well.
    Service().ExpireAccessTokens();
    EXPECT_EQ(Read(boss), ProviderResult::Done);
    Processor(boss).OpenSignInPage();
    PMString error;
    Processor(boss).FinishSignIn(Redirect("code=" + Service().IssueCode() + "&state=wrong"), error);
    Service().RevokeRefreshTokens();
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    // This call also ends the capture. It comes before the checks on the text so that their own
    // failure messages reach the real stderr.
    const std::string written = testing::internal::GetCapturedStderr();
    log->SetLoggingEnabled(false);
    std::vector<std::string> verifiers;
    // Verifiers differ from one sign-in to the next, so they are taken from what the service
    // received. Refresh requests need not have the field, hence the contains test.
    for (const auto& fields : Service().TokenRequests()) {
        if (fields.contains("code_verifier"))
            verifiers.push_back(fields.at("code_verifier"));
    }
    // Without a verifier the loop below would check nothing and pass.
    ASSERT_FALSE(verifiers.empty());
    for (const std::string& verifier : verifiers)
        EXPECT_EQ(written.find(verifier), std::string::npos) << "the PKCE verifier in:\n" << written;

    // The code's value is masked as *** while the state stays readable. Finding this line, and the
    // one below, also proves that logging was on; the searches for secrets would pass on an empty
    // log.
    EXPECT_NE(
        written.find("Authenticate - no activation code returned in response 'GET /?code=***&state=wrong"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find("ThrowIfError"), std::string::npos);
    for (const char* secret : {"refresh-", "access-", "code/", "google-secret", "graph-secret"})
        EXPECT_EQ(written.find(secret), std::string::npos) << secret << " in:\n" << written;
}

// Returns the raw value of a field, without percent-decoding, or an empty text if it is absent.
// The leading "&" keeps "code" from matching inside another name, but a field directly after "?"
// is not found.
std::string QueryField(const std::string& address, const std::string& name) {
    const std::size_t at = address.find("&" + name + "=");
    if (at == std::string::npos)
        return {};
    // The 2 counts "&" and "=". For "&prompt=consent" found at 10, the value starts at 10 + 6 + 2
    // = 18.
    const std::size_t start = at + name.size() + 2;
    // For the last field find gives npos; the length is then larger than the rest, and substr
    // stops at the end of the text.
    return address.substr(start, address.find('&', start) - start);
}

TEST_P(CloudTest, EachSignInProvesItsPageWithPKCEAndSendsOnlyTheSecretsTheClientHas) {
    auto first = NewSource("Data");
    ASSERT_EQ(SignIn(first), kSuccess);
    // Copied now, because the second sign-in adds pages and back() will then be another one.
    const std::string page = environment_.opened.back();
    auto second = NewSource("Data");
    ASSERT_EQ(SignIn(second), kSuccess);
    EXPECT_EQ(QueryField(page, "code_challenge_method"), "S256");
    // A SHA-256 digest has 32 bytes; its 256 bits at 6 bits a character need 43 characters of
    // base64url without padding.
    EXPECT_EQ(QueryField(page, "code_challenge").size(), 43U);
    EXPECT_NE(QueryField(page, "code_challenge"), QueryField(environment_.opened.back(), "code_challenge"));
    EXPECT_TRUE(QueryField(page, "redirect_uri").starts_with("http://127.0.0.1:")) << page;

    std::set<std::string> verifiers;
    for (const auto& fields : Service().TokenRequests()) {
        // Excel Online registers a public client, which holds no secret; Google's installed
        // applications send theirs.
        EXPECT_EQ(fields.contains("client_secret"), IsGoogle());
        // Here at() throws if the verifier is missing, so an exchange without one fails the test
        // too.
        if (fields.at("grant_type") == "authorization_code")
            verifiers.insert(fields.at("code_verifier"));
    }
    // The set counts distinct verifiers, so a reused one lowers the total. With Google the second
    // source needs two exchanges, as the first brings no refresh token and the page is opened
    // again for consent: 1 + 2 = 3.
    EXPECT_EQ(verifiers.size(), IsGoogle() ? 3U : 2U);
}

TEST_P(CloudTest, ARefreshTokenThatTheServiceRotatesIsKeptAndStored) {
    // The old host must be gone before the new one is built. Assigning the result of make_unique
    // alone would construct the second host while the first still exists.
    host_.reset();
    host_ = std::make_unique<HostApplication>(
        environment_,
        HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, folder_ / "workspace"});
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    PMString message;
    ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(
                  boss.get(), PMString("Rotating"), message),
              kSuccess)
        << message.ToUTF8();
    // Reads the file anew on each call. Parsing and dumping drops white space and sorts the keys,
    // so two results differ only if a stored setting does.
    const auto stored = [&] {
        std::ifstream file(folder_ / "workspace" / "data-sources.json");
        return nlohmann::json::parse(file).at("dataSources").at(0).at("settings").dump();
    };
    const std::string signedIn = Settings(boss).GetRefreshToken();
    const std::string storedFirst = stored();
    // The second round shows that the token kept after the first refresh can itself be used for a
    // refresh.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Service().ExpireAccessTokens();
        ASSERT_EQ(Read(boss), ProviderResult::Done) << testing::PrintToString(environment_.alerts);
        EXPECT_EQ(Service().Refreshes(), round);
    }
    // Microsoft answers every refresh with a new refresh token, which replaces the old one, also in
    // the workspace's store; Google keeps the one of the sign-in.
    EXPECT_EQ(Settings(boss).GetRefreshToken() == signedIn, IsGoogle());
    EXPECT_EQ(stored() == storedFirst, IsGoogle());
}

TEST_P(CloudTest, AGoogleSignInWithoutARefreshTokenIsMadeAgainWithConsent) {
    if (!IsGoogle())
        GTEST_SKIP() << "Microsoft sends a refresh token with every sign-in";
    auto first = NewSource("Data");
    ASSERT_EQ(SignIn(first), kSuccess);
    EXPECT_EQ(QueryField(environment_.opened.back(), "prompt"), "");

    // Google has the consent already: the code brings no refresh token.
    auto boss = NewSource("Data");
    Processor(boss).OpenSignInPage();
    PMString error;
    EXPECT_EQ(
        Processor(boss).FinishSignIn(
            Redirect("code=" + EncodedCode(environment_.opened.back()) + "&state=" + LastState()), error),
        kConsentNeeded);
    EXPECT_TRUE(Settings(boss).GetRefreshToken().empty());
    // The source remembers the refusal: its next page asks for consent, which the page of the
    // first sign-in did not. The new page has its own state, so LastState() is read again after it
    // opens.
    Processor(boss).OpenSignInPage();
    EXPECT_EQ(QueryField(environment_.opened.back(), "prompt"), "consent");
    EXPECT_EQ(
        Processor(boss).FinishSignIn(
            Redirect("code=" + EncodedCode(environment_.opened.back()) + "&state=" + LastState()), error),
        kSuccess)
        << error.ToUTF8();
    EXPECT_FALSE(Settings(boss).GetRefreshToken().empty());
    ASSERT_EQ(Read(boss), ProviderResult::Done);
}

TEST_P(CloudTest, ATokenRequestRedirectedElsewhereIsNotSentThere) {
    auto boss = NewSource("Data");
    ASSERT_EQ(SignIn(boss), kSuccess);
    // The two services have different types, and the conditional operator needs one common type,
    // hence the casts. The service not under test plays the foreign origin and records whatever
    // reaches it.
    loopback::LoopbackService& elsewhere = IsGoogle() ? static_cast<loopback::LoopbackService&>(*graph_)
                                                      : static_cast<loopback::LoopbackService&>(*google_);
    Service().ExpireAccessTokens();
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would hand over the refresh token.
    Service().FailNext("token", 307, "", {{"Location", elsewhere.Address() + "/token"}});
    EXPECT_EQ(Read(boss), ProviderResult::LoadFailed);
    EXPECT_TRUE(elsewhere.Requests().empty()) << testing::PrintToString(elsewhere.Requests());
    ASSERT_FALSE(environment_.alerts.empty());
    EXPECT_NE(environment_.alerts.back().find("another origin"), std::string::npos)
        << environment_.alerts.back();
}

TEST_P(CloudTest, AnExchangeWithoutAnAccessTokenStoresNothing) {
    auto boss = NewSource("Data");
    // The status is 200, so the refusal has to come from the body. Its refresh token must not be
    // kept either: the source takes both tokens or none.
    Service().FailNext("token", 200, R"({"token_type":"Bearer","refresh_token":"kept-out"})");
    PMString error;
    EXPECT_EQ(SignIn(boss, &error), IsGoogle() ? 0x8CF07 : 0x8CF25);
    EXPECT_NE(error.ToUTF8().find("access_token"), std::string::npos) << error.ToUTF8();
    EXPECT_TRUE(Settings(boss).GetRefreshToken().empty());
    EXPECT_TRUE(Settings(boss).GetAccessToken().empty());
}

TEST_P(CloudTest, AWorkspaceSecretStandsInForTheInstallationsUnlessItIsEmpty) {
    if (IsGoogle())
        GTEST_SKIP() << "only Excel Online takes a secret from the workspace";
    const auto workspace = QueryWorkspaceInterface<IQVWorkspaceSettings>();
    ASSERT_TRUE(workspace);
    workspace->SetValue(PMString("Quorvel"), PMString("Excel Online Client Secret"),
                        PMString("another-secret"));
    // A confidential client: the installation holds its secret.
    graph_->SetClientSecret("graph-secret");
    // The service and the installation now agree on one secret while the workspace holds another,
    // so the refusal below shows that the workspace's value was sent.
    WriteSettings({{"microsoft.clientSecret", "graph-secret"}});
    auto boss = NewSource("Data");
    PMString error;
    EXPECT_EQ(SignIn(boss, &error), 0x8CF21);
    EXPECT_EQ(error.ToUTF8().find("another-secret"), std::string::npos) << error.ToUTF8();
    workspace->SetValue(PMString("Quorvel"), PMString("Excel Online Client Secret"), PMString(""));
    EXPECT_EQ(SignIn(boss, &error), kSuccess) << error.ToUTF8();
}

TEST_P(CloudTest, TheBlockingSignInListensAnswersAndGivesUp) {
    if (IsGoogle())
        GTEST_SKIP() << "only Excel Online signs in with a listener of its own";
    auto boss = NewSource("Data");
    InterfacePtr<IQVMSOfficeDataProviderProcessor> processor(boss);
    std::thread browser;
    std::string answer;
    // Browse waits for the whole answer, so calling it inside this callback would keep the
    // callback from returning while the answer is still to come. The thread takes copies of the
    // request and port, which end with the callback, and a reference to the answer, which outlives
    // it.
    environment_.onOpen = [&](const std::string& address) {
        const std::string request = Redirect("code=" + EncodedCode(address) + "&state=" + LastState());
        browser = std::thread([&answer, request, port = signInPort_] { answer = Browse(port, request); });
    };
    PMString error;
    EXPECT_EQ(processor->SignInWithListener(error, std::chrono::seconds(20)), kSuccess) << error.ToUTF8();
    // Joining comes before the answer is read, since the thread writes it. A thread destroyed
    // while still joinable would end the program.
    browser.join();
    EXPECT_EQ(answer, "HTTP/1.1 301 Moved Permanently \r\nLocation: " + graph_->Address() + "/\r\n\r\n");
    EXPECT_FALSE(Settings(boss).GetRefreshToken().empty());

    // Nobody comes back: the limit passes on the host's clock.
    environment_.onOpen = nullptr;
    EXPECT_EQ(processor->SignInWithListener(error, std::chrono::milliseconds(200)), 0x8CF20);

    // The port is taken.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets bind succeed even if connections of the earlier sign-in still linger on the port.
    const int reuse = 1;
    ::setsockopt(taken, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(signInPort_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    // The long limit plays no part here: a port in use is reported with its own code, not the one
    // for a time-out.
    EXPECT_EQ(processor->SignInWithListener(error, std::chrono::seconds(20)), 0x8CF1E);
    ::close(taken);
    // The time-out and the taken port have added no exchange to that of the successful sign-in.
    EXPECT_EQ(graph_->CodeExchanges(), 1);
}

} // namespace
} // namespace cloud_test
