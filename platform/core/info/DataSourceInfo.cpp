/*
 * Looks up and replaces settings and relations in a data-source info, and turns an info into a
 * JSON object and back. StoreInfo writes the label, flags, settings and properties and merges in
 * what StoreExtras adds; LoadInfo reads the same keys and hands the rest to LoadExtras. Both
 * directions work through the IQVDataSourceInfo interface, so they don't depend on how the info
 * keeps its data. Loading checks the type of a value before using it and passes over what doesn't
 * fit, so one bad entry doesn't stop the others.
 */
#include "info/DataSourceInfo.h"

#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

#include <algorithm>

namespace core {
namespace {

// The position in this list is the value of the DataSourceFlag: flag 2 is stored as
// "autoDeleteLinks". The names are keys in stored data, so after a renaming, a flag stored under
// the old name is no longer found.
constexpr const char* kFlagNames[kDataSourceFlagCount] = {"unicodeText",     "updateChangedFields",
                                                          "autoDeleteLinks", "disabledAtStart",
                                                          "keepPageItemIDs", "updateAddsRecords"};

// None when the value is no object, the key is absent, its value is no string, or the conversion
// from UTF-8 gives nothing.
std::optional<PMString> TextAt(const nlohmann::ordered_json& object, const char* key) {
    // The order matters: operator[] on a const JSON object requires the key to be present, so
    // contains is asked first.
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

// A known key keeps its place and gets the new value: setting a=1, b=2, a=3 leaves a=3, b=2. Keys
// therefore stay unique, and the lookup can stop at the first match.
void DataSourceInfo::SetDataSourceSetting(const PMString& key, const PMString& value) {
    const auto found = std::find_if(settings_.begin(), settings_.end(),
                                    [&key](const auto& setting) { return setting.first == key; });
    if (found == settings_.end()) {
        settings_.emplace_back(key, value);
    } else {
        found->second = value;
    }
}

std::vector<std::pair<PMString, PMString>> DataSourceInfo::GetDataSourceSettings() const {
    return settings_;
}

// There is one relation per field. A second one for the same field replaces the first as a whole,
// so no text of the old relation survives in it.
void DataSourceInfo::SetRelation(const FieldRelation& relation) {
    const auto found =
        std::find_if(relations_.begin(), relations_.end(),
                     [&relation](const FieldRelation& kept) { return kept.field == relation.field; });
    if (found == relations_.end()) {
        relations_.push_back(relation);
    } else {
        *found = relation;
    }
}

namespace {

// The texts of a relation in their stored form.
constexpr std::pair<const char*, PMString FieldRelation::*> kRelationTexts[] = {
    {"field", &FieldRelation::field},           {"otherSource", &FieldRelation::otherSource},
    {"otherField", &FieldRelation::otherField}, {"otherKeyField", &FieldRelation::otherKeyField},
    {"before", &FieldRelation::before},         {"after", &FieldRelation::after},
};

// The part of the stored form that LoadExtras reads back; a key changed here must be changed there
// as well.
nlohmann::ordered_json StoreExtras(const IQVDataSourceInfo& info) {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const NamedFieldGroup& group : info.GetFieldGroups()) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::array();
        for (const PMString& field : group.fields)
            fields.push_back(field.ToUTF8());
        // The inner pairs start with a string, so the JSON library makes an object of the list,
        // not an array of arrays.
        groups.push_back({{"name", group.name.ToUTF8()}, {"fields", fields}});
    }
    nlohmann::ordered_json relations = nlohmann::ordered_json::array();
    for (const FieldRelation& relation : info.GetRelations()) {
        nlohmann::ordered_json stored = nlohmann::ordered_json::object();
        for (const auto& [key, member] : kRelationTexts)
            stored[key] = (relation.*member).ToUTF8();
        relations.push_back(std::move(stored));
    }
    nlohmann::ordered_json pagination = nlohmann::ordered_json::object();
    for (const auto& [key, value] : info.GetPaginationOptions())
        pagination[key.ToUTF8()] = value.ToUTF8();
    return {{"fieldGroups", groups},
            {"relations", relations},
            {"relationsDisabled", info.GetRelationsDisabled()},
            {"pagination", pagination}};
}

// Called with an object, which LoadInfo has checked. A key that is absent or of another type
// leaves that part of the info as it was.
void LoadExtras(IQVDataSourceInfo& info, const nlohmann::ordered_json& stored) {
    if (stored.contains("fieldGroups") && stored["fieldGroups"].is_array()) {
        std::vector<NamedFieldGroup> groups;
        for (const auto& group : stored["fieldGroups"]) {
            const auto name = TextAt(group, "name");
            // A group needs a name and a field array. The array may be empty, and entries in it
            // that are no readable strings are dropped while the group stays.
            if (!name || !group.contains("fields") || !group["fields"].is_array())
                continue;
            NamedFieldGroup loaded{*name, {}};
            for (const auto& field : group["fields"]) {
                if (const auto text =
                        field.is_string() ? PMString::FromUTF8(field.get<std::string>()) : std::nullopt)
                    loaded.fields.push_back(*text);
            }
            groups.push_back(std::move(loaded));
        }
        // Replaces the info's groups, so a stored empty array clears them, whereas the relations
        // below are merged into those already present.
        info.SetFieldGroups(std::move(groups));
    }
    if (stored.contains("relations") && stored["relations"].is_array()) {
        for (const auto& relation : stored["relations"]) {
            FieldRelation loaded;
            // A missing text becomes an empty one. Only the field and the other source are
            // required; a relation that lacks its before or after text is still loaded.
            for (const auto& [key, member] : kRelationTexts)
                loaded.*member = TextAt(relation, key).value_or(PMString());
            if (!loaded.field.empty() && !loaded.otherSource.empty())
                info.SetRelation(loaded);
        }
    }
    // Asking for a bool throws when the value has another type, hence the check before it.
    if (stored.contains("relationsDisabled") && stored["relationsDisabled"].is_boolean())
        info.SetRelationsDisabled(stored["relationsDisabled"].get<bool>());
    if (stored.contains("pagination") && stored["pagination"].is_object()) {
        for (const auto& [key, value] : stored["pagination"].items()) {
            const auto name = PMString::FromUTF8(key);
            const auto text = value.is_string() ? PMString::FromUTF8(value.get<std::string>()) : std::nullopt;
            if (name && text)
                info.SetPaginationOption(*name, *text);
        }
    }
}

} // namespace

// Text is written as UTF-8. The object keeps insertion order, so the same info gives the same
// order of keys.
nlohmann::ordered_json StoreInfo(const IQVDataSourceInfo& info) {
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (int32 index = 0; index < kDataSourceFlagCount; ++index)
        flags[kFlagNames[index]] = info.GetFlag(static_cast<DataSourceFlag>(index));
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    for (const auto& [key, value] : info.GetDataSourceSettings())
        settings[key.ToUTF8()] = value.ToUTF8();
    // An array of key and value pairs, unlike the settings object, so properties with equal keys
    // are stored side by side.
    nlohmann::ordered_json properties = nlohmann::ordered_json::array();
    for (const DataSourceProperty& property : info.GetProperties())
        properties.push_back({{"key", property.key.ToUTF8()}, {"value", property.value.ToUTF8()}});
    nlohmann::ordered_json stored = {{"label", info.GetLabelText().ToUTF8()},
                                     {"flags", flags},
                                     {"settings", settings},
                                     {"properties", properties}};
    // The merge overwrites keys of the same name, so the extras must not reuse one of the four
    // above.
    stored.update(StoreExtras(info));
    return stored;
}

// Anything but an object leaves the info unchanged.
void LoadInfo(IQVDataSourceInfo& info, const nlohmann::ordered_json& stored) {
    if (!stored.is_object())
        return;
    if (const auto label = TextAt(stored, "label"))
        info.SetLabelText(*label);
    if (stored.contains("flags") && stored["flags"].is_object()) {
        for (int32 index = 0; index < kDataSourceFlagCount; ++index) {
            const auto& flags = stored["flags"];
            // A flag that isn't stored as a boolean keeps the value it has in the info.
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
    LoadExtras(info, stored);
    if (stored.contains("properties") && stored["properties"].is_array()) {
        // AddProperty appends without looking for the key, so loading into an info that has
        // properties would double them. They are cleared only when an array is there to take their
        // place.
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
