#pragma once
// The rule records of the front document's selected page items: read from the first of them that
// carries records, changed on all of them by one undoable command each.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewData.h"
#include "host/api/Database.h"
#include "pagination/api/QVPaginationRuleAction.h"

#include <optional>
#include <vector>

namespace paginationui {

/// What the pagination panel lists, by its display mode. Each record shows once, the first time it is met.
enum class RecordListing : int32 {
    FirstItem = 0,  ///< the first selected item's records
    Selection = 1,  ///< every selected item's
    Group = 2,      ///< the first item's, then those of the items it groups, one level in
    RuleFrames = 3, ///< those of every frame of the first item's rule, in page order
    Chain = 4,      ///< the first item's, then those of the containers its out-port leads to, one level in
    Document = 5,   ///< those of every page item of the document, in page order
};

/// A record as a list shows it, with the level an attribute is indented by.
struct ListedRecord {
    QVPaginationRuleAction record;
    int16 level = 0;
};

/// Whether the selected items that carry rule records have one filter between them.
enum class FilterAgreement { NoItems, Same, Different };

/// The rules of a document's frames, in page order, each once.
std::vector<PMString> DocumentRuleNames(IDataBase* document);
/// The positions of a rule: the names of its frames (their labels), in page order, each once; frames
/// without a name take no position.
std::vector<PMString> RulePositionNames(IDataBase* document, const PMString& rule);

class RuleSelection {
public:
    /// The selection of the active context's document.
    RuleSelection();

    /// Whether a selected item carries rule records.
    bool CanEdit() const { return first_.has_value(); }
    /// The records of the first selected item that carries them.
    std::vector<QVPaginationRuleAction> GetRecords() const;
    /// The records a display mode lists; a mode out of range lists the first item's.
    std::vector<ListedRecord> ListRecords(int32 mode) const;
    /// An attribute's value replaces the old one, an action is appended; false when nothing changed.
    bool Add(const QVPaginationRuleAction& record) const;
    bool Remove(const QVPaginationRuleAction& record) const;
    /// Gives the record to every selected item that carries records but not this one, leaving the
    /// others as they are; one undoable step. False when every item already had it.
    bool Reapply(const QVPaginationRuleAction& record) const;

    /// The values an attribute can take: for the rule name the rules of the document, in page order;
    /// none for another attribute, whose value is typed.
    std::vector<PMString> GetAllowedValues(const PMString& attribute) const;
    /// The values an attribute named like a field of the selection's data source can take: that field's
    /// texts over the source's records, in record order, each once, empty ones left out. None when the
    /// selection belongs to no data source or the source has no such field, and when the source cannot
    /// be read, which leaves its message in `error`.
    std::optional<std::vector<PMString>> GetSourceValues(const PMString& attribute, PMString& error) const;

    /// Whether the first item's frames can be numbered: it carries records of a named rule.
    bool CanAssignPositions() const;
    /// Numbers the frames of the first item's rule by their position in page order, from 1, in their
    /// position attribute; one undoable step.
    bool AssignPositions() const;

    FilterAgreement GetFilterAgreement() const;
    /// The filter of the first selected item that carries records; none when it has none.
    std::optional<ViewFilter> GetFilter() const;
    /// Gives every selected item the filter, or (none) takes theirs away, in one undoable step.
    bool SetFilter(const std::optional<ViewFilter>& filter) const;
    /// The data source the selection belongs to: the one its first tagged frame names; null without one.
    InterfacePtr<IQVDataSourceState> QueryDataSource() const;

private:
    /// The items whose records a listing shows, the first item first, each with the level of its
    /// attributes.
    std::vector<std::pair<UID, int16>> ItemsToList(RecordListing mode) const;

    UIDList items_;
    std::optional<UIDRef> first_;
};

} // namespace paginationui
