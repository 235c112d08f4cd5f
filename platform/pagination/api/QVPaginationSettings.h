#pragma once
// How the records of a data source are paginated: which rule, how pages are chosen. One settings value
// per data source, kept by IQVPaginationSettingsStore on the workspace; callers take a copy, change it
// and store it back by command.

#include "host/api/Database.h"
#include "pagination/api/PaginationIDs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// Where the rule comes from: a rules file (or the rule's own name), a rule set of the document, or a
/// folder of snippets (the rule is named after the folder).
enum class RuleSource : int32 { File = 0, RuleSet = 1, SnippetFolder = 2 };
/// What one record starts on when paginating by page or spread.
enum class PageKind : int32 { Page = 0, Spread = 1 };

struct QVPaginationSettings {
    RuleSource ruleSource = RuleSource::File;
    PMString ruleSetName;
    /// A rules file's path, or a rule's name.
    PMString rulePath;
    /// Whether the rules file must exist before a pagination starts.
    bool checkFileExists = false;
    PageKind pageKind = PageKind::Page;
    /// Handed on by scripts that paginate by page; kept as given.
    PMString masterText;
    PMString breakFieldText;
    PMString snippetFolder;
    /// The choices of the paginate dialog that the engine does not read, by their names ("break field",
    /// "output folder"): flags as "0" and "1", numbers in decimal, texts as they stand.
    std::map<std::string, PMString> options;

    PMString GetOption(const std::string& name) const {
        const auto found = options.find(name);
        return found == options.end() ? PMString() : found->second;
    }
    /// A number option; 0 when it is absent or no number.
    int32 GetNumberOption(const std::string& name) const {
        const auto number = GetOption(name).ToInteger();
        return number ? static_cast<int32>(*number) : 0;
    }

    /// The name of the rule to paginate with: the rule set's name, else the rules file's name without
    /// folder and extension, else the text as it stands.
    PMString GetRuleName() const;

    /// One "key: value" line per setting, readable and read back by FromText.
    PMString ToText() const;
    /// None when a line is no "key: value" of a known key or holds an unreadable value.
    static std::optional<QVPaginationSettings> FromText(const PMString& text);

    bool operator==(const QVPaginationSettings&) const = default;
};

// The text form, inline so that every plug-in that holds settings can read and write it.
namespace settings_text {

inline PMString Lower(const PMString& text) {
    return text.ToLower();
}

/// The lines of a text, without their line ends.
inline std::vector<PMString> Lines(const PMString& text) {
    std::vector<PMString> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.IndexOf(u"\n", start);
        if (end == PMString::kNotFound)
            end = text.size();
        PMString line = text.Substring(start, end - start);
        if (line.EndsWith(u"\r"))
            line = line.Substring(0, line.size() - 1);
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline std::optional<int32> SmallNumber(const PMString& text, int32 last) {
    const auto number = text.ToInteger();
    if (!number || *number < 0 || *number > last)
        return std::nullopt;
    return static_cast<int32>(*number);
}

inline std::optional<bool> Flag(const PMString& text) {
    if (text == PMString("true"))
        return true;
    if (text == PMString("false"))
        return false;
    return std::nullopt;
}

} // namespace settings_text

inline PMString QVPaginationSettings::GetRuleName() const {
    if (ruleSource == RuleSource::RuleSet && !ruleSetName.empty())
        return ruleSetName;
    if (ruleSource == RuleSource::SnippetFolder && !snippetFolder.empty()) {
        PMString folder = snippetFolder;
        while (folder.size() > 1 && (folder.EndsWith(u"/") || folder.EndsWith(u"\\")))
            folder = folder.Substring(0, folder.size() - 1);
        const std::size_t slash = folder.view().find_last_of(u"/\\");
        return slash == std::u16string_view::npos ? folder : folder.Substring(slash + 1);
    }
    const std::size_t slash = rulePath.view().find_last_of(u"/\\");
    PMString name = slash == std::u16string_view::npos ? rulePath : rulePath.Substring(slash + 1);
    const std::size_t dot = name.view().find_last_of(u'.');
    if (slash != std::u16string_view::npos && dot != std::u16string_view::npos && dot > 0)
        name = name.Substring(0, dot);
    return name;
}

inline PMString QVPaginationSettings::ToText() const {
    PMString text;
    const auto line = [&text](const char* key, const PMString& value) {
        text += PMString(key) + PMString(": ") + value + PMString("\n");
    };
    line("source", PMString::FromNumber(static_cast<int64>(ruleSource)));
    line("rule set", ruleSetName);
    line("rules", rulePath);
    line("check file", PMString(checkFileExists ? "true" : "false"));
    line("page kind", PMString::FromNumber(static_cast<int64>(pageKind)));
    line("master", masterText);
    line("break field", breakFieldText);
    line("snippet folder", snippetFolder);
    for (const auto& [name, value] : options)
        line(("option " + name).c_str(), value);
    return text;
}

inline std::optional<QVPaginationSettings> QVPaginationSettings::FromText(const PMString& text) {
    QVPaginationSettings settings;
    for (const PMString& line : settings_text::Lines(text)) {
        const std::size_t colon = line.IndexOf(u": ");
        if (colon == PMString::kNotFound)
            return std::nullopt;
        const PMString key = settings_text::Lower(line.Substring(0, colon));
        const PMString value = line.Substring(colon + 2);
        if (key == PMString("source")) {
            const auto number = settings_text::SmallNumber(value, 2);
            if (!number)
                return std::nullopt;
            settings.ruleSource = static_cast<RuleSource>(*number);
        } else if (key == PMString("rule set")) {
            settings.ruleSetName = value;
        } else if (key == PMString("rules")) {
            settings.rulePath = value;
        } else if (key == PMString("check file")) {
            const auto flag = settings_text::Flag(value);
            if (!flag)
                return std::nullopt;
            settings.checkFileExists = *flag;
        } else if (key == PMString("page kind")) {
            const auto number = settings_text::SmallNumber(value, 1);
            if (!number)
                return std::nullopt;
            settings.pageKind = static_cast<PageKind>(*number);
        } else if (key == PMString("master")) {
            settings.masterText = value;
        } else if (key == PMString("break field")) {
            settings.breakFieldText = value;
        } else if (key == PMString("snippet folder")) {
            settings.snippetFolder = value;
        } else if (key.StartsWith(u"option ") && key.size() > 7) {
            settings.options[key.Substring(7).ToUTF8()] = value;
        } else {
            return std::nullopt;
        }
    }
    return settings;
}

class IQVPaginationSettingsStore : public IPMUnknown {
public:
    static constexpr PMIID kIID = pagination::kPaginationSettingsIID;

    /// A copy of a data source's settings (by name, without regard to case); defaults when it has none.
    virtual QVPaginationSettings Get(const PMString& dataSource) const = 0;
    /// Stores them by an undoable command.
    virtual ErrorCode Set(const PMString& dataSource, const QVPaginationSettings& settings) = 0;
};
