#pragma once
// The rule records of the front document's selected page items: read from the first of them that
// carries records, changed on all of them by one undoable command each.

#include "host/api/Database.h"
#include "pagination/api/QVPaginationRuleAction.h"

#include <optional>
#include <vector>

namespace paginationui {

class RuleSelection {
public:
    /// The selection of the active context's document.
    RuleSelection();

    /// Whether a selected item carries rule records.
    bool CanEdit() const { return first_.has_value(); }
    /// The records of the first selected item that carries them.
    std::vector<QVPaginationRuleAction> GetRecords() const;
    /// An attribute's value replaces the old one, an action is appended; false when nothing changed.
    bool Add(const QVPaginationRuleAction& record) const;
    bool Remove(const QVPaginationRuleAction& record) const;

    /// The values an attribute can take: for the rule name the rules of the document, in page order;
    /// none for another attribute, whose value is typed.
    std::vector<PMString> GetAllowedValues(const PMString& attribute) const;

private:
    UIDList items_;
    std::optional<UIDRef> first_;
};

} // namespace paginationui
