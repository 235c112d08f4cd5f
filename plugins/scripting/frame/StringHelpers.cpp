/*
 * Converts between the host's UTF-16 texts and UTF-8, and splits, replaces and translates texts.
 * The encoder and SplitString both step through a text with PointAt, so a surrogate pair is
 * handled as one character and is never cut in half.
 */
#include "frame/StringHelpers.h"

namespace scripting {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUTF8(std::string& out, char32_t point) {
    const auto byte = [&out](char32_t value) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(value)));
    };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        // The first byte carries the high bits and the length, and each following byte carries six
        // bits: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        byte(0xC0 | (point >> 6));
        byte(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        byte(0xE0 | (point >> 12));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    } else {
        byte(0xF0 | (point >> 18));
        byte(0x80 | ((point >> 12) & 0x3F));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    }
}

/// The code point at a position and the number of units it takes; a lone surrogate stands for itself.
std::pair<char32_t, std::size_t> PointAt(std::u16string_view units, std::size_t at) {
    const char16_t unit = units[at];
    // Each half of a pair holds ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. The bounds test comes before the look at the next unit, so a high surrogate at the
    // very end counts as lone.
    if (IsHighSurrogate(unit) && at + 1 < units.size() && IsLowSurrogate(units[at + 1]))
        return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00U), 2};
    return {unit, 1};
}

} // namespace

std::optional<std::string> NewUTF8FromPMString(const PMString& text) {
    std::string out;
    out.reserve(text.size());
    const std::u16string_view units = text.view();
    for (std::size_t at = 0; at < units.size();) {
        const auto [point, length] = PointAt(units, at);
        // A valid pair has length 2, so a surrogate with length 1 has no partner and cannot be
        // written as UTF-8.
        if (length == 1 && (IsHighSurrogate(units[at]) || IsLowSurrogate(units[at])))
            return std::nullopt;
        AppendUTF8(out, point);
        at += length;
    }
    return out;
}

std::optional<PMString> NewPMStringFromUTF8(std::string_view bytes) {
    return PMString::FromUTF8(bytes);
}

void SplitString(const PMString& text, char32_t separator, std::vector<PMString>& pieces) {
    const std::u16string_view units = text.view();
    std::size_t start = 0;
    for (std::size_t at = 0; at < units.size();) {
        const auto [point, length] = PointAt(units, at);
        if (point == separator) {
            pieces.emplace_back(units.substr(start, at - start));
            start = at + length;
        }
        at += length;
    }
    // With a comma as separator, "a,,b" gives "a", "" and "b", while "a," gives only "a", because
    // start then equals the size. Pieces are appended; what the vector already held stays.
    if (start < units.size())
        pieces.emplace_back(units.substr(start));
}

void ReplaceAllNotTranslatable(PMString& text, PMString search, PMString replacement) {
    search.SetTranslatable(false);
    replacement.SetTranslatable(false);
    text.SetTranslatable(false);
    if (search.empty())
        return;
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends instead of
    // finding its own output again.
    for (std::size_t at = text.IndexOf(search); at != PMString::kNotFound;
         at = text.IndexOf(search, at + replacement.size())) {
        text.Remove(at, search.size());
        text.Insert(at, replacement);
    }
    text.SetTranslatable(false);
}

PMString TranslatedOr(const char* key, const char* fallback) {
    PMString text(key);
    text.SetTranslatable(true);
    PMString message = text.Translate();
    // A translation equal to the key is taken to mean that the table has no entry, so an entry
    // whose text equals its key also yields the fallback.
    if (message == text)
        message = PMString(fallback);
    message.SetTranslatable(false);
    return message;
}

IDFile& PMStringToIDFile(IDFile& out, const PMString& path) {
    out = FileUtils::PMStringToSysFile(path);
    return out;
}

} // namespace scripting
