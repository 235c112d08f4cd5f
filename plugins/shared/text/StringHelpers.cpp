/*
 * Converts text strictly between UTF-16 and UTF-8 and offers small string operations beside that.
 * Both converters advance positions held by the caller and write a character only once it is legal
 * and fits whole, so a caller can go on with a fresh target. ConvertWhole runs either converter
 * over a complete text in a buffer sized for the worst case; DecodeUTF8 and EncodeUTF8 wrap it,
 * and PMStringFromUTF8 builds on DecodeUTF8. Nothing is kept between calls.
 */
#include "shared/api/StringHelpers.h"

#include <cstring>

namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kHighSurrogateLast = 0xDBFF;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kLowSurrogateLast = 0xDFFF;
constexpr char32_t kMaximumCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t unit) {
    return unit >= kHighSurrogateFirst && unit <= kHighSurrogateLast;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= kLowSurrogateFirst && unit <= kLowSurrogateLast;
}

/// How many bytes follow a lead byte; 0 for bytes that cannot lead (those fail the legality test).
int TrailingBytes(uint8 lead) {
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    // Leads from 0xF8 up give sequence lengths of 5 or 6, which IsLegalUTF8 turns down by its
    // length limit.
    return lead < 0xFC ? 4 : 5;
}

// Reads bytes[0] to bytes[length - 1], so the caller must first make sure that many bytes are
// there.
bool IsLegalUTF8(const uint8* bytes, int length) {
    if (length > 4)
        return false;
    for (int index = length - 1; index >= 1; --index) {
        if (bytes[index] < 0x80 || bytes[index] > 0xBF)
            return false;
    }
    if (length >= 2) {
        const uint8 second = bytes[1];
        // These leads allow a narrower second byte than 0x80 to 0xBF. After E0 or F0 a smaller one
        // would be an overlong form, after ED a larger one would encode a surrogate (ED A0 80 is
        // U+D800), and after F4 a larger one would pass U+10FFFF.
        switch (bytes[0]) {
        case 0xE0:
            if (second < 0xA0)
                return false;
            break;
        case 0xED:
            if (second > 0x9F)
                return false;
            break;
        case 0xF0:
            if (second < 0x90)
                return false;
            break;
        case 0xF4:
            if (second > 0x8F)
                return false;
            break;
        default:
            break;
        }
    }
    const uint8 lead = bytes[0];
    // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms of ASCII, and F5
    // upwards would lie beyond U+10FFFF.
    return !(lead >= 0x80 && lead < 0xC2) && lead <= 0xF4;
}

} // namespace

ConversionResult ConvertUTF16toUTF8(const char16_t*& source, const char16_t* sourceEnd, char*& target,
                                    char* targetEnd) {
    while (source < sourceEnd) {
        // Kept so that each early return can put the source back at the start of the character,
        // even when its high surrogate has already been taken.
        const char16_t* start = source;
        char32_t codePoint = *source++;
        if (IsHighSurrogate(codePoint)) {
            if (source == sourceEnd) {
                source = start;
                return ConversionResult::SourceExhausted;
            }
            const char32_t low = *source;
            if (!IsLowSurrogate(low)) {
                source = start;
                return ConversionResult::SourceIllegal;
            }
            // Each half carries ten bits. D83D DE00 gives 0xF400 + 0x200 + 0x10000 = U+1F600.
            codePoint = ((codePoint - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst) + 0x10000;
            ++source;
        } else if (IsLowSurrogate(codePoint)) {
            source = start;
            return ConversionResult::SourceIllegal;
        }
        const int length = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        // Tested for the whole character before the first byte is written, so the target never
        // ends in a partial one.
        if (targetEnd - target < length) {
            source = start;
            return ConversionResult::TargetExhausted;
        }
        // The lead byte takes the top bits and each following byte six more: U+20AC becomes E2 82
        // AC.
        switch (length) {
        case 1:
            *target++ = static_cast<char>(codePoint);
            break;
        case 2:
            *target++ = static_cast<char>(0xC0 | (codePoint >> 6));
            *target++ = static_cast<char>(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            *target++ = static_cast<char>(0xE0 | (codePoint >> 12));
            *target++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            *target++ = static_cast<char>(0x80 | (codePoint & 0x3F));
            break;
        default:
            *target++ = static_cast<char>(0xF0 | (codePoint >> 18));
            *target++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            *target++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            *target++ = static_cast<char>(0x80 | (codePoint & 0x3F));
            break;
        }
    }
    return ConversionResult::OK;
}

ConversionResult ConvertUTF8toUTF16(const char*& source, const char* sourceEnd, char16_t*& target,
                                    char16_t* targetEnd) {
    while (source < sourceEnd) {
        // Plain ASCII, the bulk of most files, goes through eight bytes at a time.
        while (sourceEnd - source >= 8 && targetEnd - target >= 8) {
            uint64 word = 0;
            // Copied rather than read through a cast pointer, because the source may stand at any
            // alignment.
            std::memcpy(&word, source, sizeof word);
            // The mask picks the top bit of all eight bytes, so byte order does not matter. One
            // byte of 0x80 or more sends the block to the single-character code below; the outer
            // loop tries the fast path again after each character.
            if ((word & 0x8080808080808080ULL) != 0)
                break;
            for (int index = 0; index < 8; ++index)
                target[index] = static_cast<char16_t>(static_cast<uint8>(source[index]));
            source += 8;
            target += 8;
        }
        // The fast loop may have used up the source, and bytes[0] below would then lie past its
        // end.
        if (source == sourceEnd)
            break;
        const auto* bytes = reinterpret_cast<const uint8*>(source);
        if (bytes[0] < 0x80) {
            if (target == targetEnd)
                return ConversionResult::TargetExhausted;
            *target++ = static_cast<char16_t>(bytes[0]);
            ++source;
            continue;
        }
        const int extra = TrailingBytes(bytes[0]);
        // Must come before IsLegalUTF8, which reads all the trailing bytes. A three-byte lead with
        // two bytes left has extra 2 and stops here.
        if (extra >= sourceEnd - source)
            return ConversionResult::SourceExhausted;
        if (!IsLegalUTF8(bytes, extra + 1))
            return ConversionResult::SourceIllegal;
        // Strips the length marker from the lead: with one trailing byte the mask is 0x1F, with
        // two 0x0F, with three 0x07. C3 A9 gives (3 << 6) | 0x29 = U+00E9.
        char32_t codePoint = bytes[0] & (0x7FU >> (extra + 1));
        for (int index = 1; index <= extra; ++index)
            codePoint = (codePoint << 6) | (bytes[index] & 0x3FU);
        if (codePoint > kMaximumCodePoint ||
            (codePoint >= kHighSurrogateFirst && codePoint <= kLowSurrogateLast))
            return ConversionResult::SourceIllegal;
        if (codePoint < 0x10000) {
            if (target == targetEnd)
                return ConversionResult::TargetExhausted;
            *target++ = static_cast<char16_t>(codePoint);
        } else {
            // A surrogate pair is written whole or not at all.
            if (targetEnd - target < 2)
                return ConversionResult::TargetExhausted;
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            codePoint -= 0x10000;
            *target++ = static_cast<char16_t>(kHighSurrogateFirst + (codePoint >> 10));
            *target++ = static_cast<char16_t>(kLowSurrogateFirst + (codePoint & 0x3FF));
        }
        // Moves on only after the target has taken the character, so the returns above leave the
        // source at its first byte.
        source += extra + 1;
    }
    return ConversionResult::OK;
}

namespace {

/// The whole of a text converted, into room for `room` target units per source unit; none when the
/// conversion stops short of the end.
template <typename Target, typename Source>
std::optional<std::basic_string<Target>>
ConvertWhole(std::basic_string_view<Source> text, std::size_t room,
             ConversionResult (*convert)(const Source*&, const Source*, Target*&, Target*)) {
    std::basic_string<Target> converted(text.size() * room, Target{});
    const Source* source = text.data();
    Target* target = converted.data();
    if (convert(source, text.data() + text.size(), target, converted.data() + converted.size()) !=
        ConversionResult::OK)
        return std::nullopt;
    // Drops the unused tail of the buffer. An empty text skips the converter's loop and comes back
    // as an empty string, not as none.
    converted.resize(static_cast<std::size_t>(target - converted.data()));
    return converted;
}

} // namespace

std::optional<std::u16string> DecodeUTF8(std::string_view bytes) {
    // A UTF-8 text never has more UTF-16 units than bytes.
    return ConvertWhole(bytes, 1, &ConvertUTF8toUTF16);
}

std::optional<std::string> EncodeUTF8(std::u16string_view units) {
    // One unit needs at most three bytes. A surrogate pair needs four but brings room for six.
    return ConvertWhole(units, 3, &ConvertUTF16toUTF8);
}

PMString PMStringFromUTF8(std::string_view utf8) {
    // Empty input and malformed input look the same to the caller here; DecodeUTF8 tells them
    // apart.
    auto units = DecodeUTF8(utf8);
    return units ? PMString(std::move(*units)) : PMString();
}

PMString TrimSpaces(const PMString& text, LetterCase letterCase) {
    const std::u16string_view units = text.view();
    const std::size_t first = units.find_first_not_of(u' ');
    // Empty or all-space text ends here, since substr from npos would throw.
    if (first == std::u16string_view::npos)
        return {};
    const std::size_t last = units.find_last_not_of(u' ');
    PMString trimmed(units.substr(first, last - first + 1));
    return letterCase == LetterCase::Lower ? trimmed.ToLower() : trimmed;
}

// Walks from separator to separator, with start and end around the current field. Split at ";",
// "a;b;" has "a", "b" and an empty field 2, but no field 3. Without a separator the whole text is
// field 0, while an empty text has no fields at all.
std::optional<PMString> GetDelimitedField(const PMString& text, const PMString& separator, int32 n) {
    const std::size_t length = text.size();
    std::size_t end = text.IndexOf(separator);
    if (end == PMString::kNotFound)
        return n == 0 && !text.empty() ? std::optional<PMString>(text) : std::nullopt;
    if (n < 0)
        return std::nullopt;
    std::size_t start = 0;
    for (int32 field = 0; field < n; ++field) {
        // The current field already reaches the end of the text, so there is no next one.
        if (end == length)
            return std::nullopt;
        start = end + separator.size();
        // The minimum turns "not found" into the end of the text, which closes the last field.
        end = start < length ? std::min(text.IndexOf(separator, start), length) : length;
    }
    return PMString(text.view().substr(start, end - start));
}

PMString Translated(const PMString& key) {
    // Works on a copy, so the caller's key keeps its own translatable flag.
    PMString text = key;
    text.SetTranslatable(true);
    return text.Translate();
}

void ReplaceFirstInString(PMString& text, const PMString& what, const PMString& with) {
    if (what.empty())
        return;
    const std::size_t at = text.IndexOf(what);
    if (at == PMString::kNotFound)
        return;
    // Removing first leaves the index valid as the place to insert.
    text.Remove(at, what.size());
    text.Insert(at, with);
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char each : text) {
        // A plain char may be negative, which would break the range tests and the index into kHex.
        const auto byte = static_cast<unsigned char>(each);
        const bool unreserved = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= 'a' && byte <= 'z') || each == '-' || each == '.' || each == '_' ||
                                each == '~';
        if (unreserved) {
            encoded += each;
        } else {
            // A space becomes %20, not "+"; the two UTF-8 bytes of U+00E9 become %C3%A9.
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

std::string SheetColumnLetters(uint32 column) {
    std::string letters;
    // There is no zero digit, hence the n - 1 in both places. Column 27 starts with n = 28: 27 %
    // 26 gives B, then n = 1 gives A, so "AB"; column 701 is "ZZ". The 64-bit n keeps the largest
    // uint32 from wrapping to 0 when 1 is added.
    for (uint64 n = uint64{column} + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

void ReplaceAllInString(PMString& text, const PMString& what, const PMString& with) {
    if (what.empty())
        return;
    std::size_t at = text.IndexOf(what);
    if (at == PMString::kNotFound)
        return;
    std::u16string result;
    std::size_t from = 0;
    // A view into text's own characters, so text must stay unchanged until the last append below.
    const std::u16string_view units = text.view();
    while (at != PMString::kNotFound) {
        result.append(units.substr(from, at - from));
        result.append(with.view());
        from = at + what.size();
        // Searches the old text behind the match, so a replacement that contains the search text
        // does not loop: "a" to "aa" turns "aba" into "aabaa". The loop tests this result against
        // kNotFound, which therefore has to equal the view's npos.
        at = units.find(what.view(), from);
    }
    result.append(units.substr(from));
    // Read before the assignment, which replaces the whole string, and then put back on the new
    // one.
    const bool translatable = text.IsTranslatable();
    text = PMString(std::move(result));
    text.SetTranslatable(translatable);
}
