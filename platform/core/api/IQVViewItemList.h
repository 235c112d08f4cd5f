#pragma once
// The items a view shows: its records after the filter, in its sort, under its group items. Computed when
// asked after a change, in O(n log n); an item holds its record by counted reference, and an item is found
// by position in O(1).

#include "core/api/IQVRecord.h"

#include <vector>

enum class ViewItemKind : int32 {
    Group = 1,  ///< a group item: the value its records share
    Record = 2, ///< a record of the data source
};

struct ViewItem {
    ViewItemKind kind = ViewItemKind::Record;
    InterfacePtr<IQVRecord> record; ///< null for a group item
    PMString text;                  ///< a group item's title and value; a record's key
    int32 level = 0;      ///< the grouping level below the group the view is narrowed to, from 0; a record is
                          ///< one below its group
    int32 childCount = 0; ///< a group item's records and groups directly under it
};

class IQVViewItemList : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kViewItemListIID;

    virtual int32 GetItemCount() const = 0;
    /// The item at a position from 0, or null.
    virtual const ViewItem* GetItem(int32 position) const = 0;
    /// The records among the items, in the items' order: what scripts walk as the view's records.
    virtual int32 GetRecordCount() const = 0;
    /// The record at an index among the records (not a new reference), or null.
    virtual IQVRecord* GetRecord(int32 index) const = 0;
    /// Removes one item from the list as computed; the settings stay, so Refresh brings it back.
    virtual bool RemoveItem(int32 position) = 0;

    /// Narrows the view to the group of a group item; false, changing nothing, for any other item.
    virtual bool DrillInto(int32 position) = 0;
    /// Widens the view by one group level; false when it is not narrowed.
    virtual bool DrillOut() = 0;
    /// How many group levels the view has been narrowed through, plus one.
    virtual int32 GetLevelCount() const = 0;

    /// Selects the items from first to last, both included, replacing the selection; false, changing
    /// nothing, when the range lies outside the list.
    virtual bool SelectRange(int32 first, int32 last) = 0;
    /// Selects the items at these positions, replacing the selection; positions outside the list are
    /// left out.
    virtual void SelectPositions(const std::vector<int32>& positions) = 0;
    virtual void ClearSelection() = 0;
    /// The selected positions, ascending.
    virtual std::vector<int32> GetSelectedPositions() const = 0;
    bool HasSelection() const { return !GetSelectedPositions().empty(); }
};
