#pragma once
// ASCII widened to UTF-16 as it is checked: SSE2 where the processor has it (every x86-64 does), a plain
// loop elsewhere. Both are here so that the tests reach both.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace excel {

/// Writes count bytes as as many UTF-16 units; answers whether all of them were ASCII. When one was
/// not, the units written are no text and are to be replaced.
inline bool WidenAsciiPlain(const char* bytes, std::size_t count, char16_t* units) {
    unsigned char seen = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        seen |= byte;
        units[index] = byte;
    }
    return seen < 0x80;
}

#if defined(__SSE2__)
/// The same, eight or four bytes at a time; the last group overlaps those before it, so a cell's text
/// of a few characters takes a step or two.
inline bool WidenAsciiSse2(const char* bytes, std::size_t count, char16_t* units) {
    const __m128i zero = _mm_setzero_si128();
    __m128i seen = zero;
    if (count >= 8) {
        for (std::size_t at = 0;;) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
            seen = _mm_or_si128(seen, eight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(eight, zero));
            if (at + 8 >= count)
                break;
            at = at + 16 <= count ? at + 8 : count - 8;
        }
    } else if (count >= 4) {
        for (const std::size_t at : {std::size_t{0}, count - 4}) {
            int32_t four = 0;
            std::memcpy(&four, bytes + at, sizeof four);
            const __m128i group = _mm_cvtsi32_si128(four);
            seen = _mm_or_si128(seen, group);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(group, zero));
        }
    } else {
        return WidenAsciiPlain(bytes, count, units);
    }
    return (_mm_movemask_epi8(seen) & 0xFF) == 0;
}
#endif

inline bool WidenAscii(const char* bytes, std::size_t count, char16_t* units) {
#if defined(__SSE2__)
    return WidenAsciiSse2(bytes, count, units);
#else
    return WidenAsciiPlain(bytes, count, units);
#endif
}

} // namespace excel
