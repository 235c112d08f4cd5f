// A data-source view: its settings, and the items they give, computed when asked after a change.
#include "CoreImplementations.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVViewItemList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "views/ViewItems.h"

#include <algorithm>
#include <map>

namespace core {
namespace {

class DataSourceViewData final : public CPMUnknown<IQVDataSourceViewData> {
public:
    using CPMUnknown::CPMUnknown;

    const PMString& GetName() const override { return name_; }
    void SetName(const PMString& name) override { name_ = name; }
    const PMString& GetDataSourceName() const override { return source_; }
    void SetDataSourceName(const PMString& name) override {
        source_ = name;
        Changed();
    }

    InterfacePtr<IQVDataSourceState> QueryDataSource() const override {
        const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
        return sources ? sources->FindDataSource(source_) : InterfacePtr<IQVDataSourceState>();
    }

    std::vector<PMString> GetShownFieldNames() const override {
        std::vector<PMString> names;
        const InterfacePtr<IQVFieldList> fields(QueryDataSource().get());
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
    PlacementFilter GetPlacementFilter() const override { return placement_; }
    void SetPlacementFilter(PlacementFilter placement) override {
        placement_ = placement;
        Changed();
    }
    const ViewFilter* FindStoredFilter(const PMString& name) const override {
        const auto found = storedFilters_.find(name.ToLower());
        return found == storedFilters_.end() ? nullptr : &found->second;
    }
    void StoreFilter(const PMString& name, const ViewFilter& filter) override {
        storedFilters_[name.ToLower()] = filter;
    }

    const std::vector<SortKey>& GetSortKeys() const override { return sortKeys_; }
    bool Sort(const SortKey& key, SortMode mode) override {
        if (!HasField(key.field))
            return false;
        if (mode == SortMode::Replace)
            sortKeys_.clear();
        std::erase_if(sortKeys_, [&](const SortKey& existing) { return existing.field == key.field; });
        sortKeys_.push_back(key);
        Changed();
        return true;
    }

    const std::vector<FieldGroup>& GetGroups() const override { return groups_; }
    void SetGroups(const std::vector<FieldGroup>& groups) override {
        groups_ = groups;
        Changed();
    }

    bool IsFieldHidden(const PMString& name) const override {
        return std::find(hidden_.begin(), hidden_.end(), name) != hidden_.end();
    }
    void SetFieldHidden(const PMString& name, bool hidden) override {
        std::erase(hidden_, name);
        if (hidden)
            hidden_.push_back(name);
    }

    const std::optional<std::vector<PMString>>& GetRecordKeys() const override { return keys_; }
    void SetRecordKeys(std::optional<std::vector<PMString>> keys) override {
        keys_ = std::move(keys);
        Changed();
    }

    uint64 GetSettingsGeneration() const override { return generation_; }
    void Refresh() override { Changed(); }

private:
    void Changed() { ++generation_; }

    PMString name_;
    PMString source_;
    ViewFilter filter_;
    PlacementFilter placement_ = PlacementFilter::All;
    std::map<PMString, ViewFilter> storedFilters_;
    std::vector<SortKey> sortKeys_;
    std::vector<FieldGroup> groups_;
    std::vector<PMString> hidden_;
    std::optional<std::vector<PMString>> keys_;
    uint64 generation_ = 1;
};

class ViewItemList final : public CPMUnknown<IQVViewItemList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetItemCount() const override { return static_cast<int32>(Items().size()); }

    const ViewItem* GetItem(int32 position) const override {
        const auto& items = Items();
        return position >= 0 && static_cast<std::size_t>(position) < items.size()
                   ? &items[static_cast<std::size_t>(position)]
                   : nullptr;
    }

    int32 GetRecordCount() const override {
        Items();
        return static_cast<int32>(records_.size());
    }

    IQVRecord* GetRecord(int32 index) const override {
        const auto& items = Items();
        return index >= 0 && static_cast<std::size_t>(index) < records_.size()
                   ? items[records_[static_cast<std::size_t>(index)]].record.get()
                   : nullptr;
    }

    bool RemoveItem(int32 position) override {
        if (!GetItem(position))
            return false;
        items_.erase(items_.begin() + position);
        IndexRecords();
        std::vector<int32> kept;
        for (const int32 selected : selected_)
            if (selected != position)
                kept.push_back(selected > position ? selected - 1 : selected);
        selected_ = std::move(kept);
        return true;
    }

    bool SelectRange(int32 first, int32 last) override {
        if (first < 0 || last < first || last >= GetItemCount())
            return false;
        selected_.clear();
        for (int32 position = first; position <= last; ++position)
            selected_.push_back(position);
        return true;
    }

    void ClearSelection() override { selected_.clear(); }

    std::vector<int32> GetSelectedPositions() const override {
        Items();
        return selected_;
    }

private:
    /// The items, computed again when the settings changed or the data source's records did.
    const std::vector<ViewItem>& Items() const {
        const InterfacePtr<IQVDataSourceViewData> view(Boss());
        const auto source = view ? view->QueryDataSource() : InterfacePtr<IQVDataSourceState>();
        const InterfacePtr<IQVRecordSet> records(source.get());
        const InterfacePtr<IQVFieldList> fields(source.get());
        if (!records || !fields) {
            items_.clear();
            records_.clear();
            selected_.clear();
            return items_;
        }
        const auto all = records->Records();
        const Stamp stamp{view->GetSettingsGeneration(), all.data(), all.size()};
        if (stamp != stamp_) {
            items_ = ComputeViewItems(all, *fields, *view);
            IndexRecords();
            selected_.clear();
            stamp_ = stamp;
        }
        return items_;
    }

    void IndexRecords() const {
        records_.clear();
        for (std::size_t position = 0; position < items_.size(); ++position)
            if (items_[position].record)
                records_.push_back(position);
    }

    struct Stamp {
        uint64 generation = 0;
        const void* records = nullptr;
        std::size_t count = 0;
        bool operator==(const Stamp&) const = default;
    };

    mutable std::vector<ViewItem> items_;
    mutable std::vector<std::size_t> records_; // the positions of the record items
    mutable std::vector<int32> selected_;
    mutable Stamp stamp_;
};

} // namespace

QV_REGISTER_IMPLEMENTATION(DataSourceViewData, IQVDataSourceViewData, kDataSourceViewDataImpl)
QV_REGISTER_IMPLEMENTATION(ViewItemList, IQVViewItemList, kViewItemListImpl)

} // namespace core
