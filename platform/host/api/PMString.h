#pragma once
// The host's text: UTF-16 code units, with a flag that says whether the text is a string key that the
// host may translate. Conversions name their encoding; numbers never depend on the locale.

#include "host/api/Types.h"

#include <optional>
#include <string>
#include <string_view>

class QV_HOST_API PMString {
public:
    using Unit = char16_t;
    static constexpr std::size_t kNotFound = std::u16string::npos;

    PMString() = default;
    /// From UTF-8; invalid sequences become U+FFFD. Use FromUTF8 to learn of them.
    PMString(const char* utf8);          // NOLINT(google-explicit-constructor): literals read naturally
    PMString(std::string_view utf8);     // NOLINT(google-explicit-constructor)
    PMString(std::u16string units);      // NOLINT(google-explicit-constructor)
    PMString(std::u16string_view units); // NOLINT(google-explicit-constructor)
    PMString(const Unit* units, std::size_t count);

    /// Strict UTF-8 to UTF-16: none when the bytes are not UTF-8.
    static std::optional<PMString> FromUTF8(std::string_view bytes);
    /// From the platform code page (Windows-1252).
    static PMString FromPlatform(std::string_view bytes);
    /// A decimal number written without regard to the locale.
    static PMString FromNumber(int64 value);
    static PMString FromNumber(double value);

    /// UTF-8; a lone surrogate becomes U+FFFD. Use the string helpers for the strict conversion.
    std::string ToUTF8() const;
    /// The platform code page; characters it cannot hold become "?". None when strict and one is lost.
    std::optional<std::string> ToPlatform(bool strict) const;
    std::string ToPlatform() const { return *ToPlatform(false); }
    std::optional<int64> ToInteger() const;
    std::optional<double> ToDouble() const;

    std::size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    const std::u16string& units() const { return units_; }
    std::u16string_view view() const { return units_; }
    Unit operator[](std::size_t index) const { return units_[index]; }

    std::size_t IndexOf(std::u16string_view what, std::size_t from = 0) const;
    std::size_t IndexOf(const PMString& what, std::size_t from = 0) const {
        return IndexOf(what.view(), from);
    }
    bool Contains(const PMString& what) const { return IndexOf(what) != kNotFound; }
    bool StartsWith(std::u16string_view prefix) const { return view().starts_with(prefix); }
    bool EndsWith(std::u16string_view suffix) const { return view().ends_with(suffix); }
    PMString Substring(std::size_t from, std::size_t count = kNotFound) const;

    PMString& Append(const PMString& text);
    PMString& Append(Unit unit);
    PMString& Insert(std::size_t at, const PMString& text);
    PMString& Remove(std::size_t from, std::size_t count);
    void Clear() { units_.clear(); }

    /// Lower-case and upper-case copies under the Unicode mapping, code point by code point.
    PMString ToLower() const;
    PMString ToUpper() const;
    /// Equal after lower-casing both.
    bool EqualsIgnoringCase(const PMString& other) const;

    /// A text made from a string key is translated by the host; user data never is.
    void SetTranslatable(bool translatable) { translatable_ = translatable; }
    bool IsTranslatable() const { return translatable_; }
    /// The translation of this text as a string key in the loaded string tables, or the text itself.
    PMString Translate() const;

    PMString& operator+=(const PMString& text) { return Append(text); }
    friend PMString operator+(PMString left, const PMString& right) { return left.Append(right); }
    bool operator==(const PMString& other) const { return units_ == other.units_; }
    auto operator<=>(const PMString& other) const { return units_ <=> other.units_; }

private:
    std::u16string units_;
    bool translatable_ = false;
};

/// The host keeps one kind of wide text; both names are in use by the plug-ins.
using WideString = PMString;

template <> struct std::hash<PMString> {
    std::size_t operator()(const PMString& text) const noexcept {
        return std::hash<std::u16string>{}(text.units());
    }
};
