#pragma once
// The core's text cipher, on the host's utils boss.

#include "core/api/CoreIDs.h"
#include "host/api/IPMUnknown.h"

#include <string>
#include <string_view>

class IQVGeneralUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kGeneralUtilsIID;

    /// Replaces the text by its encrypted form, which a reader with the same key text can decrypt:
    /// the standard Base64 (with padding) of a 24-byte nonce followed by the XSalsa20-Poly1305 secret
    /// box of the text, under the key that is the 32-byte BLAKE2b hash of the key text, without a key
    /// of its own. So the result is plain ASCII. False, with the text as it was, when the key text is
    /// empty or the cipher cannot start.
    virtual bool EncryptText(std::string& text, std::string_view keyText) const = 0;
};
