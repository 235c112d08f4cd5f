/*
 * Turns the text of a redirect request into its fields and makes the random values that a sign-in
 * sends out. Parsing and masking both work on the first line only, so headers never reach the
 * result or the log. The random state and the proof key come from libsodium, which each maker
 * initialises itself, so they can be called in any order. The functions share no state, and a
 * libsodium that cannot start is reported by a QVError.
 */
#include "cloud/SignInRequest.h"

#include "shared/api/QVError.h"
#include "workbook/api/HexDigits.h"

#include <sodium.h>

namespace cloud {
namespace {

using workbook::HexValue;

// A percent sign without two hex digits after it is kept as it stands, so "%4" at the end stays
// "%4". With both digits, "%2B" gives 2 * 16 + 11 = 43, a plus sign that is not decoded again into
// a blank.
std::string DecodeQueryValue(std::string_view text) {
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            value += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            value += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            value += text[i];
        }
    }
    return value;
}

std::string_view FirstLine(std::string_view request) {
    return request.substr(0, request.find_first_of("\r\n"));
}

} // namespace

RedirectRequest ParseRedirectRequest(std::string_view request) {
    RedirectRequest result;
    const std::string_view line = FirstLine(request);
    if (!line.starts_with("GET /?"))
        return result;
    const std::size_t blank = line.find(' ', 4);
    if (blank == std::string_view::npos)
        return result;
    // "GET /?" takes six characters, so the query starts at index 6 and ends before the blank
    // ahead of the protocol.
    std::string_view query = line.substr(6, blank - 6);
    result.found = true;
    while (true) {
        // Fields are split before their values are decoded, so an encoded "&" stays inside its
        // value. A field without "=" has an empty value but still counts as present.
        const std::size_t end = query.find('&');
        const std::string_view field = query.substr(0, end);
        const std::size_t equals = field.find('=');
        const std::string_view name = field.substr(0, equals);
        const std::string value =
            equals == std::string_view::npos ? std::string() : DecodeQueryValue(field.substr(equals + 1));
        std::optional<std::string>* target = name == "code"    ? &result.code
                                             : name == "state" ? &result.state
                                             : name == "error" ? &result.error
                                                               : nullptr;
        // The first field of a name wins; later duplicates are ignored.
        if (target && !*target)
            *target = value;
        if (end == std::string_view::npos)
            break;
        query = query.substr(end + 1);
    }
    return result;
}

std::string MaskedRequestLine(std::string_view request) {
    std::string line(FirstLine(request));
    for (std::size_t at = line.find("code="); at != std::string::npos; at = line.find("code=", at + 1)) {
        // Only a whole field name counts, so "errorcode=" is left alone. In "GET
        // /?code=abc&state=x" the match is at 6 and characters 11 to 13 become "***". The loop
        // goes on to mask repeated code fields too.
        if (at == 0 || (line[at - 1] != '?' && line[at - 1] != '&'))
            continue;
        const std::size_t start = at + 5;
        const std::size_t end = line.find_first_of("& ", start);
        line.replace(start, (end == std::string::npos ? line.size() : end) - start, "***");
    }
    return line;
}

std::string NewSignInState() {
    if (sodium_init() < 0)
        throw QVError(SourcePlace::Here());
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // 16 bytes make 32 hex digits, plus the terminating zero that sodium_bin2hex writes.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

namespace {

std::string Base64Url(const unsigned char* bytes, std::size_t size) {
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts a terminating zero, which is cut off here: 32 bytes need a buffer
    // of 44 and give 43 characters.
    text.resize(text.find('\0'));
    return text;
}

} // namespace

ProofKey NewProofKey() {
    if (sodium_init() < 0)
        throw QVError(SourcePlace::Here());
    // 32 random bytes give the 43 characters that RFC 7636 asks of a verifier at least.
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    ProofKey key;
    key.verifier = Base64Url(bytes, sizeof bytes);
    unsigned char digest[crypto_hash_sha256_BYTES];
    // The hash covers the 43 characters of the verifier, not the 32 random bytes, because the text
    // is what the exchange sends.
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(key.verifier.data()),
                       key.verifier.size());
    key.challenge = Base64Url(digest, sizeof digest);
    return key;
}

} // namespace cloud
