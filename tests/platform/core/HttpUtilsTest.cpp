/*
 * Sends real requests through IQVHTTPUtils to small servers on the loopback address and checks
 * what arrives and what comes back. The fixture's server answers on fixed paths: one fails, one
 * echoes the request, one redirects to the echo. The echoed text lets a test see which headers
 * were really sent, instead of trusting the client's own account. The server runs on its own
 * thread, so the order of binding, listening, stopping and joining matters.
 */
#include "core/api/IQVHTTPUtils.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

/// A loopback server on a free port that tells what it was sent.
class HttpUtilsTest : public testing::Test {
protected:
    // Sets the routes first, then binds, then listens on the thread. The port is known once
    // binding returns, before the thread starts, so Address can be used from then on.
    void SetUp() override {
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& answer) {
            answer.status = 404;
            answer.set_content("no such thing", "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& request, httplib::Response& answer) {
            std::string seen;
            // One line for each header, as "name=value", for the tests to search.
            for (const auto& [name, value] : request.headers)
                seen += name + "=" + value + "\n";
            answer.set_content(seen, "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& answer) {
            // Answers with content type, length and body joined by "|", for instance
            // "application/json|2|{}".
            answer.set_content(request.get_header_value("Content-Type") + "|" +
                                   request.get_header_value("Content-Length") + "|" + request.body,
                               "text/plain");
        });
        server_.Get("/moved", [this](const httplib::Request&, httplib::Response& answer) {
            // The address is built when the request arrives, not when the route is set, because
            // the port is still 0 here.
            answer.set_redirect(Address("/echo"));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would go unheard: the test that stops it would reach it still.
        while (!server_.is_running())
            std::this_thread::yield();
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, {}});
    }
    // Stopping makes listen_after_bind return, and only then can the join end. The thread must be
    // joined before the fixture is destroyed, as destroying a joinable std::thread terminates the
    // program.
    void TearDown() override {
        host_.reset();
        server_.stop();
        thread_.join();
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    TestEnvironment environment_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<HostApplication> host_;
};

TEST_F(HttpUtilsTest, AClientErrorComesBackWithItsBodyAndStatus) {
    auto http = QueryUtils<IQVHTTPUtils>();
    HTTPResponse response;
    PMString error;
    // An answer with an error status is still an answer: the call succeeds and the caller has to
    // look at the status.
    ASSERT_EQ(http->HTTPGetToMemory(Address("/missing"), {}, response, error), kSuccess);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "no such thing");
    EXPECT_EQ(http->GetLastStatus(), 404);
}

TEST_F(HttpUtilsTest, HeaderLinesAreCheckedAndCredentialsStayBehindARedirect) {
    auto http = QueryUtils<IQVHTTPUtils>();
    HTTPResponse response;
    PMString error;
    // The last three lines must not reach the server: one has no colon, one holds a line break
    // that would start a second header, and one would contradict the real length. They are dropped
    // one by one while the request itself goes out.
    ASSERT_EQ(http->HTTPGetToMemory(Address("/echo"),
                                    {"Authorization: Bearer x", "X-Note: kept", "not a header",
                                     "Bad\r\nInjected: yes", "Content-Length: 99"},
                                    response, error),
              kSuccess);
    EXPECT_NE(response.body.find("Authorization=Bearer x"), std::string::npos);
    EXPECT_NE(response.body.find("X-Note=kept"), std::string::npos);
    EXPECT_EQ(response.body.find("Injected"), std::string::npos);
    EXPECT_EQ(response.body.find("Content-Length=99"), std::string::npos);

    // The redirect leads to the same host and port, and even so the credential is not sent on,
    // while the ordinary header is.
    ASSERT_EQ(http->HTTPGetToMemory(Address("/moved"), {"Authorization: Bearer x", "X-Note: kept"}, response,
                                    error),
              kSuccess);
    // The status is that of the final answer, not the 302 of the redirect.
    EXPECT_EQ(response.status, 200);
    EXPECT_NE(response.body.find("X-Note=kept"), std::string::npos);
    EXPECT_EQ(response.body.find("Authorization"), std::string::npos);
}

TEST_F(HttpUtilsTest, NoPostCredentialOrSessionFollowsARedirectToAnotherOrigin) {
    // Another origin: the same host on another port.
    httplib::Server other;
    // Filled by the other server's threads and read only after that server is stopped and its
    // thread joined, so it needs no lock.
    std::vector<std::string> seen;
    // The logger notes each request this server handles, with method, path, headers and body, so
    // anything that leaks across the redirect shows up in the line.
    other.set_logger([&](const httplib::Request& request, const httplib::Response&) {
        std::string line = request.method + " " + request.path;
        for (const auto& [name, value] : request.headers)
            line += " " + name + "=" + value;
        seen.push_back(line + " body=" + request.body);
    });
    other.Get("/echo", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content("", "text/plain");
    });
    other.Post("/echo", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content("", "text/plain");
    });
    const int otherPort = other.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { other.listen_after_bind(); });
    while (!other.is_running())
        std::this_thread::yield();
    const std::string elsewhere = "http://127.0.0.1:" + std::to_string(otherPort) + "/echo";
    // A 307 asks the client to repeat the same method and body, while after a 302 a POST is
    // commonly turned into a GET. The status is captured by copy because the loop variable is gone
    // when the request comes.
    for (const int status : {302, 307}) {
        server_.Get("/away" + std::to_string(status),
                    [&, status](const httplib::Request&, httplib::Response& answer) {
                        answer.set_redirect(elsewhere, status);
                    });
        server_.Post("/away" + std::to_string(status),
                     [&, status](const httplib::Request&, httplib::Response& answer) {
                         answer.set_redirect(elsewhere, status);
                     });
    }

    auto http = QueryUtils<IQVHTTPUtils>();
    HTTPResponse response;
    PMString error;
    const std::vector<PMString> headers{"Authorization: Bearer x", "workbook-session-id: s-1",
                                        "X-Note: kept"};
    // Following this 307 would mean handing the body to the other origin, so the call fails and
    // says why.
    EXPECT_EQ(
        http->HTTPPost(Address("/away307"), headers, "refresh_token=r&client_secret=s", response, error),
        core::kHTTPRequestError);
    EXPECT_NE(error.ToUTF8().find("another origin"), std::string::npos) << error.ToUTF8();
    // A GET has no body to give away, so the same redirect is followed, without the credential and
    // the session id.
    ASSERT_EQ(http->HTTPGetToMemory(Address("/away307"), headers, response, error), kSuccess)
        << error.ToUTF8();
    // A form redirected with 302 goes on as a plain request without its body.
    ASSERT_EQ(
        http->HTTPPost(Address("/away302"), headers, "refresh_token=r&client_secret=s", response, error),
        kSuccess);
    other.stop();
    thread.join();
    // Two requests, not three: the GET through 307 and the POST through 302. The refused POST
    // never got there.
    ASSERT_EQ(seen.size(), 2U) << testing::PrintToString(seen);
    for (const std::string& line : seen) {
        EXPECT_TRUE(line.starts_with("GET /echo")) << line;
        EXPECT_NE(line.find("X-Note=kept"), std::string::npos) << line;
        for (const char* secret : {"Bearer", "s-1", "refresh_token", "client_secret"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(HttpUtilsTest, APostWithoutAContentTypeIsAForm) {
    auto http = QueryUtils<IQVHTTPUtils>();
    HTTPResponse response;
    PMString error;
    // The length in the expected answer is that of the body: "a=1&b=2" has 7 bytes, and "{}" below
    // has 2.
    ASSERT_EQ(http->HTTPPost(Address("/echo"), {}, "a=1&b=2", response, error), kSuccess);
    EXPECT_EQ(response.body, "application/x-www-form-urlencoded|7|a=1&b=2");
    ASSERT_EQ(http->HTTPPost(Address("/echo"), {"Content-Type: application/json"}, "{}", response, error),
              kSuccess);
    EXPECT_EQ(response.body, "application/json|2|{}");
}

TEST_F(HttpUtilsTest, AnUnreachableServerIsAnErrorWithItsReason) {
    auto http = QueryUtils<IQVHTTPUtils>();
    HTTPResponse response;
    PMString error;
    // Nothing listens on the port any more, so the connection itself fails. TearDown still joins
    // the thread.
    server_.stop();
    EXPECT_EQ(http->HTTPGetToMemory(Address("/echo"), {}, response, error), core::kHTTPRequestError);
    EXPECT_NE(error.ToUTF8().find("127.0.0.1"), std::string::npos) << error.ToUTF8();
    // An address with another scheme is refused with the same error and does not read the local
    // file.
    EXPECT_EQ(http->HTTPGetToMemory("file:///etc/passwd", {}, response, error), core::kHTTPRequestError);
    // The slash is escaped too, so the text stays one segment of a path.
    EXPECT_EQ(http->EscapeForPath("a b/c"), "a%20b%2Fc");
}

} // namespace
