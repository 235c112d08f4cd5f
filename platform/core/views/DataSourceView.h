/*
 * Holds the settings of one view and tells the rest of the core when they change. A setter ends in
 * Changed if the computed items depend on its value, and in Stored if the value just has to be
 * kept. ViewItemList compares the settings generation with the one it last saw to learn that its
 * items are out of date. DataSourceViewList makes these objects, fills them through FromJson and
 * collects ToJson when it writes the store.
 */
#pragma once
// The core's view data: the settings of one view, kept as set, written to and read from the workspace's
// store of views.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Session.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace core {

// DataSourceViewList casts the interface of a view boss down to this class to reach ToJson and
// FromJson, so kDataSourceViewBoss has to carry this implementation.
class DataSourceViewData final : public CPMUnknown<IQVDataSourceViewData> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        name_ = name;
        Stored();
    }
    const PMString& GetDataSourceName() const override { return source_; }
    // The filter, sort keys, groups and drill path stay as they are, even if the new source lacks
    // their fields.
    void SetDataSourceName(const PMString& name) override {
        source_ = name;
        Changed();
    }

    // The source is looked up by name at each call and not held, so a caller must be ready for
    // null.
    InterfacePtr<IQVDataSourceState> QueryDataSource() const override {
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        return sources ? sources->FindDataSource(source_) : InterfacePtr<IQVDataSourceState>();
    }

    std::vector<PMString> GetShownFieldNames() const override {
        std::vector<PMString> names;
        const InterfacePtr<IQVFieldList> fields(QueryDataSource().get());
        // The test of fields is part of the loop condition, so a view without a source gives an
        // empty list. Names come in the order of the source's fields.
        for (int32 index = 0; fields && index < fields->GetCount(); ++index) {
            const PMString& name = fields->GetFieldDefinition(index)->GetName();
            if (!IsFieldHidden(name))
                names.push_back(name);
        }
        return names;
    }

    bool HasField(const PMString& name) const override {
        const InterfacePtr<IQVFieldList> fields(QueryDataSource().get());
        return fields && fields->IndexOfField(name) >= 0;
    }

    const ViewFilter& GetFilter() const override { return filter_; }
    void SetFilter(const ViewFilter& filter) override {
        filter_ = filter;
        Changed();
    }
    std::optional<PMString> FindFilterFault(const ViewFilter& filter) const override;
    PlacementFilter GetPlacementFilter() const override { return placement_; }
    void SetPlacementFilter(PlacementFilter placement) override {
        placement_ = placement;
        Changed();
    }
    const ViewFilter* FindStoredFilter(const PMString& name) const override {
        // Names are looked up in lower case, so the keys of storedFilters_ must be lower case to
        // be found.
        const auto found = storedFilters_.find(name.ToLower());
        return found == storedFilters_.end() ? nullptr : &found->second;
    }

    const std::vector<ViewSortKey>& GetSortKeys() const override { return sortKeys_; }
    bool Sort(const ViewSortKey& key, SortMode mode) override {
        // Checked before anything is touched, so an unknown field leaves the present sort keys
        // alone.
        if (!HasField(key.field))
            return false;
        if (mode == SortMode::Replace)
            sortKeys_.clear();
        // A field has at most one key, and sorting by it again moves it to the end: with keys A
        // and B, adding A gives B, A.
        std::erase_if(sortKeys_, [&](const ViewSortKey& existing) { return existing.field == key.field; });
        sortKeys_.push_back(key);
        Changed();
        return true;
    }

    const std::vector<QVFieldGroupEntry>& GetGroups() const override { return groups_; }
    void SetGroups(const std::vector<QVFieldGroupEntry>& groups) override {
        groups_ = groups;
        // Each value of the path belongs to the group level at the same index, so it means nothing
        // under other groups.
        drillPath_.clear();
        Changed();
    }
    const std::vector<PMString>& GetDrillPath() const override { return drillPath_; }
    void SetDrillPath(std::vector<PMString> path) override {
        drillPath_ = std::move(path);
        Changed();
    }

    bool IsFieldHidden(const PMString& name) const override {
        return std::find(hidden_.begin(), hidden_.end(), name) != hidden_.end();
    }
    void SetFieldHidden(const PMString& name, bool hidden) override {
        // Removing the name first keeps it from being listed twice when a hidden field is hidden
        // again.
        std::erase(hidden_, name);
        if (hidden)
            hidden_.push_back(name);
        Stored();
    }

    // No list and an empty list are different values here, so test for the list before reading it.
    const std::optional<std::vector<PMString>>& GetRecordKeys() const override { return keys_; }
    void SetRecordKeys(std::optional<std::vector<PMString>> keys) override {
        keys_ = std::move(keys);
        Changed();
    }

    bool GetRemovesEmptyGroups() const override { return removesEmptyGroups_; }
    void SetRemovesEmptyGroups(bool remove) override {
        removesEmptyGroups_ = remove;
        // No recomputation is needed: ViewItemList::RemoveItem reads this setting at the moment an
        // item is removed.
        Stored();
    }

    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override {
        visible_ = visible;
        Stored();
    }

    ErrorCode ExportRecords(const IDFile& file, ViewFileFormat format, PMString& message) const override;
    bool CanAddContent(const PMString& content) const override;
    ErrorCode AddContent(const PMString& content, PMString& message) override;
    ErrorCode AddContentFile(const IDFile& file, PMString& message) override;
    ErrorCode RunReport(IDataBase* document, const IDFile& report, PMString& message) const override;

    uint64 GetSettingsGeneration() const override { return generation_; }
    // Raises the generation though no setting changed, so the items are computed again and the
    // selection is lost, as after a real change.
    void Refresh() override { Changed(); }

    /// The settings as the store keeps them, and back; reading sets nothing that is not stored.
    nlohmann::ordered_json ToJson() const;
    void FromJson(const nlohmann::ordered_json& stored);

private:
    /// A change of what the view shows: the items are computed again, and the store is written.
    void Changed() {
        ++generation_;
        Stored();
    }
    /// The store is written after every change but those made while the store is read.
    void Stored() const;

    // Matters while DataSourceViewList reads its file: the views are added one by one, and a write
    // in between would put down just those read so far.
    bool loading_ = false;

    PMString name_;
    PMString source_;
    ViewFilter filter_;
    PlacementFilter placement_ = PlacementFilter::All;
    std::map<PMString, ViewFilter> storedFilters_;
    std::vector<ViewSortKey> sortKeys_;
    std::vector<QVFieldGroupEntry> groups_;
    std::vector<PMString> drillPath_;
    std::vector<PMString> hidden_;
    std::optional<std::vector<PMString>> keys_;
    bool removesEmptyGroups_ = false;
    bool visible_ = true;
    // Starts above the 0 of an empty stamp in ViewItemList, so the first request computes the
    // items.
    uint64 generation_ = 1;
};

} // namespace core
