#pragma once
// Text helpers that every plug-in compiles in: strict conversion between UTF-16 and UTF-8, trimming,
// field extraction, percent-encoding, the letters of sheet columns and the filling of message placeholders
// ("^1", "~1").

#include "host/api/PMString.h"

#include <optional>
#include <string>
#include <string_view>

/// The outcome of a conversion, with the values of the Unicode reference conversion code.
enum class ConversionResult : int32 {
    OK = 0,
    SourceExhausted = 1, ///< the source ends inside a character
    TargetExhausted = 2, ///< the target is full; the source is left at the first character that did not fit
    SourceIllegal = 3,   ///< an illegal sequence; the source is left at its start
};

/// Converts strictly, moving both positions on to where the conversion stopped: surrogate pairs are
/// combined; a lone surrogate is illegal, and a high surrogate at the very end exhausts the source.
ConversionResult ConvertUTF16toUTF8(const char16_t*& source, const char16_t* sourceEnd, char*& target,
                                    char* targetEnd);
/// Converts strictly: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
ConversionResult ConvertUTF8toUTF16(const char*& source, const char* sourceEnd, char16_t*& target,
                                    char16_t* targetEnd);

/// The whole of a UTF-8 text as UTF-16, or none when it is not strictly UTF-8.
std::optional<std::u16string> DecodeUTF8(std::string_view bytes);
/// The whole of a UTF-16 text as UTF-8, or none when it holds a lone surrogate.
std::optional<std::string> EncodeUTF8(std::u16string_view units);
/// The text of UTF-8 bytes; empty when they are not strictly UTF-8.
PMString PMStringFromUTF8(std::string_view utf8);

enum class LetterCase { Keep, Lower };
/// The characters of Unicode's White_Space property.
inline bool IsUnicodeWhiteSpace(char16_t unit) {
    if (unit < 0x80)
        return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
    return unit == 0x85 || unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) ||
           unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

/// The text from its first to its last character that is not a space (U+0020 only).
PMString TrimSpaces(const PMString& text, LetterCase letterCase = LetterCase::Keep);

/// Field n (from 0) of a text split at a separator; none when the text has no such field.
std::optional<PMString> GetDelimitedField(const PMString& text, const PMString& separator, int32 n);

/// Percent-encodes every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~"),
/// for a form value or a query value.
std::string PercentEncoded(std::string_view text);

/// The letters by which a sheet names a column counted from 0: A to Z, then AA; 27 is AB.
std::string SheetColumnLetters(uint32 column);

/// The text of a string key in the user's language.
PMString Translated(const PMString& key);

/// Replaces the first occurrence; no change when there is none.
void ReplaceFirstInString(PMString& text, const PMString& what, const PMString& with);
/// Replaces every occurrence, searching on behind each replacement; an empty search text changes nothing.
void ReplaceAllInString(PMString& text, const PMString& what, const PMString& with);
