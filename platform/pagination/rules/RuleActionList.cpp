// The rule records of a page item, and the undoable commands that change them.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

#include <algorithm>
#include <memory>

namespace pagination {
namespace {

class RuleActionList final : public CPMUnknown<IQVPaginationRuleActionList> {
public:
    using CPMUnknown::CPMUnknown;

    int32 GetCount() const override { return static_cast<int32>(records_.size()); }

    std::optional<QVPaginationRuleAction> GetNth(int32 index) const override {
        if (index < 0 || index >= GetCount())
            return std::nullopt;
        return records_[static_cast<std::size_t>(index)];
    }

    std::vector<QVPaginationRuleAction> GetAll() const override { return records_; }

    PMString GetAttribute(const PMString& name) const override {
        const auto found = FindAttribute(name);
        return found == records_.end() ? PMString() : found->conditionKey;
    }

    void Clear() override { records_.clear(); }

    void Append(const QVPaginationRuleAction& record) override {
        if (!record.IsAttribute()) {
            records_.push_back(record);
            return;
        }
        const auto found = FindAttribute(record.fieldName);
        if (found != records_.end()) {
            found->conditionKey = record.conditionKey;
            return;
        }
        // Attributes come before the actions.
        const auto firstAction = std::find_if(records_.begin(), records_.end(),
                                              [](const auto& each) { return !each.IsAttribute(); });
        records_.insert(firstAction, record);
    }

    bool Remove(const QVPaginationRuleAction& record) override { return std::erase(records_, record) > 0; }

    void SetAll(std::vector<QVPaginationRuleAction> records) override { records_ = std::move(records); }

    std::optional<ViewFilter> GetFilter() const override { return filter_; }
    void SetFilter(std::optional<ViewFilter> filter) override { filter_ = std::move(filter); }

private:
    std::vector<QVPaginationRuleAction>::iterator FindAttribute(const PMString& name) {
        return std::find_if(records_.begin(), records_.end(), [&](const QVPaginationRuleAction& each) {
            return each.IsAttribute() && each.fieldName.EqualsIgnoringCase(name);
        });
    }
    std::vector<QVPaginationRuleAction>::const_iterator FindAttribute(const PMString& name) const {
        return const_cast<RuleActionList*>(this)->FindAttribute(name);
    }

    std::vector<QVPaginationRuleAction> records_;
    std::optional<ViewFilter> filter_;
};

/// Changes every item's records by one edit, as one command per item; nothing is changed when one of
/// them carries no records.
template <typename Edit> ErrorCode EditItems(const UIDList& items, const PMString& name, Edit edit) {
    for (const UID uid : items.uids) {
        if (!Instantiate<IQVPaginationRuleActionList>({items.database, uid}))
            return kNoItemError;
    }
    for (const UID uid : items.uids) {
        auto before = std::make_shared<std::vector<QVPaginationRuleAction>>();
        const ErrorCode code = ProcessObjectChange<IQVPaginationRuleActionList>(
            {items.database, uid}, name,
            [before, edit](IQVPaginationRuleActionList& list) {
                *before = list.GetAll();
                edit(list);
                return kSuccess;
            },
            [before](IQVPaginationRuleActionList& list) { list.SetAll(*before); });
        if (code != kSuccess)
            return code;
    }
    return kSuccess;
}

class RuleCommands final : public CPMUnknown<IQVPaginationRuleCommands> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode AddRecord(const UIDList& items, const QVPaginationRuleAction& record) override {
        return EditItems(items, record.IsAttribute() ? "Set pagination attribute" : "Add pagination action",
                         [record](IQVPaginationRuleActionList& list) { list.Append(record); });
    }

    ErrorCode RemoveRecord(const UIDList& items, const QVPaginationRuleAction& record) override {
        return EditItems(items, "Remove pagination record",
                         [record](IQVPaginationRuleActionList& list) { list.Remove(record); });
    }

    ErrorCode ReplaceRecords(const UIDRef& item,
                             const std::vector<QVPaginationRuleAction>& records) override {
        return EditItems(UIDList{item.database, {item.uid}}, "Set pagination records",
                         [records](IQVPaginationRuleActionList& list) { list.SetAll(records); });
    }

    ErrorCode SetFilter(const UIDList& items, const std::optional<ViewFilter>& filter) override {
        for (const UID uid : items.uids) {
            if (!Instantiate<IQVPaginationRuleActionList>({items.database, uid}))
                return kNoItemError;
        }
        for (const UID uid : items.uids) {
            auto before = std::make_shared<std::optional<ViewFilter>>();
            const ErrorCode code = ProcessObjectChange<IQVPaginationRuleActionList>(
                {items.database, uid}, filter ? "Set page item filter" : "Remove page item filter",
                [before, filter](IQVPaginationRuleActionList& list) {
                    *before = list.GetFilter();
                    list.SetFilter(filter);
                    return kSuccess;
                },
                [before](IQVPaginationRuleActionList& list) { list.SetFilter(*before); });
            if (code != kSuccess)
                return code;
        }
        return kSuccess;
    }
};

QV_REGISTER_IMPLEMENTATION(RuleActionList, IQVPaginationRuleActionList, kRuleActionListImpl)
QV_REGISTER_IMPLEMENTATION(RuleCommands, IQVPaginationRuleCommands, kRuleCommandsImpl)

} // namespace
} // namespace pagination
