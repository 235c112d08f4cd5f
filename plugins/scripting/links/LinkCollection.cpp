/*
 * Finds the document links under a script object by having the core walk the tags of the text,
 * table, document, page, spread or frame it stands for. CollectLinks asks TextOfObject first
 * whether the parent is text, then hands a Collector to the walk that suits the parent's class.
 * The collector keeps text links and frame links apart, so that they can be ordered and joined
 * once the walk is over. MakeInsertionPoint builds the script object for a single position in a
 * story.
 */
#include "links/LinkCollection.h"

#include "core/api/IQVGeneralUtils.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"

#include <algorithm>

namespace scripting {
namespace {

struct Collector final : IQVTagProcessor {
    std::vector<InterfacePtr<Link>> text, frames;

    // The position goes unused: a link is made from the story and the tag alone.
    bool TextTagFound(const UIDRef& story, int32, core::IQVTextTag& tag) override {
        text.push_back(Link::ForTag(story, InterfacePtr<core::IQVTextTag>::Share(&tag)));
        return true;
    }
    bool FrameTagFound(const UIDRef& frame, IQVFrameTagData&) override {
        frames.push_back(Link::ForFrame(frame));
        return true;
    }
};

} // namespace

std::optional<TextPlace> TextOfObject(const IScript* object) {
    if (!object)
        return std::nullopt;
    // A cell is a text of its own, linked as a story is.
    if (object->IsObjectType(kHostStoryClass) || object->IsObjectType(kHostCellClass)) {
        const UIDRef story = ::GetUIDRef(object);
        const auto text = Instantiate<ITextModel>(story);
        if (!text)
            return std::nullopt;
        // The range covers the whole text, so a story of 120 characters gives {0, 120}.
        return TextPlace{story, {0, text->GetLength()}};
    }
    if (object->IsObjectType(kHostTextRangeClass) || object->IsObjectType(kHostInsertionPointClass)) {
        const InterfacePtr<ITextRangeData> data(object);
        if (!data || !Instantiate<ITextModel>(data->GetStory()))
            return std::nullopt;
        return TextPlace{data->GetStory(), data->GetRange()};
    }
    return std::nullopt;
}

std::vector<InterfacePtr<Link>> CollectLinks(const IScript* parent) {
    const auto utils = QueryUtils<IQVGeneralUtils>();
    if (!parent || !utils)
        return {};
    Collector collector;
    const UIDRef ref = ::GetUIDRef(parent);
    if (const auto text = TextOfObject(parent)) {
        utils->WalkTextRangeTags(text->story, text->range, collector);
    } else if (parent->IsObjectType(kHostTableClass)) {
        utils->WalkTableTags(ref, collector);
    } else if (parent->IsObjectType(kHostDocumentClass)) {
        utils->WalkDocumentTags(ref.database, collector);
    } else if (parent->IsObjectType(kHostPageClass)) {
        utils->WalkPageTags(ref, collector);
    } else if (parent->IsObjectType(kHostSpreadClass)) {
        const auto spread = Instantiate<IHierarchy>(ref);
        // The null test sits in the loop condition, so a spread without a hierarchy simply yields
        // no links.
        for (int32 i = 0; spread && i < spread->GetChildCount(); ++i)
            utils->WalkPageTags({ref.database, spread->GetChildUID(i)}, collector);
    } else if (parent->IsObjectType(kHostTextFrameClass) || parent->IsObjectType(kHostGroupClass)) {
        utils->WalkPageItemTags({ref.database, {ref.uid}}, collector);
    }
    // Text found as A, B, C and frames found as F, G come out as C, B, A, F, G. The reversal must
    // come before the frames are appended, or they would be turned round too.
    std::ranges::reverse(collector.text);
    for (auto& frame : collector.frames)
        collector.text.push_back(std::move(frame));
    return std::move(collector.text);
}

InterfacePtr<IScript> MakeInsertionPoint(const UIDRef& story, int32 position) {
    const auto parent = Instantiate<IScript>(story);
    auto object = ScriptUtils::CreateProxyScriptObject(kInsertionPointBoss, kHostInsertionPointClass,
                                                       parent.get(), position);
    const InterfacePtr<ITextRangeData> data(object.get());
    if (!data)
        return {};
    // Start and end are the same, so the range is empty and only marks a place.
    data->Set(story, {position, position});
    return object;
}

} // namespace scripting
