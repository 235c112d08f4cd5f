#include "cloud/CloudSignIn.h"

#include "frame/ProviderDialog.h"
#include "host/api/Alerts.h"
#include "host/api/InstallationSettings.h"
#include "host/api/Session.h"

#include <boost/asio.hpp>
#include <charconv>
#include <memory>
#include <vector>

namespace textfeedui {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

/// A request head longer than this is no redirect of ours.
constexpr std::size_t kMaxRequestHead = 16384;

struct Connection;

/// The listener of one sign-in: its I/O runs only when the countdown polls it, on this thread.
struct Listener {
    Listener(IQVCloudProcessor& signInWorker, const CloudDialogTable& dialogTable)
        : worker(signInWorker), table(dialogTable) {}

    bool IsRedirect(std::string_view head) const {
        for (const std::string_view prefix : table.redirectPrefixes) {
            if (!prefix.empty() && head.starts_with(prefix))
                return worker.IsSignInRedirect(head);
        }
        return false;
    }

    IQVCloudProcessor& worker;
    const CloudDialogTable& table;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::vector<std::weak_ptr<Connection>> connections;
    /// The head of the browser's redirect; empty until it came.
    std::string captured;
};

/// One accepted connection, with a buffer of its own that is read to the end of the request head.
struct Connection {
    explicit Connection(Listener& owner) : listener(owner), socket(owner.io) {}

    void Close() {
        error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    Listener& listener;
    tcp::socket socket;
    std::string head;
};

void Answer(Connection& connection) {
    const std::string answer = "HTTP/1.1 301 Moved Permanently \r\nLocation: " +
                               InstallationSettings::Get(connection.listener.table.homeAddressKey,
                                                         connection.listener.table.homeAddress) +
                               "\r\n\r\n";
    // A browser that went away misses its redirect; the sign-in goes on all the same.
    error_code ignored;
    asio::write(connection.socket, asio::buffer(answer), ignored);
}

/// A connection's request head has come, or its read failed. Only the redirect of this sign-in ends
/// the wait; anything else is closed unanswered and the wait goes on.
void Finish(Connection& connection, const error_code& error) {
    Listener& listener = connection.listener;
    if (!error && listener.captured.empty() && listener.IsRedirect(connection.head)) {
        Answer(connection);
        listener.captured = connection.head;
    }
    connection.Close();
}

void Read(const std::shared_ptr<Connection>& connection) {
    asio::async_read_until(
        connection->socket, asio::dynamic_buffer(connection->head, kMaxRequestHead), "\r\n\r\n",
        [connection](const error_code& error, std::size_t) { Finish(*connection, error); });
}

void Accept(Listener& listener) {
    auto connection = std::make_shared<Connection>(listener);
    listener.connections.push_back(connection);
    listener.acceptor.async_accept(connection->socket, [&listener, connection](const error_code& error) {
        // A failed accept ends accepting; the countdown goes on to its end.
        if (error)
            return;
        Read(connection);
        Accept(listener);
    });
}

std::optional<uint16> SignInPort(std::string& text) {
    text = InstallationSettings::Get("signIn.port", "8087");
    uint16 port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0)
        return std::nullopt;
    return port;
}

bool Listen(Listener& listener, uint16 port) {
    error_code failure;
    listener.acceptor.open(tcp::v4(), failure);
    if (!failure)
        listener.acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure)
        listener.acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), failure);
    if (!failure)
        listener.acceptor.listen(asio::socket_base::max_listen_connections, failure);
    return !failure;
}

/// Closes the port and every connection still open, and lets their handlers finish.
void Shut(Listener& listener) {
    error_code ignored;
    listener.acceptor.close(ignored);
    for (const auto& weak : listener.connections) {
        if (const auto connection = weak.lock())
            connection->Close();
    }
    listener.io.restart();
    listener.io.poll();
}

/// The time left, in whole minutes above one minute and in seconds below.
PMString RemainingText(int32 remaining, const PMString& seconds, const PMString& minutes) {
    PMString text = remaining <= 60 ? PMString::FromNumber(int64{remaining}) + seconds
                                    : PMString::FromNumber(int64{remaining / 60}) + minutes;
    text.SetTranslatable(false);
    return text;
}

/// Counts down while the listener waits; false when the person cancelled.
bool CountDown(IHostEnvironment& environment, Listener& listener) {
    environment.BeginProgress(view::Key("0x8CF00kTFEEDAuthWaitingForAuthorizationStringKey"), kSignInSeconds);
    const PMString seconds = Translated("0x8CF00kTFEEDAuthSecondsRemainingStringKey");
    const PMString minutes = Translated("0x8CF00kTFEEDMinutesRemainingStringKey");
    bool cancelled = false;
    for (int32 step = 0; listener.captured.empty() && step < kSignInSeconds; ++step) {
        environment.SetProgressTask(RemainingText(kSignInSeconds - step, seconds, minutes));
        if (!environment.AdvanceProgress(step + 1)) {
            cancelled = true;
            break;
        }
        environment.Pause(std::chrono::seconds(1));
        // Whatever the browser sent meanwhile is accepted and read now.
        listener.io.restart();
        while (listener.io.poll() > 0) {
        }
    }
    environment.EndProgress();
    return !cancelled;
}

} // namespace

bool WaitForAuthorization(IQVCloudProcessor& worker, IQVCloudDialogUtils& utils,
                          const CloudDialogTable& table) {
    const ISession* session = GetExecutionContextSession();
    if (!session)
        return false;
    Listener listener(worker, table);
    std::string portText;
    const std::optional<uint16> port = SignInPort(portText);
    if (!port || !Listen(listener, *port)) {
        // Without the listener the browser's answer would go nowhere: no page is opened.
        CAlert::ErrorAlert(TranslatedWith("0x8CF00kTFEEDAuthPortUnavailableStringKey", PMString(portText)));
        return false;
    }
    Accept(listener);
    // Without a page to sign in on, nothing would come back: the worker has told why.
    if (!worker.OpenSignInPage()) {
        Shut(listener);
        return false;
    }
    const bool finished = CountDown(session->GetEnvironment(), listener);
    Shut(listener);
    if (!finished)
        return false;
    session->GetEnvironment().BringToFront();
    if (listener.captured.empty()) {
        CAlert::ErrorAlert(view::Key(table.noActivationCodeKey));
        return false;
    }
    PMString error;
    const ErrorCode signedIn = worker.FinishSignIn(listener.captured, error);
    // Once more, now asking for consent: the worker asks for it only once.
    if (signedIn == textfeed::kSignInAgainWithConsent)
        return WaitForAuthorization(worker, utils, table);
    if (signedIn != kSuccess) {
        if (!error.empty())
            CAlert::ErrorAlert(error);
        return false;
    }
    utils.UpdateSignInState();
    if (worker.RefreshAccount(error) != kSuccess) {
        if (!error.empty())
            CAlert::ErrorAlert(error);
        return false;
    }
    return true;
}

} // namespace textfeedui
