/*
 * Encrypts tokens into printable text and back with libsodium's secretbox, under a key kept in a
 * file. Sealing and unsealing both fetch the key through the same helper, which reads the file
 * anew on each call and creates it if it cannot be opened. A sealed text is a prefix followed by
 * the base64url form of nonce, authentication tag and ciphertext, in that order. Failures come
 * back as an empty optional, not as an exception.
 */
#include "cloud/TokenSealing.h"

#include "host/api/InstallationSettings.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cloud {
namespace {

constexpr std::string_view kSealedPrefix = "sealed1:";

std::filesystem::path KeyFilePath() {
    if (const auto path = InstallationSettings::Get("tokens.keyFile"); path && !path->empty())
        return *path;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".config" / "quorvel" / "token.key";
}

/// The user's key, made on first use with mode 0600.
std::optional<std::vector<unsigned char>> UserKey() {
    if (sodium_init() < 0)
        return std::nullopt;
    const std::filesystem::path path = KeyFilePath();
    std::vector<unsigned char> key(crypto_secretbox_KEYBYTES);
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        const ssize_t count = ::read(file, key.data(), key.size());
        ::close(file);
        // A file of fewer bytes than a key gives none and is left in place, not replaced.
        if (count == static_cast<ssize_t>(key.size()))
            return key;
        return std::nullopt;
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // O_EXCL makes this fail if the file exists after all, for instance because it is unreadable
    // or another process just made it. Overwriting it would make every token sealed under the old
    // key unreadable.
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return std::nullopt;
    crypto_secretbox_keygen(key.data());
    const bool written = ::write(file, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(file);
    if (!written) {
        // A partly written key must not stay behind, since later calls would find it too short and
        // give none.
        std::filesystem::remove(path, ignored);
        return std::nullopt;
    }
    return key;
}

} // namespace

std::optional<std::string> SealToken(const std::string& token) {
    const auto key = UserKey();
    if (!key)
        return std::nullopt;
    // The nonce is stored in front because opening needs it. A token of 100 bytes makes a box of
    // 24 + 16 + 100 = 140 bytes. UserKey has already initialised libsodium, which the random bytes
    // rely on.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + token.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(token.data()), token.size(), box.data(),
                          key->data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return std::string(kSealedPrefix) + text;
}

std::optional<std::string> UnsealToken(const std::string& stored) {
    if (!stored.starts_with(kSealedPrefix))
        return stored;
    const std::string_view text = std::string_view(stored).substr(kSealedPrefix.size());
    // Decoding never yields more bytes than there are characters, so this is room enough; length
    // then holds the real size.
    std::vector<unsigned char> box(text.size());
    std::size_t length = 0;
    if (sodium_init() < 0 ||
        sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const auto key = UserKey();
    if (!key)
        return std::nullopt;
    std::string token(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked as part of opening, so a wrong key or a changed byte gives none instead
    // of garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(token.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(), key->data()) != 0)
        return std::nullopt;
    return token;
}

} // namespace cloud
