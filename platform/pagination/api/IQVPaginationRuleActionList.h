#pragma once
// The rule records of a page item (or of a list of its own): attributes first in the order set, then
// actions in the order added. Changes of a page item's records go through IQVPaginationRuleCommands, so
// that they can be undone.

#include "core/api/IQVDataSourceViewData.h"
#include "host/api/Database.h"
#include "pagination/api/PaginationIDs.h"
#include "pagination/api/QVPaginationRuleAction.h"

#include <optional>
#include <vector>

class IQVPaginationRuleActionList : public IPMUnknown {
public:
    static constexpr PMIID kIID = pagination::kRuleActionListIID;

    virtual int32 GetCount() const = 0;
    /// The record at an index from 0; none outside the list.
    virtual std::optional<QVPaginationRuleAction> GetNth(int32 index) const = 0;
    virtual std::vector<QVPaginationRuleAction> GetAll() const = 0;
    /// An attribute's value; empty when the item has no attribute of that name (compared without case).
    virtual PMString GetAttribute(const PMString& name) const = 0;

    virtual void Clear() = 0;
    /// Adds a copy: an attribute replaces the value of one of the same name, an action is appended.
    virtual void Append(const QVPaginationRuleAction& record) = 0;
    /// Removes every record equal in all four fields; false when there was none.
    virtual bool Remove(const QVPaginationRuleAction& record) = 0;
    virtual void SetAll(std::vector<QVPaginationRuleAction> records) = 0;

    /// The records a frame of a rule is copied for: a copy of its filter, none when it has none (every
    /// record). An enabled filter without conditions lets every record through.
    virtual std::optional<ViewFilter> GetFilter() const = 0;
    virtual void SetFilter(std::optional<ViewFilter> filter) = 0;
};

/// Undoable changes of the rule records of page items; on the utils boss. Each answers kSuccess, or
/// pagination::kNoItemError for an item without records (changing none of the items).
class IQVPaginationRuleCommands : public IPMUnknown {
public:
    static constexpr PMIID kIID = pagination::kRuleCommandsIID;

    /// Adds the record to every item: an attribute's value replaces the old one, an action is appended.
    virtual ErrorCode AddRecord(const UIDList& items, const QVPaginationRuleAction& record) = 0;
    virtual ErrorCode RemoveRecord(const UIDList& items, const QVPaginationRuleAction& record) = 0;
    /// Gives the item the records of a list.
    virtual ErrorCode ReplaceRecords(const UIDRef& item,
                                     const std::vector<QVPaginationRuleAction>& records) = 0;
    /// Gives every item the filter, or (none) takes theirs away.
    virtual ErrorCode SetFilter(const UIDList& items, const std::optional<ViewFilter>& filter) = 0;
};
