#pragma once
// The browser's redirect after a sign-in, as the sign-in listeners read it: the code, the state and an
// error from the query of its first line, the line for the log with the code masked, and the one-use
// state that a sign-in sends out and expects back.

#include <optional>
#include <string>
#include <string_view>

namespace cloud {

/// The fields of the first line of the browser's redirect request.
struct RedirectRequest {
    bool found = false; ///< a GET of the root path with a query
    std::optional<std::string> code, state, error;
};

/// Reads "GET /?name=value&... HTTP/1.1" from the start of a request text; fields are matched by
/// their whole name and their values decoded once.
RedirectRequest ParseRedirectRequest(std::string_view request);
/// The request line of a text with the value of its "code" field masked, for the log.
std::string MaskedRequestLine(std::string_view request);
/// A new random one-use state for a sign-in.
std::string NewSignInState();

/// A sign-in's proof that the code exchange comes from the one who opened the page (RFC 7636): the
/// page carries the challenge, the exchange the verifier.
struct ProofKey {
    std::string verifier;
    std::string challenge; ///< S256: the SHA-256 of the verifier, unpadded base64url
};
ProofKey NewProofKey();

} // namespace cloud
