#include "tags/TagScope.h"

#include "host/api/Document.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"

#include <unordered_set>

namespace core {
namespace {

void AddItem(const UIDRef& item, TagScope& scope) {
    const ClassID kind = item.database->GetClass(item.uid);
    if (kind != kTextFrameBoss && kind != kGroupBoss)
        return;
    scope.frames.push_back(item);
    if (const auto frame = Instantiate<ITextFrame>(item)) {
        const UIDRef story{item.database, frame->GetStoryUID()};
        if (const auto text = Instantiate<ITextModel>(story))
            scope.stories.push_back({story, {0, text->GetLength()}});
    }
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
        const auto text = Instantiate<ITextModel>(story);
        if (text && listed.insert(story.uid.value).second)
            scope.stories.push_back({story, {0, text->GetLength()}});
    }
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
