#pragma once
// A document's own settings, kept on its root with the document: its versions and the data source it
// draws on. A document may come in versions along two axes, each an axis name (a label key of its page
// items) with the values it takes; a page item belongs to the version that its two labels name.

#include "core/api/CoreIDs.h"
#include "host/api/Database.h"
#include "host/api/PMString.h"

#include <string>
#include <vector>

namespace core {

/// The choice of an axis that leaves it as the document is.
inline const PMString kDefaultVersion("DEFAULT");

struct DocumentSettings {
    PMString firstAxis;
    std::vector<PMString> firstValues;
    PMString secondAxis;
    std::vector<PMString> secondValues;
    /// kDefaultVersion or one of the axis's values.
    PMString firstChoice = kDefaultVersion;
    PMString secondChoice = kDefaultVersion;
    bool versionsOn = false;
    PMString description;
    PMString dataSource;

    bool operator==(const DocumentSettings&) const = default;
};

/// A pair of values, one of each axis, matched without regard to ASCII case.
class VersionSlot {
public:
    VersionSlot() = default;
    VersionSlot(const PMString& first, const PMString& second) { SetTexts(first, second); }

    void SetTexts(const PMString& first, const PMString& second) {
        first_ = first;
        second_ = second;
        UpdateLowerCaseKeys();
    }
    const PMString& GetFirstText() const { return first_; }
    const PMString& GetSecondText() const { return second_; }
    const std::string& GetFirstKey() const { return firstKey_; }
    const std::string& GetSecondKey() const { return secondKey_; }

    /// The text as UTF-8 with only ASCII letters lower-cased, as the keys are made.
    static std::string KeyOf(const PMString& text) {
        std::string key = text.ToUTF8();
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return key;
    }

private:
    void UpdateLowerCaseKeys() {
        firstKey_ = KeyOf(first_);
        secondKey_ = KeyOf(second_);
    }

    PMString first_, second_;
    std::string firstKey_, secondKey_;
};

} // namespace core

/// On a document's root.
class IQVDocumentSettings : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDocumentSettingsIID;

    virtual core::DocumentSettings GetSettings() const = 0;
    /// Whether the choice is kDefaultVersion or one of the values, in any ASCII case.
    static bool IsValidChoice(const PMString& choice, const std::vector<PMString>& values) {
        const std::string key = core::VersionSlot::KeyOf(choice);
        if (key == core::VersionSlot::KeyOf(core::kDefaultVersion))
            return true;
        for (const PMString& value : values)
            if (core::VersionSlot::KeyOf(value) == key)
                return true;
        return false;
    }
    /// One undoable change of them all; kInvalidParameterError, nothing changed, when a choice is not
    /// valid for its axis.
    virtual ErrorCode SetSettings(const core::DocumentSettings& settings) = 0;
    /// The page items of the version: whose label of the first axis holds the first value and whose
    /// label of the second axis holds the second, in page order. None while an axis has no name.
    virtual std::vector<UID> FindVersionItems(const core::VersionSlot& slot) const = 0;
};
