/*
 * Implements a string kept as UTF-16 units, with conversions from and to UTF-8, Windows-1252 and
 * numbers. Positions and lengths count units, so a character outside the basic plane counts as
 * two. Units are stored unchecked, and an unpaired surrogate stays in the string until ToUTF8
 * replaces it. Parsing numbers goes through ToPlatform, and changing case goes through
 * MapCodePoints.
 */
#include "host/api/PMString.h"

#include "text/StringTables.h"

#include <array>
#include <charconv>
#include <cmath>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

// ICU's code-point macros mix signed and unsigned types by design.
#pragma GCC diagnostic ignored "-Wsign-conversion"

namespace {

/// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unassigned bytes map to themselves.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> ToWindows1252(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // The index in the table is the byte's distance from 0x80: the euro sign 0x20AC stands first
    // and becomes 0x80. A unit that is not in the table has no byte.
    for (std::size_t index = 0; index < kWindows1252High.size(); ++index) {
        if (kWindows1252High[index] == unit)
            return static_cast<char>(0x80 + index);
    }
    return std::nullopt;
}

/// Appends a code point as one UTF-16 unit, or as a surrogate pair.
void AppendCodePoint(std::u16string& units, UChar32 codePoint) {
    if (U_IS_BMP(codePoint)) {
        units.push_back(static_cast<char16_t>(codePoint));
    } else {
        // U+1F600, for example, becomes the pair 0xD83D 0xDE00.
        units.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
        units.push_back(static_cast<char16_t>(U16_TRAIL(codePoint)));
    }
}

/// Calls visit with each code point of UTF-16 units; an unpaired surrogate comes as itself.
template <typename Visit> void ForEachCodePoint(const std::u16string& units, Visit visit) {
    const auto length = static_cast<int32_t>(units.size());
    int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint = 0;
        // The macro moves offset past one or two units, which is what ends the loop.
        U16_NEXT(units.data(), offset, length, codePoint);
        visit(codePoint);
    }
}

/// Decodes UTF-8 into UTF-16; strict answers none at the first illegal sequence, lenient puts U+FFFD.
std::optional<std::u16string> DecodeUTF8(std::string_view bytes, bool strict) {
    std::u16string units;
    // Enough for every input: one to three bytes become one unit, and four bytes become two.
    units.reserve(bytes.size());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t offset = 0;
    while (offset < length) {
        if (data[offset] < 0x80) {
            units.push_back(static_cast<char16_t>(data[offset++]));
            continue;
        }
        UChar32 codePoint = 0;
        // An illegal sequence gives a negative code point, and offset still moves on, so the
        // lenient mode cannot get stuck.
        U8_NEXT(data, offset, length, codePoint);
        if (codePoint < 0) {
            if (strict)
                return std::nullopt;
            codePoint = 0xFFFD;
        }
        AppendCodePoint(units, codePoint);
    }
    return units;
}

// Maps one code point to exactly one other, so mappings that lengthen the text are not made:
// upper-casing "ß" leaves it as it is.
template <typename Map> PMString MapCodePoints(const std::u16string& units, Map map) {
    std::u16string mapped;
    mapped.reserve(units.size());
    ForEachCodePoint(units, [&](UChar32 codePoint) { AppendCodePoint(mapped, map(codePoint)); });
    return PMString(std::move(mapped));
}

} // namespace

// A null pointer gives an empty string; without this test, building the string_view would be
// undefined.
PMString::PMString(const char* utf8) : PMString(std::string_view(utf8 ? utf8 : "")) {}
// Lenient decoding always returns a string, so the optional can be dereferenced unchecked. Callers
// that must detect bad bytes use FromUTF8.
PMString::PMString(std::string_view utf8) : units_(*DecodeUTF8(utf8, false)) {}
PMString::PMString(std::u16string units) : units_(std::move(units)) {}
PMString::PMString(std::u16string_view units) : units_(units) {}
PMString::PMString(const Unit* units, std::size_t count) : units_(units, count) {}

std::optional<PMString> PMString::FromUTF8(std::string_view bytes) {
    auto units = DecodeUTF8(bytes, true);
    if (!units)
        return std::nullopt;
    return PMString(std::move(*units));
}

PMString PMString::FromPlatform(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (const char byte : bytes) {
        // A plain char may be signed, and a byte such as 0x80 would then be negative and miss the
        // range test below.
        const auto value = static_cast<uint8_t>(byte);
        units.push_back(value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80U] : char16_t{value});
    }
    return PMString(std::move(units));
}

PMString PMString::FromNumber(int64 value) {
    // The longest int64 takes 20 characters with its sign, so the buffer cannot run out. to_chars
    // writes no terminating zero, hence the end pointer below.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return PMString(std::string_view(buffer.data(), result.ptr));
}

PMString PMString::FromNumber(double value) {
    // Handled apart because to_chars may write NaN in more than one way, for instance with a sign.
    if (std::isnan(value))
        return PMString("NaN");
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 gives "0.1" and 3.0 gives "3".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return PMString(std::string_view(buffer.data(), result.ptr));
}

std::string PMString::ToUTF8() const {
    std::string bytes;
    bytes.reserve(units_.size());
    ForEachCodePoint(units_, [&bytes](UChar32 codePoint) {
        // An unpaired surrogate has no UTF-8 form.
        if (U_IS_SURROGATE(codePoint))
            codePoint = 0xFFFD;
        std::array<uint8_t, 4> encoded{};
        int32_t written = 0;
        U8_APPEND_UNSAFE(encoded.data(), written, codePoint);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(written));
    });
    return bytes;
}

std::optional<std::string> PMString::ToPlatform(bool strict) const {
    std::string bytes;
    bytes.reserve(units_.size());
    // Works unit by unit, so when not strict a surrogate pair becomes two question marks.
    for (const char16_t unit : units_) {
        const auto byte = ToWindows1252(unit);
        if (!byte && strict)
            return std::nullopt;
        bytes.push_back(byte.value_or('?'));
    }
    return bytes;
}

namespace {

/// The number the whole text spells, with an optional leading plus; none for any other text.
template <typename Number> std::optional<Number> ParseNumber(const std::optional<std::string>& ascii) {
    if (!ascii || ascii->empty())
        return std::nullopt;
    Number value = 0;
    const char* end = ascii->data() + ascii->size();
    // from_chars does not accept a leading plus, so it is stepped over. A lone "+" leaves nothing
    // to read and gives none.
    const auto result = std::from_chars(ascii->data() + (ascii->front() == '+' ? 1 : 0), end, value);
    // Both tests are needed: the first catches text that is no number or is out of range, the
    // second catches leftovers, as in "12 " or "12px".
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int64> PMString::ToInteger() const {
    // The strict conversion gives none for a character outside Windows-1252, and so does the
    // parser. For an integer, "2.5" is refused because ".5" is left over.
    return ParseNumber<int64>(ToPlatform(true));
}

std::optional<double> PMString::ToDouble() const {
    return ParseNumber<double>(ToPlatform(true));
}

std::size_t PMString::IndexOf(std::u16string_view what, std::size_t from) const {
    // A start equal to the length is allowed, so an empty text can still be found at the very end.
    if (from > units_.size())
        return kNotFound;
    return view().find(what, from);
}

PMString PMString::Substring(std::size_t from, std::size_t count) const {
    // substr throws when the start lies past the end; here that gives an empty string. A count
    // that is too large stops at the end.
    if (from >= units_.size())
        return {};
    return PMString(units_.substr(from, count));
}

PMString& PMString::Append(const PMString& text) {
    units_.append(text.units_);
    return *this;
}

PMString& PMString::Append(Unit unit) {
    units_.push_back(unit);
    return *this;
}

PMString& PMString::Insert(std::size_t at, const PMString& text) {
    // A position past the end is pulled back to it, so the text is appended instead of insert
    // throwing.
    units_.insert(std::min(at, units_.size()), text.units_);
    return *this;
}

PMString& PMString::Remove(std::size_t from, std::size_t count) {
    // erase would throw for a start past the end, so such a call changes nothing.
    if (from < units_.size())
        units_.erase(from, count);
    return *this;
}

PMString PMString::ToLower() const {
    return MapCodePoints(units_, [](UChar32 codePoint) { return u_tolower(codePoint); });
}

PMString PMString::ToUpper() const {
    return MapCodePoints(units_, [](UChar32 codePoint) { return u_toupper(codePoint); });
}

bool PMString::EqualsIgnoringCase(const PMString& other) const {
    // Comparing lengths first avoids building two lower-case copies for most unequal strings. It
    // also means that "ß" and "SS" differ.
    return units_.size() == other.units_.size() && ToLower() == other.ToLower();
}

PMString PMString::Translate() const {
    if (const auto* text = host::FindTranslation(ToUTF8()))
        return PMString(*text);
    // Without a translation the text itself is returned, so callers need not check for failure.
    return *this;
}
