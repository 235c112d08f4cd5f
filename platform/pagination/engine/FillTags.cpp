/*
 * Carries the tags of a rule's frame over to its copy, then has the core utilities fill the copy
 * from one record. Story tags go first, then the frame's own tag, so both are in place before the
 * fill. The first error ends the work and is returned, with earlier steps left for the caller to
 * undo.
 */
#include "engine/FillTags.h"

#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "host/api/Text.h"

namespace pagination {
namespace {

// Null when the item gives no text frame, which CopyTextTags takes as nothing to copy.
UIDRef StoryOf(const UIDRef& frame) {
    const auto text = Instantiate<ITextFrame>(frame);
    return text ? UIDRef{frame.database, text->GetStoryUID()} : UIDRef::gNull;
}

/// The copy's story has the rule frame's text, so its tags go over at the same ranges.
ErrorCode CopyTextTags(const UIDRef& ruleFrame, const UIDRef& copy) {
    const auto tags = QueryUtils<IQVTextTagUtils>();
    const UIDRef from = StoryOf(ruleFrame);
    const UIDRef to = StoryOf(copy);
    // Counts as success, so the frame's own tag and the fill still get their turn.
    if (!tags || from.IsNull() || to.IsNull())
        return kSuccess;
    for (const auto& tag : tags->GetTags(from)) {
        if (const ErrorCode code = tags->CreateTag(to, tag->GetRange(), tag->GetData()))
            return code;
    }
    return kSuccess;
}

} // namespace

ErrorCode FillTags(const UIDRef& ruleFrame, const UIDRef& copy, const PMString& dataSource, IQVRecord& record,
                   PMString& message) {
    if (const ErrorCode code = CopyTextTags(ruleFrame, copy)) {
        message = "The tags of a frame of the rule could not be copied.";
        return code;
    }
    const auto ruleTag = Instantiate<IQVFrameTagData>(ruleFrame);
    const auto copyTag = Instantiate<IQVFrameTagData>(copy);
    // An untagged rule frame leaves the copy's tag as it is.
    if (ruleTag && copyTag && ruleTag->IsTagged()) {
        if (const ErrorCode code = copyTag->SetTag(ruleTag->GetTag()))
            return code;
    }
    const auto utils = QueryUtils<IQVCoreUtils>();
    if (!utils)
        return kSuccess;
    const ErrorCode code = utils->FillTags({copy.database, {copy.uid}}, dataSource, record);
    if (code != kSuccess)
        message = "The tags of a copied frame could not be filled from record " + record.GetKey() + ".";
    return code;
}

} // namespace pagination
