/*
 * Reads and changes the tag that a frame carries as a whole. The link keeps only the frame's
 * reference, in where_, and fetches the tag data anew in each call, so no copy of the tag can go
 * stale between calls. Changes go through Check first, which refuses a frame that is gone,
 * untagged or locked; an update also needs the tag's permission and a live field. Deleting the
 * frame or removing its link sets where_ to null, and from then on Check answers kLinkGoneError.
 */
#include "links/QVLINKFrameLink.h"

#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVFrameTagData.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"

namespace scripting {
namespace {

using core::FrameTagKind;

// Shared with the core, which keeps a frame's rule data under this label.
const PMString kRuleFieldDataKey("QVRuleFieldDataKey");

ScriptID TypeOf(FrameTagKind kind) {
    switch (kind) {
    case FrameTagKind::Field:
        return kTypeField;
    case FrameTagKind::Static:
        return kTypeStatic;
    case FrameTagKind::Alternate:
        return kTypeAlternate;
    default:
        return kTypeNone;
    }
}

// Undoes TypeOf for the three real types. Any other ID, kTypeNone included, gives None, which
// SetLinkType replaces by Field.
FrameTagKind KindOf(ScriptID type) {
    if (type == kTypeField)
        return FrameTagKind::Field;
    if (type == kTypeAlternate)
        return FrameTagKind::Alternate;
    if (type == kTypeStatic)
        return FrameTagKind::Static;
    return FrameTagKind::None;
}

UIDRef StoryOfFrame(const UIDRef& frame) {
    const auto text = Instantiate<ITextFrame>(frame);
    return text ? UIDRef{frame.database, text->GetStoryUID()} : UIDRef::gNull;
}

} // namespace

InterfacePtr<QVLINKFrameLink> QVLINKFrameLink::ForFrame(const UIDRef& frame) {
    return InterfacePtr<QVLINKFrameLink>(kAdopt, new QVLINKFrameLink(frame));
}

bool QVLINKFrameLink::IsValid() const {
    const auto data = Instantiate<IQVFrameTagData>(where_);
    // Having the tag data interface is not enough: a frame may carry it and still be untagged.
    return data && data->IsTagged();
}

PMString QVLINKFrameLink::GetDataSourceName() const {
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetDataSourceName() : PMString();
}

PMString QVLINKFrameLink::GetKey() const {
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetKey() : PMString();
}

PMString QVLINKFrameLink::GetFieldName() const {
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetFieldName() : PMString();
}

PMString QVLINKFrameLink::GetContent() const {
    const auto model = Instantiate<ITextModel>(StoryOfFrame(where_));
    // No range is passed, so this is the text of the frame's whole story.
    return model ? model->GetText() : PMString();
}

// The order decides which code a script sees when several apply: gone, then locked, then not
// updatable, then the state of the field. A locked frame whose record is deleted therefore answers
// kLinkLockedError.
ErrorCode QVLINKFrameLink::Check(bool mustUpdate, bool mustBeLive) const {
    if (where_.IsNull() || !IsValid())
        return kLinkGoneError;
    if (IsLocked(where_))
        return kLinkLockedError;
    // The tag data is used without a null test because IsValid has just found it on the same
    // frame.
    if (mustUpdate && !Instantiate<IQVFrameTagData>(where_)->MayUpdate())
        return kLinkNotUpdatableError;
    return mustBeLive ? StateCode() : kSuccess;
}

ErrorCode QVLINKFrameLink::SetContent(const PMString& value) {
    // Both flags are off, so content can be set even when the link may not be updated or its field
    // is no longer live.
    if (const ErrorCode code = Check(false, false))
        return code;
    const auto model = Instantiate<ITextModel>(StoryOfFrame(where_));
    if (!model)
        return kLinkKindError;
    // Replaces the whole story: with 40 characters in it, the range is {0, 40}.
    return model->Replace({0, model->GetLength()}, value) == kSuccess ? kSuccess : kLinkLockedError;
}

ErrorCode QVLINKFrameLink::Relink(const PMString* dataSource, const PMString* key, const PMString* field) {
    if (const ErrorCode code = Check(false, false))
        return code;
    // The present tag supplies whatever the caller leaves null. SetKey, for example, passes only a
    // key, so the kind, data source and field are written back as they were.
    const core::FrameTag tag = Instantiate<IQVFrameTagData>(where_)->GetTag();
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!core)
        return kFailure;
    return core->RetagFrame(where_, tag.kind, dataSource ? *dataSource : tag.dataSource, key ? *key : tag.key,
                            field ? *field : tag.field) == kSuccess
               ? kSuccess
               : kLinkLockedError;
}

PMString QVLINKFrameLink::GetRuleFieldData() const {
    const auto label = Instantiate<IScriptLabel>(where_);
    // The data lives in the frame's script label, not in its tag, so the tag is checked
    // separately: a label on an untagged frame reads as empty.
    return IsValid() && label ? label->GetTag(kRuleFieldDataKey) : PMString();
}

ErrorCode QVLINKFrameLink::SetRuleFieldData(const PMString& value) {
    if (const ErrorCode code = Check(false, false))
        return code;
    const auto label = Instantiate<IScriptLabel>(where_);
    if (!label)
        return kLinkGoneError;
    return label->SetTag(kRuleFieldDataKey, value) == kSuccess ? kSuccess : kLinkLockedError;
}

ErrorCode QVLINKFrameLink::GetLinkType(ScriptID& type) const {
    const auto data = Instantiate<IQVFrameTagData>(where_);
    if (!data || !data->IsTagged())
        return kLinkGoneError;
    // Reached only for a tagged frame; on failure the caller's type is left as it was.
    type = TypeOf(data->GetTag().kind);
    return kSuccess;
}

ErrorCode QVLINKFrameLink::SetLinkType(ScriptID type) {
    if (const ErrorCode code = Check(false, false))
        return code;
    const auto data = Instantiate<IQVFrameTagData>(where_);
    // The whole tag is read, given its new kind and written back, which keeps its data source, key
    // and field.
    core::FrameTag tag = data->GetTag();
    // A frame tag of no type would be no tag: such a frame stays tagged as a field.
    tag.kind = KindOf(type) == FrameTagKind::None ? FrameTagKind::Field : KindOf(type);
    return data->SetTag(tag) == kSuccess ? kSuccess : kLinkLockedError;
}

ErrorCode QVLINKFrameLink::DeleteLinkedItem() {
    if (const ErrorCode code = Check(false, false))
        return code;
    if (const ErrorCode code = PageItemUtils::DeletePageItem(where_))
        return code;
    // Cleared only after the deletion succeeded, so a link whose frame could not be deleted still
    // points at it.
    where_ = UIDRef::gNull;
    return kSuccess;
}

ErrorCode QVLINKFrameLink::UpdateLinkedItem() {
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!core)
        return kFailure;
    // Both flags are on only here, as an update needs permission and a field to read from.
    if (const ErrorCode code = Check(true, true))
        return code;
    return core->UpdateFrameFromField(where_);
}

ErrorCode QVLINKFrameLink::RemoveLink() {
    const auto core = QueryUtils<IQVCoreUtils>();
    if (!core)
        return kFailure;
    if (const ErrorCode code = Check(false, false))
        return code;
    // A code from the core is passed on unchanged, and where_ then still names the frame.
    if (const ErrorCode code = core->RemoveFrameLink(where_))
        return code;
    where_ = UIDRef::gNull;
    return kSuccess;
}

} // namespace scripting
