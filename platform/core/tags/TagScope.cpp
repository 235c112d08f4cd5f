#include "tags/TagScope.h"

#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"

#include <unordered_set>

namespace core {
namespace {

void AddTable(const UIDRef& table, TagScope& scope) {
    const auto model = Instantiate<ITableModel>(table);
    for (int32 row = 0; model && row < model->GetRowCount(); ++row) {
        for (int32 column = 0; column < model->GetColumnCount(); ++column) {
            const UIDRef cell{table.database, model->GetCellUID(row, column)};
            if (const auto text = Instantiate<ITextModel>(cell))
                scope.stories.push_back({cell, {0, text->GetLength()}});
        }
    }
}

void AddText(const UIDRef& story, const TextRange& range, TagScope& scope) {
    const auto text = Instantiate<ITextModel>(story);
    if (!text)
        return;
    scope.stories.emplace_back(story, range);
    for (int32 i = 0; i < text->GetTableCount(); ++i) {
        const UIDRef table{story.database, text->GetNthTableUID(i)};
        const auto model = Instantiate<ITableModel>(table);
        // A table anchored at the very end belongs to a range only when that is the whole text.
        const int32 anchor = model ? model->GetAnchor() : -1;
        const bool whole = range.start == 0 && range.end == text->GetLength();
        if (model && anchor >= range.start && (anchor < range.end || whole))
            AddTable(table, scope);
    }
}

void AddStory(const UIDRef& story, TagScope& scope) {
    if (const auto text = Instantiate<ITextModel>(story))
        AddText(story, {0, text->GetLength()}, scope);
}

void AddItem(const UIDRef& item, TagScope& scope) {
    const ClassID kind = item.database->GetClass(item.uid);
    if (kind != kTextFrameBoss && kind != kGroupBoss)
        return;
    scope.frames.push_back(item);
    if (const auto frame = Instantiate<ITextFrame>(item))
        AddStory({item.database, frame->GetStoryUID()}, scope);
    if (const auto hierarchy = Instantiate<IHierarchy>(item)) {
        for (int32 i = 0; i < hierarchy->GetChildCount(); ++i)
            AddItem({item.database, hierarchy->GetChildUID(i)}, scope);
    }
}

void AddChildren(const UIDRef& parent, TagScope& scope) {
    const auto hierarchy = Instantiate<IHierarchy>(parent);
    for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        AddItem({parent.database, hierarchy->GetChildUID(i)}, scope);
}

} // namespace

TagScope DocumentScope(IDataBase* document) {
    TagScope scope;
    const auto root = DocumentUtils::QueryDocument(document);
    if (!root)
        return scope;
    for (const UID page : root->GetPageUIDs())
        AddChildren({document, page}, scope);
    // Stories whose frames are on no page are updated too.
    std::unordered_set<uint32> listed;
    for (const auto& [story, range] : scope.stories)
        listed.insert(story.uid.value);
    for (int32 i = 0; i < root->GetStoryCount(); ++i) {
        const UIDRef story{document, root->GetNthStoryUID(i)};
        if (listed.insert(story.uid.value).second)
            AddStory(story, scope);
    }
    return scope;
}

TagScope TextScope(const UIDRef& story, const TextRange& range) {
    TagScope scope;
    AddText(story, range, scope);
    return scope;
}

TagScope TableScope(const UIDRef& table) {
    TagScope scope;
    AddTable(table, scope);
    return scope;
}

TagScope PageScope(const UIDRef& page) {
    TagScope scope;
    if (!page.IsNull() && page.database->GetClass(page.uid) == kPageBoss)
        AddChildren(page, scope);
    return scope;
}

TagScope ItemsScope(const UIDList& items) {
    TagScope scope;
    for (const UID item : items.uids) {
        if (items.database)
            AddItem({items.database, item}, scope);
    }
    return scope;
}

} // namespace core
