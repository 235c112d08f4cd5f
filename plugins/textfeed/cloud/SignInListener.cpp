// The blocking sign-in: a listener of its own on the loopback address, one connection, one request.
#include "cloud/CloudErrors.h"
#include "cloud/QVCloudConnection.h"
#include "host/api/InstallationSettings.h"
#include "host/api/Session.h"
#include "shared/api/QVError.h"

#include <boost/asio.hpp>

namespace cloud {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

/// How often the wait looks at the host's clock.
constexpr std::chrono::milliseconds kPollInterval{50};
/// A request head longer than this is not a redirect.
constexpr std::size_t kMaxRequestHead = 16384;

// Deadlines have to be both set and checked through this function. Without a session it falls back
// to the system clock, and times taken from two different clocks could not be compared.
std::chrono::system_clock::time_point HostNow() {
    const ISession* session = GetExecutionContextSession();
    return session ? session->GetEnvironment().Now() : std::chrono::system_clock::now();
}

/// Runs the I/O until the operation is done or the host's clock passes the deadline.
bool RunUntil(asio::io_context& io, const bool& done, std::chrono::system_clock::time_point deadline) {
    // The deadline is on the host's clock, which an asio timer would not follow, so the I/O runs
    // in slices of 50 ms with a look at the clock before each. A wait can end about 50 ms late,
    // and a deadline already passed returns false without running any I/O.
    while (!done) {
        if (HostNow() >= deadline)
            return false;
        // A context that ran out of work stays stopped, and run_for would return at once without
        // this restart.
        io.restart();
        io.run_for(kPollInterval);
    }
    return true;
}

void AnswerRedirect(tcp::socket& socket, const std::string& target) {
    // The empty line ends the header block; there is no body.
    const std::string answer = "HTTP/1.1 301 Moved Permanently \r\nLocation: " + target + "\r\n\r\n";
    boost::system::error_code ignored;
    // Errors are dropped here because a browser that has gone away does not change the outcome of
    // the sign-in.
    asio::write(socket, asio::buffer(answer), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
}

} // namespace

ErrorCode QVCloudConnection::AuthenticateWithListener(PMString& errorText,
                                                      std::chrono::milliseconds timeLimit) {
    const uint16 port = SignInPort();
    asio::io_context io;
    tcp::acceptor acceptor(io);
    boost::system::error_code failure;
    // Each step runs only if those before it succeeded, so failure keeps the first error. The
    // listener must be up before the browser opens, or a quick redirect would find nobody; without
    // a listener no page is opened.
    acceptor.open(tcp::v4(), failure);
    if (!failure)
        acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
    if (!failure)
        acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), failure);
    if (!failure)
        acceptor.listen(asio::socket_base::max_listen_connections, failure);
    if (failure || !acceptor.is_open()) {
        Log(Prefix() + "::Authenticate couldn't socket for OAuth response, must authenticate manually.\r\n");
        return kQVMSOfficeAuthNoListener;
    }

    const std::string state = NewSignInState();
    const ProofKey proof = NewProofKey();
    OpenAuthenticationInBrowser(state, proof.challenge);
    const auto deadline = HostNow() + timeLimit;

    tcp::socket socket(io);
    bool accepted = false;
    acceptor.async_accept(socket, [&](const boost::system::error_code&) { accepted = true; });
    std::string head;
    bool read = false;
    // The accept handler sets its flag on an error too, so is_open tells whether there is a
    // connection. The read below gets only what is left of the same deadline.
    if (RunUntil(io, accepted, deadline) && socket.is_open()) {
        acceptor.close();
        // The flag also becomes true when the read fails, for instance at a closed connection or
        // at 16384 bytes without an empty line; the parser then sees whatever head holds. After a
        // timeout it stays false and no code is used.
        asio::async_read_until(socket, asio::dynamic_buffer(head, kMaxRequestHead), "\r\n\r\n",
                               [&](const boost::system::error_code&, std::size_t) { read = true; });
        RunUntil(io, read, deadline);
    }
    acceptor.close();

    const RedirectRequest redirect = ParseRedirectRequest(head);
    const std::string identity =
        ServiceAddress("microsoft.identityAddress", "https://login.microsoftonline.com");
    if (read && redirect.code) {
        // A missing state is an empty optional and never equals the one sent out. An empty code or
        // a wrong state gets the failure address, then falls through to noActivationCode.
        if (!redirect.code->empty() && redirect.state == state) {
            try {
                ExchangeCodeForTokens(*redirect.code, proof.verifier);
            } catch (...) {
                // The browser has to be answered before the rethrow, as unwinding destroys the
                // socket.
                AnswerRedirect(socket, InstallationSettings::Get("signIn.failedAddress", identity + "/"));
                throw;
            }
            AnswerRedirect(socket, InstallationSettings::Get("signIn.doneAddress", identity + "/"));
            return kSuccess;
        }
        AnswerRedirect(socket, InstallationSettings::Get("signIn.failedAddress", identity + "/"));
    } else if (read && redirect.error) {
        Log(Prefix() + "::Authenticate - failed with error: '" + *redirect.error + "'\r\n");
        errorText = PMString(*redirect.error);
        AnswerRedirect(socket, InstallationSettings::Get("signIn.failedAddress", identity + "/"));
        return table_.codes.errorReturned;
    }
    Log(Prefix() + "::Authenticate - no activation code returned in response '" + MaskedRequestLine(head) +
        "'\r\n");
    return table_.codes.noActivationCode;
}

} // namespace cloud
