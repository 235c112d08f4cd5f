/*
 * Holds the settings of one data source in memory and declares the two functions that write them
 * to JSON and read them back. The class is plain storage: its setters replace or append and check
 * nothing. The stored form is built outside it, through the interface alone, so a new member is
 * saved only once both functions handle it.
 */
#pragma once
// The data-source info as the core keeps it, and its stored form: one JSON object.

#include "core/api/IQVDataSourceInfo.h"
#include "host/api/CPMUnknown.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>

namespace core {

// The getters that return a reference give access to the members themselves, so what they return
// changes with the next setter call; settings and pagination options come back as copies.
class DataSourceInfo final : public CPMUnknown<IQVDataSourceInfo> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetLabelText() const override { return label_; }
    void SetLabelText(const PMString& label) override { label_ = label; }
    // The flag is used as an index without a check, so it must be below kDataSourceFlagCount.
    bool GetFlag(DataSourceFlag flag) const override { return flags_[static_cast<std::size_t>(flag)]; }
    void SetFlag(DataSourceFlag flag, bool value) override { flags_[static_cast<std::size_t>(flag)] = value; }
    std::optional<PMString> GetDataSourceSetting(const PMString& key) const override;
    void SetDataSourceSetting(const PMString& key, const PMString& value) override;
    std::vector<std::pair<PMString, PMString>> GetDataSourceSettings() const override;
    const std::vector<DataSourceProperty>& GetProperties() const override { return properties_; }
    void ClearProperties() override { properties_.clear(); }
    void AddProperty(const DataSourceProperty& property) override { properties_.push_back(property); }
    const std::vector<NamedFieldGroup>& GetFieldGroups() const override { return groups_; }
    void SetFieldGroups(std::vector<NamedFieldGroup> groups) override { groups_ = std::move(groups); }
    const std::vector<FieldRelation>& GetRelations() const override { return relations_; }
    void SetRelation(const FieldRelation& relation) override;
    bool GetRelationsDisabled() const override { return relationsDisabled_; }
    void SetRelationsDisabled(bool disabled) override { relationsDisabled_ = disabled; }
    void SetPaginationOption(const PMString& key, const PMString& value) override {
        pagination_[key] = value;
    }
    // Sorted by key, as the map keeps them, whatever the order they were set in.
    std::vector<std::pair<PMString, PMString>> GetPaginationOptions() const override {
        return {pagination_.begin(), pagination_.end()};
    }

private:
    PMString label_;
    // The braces start the flags as false.
    std::array<bool, kDataSourceFlagCount> flags_{};
    // A list and not a map, so that the settings keep the order in which their keys were first
    // set.
    std::vector<std::pair<PMString, PMString>> settings_;
    std::vector<DataSourceProperty> properties_;
    std::vector<NamedFieldGroup> groups_;
    std::vector<FieldRelation> relations_;
    bool relationsDisabled_ = false;
    std::map<PMString, PMString> pagination_;
};

/// The stored form of an info; a load takes what it recognises and leaves the rest at its default.
nlohmann::ordered_json StoreInfo(const IQVDataSourceInfo& info);
// Values that are absent from stored are kept, not reset, so the defaults remain only in an info
// that was new before the load.
void LoadInfo(IQVDataSourceInfo& info, const nlohmann::ordered_json& stored);

} // namespace core
