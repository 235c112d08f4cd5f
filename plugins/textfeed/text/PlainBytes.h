#pragma once
// The inner loop of the byte parsers: the run of plain bytes at the start of a field, widened to UTF-16
// as it is found. A plain byte is below 0x80 and neither of two stop bytes (the first bytes of the two
// separators, or the quote twice), so it stands for itself in the code page and in UTF-8 alike. Sixteen
// bytes at a time where the processor has SSE2, which every x86-64 has; a plain loop elsewhere. Both
// are built wherever they can be, so that a test reaches each.

#include "host/api/Types.h"

#include <bit>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#define QUORVEL_PLAIN_BYTES_SSE2 1
#endif

namespace textfeed {

class PlainBytes {
public:
    PlainBytes(uint8 first, uint8 second) : first_(first), second_(second) {
#if defined(QUORVEL_PLAIN_BYTES_SSE2)
        firsts_ = _mm_set1_epi8(static_cast<char>(first));
        seconds_ = _mm_set1_epi8(static_cast<char>(second));
#endif
    }

    /// Widens the plain bytes from the start of [from, end) into out, which has room for end - from
    /// units; answers how many there were. Units beyond that count may be written too.
    std::size_t Widen(const uint8* from, const uint8* end, char16_t* out) const {
#if defined(QUORVEL_PLAIN_BYTES_SSE2)
        return WidenSSE2(from, end, out);
#else
        return WidenLoop(from, end, out);
#endif
    }

    std::size_t WidenLoop(const uint8* from, const uint8* end, char16_t* out) const {
        const uint8* at = from;
        for (; at < end; ++at) {
            const uint8 byte = *at;
            if (byte >= 0x80 || byte == first_ || byte == second_)
                break;
            *out++ = byte;
        }
        return static_cast<std::size_t>(at - from);
    }

#if defined(QUORVEL_PLAIN_BYTES_SSE2)
    /// Sixteen bytes a step: each step widens all sixteen, then counts how many of them were plain.
    /// Only whole steps inside the range are read; the plain loop takes what is left of it.
    std::size_t WidenSSE2(const uint8* from, const uint8* end, char16_t* out) const {
        const __m128i zero = _mm_setzero_si128();
        const auto size = static_cast<std::size_t>(end - from);
        std::size_t done = 0;
        for (; size - done >= 16; done += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
            const __m128i stops =
                _mm_or_si128(_mm_cmpeq_epi8(bytes, firsts_), _mm_cmpeq_epi8(bytes, seconds_));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 8), _mm_unpackhi_epi8(bytes, zero));
            // The top bit of each byte: set for a stop byte and for every byte beyond ASCII.
            const auto flagged = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(stops, bytes)));
            if (flagged != 0)
                return done + static_cast<std::size_t>(std::countr_zero(flagged));
        }
        return done + WidenLoop(from + done, end, out + done);
    }
#endif

private:
    uint8 first_;
    uint8 second_;
#if defined(QUORVEL_PLAIN_BYTES_SSE2)
    __m128i firsts_;
    __m128i seconds_;
#endif
};

} // namespace textfeed
