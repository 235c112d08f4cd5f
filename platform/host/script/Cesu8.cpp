/*
 * Converts between UTF-16 text and CESU-8, where a character beyond U+FFFF is stored as two
 * three-byte surrogates instead of one four-byte sequence. Encoding works unit by unit and never
 * joins pairs. Decoding accepts both forms, so plain UTF-8 can be turned into CESU-8 by decoding
 * and encoding again.
 */
#include "script/Cesu8.h"

namespace host::script {
namespace {

void AppendUnit(std::string& out, uint32 unit) {
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

/// Decodes one sequence of one to four bytes at position; none (and one byte consumed) when invalid.
std::optional<uint32> Decode(std::string_view bytes, std::size_t& position) {
    const auto byte = [&](std::size_t at) {
        return static_cast<uint32>(static_cast<unsigned char>(bytes[at]));
    };
    const uint32 lead = byte(position);
    std::size_t length = 1;
    uint32 value = lead;
    uint32 minimum = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else if (lead >= 0xE0) {
        // Leads from 0xF8 up also land here and get length 0, which marks them invalid, as it does
        // a stray continuation byte below.
        length = lead < 0xF0 ? 3 : 0, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0x80) {
        length = 0;
    }
    if (length == 0 || position + length > bytes.size()) {
        // Skipping just one byte lets decoding pick up again at the next possible lead.
        ++position;
        return std::nullopt;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(position + at) & 0xC0) != 0x80) {
            ++position;
            return std::nullopt;
        }
        value = (value << 6) | (byte(position + at) & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below the minimum of 0x80. Surrogate values
    // pass, since CESU-8 pairs arrive that way.
    if (value < minimum || value > 0x10FFFF) {
        ++position;
        return std::nullopt;
    }
    position += length;
    return value;
}

} // namespace

std::string ToCesu8(const PMString& text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text.units())
        AppendUnit(out, unit);
    return out;
}

PMString FromCesu8(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        const auto value = Decode(bytes, position);
        if (!value) {
            units.push_back(u'\uFFFD');
        } else if (*value >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction; its top bits give D83D and its low ten
            // bits give DE00. ToCesu8 writes these as ED A0 BD ED B8 80.
            units.push_back(static_cast<char16_t>(0xD800 + ((*value - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((*value - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(*value));
        }
    }
    return PMString(std::move(units));
}

std::string Utf8ToCesu8(std::string_view utf8) {
    // Input already in CESU-8 comes out unchanged, while each invalid byte becomes an encoded
    // U+FFFD.
    return ToCesu8(FromCesu8(utf8));
}

} // namespace host::script
