/*
 * Moves each setting in one of two directions, fixed when the writer is constructed. Saving puts
 * the caller's value under its key; loading overwrites the caller's value only if the stored entry
 * exists and has a fitting type. Anything else leaves the caller's default without an error. The
 * choices must be added before ExchangeChoice is called, because it translates between their
 * numbers and names.
 */
#include "workspace/JsonSettings.h"

namespace core {

// The pointer refers into json_; null means that the key is absent.
const nlohmann::ordered_json* JsonSettingsWriter::Stored(const PMString& key) const {
    const auto found = json_.find(key.ToUTF8());
    return found == json_.end() ? nullptr : &*found;
}

void JsonSettingsWriter::ExchangeText(const PMString& key, PMString& value, SettingRole) {
    if (!loading_) {
        json_[key.ToUTF8()] = value.ToUTF8();
        return;
    }
    const auto* stored = Stored(key);
    if (stored && stored->is_string()) {
        if (auto text = PMString::FromUTF8(stored->get<std::string>()))
            value = *text;
    }
}

void JsonSettingsWriter::ExchangeUTF8Text(const PMString& key, std::string& value, SettingRole) {
    if (!loading_) {
        json_[key.ToUTF8()] = value;
        return;
    }
    const auto* stored = Stored(key);
    if (stored && stored->is_string())
        value = stored->get<std::string>();
}

void JsonSettingsWriter::ExchangeFlag(const PMString& key, bool16& value, SettingRole) {
    if (!loading_) {
        json_[key.ToUTF8()] = value != 0;
        return;
    }
    const auto* stored = Stored(key);
    if (stored && stored->is_boolean())
        value = stored->get<bool>() ? 1 : 0;
}

void JsonSettingsWriter::ExchangeKeyText(const PMString& key, PMString& value, SettingRole role) {
    ExchangeText(key, value, role);
}

void JsonSettingsWriter::ExchangeChoice(const PMString& key, int32& value, SettingRole) {
    if (!loading_) {
        for (const Choice& choice : choices_) {
            if (choice.value == value) {
                json_[key.ToUTF8()] = choice.name;
                return;
            }
        }
        // A value without a matching choice is kept as its number. With only {1, "Tab"} added, 1
        // is saved as "Tab" and 5 as 5.
        json_[key.ToUTF8()] = value;
        return;
    }
    const auto* stored = Stored(key);
    if (!stored)
        return;
    for (const Choice& choice : choices_) {
        // Names and numbers are both accepted, but a number has to belong to an added choice;
        // otherwise value stays unchanged.
        if ((stored->is_string() && stored->get<std::string>() == choice.name) ||
            (stored->is_number_integer() && stored->get<int64>() == choice.value)) {
            value = choice.value;
            return;
        }
    }
}

} // namespace core
