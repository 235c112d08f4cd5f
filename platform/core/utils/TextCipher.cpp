// The text cipher: a secret box under a key made from the key text, written as Base64 so that the
// result is still a text.
#include "utils/TextCipher.h"

#include <sodium.h>
#include <vector>

namespace core {

bool EncryptText(std::string& text, std::string_view keyText) {
    if (keyText.empty() || sodium_init() < 0)
        return false;
    unsigned char key[crypto_secretbox_KEYBYTES];
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(keyText.data()),
                       keyText.size(), nullptr, 0);
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    const int failed = crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                                             reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                             sealed.data(), key);
    sodium_memzero(key, sizeof key);
    if (failed != 0)
        return false;
    std::string encoded(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.size() - 1); // the terminating NUL
    sodium_memzero(text.data(), text.size());
    text = std::move(encoded);
    return true;
}

} // namespace core
