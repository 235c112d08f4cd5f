#pragma once
// The settings exchange as JSON: a saving writer collects the pairs in order, a loading one hands back
// what a stored object holds. Texts keep every character, CR, LF and TAB included.

#include "core/api/IQVSettingsWriter.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace core {

class JsonSettingsWriter final : public IQVSettingsWriter {
public:
    /// A writer that saves into an empty object.
    JsonSettingsWriter() = default;
    /// A writer that loads from a stored object.
    explicit JsonSettingsWriter(nlohmann::ordered_json stored) : json_(std::move(stored)), loading_(true) {}

    bool IsLoading() const override { return loading_; }
    void ExchangeText(const PMString& key, PMString& value, SettingRole role) override;
    void ExchangeUTF8Text(const PMString& key, std::string& value, SettingRole role) override;
    void ExchangeFlag(const PMString& key, bool16& value, SettingRole role) override;
    void ExchangeKeyText(const PMString& key, PMString& value, SettingRole role) override;
    void ClearChoices() override { choices_.clear(); }
    void AddChoice(int32 value, const PMString& name) override { choices_.push_back({value, name.ToUTF8()}); }
    void ExchangeChoice(const PMString& key, int32& value, SettingRole role) override;

    const nlohmann::ordered_json& json() const { return json_; }

private:
    struct Choice {
        int32 value;
        std::string name;
    };

    const nlohmann::ordered_json* Stored(const PMString& key) const;

    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
    bool loading_ = false;
    std::vector<Choice> choices_;
};

} // namespace core
