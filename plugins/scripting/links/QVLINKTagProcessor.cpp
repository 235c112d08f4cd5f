/*
 * Turns the tags that a core walk reports into links, and picks the walk that fits a parent script
 * object. CollectLinks passes one QVLINKTagProcessor to the walk, which calls back for each tag
 * found; TakeLinks then joins the two lists the callbacks filled. TextOfObject comes first in that
 * choice, since stories, cells, text ranges and insertion points are all walked as a range of
 * text.
 */
#include "links/QVLINKTagProcessor.h"

#include "core/api/IQVGeneralUtils.h"
#include "host/api/DocumentIDs.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"
#include "links/QVLINKFrameLink.h"
#include "links/QVLINKTextLink.h"

#include <algorithm>

namespace scripting {

bool QVLINKTagProcessor::TextTagFound(const UIDRef& story, int32, core::IQVTextTag& tag) {
    auto link = QVLINKTextLink::ForTag(story, InterfacePtr<core::IQVTextTag>::Share(&tag));
    // The link starts with a count of one. forget gives that reference up and kAdopt takes it
    // over, so the pointer changes to the base type without changing the count.
    text_.emplace_back(kAdopt, link.forget());
    return true;
}

bool QVLINKTagProcessor::FrameTagFound(const UIDRef& frame, IQVFrameTagData&) {
    auto link = QVLINKFrameLink::ForFrame(frame);
    frames_.emplace_back(kAdopt, link.forget());
    return true;
}

std::vector<InterfacePtr<Link>> QVLINKTagProcessor::TakeLinks() {
    std::vector<InterfacePtr<Link>> links = std::move(text_);
    // Only text links are reversed: text 1, 2, 3 and frames 4, 5 give 3, 2, 1, 4, 5.
    std::ranges::reverse(links);
    for (auto& frame : frames_)
        links.push_back(std::move(frame));
    // A vector that was moved from has no promised content, and frames_ still holds emptied
    // pointers, so both are cleared before the processor can be used again.
    text_.clear();
    frames_.clear();
    return links;
}

std::optional<TextPlace> TextOfObject(const IScript* object) {
    if (!object)
        return std::nullopt;
    // A cell is a text of its own, linked as a story is.
    if (object->IsObjectType(kHostStoryClass) || object->IsObjectType(kHostCellClass)) {
        const UIDRef story = ::GetUIDRef(object);
        const auto text = Instantiate<ITextModel>(story);
        if (!text)
            return std::nullopt;
        return TextPlace{story, {0, text->GetLength()}};
    }
    if (object->IsObjectType(kHostTextRangeClass) || object->IsObjectType(kHostInsertionPointClass)) {
        const InterfacePtr<ITextRangeData> data(object);
        // A range whose story has no text model counts as no text, just as a story without one
        // does.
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
    QVLINKTagProcessor processor;
    const UIDRef ref = ::GetUIDRef(parent);
    if (const auto text = TextOfObject(parent)) {
        utils->WalkTextRangeTags(text->story, text->range, processor);
    } else if (parent->IsObjectType(kHostTableClass)) {
        utils->WalkTableTags(ref, processor);
    } else if (parent->IsObjectType(kHostDocumentClass)) {
        utils->WalkDocumentTags(ref.database, processor);
    } else if (parent->IsObjectType(kHostPageClass)) {
        utils->WalkPageTags(ref, processor);
    } else if (parent->IsObjectType(kHostSpreadClass)) {
        const auto spread = Instantiate<IHierarchy>(ref);
        // One processor serves all children of the spread, so the reversal in TakeLinks runs
        // across them: text links of the last child come first.
        for (int32 i = 0; spread && i < spread->GetChildCount(); ++i)
            utils->WalkPageTags({ref.database, spread->GetChildUID(i)}, processor);
    } else if (parent->IsObjectType(kHostTextFrameClass) || parent->IsObjectType(kHostGroupClass)) {
        utils->WalkPageItemTags({ref.database, {ref.uid}}, processor);
    }
    return processor.TakeLinks();
}

InterfacePtr<IScript> MakeInsertionPoint(const UIDRef& story, int32 position) {
    const auto parent = Instantiate<IScript>(story);
    auto object = ScriptUtils::CreateProxyScriptObject(kInsertionPointBoss, kHostInsertionPointClass,
                                                       parent.get(), position);
    const InterfacePtr<ITextRangeData> data(object.get());
    // Without range data the object could not be given its position, so none is returned.
    if (!data)
        return {};
    data->Set(story, {position, position});
    return object;
}

} // namespace scripting
