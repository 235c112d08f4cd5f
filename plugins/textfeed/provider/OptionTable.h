#pragma once
// A provider's options as one table: each row has the key that scripts and stored defaults give, the key
// under which the settings exchange stores it, and how it reads and writes the provider's settings. One
// loop each applies an option, reads one back, lists them for a person and exchanges the settings.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVSettingsWriter.h"
#include "shared/api/StringHelpers.h"

#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

/// One of the few named values that a choice may take; the names are compared with case.
struct OptionChoice {
    int32 value;
    const char* name;
};

/// An option's flag value: "true", "yes" or "1" in any case.
bool IsOptionTrue(const WideString& value);

template <typename Settings> struct ProviderOption {
    /// A text that names the source (the file): exchanged as the source's key text.
    struct SourceText {
        const PMString& (Settings::*get)() const;
        void (Settings::*set)(const PMString&);
    };
    struct Text {
        const PMString& (Settings::*get)() const;
        void (Settings::*set)(const PMString&);
    };
    /// A text that the settings keep as UTF-8 bytes.
    struct UTF8Text {
        const std::string& (Settings::*get)() const;
        void (Settings::*set)(const std::string&);
    };
    struct Flag {
        bool (Settings::*get)() const;
        void (Settings::*set)(bool);
    };
    struct Choice {
        std::span<const OptionChoice> choices;
        int32 (*get)(const Settings&);
        void (*set)(Settings&, int32);
    };
    /// A secret that is stored only sealed. One that cannot be opened (another user's, a damaged one)
    /// loads as empty.
    struct Sealed {
        UTF8Text text;
        std::optional<std::string> (*seal)(const std::string&);
        std::optional<std::string> (*unseal)(const std::string&);
    };

    const char* key;       ///< in scripts and stored defaults; none for a setting that is only stored
    const char* storedKey; ///< in the settings exchange
    SettingRole role;
    std::variant<SourceText, Text, UTF8Text, Flag, Choice, Sealed> access;
    bool listed = false; ///< among the options that a person is shown
};

/// The words in which a provider reads its flags back.
struct FlagWords {
    const char* yes;
    const char* no;
};

template <typename Settings> struct OptionTable {
    std::span<const ProviderOption<Settings>> options;
    /// None: the options are set, never read back.
    std::optional<FlagWords> readBack;

    /// Sets the option of a key compared without case; false for a key that is no option. A choice that
    /// names none of its values keeps the setting and still answers true.
    bool Apply(std::type_identity_t<Settings>& settings, const WideString& key,
               const WideString& value) const {
        const ProviderOption<Settings>* option = Find(key);
        if (!option)
            return false;
        std::visit(
            [&](const auto& access) {
                using Access = std::decay_t<decltype(access)>;
                if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Flag>) {
                    (settings.*access.set)(IsOptionTrue(value));
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::UTF8Text>) {
                    (settings.*access.set)(value.ToUTF8());
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Choice>) {
                    for (const OptionChoice& choice : access.choices) {
                        if (value == PMString(choice.name))
                            access.set(settings, choice.value);
                    }
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Sealed>) {
                    (settings.*access.text.set)(value.ToUTF8());
                } else {
                    (settings.*access.set)(value);
                }
            },
            option->access);
        return true;
    }

    /// The value of an option as text; none for a key that is no option, or a choice whose value has
    /// no name.
    std::optional<PMString> Read(const std::type_identity_t<Settings>& settings,
                                 const WideString& key) const {
        const ProviderOption<Settings>* option = readBack ? Find(key) : nullptr;
        return option ? Text(settings, *option) : std::nullopt;
    }

    /// The listed options, the texts first and then the flags, each in the order of the table.
    void List(const std::type_identity_t<Settings>& settings, std::vector<OptionDescriptor>& list) const {
        for (const bool flags : {false, true}) {
            for (const auto& option : options) {
                const bool isFlag =
                    std::holds_alternative<typename ProviderOption<Settings>::Flag>(option.access);
                if (!option.listed || isFlag != flags)
                    continue;
                if (isFlag) {
                    const auto& access = std::get<typename ProviderOption<Settings>::Flag>(option.access);
                    list.push_back({PMString(option.key), OptionDescriptor::Kind::Flag, PMString(),
                                    (settings.*access.get)()});
                } else if (const auto text = Text(settings, option)) {
                    list.push_back({PMString(option.key), OptionDescriptor::Kind::Text, *text, false});
                }
            }
        }
    }

    /// Exchanges every setting under its stored key in the order of the table: each is read, handed to
    /// the writer and stored back, so that one pass both saves and loads.
    void Exchange(IQVSettingsWriter& writer, std::type_identity_t<Settings>& settings) const {
        for (const auto& option : options) {
            const PMString key(option.storedKey);
            std::visit([&](const auto& access) { Exchange(writer, key, option.role, settings, access); },
                       option.access);
        }
    }

private:
    const ProviderOption<Settings>* Find(const WideString& key) const {
        const PMString lower = key.ToLower();
        for (const auto& option : options) {
            if (option.key && lower == PMString(option.key))
                return &option;
        }
        return nullptr;
    }

    std::optional<PMString> Text(const Settings& settings, const ProviderOption<Settings>& option) const {
        return std::visit(
            [&](const auto& access) -> std::optional<PMString> {
                using Access = std::decay_t<decltype(access)>;
                if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Flag>) {
                    const bool flag = (settings.*access.get)();
                    return PMString(flag ? readBack->yes : readBack->no);
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::UTF8Text>) {
                    return PMStringFromUTF8((settings.*access.get)());
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Choice>) {
                    const int32 current = access.get(settings);
                    for (const OptionChoice& choice : access.choices) {
                        if (choice.value == current)
                            return PMString(choice.name);
                    }
                    return std::nullopt;
                } else if constexpr (std::is_same_v<Access, typename ProviderOption<Settings>::Sealed>) {
                    return std::nullopt; // a secret is never read back
                } else {
                    return (settings.*access.get)();
                }
            },
            option.access);
    }

    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::SourceText& access) {
        PMString value = (settings.*access.get)();
        writer.ExchangeKeyText(key, value, role);
        (settings.*access.set)(value);
    }
    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::Text& access) {
        PMString value = (settings.*access.get)();
        writer.ExchangeText(key, value, role);
        (settings.*access.set)(value);
    }
    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::UTF8Text& access) {
        std::string value = (settings.*access.get)();
        writer.ExchangeUTF8Text(key, value, role);
        (settings.*access.set)(value);
    }
    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::Flag& access) {
        bool16 value = (settings.*access.get)() ? 1 : 0;
        writer.ExchangeFlag(key, value, role);
        (settings.*access.set)(value != 0);
    }
    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::Choice& access) {
        int32 value = access.get(settings);
        writer.ClearChoices();
        for (const OptionChoice& choice : access.choices)
            writer.AddChoice(choice.value, PMString(choice.name));
        writer.ExchangeChoice(key, value, role);
        access.set(settings, value);
    }
    static void Exchange(IQVSettingsWriter& writer, const PMString& key, SettingRole role, Settings& settings,
                         const typename ProviderOption<Settings>::Sealed& access) {
        if (writer.IsLoading()) {
            std::string stored;
            writer.ExchangeUTF8Text(key, stored, role);
            (settings.*access.text.set)(access.unseal(stored).value_or(""));
        } else {
            const std::string& secret = (settings.*access.text.get)();
            std::string sealed = secret.empty() ? std::string() : access.seal(secret).value_or("");
            writer.ExchangeUTF8Text(key, sealed, role);
        }
    }
};
