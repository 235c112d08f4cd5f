#pragma once
// The core's text cipher, which IQVGeneralUtils offers.

#include <string>
#include <string_view>

namespace core {

/// See IQVGeneralUtils::EncryptText.
bool EncryptText(std::string& text, std::string_view keyText);

} // namespace core
