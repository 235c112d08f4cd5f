/*
 * Decodes UTF-16 and Latin-1 into UTF-8 and reads UTF-8 back as code points. Utf16Decoder keeps a
 * high surrogate in high_ between calls, so the two halves of a pair may arrive in separate pieces
 * of input. NextCodePoint does the reading for IsValidUtf8 and Utf16Length and reports bad input
 * as kInvalid.
 */
#include "model/Text.h"

namespace workbook {

namespace {
// Lies above U+10FFFF, so it cannot be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;
} // namespace

void AppendUtf8(std::string& out, char32_t code) {
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // U+20AC, for example, becomes the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void Utf16Decoder::Put(uint16_t unit) {
    if (high_) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(out_, 0x10000 + ((char32_t{high_} - 0xD800) << 10) + (char32_t{unit} - 0xDC00));
            high_ = 0;
            return;
        }
        // The waiting half found no partner and is replaced; the new unit is then looked at
        // afresh, as it may open a pair itself.
        Flush();
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_ = unit;
    } else {
        AppendUtf8(out_, unit);
    }
}

void Utf16Decoder::PutNarrow(const uint8_t* bytes, size_t count) {
    // Returns before the flush, so that an empty piece does not break a pair split around it.
    if (count == 0)
        return;
    // No byte is a surrogate: a high one still waiting stays alone.
    Flush();
    for (size_t at = 0; at < count;) {
        size_t ascii = at;
        while (ascii < count && bytes[ascii] < 0x80)
            ++ascii;
        out_.append(reinterpret_cast<const char*>(bytes + at), ascii - at);
        // A Latin-1 byte has the value of its code point, so each of these becomes two bytes of
        // UTF-8.
        for (at = ascii; at < count && bytes[at] >= 0x80; ++at)
            AppendUtf8(out_, bytes[at]);
    }
}

void Utf16Decoder::PutWide(const uint8_t* bytes, size_t count) {
    for (size_t index = 0; index < count; ++index, bytes += 2) {
        const auto unit = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
        // The shortcut must wait while a high surrogate is pending, or its replacement would land
        // after this character.
        if (unit < 0x80 && !high_)
            out_.push_back(static_cast<char>(unit));
        else
            Put(unit);
    }
}

// Clears high_, so that the call from the destructor adds nothing after an explicit one.
void Utf16Decoder::Flush() {
    if (high_)
        AppendUtf8(out_, 0xFFFD);
    high_ = 0;
}

// Needs at to be inside the text, and moves it forward on failure too, so that loops over it come
// to an end.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || text.size() - at <= static_cast<size_t>(extra)) {
        at = text.size();
        return kInvalid;
    }
    char32_t code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence, so that it is read next as a possible
            // lead.
            at += static_cast<size_t>(i);
            return kInvalid;
        }
        code = code << 6 | (next & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    // Refuses forms longer than needed: C0 80 decodes to 0, which is below the 0x80 that two bytes
    // must reach.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kInvalid;
    return code;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (NextCodePoint(text, at) == kInvalid)
            return false;
    }
    return true;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();)
        units += NextCodePoint(text, at) >= 0x10000 ? size_t{2} : size_t{1};
    return units;
}

} // namespace workbook
