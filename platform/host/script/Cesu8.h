#pragma once
// The engine's strings are CESU-8: each UTF-16 unit on its own, a surrogate as three bytes. PMString is
// UTF-16, so every text crosses the boundary through these two, which keep every unit as it is.

#include "host/api/PMString.h"

#include <string>
#include <string_view>

namespace host::script {

/// Each unit of the text as one to three bytes; lone surrogates too, so nothing is lost.
std::string ToCesu8(const PMString& text);
/// Back to UTF-16. Four-byte sequences (from UTF-8 text) become surrogate pairs; bytes that are no
/// sequence become U+FFFD.
PMString FromCesu8(std::string_view bytes);
/// A UTF-8 text (a script file) as CESU-8, so that a character outside the BMP is two units in the
/// engine as it is in PMString.
std::string Utf8ToCesu8(std::string_view utf8);

} // namespace host::script
