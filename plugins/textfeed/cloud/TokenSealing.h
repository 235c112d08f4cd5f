#pragma once
// Refresh tokens are stored with a data source only sealed (secret-key encryption with a random nonce)
// under a key of the user's own: a file of mode 0600, made on first use ("tokens.keyFile", else
// ~/.config/quorvel/token.key).

#include <optional>
#include <string>

namespace cloud {

/// The sealed text of a token; none when the key file cannot be read or made.
std::optional<std::string> SealToken(const std::string& token);
/// The token of a sealed text; none when it was sealed under another key or is damaged. A text that is
/// not sealed (stored before tokens were sealed) is the token itself.
std::optional<std::string> UnsealToken(const std::string& stored);

} // namespace cloud
