// A data-source view: its settings, and the items they give, computed when asked after a change.
#include "views/DataSourceView.h"

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "core/api/IQVViewItemList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "ids/CoreImplementations.h"
#include "views/TextExpression.h"
#include "views/ViewItems.h"

#include <algorithm>
#include <map>
#include <set>

namespace core {
namespace {

// Caches the items of the view on the same boss. The getters go through Items(), which recomputes
// when needed, and this is why the cached members are mutable. records_ and selected_ hold
// positions in items_, so a change of items_ has to bring both into step.
class ViewItemList final : public CPMUnknown<IQVViewItemList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetItemCount() const override { return static_cast<int32>(Items().size()); }

    // The pointer leads into the cached vector, so it holds until the items are computed again or
    // one is removed.
    const ViewItem* GetItem(int32 position) const override {
        const auto& items = Items();
        return position >= 0 && static_cast<std::size_t>(position) < items.size()
                   ? &items[static_cast<std::size_t>(position)]
                   : nullptr;
    }

    int32 GetRecordCount() const override {
        // Called for its effect: records_ is brought up to date before it is counted.
        Items();
        return static_cast<int32>(records_.size());
    }

    // The index counts record items, and records_ turns it into an item position. With a group,
    // two records, a group and a record, records_ is {1, 2, 4}, so index 2 gives the item at 4.
    IQVRecord* GetRecord(int32 index) const override {
        const auto& items = Items();
        return index >= 0 && static_cast<std::size_t>(index) < records_.size()
                   ? items[records_[static_cast<std::size_t>(index)]].record.get()
                   : nullptr;
    }

    // Takes the item out of the cached list, not out of the data source; the next recomputation
    // builds the list anew.
    bool RemoveItem(int32 position) override {
        // Besides checking the range, GetItem refreshes the cache, so Erase works on current
        // items.
        if (!GetItem(position))
            return false;
        Erase(position);
        const InterfacePtr<IQVDataSourceViewData> view(Boss());
        if (view && view->GetRemovesEmptyGroups()) {
            // From the last item up, so that a group emptied by the removal of its last group is seen
            // after it.
            for (auto at = static_cast<int32>(items_.size()) - 1; at >= 0; --at) {
                // Take an outer group at 0, an inner one at 1 and their only record at 2. Erasing
                // the record brings the inner count to 0, so it goes at step 1; that brings the
                // outer count to 0, and it goes at step 0.
                const ViewItem& item = items_[static_cast<std::size_t>(at)];
                if ((item.kind == ViewItemKind::Group && item.childCount == 0) ||
                    (item.kind == ViewItemKind::Record && !item.record))
                    Erase(at);
            }
        }
        // Erase corrects the selection but not records_, whose positions have shifted.
        IndexRecords();
        return true;
    }

    bool DrillInto(int32 position) override {
        const ViewItem* group = GetItem(position);
        const InterfacePtr<IQVDataSourceViewData> view(Boss());
        const InterfacePtr<IQVFieldList> fields(view ? view->QueryDataSource().get() : nullptr);
        if (!group || group->kind != ViewItemKind::Group || !fields)
            return false;
        // The group's values are those of its first record, which follows it.
        const ViewItem* record = nullptr;
        for (int32 next = position + 1; !record && GetItem(next); ++next) {
            if (GetItem(next)->kind == ViewItemKind::Record)
                record = GetItem(next);
        }
        if (!record)
            return false;
        std::vector<PMString> path = view->GetDrillPath();
        const auto& groups = view->GetGroups();
        // A group's level counts from the levels already drilled through. With one value in the
        // path and a group of level 1, last is 2, so levels 1 and 2 are added and the path grows
        // to three values. last is worked out beforehand because path grows in the loop.
        const std::size_t last = path.size() + static_cast<std::size_t>(group->level);
        for (std::size_t level = path.size(); level <= last && level < groups.size(); ++level)
            path.emplace_back(record->record->GetFieldText(fields->IndexOfField(groups[level].field)));
        // This raises the settings generation, so the next use of the items computes them afresh
        // and drops the selection.
        view->SetDrillPath(std::move(path));
        return true;
    }

    // Goes back by one value, even if the DrillInto before it added several.
    bool DrillOut() override {
        const InterfacePtr<IQVDataSourceViewData> view(Boss());
        if (!view || view->GetDrillPath().empty())
            return false;
        auto path = view->GetDrillPath();
        path.pop_back();
        view->SetDrillPath(std::move(path));
        return true;
    }

    int32 GetLevelCount() const override {
        const InterfacePtr<IQVDataSourceViewData> view(Boss());
        return view ? static_cast<int32>(view->GetDrillPath().size()) + 1 : 1;
    }

    // Both ends are included. A range that does not fit entirely is refused and the old selection
    // stays; in an empty list that is every range.
    bool SelectRange(int32 first, int32 last) override {
        if (first < 0 || last < first || last >= GetItemCount())
            return false;
        selected_.clear();
        for (int32 position = first; position <= last; ++position)
            selected_.push_back(position);
        return true;
    }

    void SelectPositions(const std::vector<int32>& positions) override {
        // Asked before the selection is cleared, because the refresh behind it may itself write
        // selected_.
        const int32 count = GetItemCount();
        selected_.clear();
        for (const int32 position : positions) {
            // Positions outside the list are dropped without an error: {3, 1, 1, 9} in a list of
            // four items becomes {1, 3} after the sort below.
            if (position >= 0 && position < count)
                selected_.push_back(position);
        }
        std::sort(selected_.begin(), selected_.end());
        selected_.erase(std::unique(selected_.begin(), selected_.end()), selected_.end());
    }

    void ClearSelection() override { selected_.clear(); }

    std::vector<int32> GetSelectedPositions() const override {
        // Refreshes first, so that the positions returned fit the items a caller would get now.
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
        // Done before the stamp is taken, so that a change of content it causes is noticed in this
        // same call.
        source->RefreshPlacement();
        const auto all = records->Records();
        const Stamp stamp{view->GetSettingsGeneration(), source->GetContentGeneration(), all.data(),
                          all.size()};
        if (stamp != stamp_) {
            // Kept apart from items_ at first: SelectionIn has to look up the selected positions
            // in the old items, so items_ may be replaced only after it has run.
            std::vector<ViewItem> computed = ComputeViewItems(all, *fields, *view);
            // An edit of the records keeps what the person selected; new settings start afresh.
            selected_ = stamp.generation == stamp_.generation ? SelectionIn(computed) : std::vector<int32>();
            items_ = std::move(computed);
            IndexRecords();
            stamp_ = stamp;
        }
        return items_;
    }

    /// The positions in newly computed items of the items selected now: records by identity, groups by
    /// their level and title.
    std::vector<int32> SelectionIn(const std::vector<ViewItem>& computed) const {
        std::vector<int32> positions;
        if (selected_.empty())
            return positions;
        std::set<const IQVRecord*> records;
        std::set<std::pair<int32, PMString>> groups;
        for (const int32 position : selected_) {
            if (position < 0 || position >= static_cast<int32>(items_.size()))
                continue;
            const ViewItem& item = items_[static_cast<std::size_t>(position)];
            // Items without a record have no identity that outlives a recomputation, so their
            // level and text stand in for it.
            if (item.record) {
                records.insert(item.record.get());
            } else {
                groups.emplace(item.level, item.text);
            }
        }
        // Walking the new items in order gives ascending positions, the order selected_ is kept
        // in.
        for (std::size_t position = 0; position < computed.size(); ++position) {
            const ViewItem& item = computed[position];
            if (item.record ? records.contains(item.record.get()) : groups.contains({item.level, item.text}))
                positions.push_back(static_cast<int32>(position));
        }
        return positions;
    }

    /// Takes one item out, with the count of the group it was under and the positions selected after it.
    void Erase(int32 position) {
        const int32 level = items_[static_cast<std::size_t>(position)].level;
        // The nearest group above with a lower level is the one the item was under; groups further
        // up do not count it.
        for (int32 above = position - 1; above >= 0; --above) {
            ViewItem& item = items_[static_cast<std::size_t>(above)];
            if (item.kind == ViewItemKind::Group && item.level < level) {
                --item.childCount;
                break;
            }
        }
        items_.erase(items_.begin() + position);
        std::vector<int32> kept;
        for (const int32 selected : selected_) {
            // Later positions move down by one: with {1, 3, 5} selected, erasing 3 leaves {1, 4}.
            if (selected != position)
                kept.push_back(selected > position ? selected - 1 : selected);
        }
        selected_ = std::move(kept);
    }

    // Must run after each change of items_, or GetRecord would look at wrong positions.
    void IndexRecords() const {
        records_.clear();
        for (std::size_t position = 0; position < items_.size(); ++position) {
            if (items_[position].record)
                records_.push_back(position);
        }
    }

    // What the cached items were computed from. The address of the records is just compared, to
    // notice that they were stored elsewhere.
    struct Stamp {
        uint64 generation = 0;
        uint64 content = 0;
        const void* records = nullptr;
        std::size_t count = 0;
        bool operator==(const Stamp&) const = default;
    };

    mutable std::vector<ViewItem> items_;
    mutable std::vector<std::size_t> records_; // the positions of the record items
    // Positions in items_, ascending and without duplicates.
    mutable std::vector<int32> selected_;
    mutable Stamp stamp_;
};

} // namespace

// Gives the message of the first regular expression that does not compile, or nothing. Conditions
// with other operators are not examined.
std::optional<PMString> DataSourceViewData::FindFilterFault(const ViewFilter& filter) const {
    for (const ViewCondition& condition : filter.conditions) {
        if (condition.op != ConditionOperator::RegularExpression)
            continue;
        PMString message;
        // Compiled for the message alone, with the case setting the filter itself carries.
        if (!TextExpression::Compile(condition.value, filter.matchCase, message))
            return message;
    }
    return std::nullopt;
}

QV_REGISTER_IMPLEMENTATION(DataSourceViewData, IQVDataSourceViewData, kDataSourceViewDataImpl)
QV_REGISTER_IMPLEMENTATION(ViewItemList, IQVViewItemList, kViewItemListImpl)

} // namespace core
