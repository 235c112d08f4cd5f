// The selected page items' rule records.
#include "rules/RuleSelection.h"

#include "core/api/IQVFieldList.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/ActiveContext.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationRuleActionList.h"

#include <algorithm>
#include <unordered_set>

namespace paginationui {

// The constructor takes a snapshot of the selected page items and finds the first one with a rule
// record list; the methods work from that snapshot but read the records afresh on each call.
// Single reads go to that first item, while changes go through the pagination commands to the
// selected items or, for numbering, to a rule's frames across the document. Without a document or
// a page item selection both members stay empty, so reads answer nothing and edits answer false.
// Listings first choose the items by display mode, then gather their records without repeats.
RuleSelection::RuleSelection() {
    IActiveContext* context = GetActiveContext();
    IDataBase* document = context ? context->GetContextDocument() : nullptr;
    const InterfacePtr<ISelection> selection(context ? context->GetContextSelection() : nullptr);
    if (!document || !selection || selection->GetKind() != SelectionKind::PageItems)
        return;
    items_ = {document, selection->GetPageItems()};
    for (const UID item : items_.uids) {
        // Having the list is enough, its length is not looked at: the first item may well have no
        // records in it, and CanEdit is still true.
        if (Instantiate<IQVPaginationRuleActionList>({document, item})) {
            first_ = UIDRef{document, item};
            break;
        }
    }
}

std::vector<QVPaginationRuleAction> RuleSelection::GetRecords() const {
    const auto list = first_ ? Instantiate<IQVPaginationRuleActionList>(*first_)
                             : InterfacePtr<IQVPaginationRuleActionList>();
    return list ? list->GetAll() : std::vector<QVPaginationRuleAction>();
}

bool RuleSelection::Add(const QVPaginationRuleAction& record) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    // The whole selection goes to the command, not just the first item; CanEdit only asks that at
    // least one item has a record list.
    return CanEdit() && commands && commands->AddRecord(items_, record) == kSuccess;
}

bool RuleSelection::Remove(const QVPaginationRuleAction& record) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    return CanEdit() && commands && commands->RemoveRecord(items_, record) == kSuccess;
}

bool RuleSelection::Reapply(const QVPaginationRuleAction& record) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    if (!CanEdit() || !commands)
        return false;
    // Only the items without the record are handed on. With A, B and C selected and the record on
    // A and C, the command gets B alone.
    UIDList lacking{items_.database, {}};
    for (const UID item : items_.uids) {
        const auto list = Instantiate<IQVPaginationRuleActionList>({items_.database, item});
        const auto records = list ? list->GetAll() : std::vector<QVPaginationRuleAction>();
        // An item without a record list is passed over here, not counted as lacking the record.
        if (list && std::find(records.begin(), records.end(), record) == records.end())
            lacking.uids.push_back(item);
    }
    // When nothing is lacking the test stops before AddRecord, so no command is issued for an
    // empty list of items.
    return !lacking.uids.empty() && commands->AddRecord(lacking, record) == kSuccess;
}

namespace {

/// The document's top-level page items, in page order.
std::vector<UID> PageItemsOf(IDataBase* document) {
    std::vector<UID> items;
    const auto pages =
        document ? Instantiate<IPageList>({document, document->GetRootUID()}) : InterfacePtr<IPageList>();
    for (int32 index = 0; pages && index < pages->GetPageCount(); ++index) {
        const auto page = Instantiate<IHierarchy>({document, pages->GetNthPageUID(index)});
        // Only the direct children of a page are taken. An item inside a group is not found, which
        // also keeps it out of rule names, positions and numbering.
        for (int32 child = 0; page && child < page->GetChildCount(); ++child)
            items.push_back(page->GetChildUID(child));
    }
    return items;
}

/// A text of each of the document's page items that carry rule records, in page order, each once; an
/// empty text is left out.
template <typename Text> std::vector<PMString> CollectFromRuleItems(IDataBase* document, Text text) {
    std::vector<PMString> texts;
    for (const UID uid : PageItemsOf(document)) {
        const UIDRef item{document, uid};
        const auto list = Instantiate<IQVPaginationRuleActionList>(item);
        const PMString found = list ? text(item, *list) : PMString();
        // The linear search keeps the order of first appearance: the texts B, A, B give B, A.
        if (!found.empty() && std::find(texts.begin(), texts.end(), found) == texts.end())
            texts.push_back(found);
    }
    return texts;
}

// A frame belongs to a rule through this attribute alone. Callers treat an empty name as no rule,
// and compare names without regard to case.
PMString RuleOf(const IQVPaginationRuleActionList& list) {
    return list.GetAttribute(PMString(kRuleNameAttribute));
}

} // namespace

std::vector<ListedRecord> RuleSelection::ListRecords(int32 mode) const {
    if (!first_)
        return {};
    IDataBase* document = first_->database;
    std::vector<ListedRecord> listed;
    // A mode outside the enumeration, such as 9, matches no case in ItemsToList and so leaves just
    // the first item.
    for (const auto& [item, level] : ItemsToList(static_cast<RecordListing>(mode))) {
        const auto list = Instantiate<IQVPaginationRuleActionList>({document, item});
        for (const QVPaginationRuleAction& record :
             list ? list->GetAll() : std::vector<QVPaginationRuleAction>()) {
            // Items may come more than once from ItemsToList, and different items may hold equal
            // records; both kinds of repeat are dropped here.
            const bool met = std::any_of(listed.begin(), listed.end(), [&record](const ListedRecord& each) {
                return each.record == record;
            });
            // The level is that of the item where the record was first met. An attribute on both
            // the first item and a grouped child stays at level 0; one found only on the child
            // gets 1. Actions are not indented.
            if (!met)
                listed.push_back({record, record.IsAttribute() ? level : int16{0}});
        }
    }
    return listed;
}

std::vector<std::pair<UID, int16>> RuleSelection::ItemsToList(RecordListing mode) const {
    // The first item must exist: it is dereferenced without a test, and ListRecords returns early
    // when there is none.
    IDataBase* document = first_->database;
    // The first item opens the list in each mode, even where the rest follows page order, and may
    // come again further on. ListRecords relies on this order for its levels.
    std::vector<std::pair<UID, int16>> sources{{first_->uid, 0}};
    switch (mode) {
    case RecordListing::Selection:
        for (const UID item : items_.uids)
            sources.emplace_back(item, 0);
        break;
    case RecordListing::Group:
        if (const auto group = Instantiate<IHierarchy>(*first_)) {
            // Children are added whether or not they carry records; ListRecords gets nothing from
            // those without a list.
            for (int32 child = 0; child < group->GetChildCount(); ++child)
                sources.emplace_back(group->GetChildUID(child), 1);
        }
        break;
    case RecordListing::RuleFrames: {
        const auto list = Instantiate<IQVPaginationRuleActionList>(*first_);
        const PMString rule = list ? RuleOf(*list) : PMString();
        for (const UID item : PageItemsOf(document)) {
            const auto other = Instantiate<IQVPaginationRuleActionList>({document, item});
            // Without the test for an empty rule, a first item that names no rule would be matched
            // with the other frames that name none.
            if (!rule.empty() && other && RuleOf(*other).EqualsIgnoringCase(rule))
                sources.emplace_back(item, 0);
        }
        break;
    }
    case RecordListing::Chain:
        if (const auto containers = QueryUtils<IQVPaginationContainerUtils>()) {
            UIDRef next = containers->GetNextContainer(*first_);
            // A chain never leads back to its first container, but a guard costs nothing.
            for (std::size_t steps = 0; next.uid && steps < 10000; ++steps) {
                sources.emplace_back(next.uid, 1);
                next = containers->GetNextContainer(next);
            }
        }
        break;
    case RecordListing::Document:
        for (const UID item : PageItemsOf(document))
            sources.emplace_back(item, 0);
        break;
    case RecordListing::FirstItem:
        break;
    }
    return sources;
}

std::vector<PMString> DocumentRuleNames(IDataBase* document) {
    return CollectFromRuleItems(
        document, [](const UIDRef&, const IQVPaginationRuleActionList& list) { return RuleOf(list); });
}

std::vector<PMString> RulePositionNames(IDataBase* document, const PMString& rule) {
    if (rule.empty())
        return {};
    return CollectFromRuleItems(
        document, [&rule](const UIDRef& item, const IQVPaginationRuleActionList& list) {
            const auto label = Instantiate<IScriptLabel>(item);
            // An empty text is how a frame is turned down: CollectFromRuleItems leaves it out, so
            // frames of other rules and frames without a label need no separate filter.
            return label && RuleOf(list).EqualsIgnoringCase(rule) ? label->GetTag({}) : PMString();
        });
}

std::vector<PMString> RuleSelection::GetAllowedValues(const PMString& attribute) const {
    if (!attribute.EqualsIgnoringCase(PMString(kRuleNameAttribute)))
        return {};
    return DocumentRuleNames(items_.database);
}

std::optional<std::vector<PMString>> RuleSelection::GetSourceValues(const PMString& attribute,
                                                                    PMString& error) const {
    // Fields and records are further interfaces of the same data source object, so opening the
    // source below serves all three pointers.
    const InterfacePtr<IQVDataSourceState> source = QueryDataSource();
    const InterfacePtr<IQVFieldList> fields(source.get());
    const InterfacePtr<IQVRecordSet> records(source.get());
    if (!fields || !records)
        return std::nullopt;
    // A source that knows its fields is read only for one of them.
    if (fields->GetCount() > 0 && fields->IndexOfField(attribute) < 0)
        return std::nullopt;
    if (!source->IsDataSourceOpen() && source->OpenDataSource(OpenMode::Read, error) != kSuccess)
        return std::nullopt;
    // The index is looked up again after opening: a source that listed no fields before passed the
    // earlier test unchecked, and is tested for the field only here.
    const int32 field = fields->IndexOfField(attribute);
    if (field < 0)
        return std::nullopt;
    std::vector<PMString> values;
    // A source holds many records: the values met are looked up, not searched for.
    std::unordered_set<PMString> met;
    for (const auto& record : records->Records()) {
        // Records may be shorter than the field list: for field index 3 a record needs at least
        // four fields, or it is skipped.
        if (!record || field >= record->GetFieldCount())
            continue;
        PMString text(record->GetFieldText(field));
        // The set takes a copy of the text before the vector takes the text itself, so the move
        // has to come second.
        if (!text.empty() && met.insert(text).second)
            values.push_back(std::move(text));
    }
    // An empty vector differs from none: the field exists, but no record has a text in it.
    return values;
}

namespace {

PMString RuleOfItem(const std::optional<UIDRef>& item) {
    const auto list =
        item ? Instantiate<IQVPaginationRuleActionList>(*item) : InterfacePtr<IQVPaginationRuleActionList>();
    return list ? RuleOf(*list) : PMString();
}

} // namespace

bool RuleSelection::CanAssignPositions() const {
    return !RuleOfItem(first_).empty();
}

bool RuleSelection::AssignPositions() const {
    const PMString rule = RuleOfItem(first_);
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    if (rule.empty() || !commands)
        return false;
    // One sequence spans the numbering of all frames and is marked as succeeded only after the
    // last one; a failing command returns before that mark.
    AbortableSequence sequence(PMString("0x92100kQVPaginationUIAssignPositionsKey"));
    int32 position = 0;
    // The walk covers the document, not the selection, so frames of the rule that are not selected
    // are numbered too.
    for (const UID item : PageItemsOf(items_.database)) {
        const auto list = Instantiate<IQVPaginationRuleActionList>({items_.database, item});
        if (!list || !RuleOf(*list).EqualsIgnoringCase(rule))
            continue;
        // The counter moves only for frames of the rule: page items of rules X, Y, X give the
        // first X frame 1 and the second 2.
        const auto record = QVPaginationRuleAction::Attribute(PMString(kPositionAttribute),
                                                              PMString::FromNumber(int64{++position}));
        if (commands->AddRecord({items_.database, {item}}, record) != kSuccess)
            return false;
    }
    sequence.MarkSucceeded();
    return true;
}

FilterAgreement RuleSelection::GetFilterAgreement() const {
    if (!first_)
        return FilterAgreement::NoItems;
    const std::optional<ViewFilter> filter = GetFilter();
    for (const UID item : items_.uids) {
        const auto list = Instantiate<IQVPaginationRuleActionList>({items_.database, item});
        // Having no filter counts as a value here: two items without one agree, while an item with
        // a filter and one without differ. Items without a record list have no say.
        if (list && list->GetFilter() != filter)
            return FilterAgreement::Different;
    }
    return FilterAgreement::Same;
}

std::optional<ViewFilter> RuleSelection::GetFilter() const {
    const auto list = first_ ? Instantiate<IQVPaginationRuleActionList>(*first_)
                             : InterfacePtr<IQVPaginationRuleActionList>();
    // None can mean that no item carries records or that the first one has no filter; CanEdit
    // tells the two apart.
    return list ? list->GetFilter() : std::nullopt;
}

bool RuleSelection::SetFilter(const std::optional<ViewFilter>& filter) const {
    const auto commands = QueryUtils<IQVPaginationRuleCommands>();
    return CanEdit() && commands && commands->SetFilter(items_, filter) == kSuccess;
}

InterfacePtr<IQVDataSourceState> RuleSelection::QueryDataSource() const {
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    for (const UID item : items_.uids) {
        const auto tag = Instantiate<IQVFrameTagData>({items_.database, item});
        // The first frame that names a source settles the answer. Later frames are not tried, even
        // when FindDataSource comes back with nothing.
        if (sources && tag && !tag->GetTag().dataSource.empty())
            return sources->FindDataSource(tag->GetTag().dataSource);
    }
    return {};
}

} // namespace paginationui
