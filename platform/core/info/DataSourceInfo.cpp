#include "info/DataSourceInfo.h"

#include "CoreImplementations.h"
#include "host/api/Registration.h"

#include <algorithm>

namespace core {
namespace {

constexpr const char* kFlagNames[kDataSourceFlagCount] = {"unicodeText",     "updateChangedFields",
                                                          "autoDeleteLinks", "disabledAtStart",
                                                          "keepPageItemIDs", "updateAddsRecords"};

std::optional<PMString> TextAt(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return PMString::FromUTF8(object[key].get<std::string>());
}

} // namespace

std::optional<PMString> DataSourceInfo::GetDataSourceSetting(const PMString& key) const {
    const auto found = std::find_if(settings_.begin(), settings_.end(),
                                    [&key](const auto& setting) { return setting.first == key; });
    if (found == settings_.end())
        return std::nullopt;
    return found->second;
}

void DataSourceInfo::SetDataSourceSetting(const PMString& key, const PMString& value) {
    const auto found = std::find_if(settings_.begin(), settings_.end(),
                                    [&key](const auto& setting) { return setting.first == key; });
    if (found == settings_.end())
        settings_.emplace_back(key, value);
    else
        found->second = value;
}

std::vector<std::pair<PMString, PMString>> DataSourceInfo::GetDataSourceSettings() const {
    return settings_;
}

nlohmann::ordered_json StoreInfo(const IQVDataSourceInfo& info) {
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (int32 index = 0; index < kDataSourceFlagCount; ++index)
        flags[kFlagNames[index]] = info.GetFlag(static_cast<DataSourceFlag>(index));
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [key, value] : info.GetDataSourceSettings())
        settings[key.ToUTF8()] = value.ToUTF8();
    nlohmann::ordered_json properties = nlohmann::ordered_json::array();
    for (const DataSourceProperty& property : info.GetProperties())
        properties.push_back({{"key", property.key.ToUTF8()}, {"value", property.value.ToUTF8()}});
    return {{"label", info.GetLabelText().ToUTF8()},
            {"flags", flags},
            {"settings", settings},
            {"properties", properties}};
}

void LoadInfo(IQVDataSourceInfo& info, const nlohmann::ordered_json& stored) {
    if (!stored.is_object())
        return;
    if (const auto label = TextAt(stored, "label"))
        info.SetLabelText(*label);
    if (stored.contains("flags") && stored["flags"].is_object()) {
        for (int32 index = 0; index < kDataSourceFlagCount; ++index) {
            const auto& flags = stored["flags"];
            if (flags.contains(kFlagNames[index]) && flags[kFlagNames[index]].is_boolean())
                info.SetFlag(static_cast<DataSourceFlag>(index), flags[kFlagNames[index]].get<bool>());
        }
    }
    if (stored.contains("settings") && stored["settings"].is_object()) {
        for (const auto& [key, value] : stored["settings"].items()) {
            const auto name = PMString::FromUTF8(key);
            if (name && value.is_string()) {
                if (const auto text = PMString::FromUTF8(value.get<std::string>()))
                    info.SetDataSourceSetting(*name, *text);
            }
        }
    }
    if (stored.contains("properties") && stored["properties"].is_array()) {
        info.ClearProperties();
        for (const auto& property : stored["properties"]) {
            const auto key = TextAt(property, "key");
            const auto value = TextAt(property, "value");
            if (key && value)
                info.AddProperty({*key, *value});
        }
    }
}

QV_REGISTER_IMPLEMENTATION(DataSourceInfo, IQVDataSourceInfo, kDataSourceInfoImpl)

} // namespace core
