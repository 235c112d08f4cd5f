#pragma once
// A view of a data source: which of its records it shows, in which order and under which groups, which
// fields it hides and which items are selected. The settings are kept as set; the items they give are the
// view's IQVViewItemList, on the same object. A view is a persistent object of the workspace's database.

#include "core/api/CoreIDs.h"
#include "host/api/Database.h"
#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"
#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"

#include <optional>
#include <vector>

class IQVDataSourceState;

/// How a condition compares a field with its value. Comparisons are numeric when both texts are numbers.
enum class ConditionOperator : int32 {
    Greater = 0,
    GreaterOrEqual = 1,
    Less = 2,
    LessOrEqual = 3,
    NotEqual = 4,
    Equal = 5,
    Contains = 6,
    DoesNotContain = 7,
    RegularExpression = 8,
    IsEmpty = 9,
    IsNotEmpty = 10,
};

struct ViewCondition {
    PMString field;
    ConditionOperator op = ConditionOperator::Equal;
    PMString value;
    bool operator==(const ViewCondition&) const = default;
};

/// Whether a record must meet all conditions of a filter or any one of them.
enum class ConditionMatch : int32 { All = 0, Any = 1 };

struct ViewFilter {
    bool enabled = false;
    ConditionMatch match = ConditionMatch::All;
    bool matchCase = true; ///< texts compare with their letter case
    std::vector<ViewCondition> conditions;
    bool operator==(const ViewFilter&) const = default;
};

/// Which records a view shows by where they are placed in documents.
enum class PlacementFilter : int32 { All = 0, PlacedOnly = 2, UnplacedOnly = 4 };

struct ViewSortKey {
    PMString field;
    bool ascending = true;
    bool operator==(const ViewSortKey&) const = default;
};

/// Whether a sort key replaces the view's keys or follows them.
enum class SortMode { Replace, Append };

/// One grouping level: records of equal values of the field come under one group item.
struct QVFieldGroupEntry {
    PMString field;
    bool ascending = true;
    PMString sortField; ///< sorts the records inside a group; empty: the view's own sort
    PMString title;     ///< shown before the value on the group item; empty: the value alone
    bool operator==(const QVFieldGroupEntry&) const = default;
};

/// How a view's records are written to a file.
enum class ViewFileFormat {
    FromName, ///< by the file's name: a workbook or tab-separated text
    Xml,
};

class IQVDataSourceViewData : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kDataSourceViewDataIID;

    virtual const PMString& GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual const PMString& GetDataSourceName() const = 0;
    virtual void SetDataSourceName(const PMString& name) = 0;
    /// The data source of the view, or null when it has gone.
    virtual InterfacePtr<IQVDataSourceState> QueryDataSource() const = 0;
    /// The names of the data source's fields that the view shows, in column order.
    virtual std::vector<PMString> GetShownFieldNames() const = 0;
    virtual bool HasField(const PMString& name) const = 0;

    virtual const ViewFilter& GetFilter() const = 0;
    virtual void SetFilter(const ViewFilter& filter) = 0;
    /// Why a filter cannot be used (a regular expression that does not compile), or nothing.
    virtual std::optional<PMString> FindFilterFault(const ViewFilter& filter) const = 0;
    virtual PlacementFilter GetPlacementFilter() const = 0;
    virtual void SetPlacementFilter(PlacementFilter placement) = 0;
    /// A filter kept under a name, to be applied again; null when none has the name.
    virtual const ViewFilter* FindStoredFilter(const PMString& name) const = 0;

    virtual const std::vector<ViewSortKey>& GetSortKeys() const = 0;
    /// False, changing nothing, when the view's data source has no such field.
    virtual bool Sort(const ViewSortKey& key, SortMode mode) = 0;

    virtual const std::vector<QVFieldGroupEntry>& GetGroups() const = 0;
    /// Replaces the groups; the view is no longer narrowed to a group.
    virtual void SetGroups(const std::vector<QVFieldGroupEntry>& groups) = 0;
    /// The group values the view is narrowed to, one per group level from the first: the view shows only
    /// the records of that group, and the group levels below it.
    virtual const std::vector<PMString>& GetDrillPath() const = 0;
    virtual void SetDrillPath(std::vector<PMString> path) = 0;

    virtual bool IsFieldHidden(const PMString& name) const = 0;
    virtual void SetFieldHidden(const PMString& name, bool hidden) = 0;

    /// The keys of the records the view is limited to, in the order given; none: every record.
    virtual const std::optional<std::vector<PMString>>& GetRecordKeys() const = 0;
    virtual void SetRecordKeys(std::optional<std::vector<PMString>> keys) = 0;

    /// Whether removing an item from the list also removes the group items it leaves without items.
    virtual bool GetRemovesEmptyGroups() const = 0;
    virtual void SetRemovesEmptyGroups(bool remove) = 0;

    /// Whether the view is listed for a person, as set when it was made.
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    /// Writes the records the view shows, in its order, with the fields it shows. FromName: a workbook
    /// for a file named ".xlsx" (written by the Excel provider), tab-separated UTF-8 text for any other,
    /// both under a row of the fields' names; Xml: the records in the XML that AddContentFile reads. An
    /// error code with the reason when it cannot be written.
    virtual ErrorCode ExportRecords(const IDFile& file, ViewFileFormat format, PMString& message) const = 0;
    /// Whether AddContent would take a content: tab-separated lines whose first names fields of the data
    /// source, or the path of a file that holds such lines or records in XML.
    virtual bool CanAddContent(const PMString& content) const = 0;
    /// Adds the records of a content as inserted records of the view's data source; nothing is added
    /// when any part of it cannot be taken.
    virtual ErrorCode AddContent(const PMString& content, PMString& message) = 0;
    /// The same with the content of a file: records in XML for a file named ".xml", the lines of
    /// AddContent for any other.
    virtual ErrorCode AddContentFile(const IDFile& file, PMString& message) = 0;

    /// Runs a custom report into a document: the report file's text once for each record the view
    /// shows, in its order, with every {{field}} replaced by the record's text of the field, the copies
    /// parted by paragraph ends, in a text frame on a new page after the last. One undoable step; an
    /// unreadable file or a field the data source lacks changes nothing and says why in message.
    virtual ErrorCode RunReport(IDataBase* document, const IDFile& report, PMString& message) const = 0;

    /// Counts every change of the settings, so that the item list knows when to compute again.
    virtual uint64 GetSettingsGeneration() const = 0;
    /// Makes the item list compute again from the records as they are now.
    virtual void Refresh() = 0;
};
