#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace workbook {

/// Appends a code point as UTF-8; a lone surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

/// Decodes UTF-16 code units (paired surrogates joined, lone ones replaced) onto the end of out.
class Utf16Decoder {
public:
    explicit Utf16Decoder(std::string& out) : out_(out) {}
    ~Utf16Decoder() { Flush(); }
    Utf16Decoder(const Utf16Decoder&) = delete;
    Utf16Decoder& operator=(const Utf16Decoder&) = delete;
    void Put(uint16_t unit);
    /// Puts count characters of one byte each (Latin-1), as Put would one by one.
    void PutNarrow(const uint8_t* bytes, size_t count);
    /// Puts count little-endian code units of two bytes each, as Put would one by one.
    void PutWide(const uint8_t* bytes, size_t count);
    void Flush();

private:
    std::string& out_;
    uint16_t high_ = 0;
};

/// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

/// The number of UTF-16 code units of well-formed UTF-8 text.
size_t Utf16Length(std::string_view text);

/// The code points of well-formed UTF-8 text, one at a time.
char32_t NextCodePoint(std::string_view text, size_t& at);

} // namespace workbook
