#pragma once
// The platform's code page (Windows-1252), byte by byte, for the parser that reads it and for the
// number scan that looks for currency signs in its terms.

#include "host/api/Types.h"

#include <array>
#include <optional>

namespace textfeed {

/// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes map to themselves.
inline constexpr std::array<char16_t, 32> kPlatformHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char16_t FromPlatformByte(char byte) {
    const auto value = static_cast<uint8>(byte);
    return value >= 0x80 && value < 0xA0 ? kPlatformHigh[value - 0x80U] : char16_t{value};
}

/// The byte of a character in the platform's code page; none when it has none.
inline std::optional<uint8> ToPlatformByte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<uint8>(unit);
    for (std::size_t index = 0; index < kPlatformHigh.size(); ++index) {
        if (kPlatformHigh[index] == unit)
            return static_cast<uint8>(0x80 + index);
    }
    return std::nullopt;
}

/// White space as the C library's isspace sees it in the "C" locale.
inline bool IsCSpace(uint32 unit) {
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

} // namespace textfeed
