/*
 * Strips four blank characters from a text, at its ends by narrowing a range, or throughout by
 * copying what is kept.
 */
#pragma once
// Removing white space, carriage returns and line feeds from typed texts.

#include "host/api/PMString.h"

namespace paginationui {

enum class StripMode { Start, End, BothEnds, Everywhere };

inline PMString StripWhiteSpace(const PMString& text, StripMode mode = StripMode::BothEnds) {
    const auto blank = [](char16_t unit) {
        // Other Unicode spaces, such as the no-break space, are kept.
        return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
    };
    if (mode == StripMode::Everywhere) {
        std::u16string kept;
        for (const char16_t unit : text.view()) {
            if (!blank(unit))
                kept.push_back(unit);
        }
        return PMString(kept);
    }
    std::size_t first = 0;
    std::size_t last = text.size();
    if (mode != StripMode::End) {
        while (first < last && blank(text[first]))
            ++first;
    }
    if (mode != StripMode::Start) {
        while (last > first && blank(text[last - 1]))
            --last;
    }
    // For " a b " the range runs from 1 to 4 and gives "a b"; an all-blank text ends with first
    // equal to last, an empty range.
    return text.Substring(first, last - first);
}

} // namespace paginationui
