/*
 * Reads and changes a link over a range of story text through its tag. The tag may move or vanish
 * as the text is edited, so tag_ is only a last known copy: Refresh looks it up again, and Resolve
 * does so before a range or value is read. Changes start with ResolveForChange, which also refuses
 * locked text; those to the tag's data then pass through Retag. Deleting the text or removing the
 * link empties tag_, and later calls answer kLinkGoneError or empty strings. A link from ForNewTag
 * starts in that same state until CreateTag fills it.
 */
#include "links/QVLINKTextLink.h"

#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVTextTagUtils.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"
#include "scripting/api/IQVScriptingUtils.h"

namespace scripting {
namespace {

using core::TagKind;

InterfacePtr<IQVTextTagUtils> Tags() {
    return QueryUtils<IQVTextTagUtils>();
}

// The start and end kinds of a pair read as the same type; a kind outside the three pairs reads as
// kTypeNone.
ScriptID TypeOf(TagKind kind) {
    switch (kind) {
    case TagKind::FieldStart:
    case TagKind::FieldEnd:
        return kTypeField;
    case TagKind::StaticStart:
    case TagKind::StaticEnd:
        return kTypeStatic;
    case TagKind::AlternateStart:
    case TagKind::AlternateEnd:
        return kTypeAlternate;
    default:
        return kTypeNone;
    }
}

// Gives start kinds only; SetLinkType derives the matching end. An ID that is none of the three
// types gives Plain, where a frame link would fall back to a field.
TagKind KindOf(ScriptID type) {
    if (type == kTypeField)
        return TagKind::FieldStart;
    if (type == kTypeAlternate)
        return TagKind::AlternateStart;
    if (type == kTypeStatic)
        return TagKind::StaticStart;
    return TagKind::Plain;
}

} // namespace

InterfacePtr<QVLINKTextLink> QVLINKTextLink::ForTag(const UIDRef& story, InterfacePtr<core::IQVTextTag> tag) {
    return InterfacePtr<QVLINKTextLink>(kAdopt, new QVLINKTextLink(story, std::move(tag)));
}

InterfacePtr<QVLINKTextLink> QVLINKTextLink::ForNewTag(const UIDRef& story) {
    return InterfacePtr<QVLINKTextLink>(kAdopt, new QVLINKTextLink(story, {}));
}

ErrorCode QVLINKTextLink::Refresh() const {
    const auto tags = Tags();
    auto found = tags && tag_ ? tags->RefreshTag(*tag_) : InterfacePtr<core::IQVTextTag>();
    // A failed lookup empties tag_ for good: later calls have nothing to look up, so the link
    // stays gone.
    tag_ = found;
    return tag_ ? kSuccess : kLinkGoneError;
}

std::optional<TextRange> QVLINKTextLink::Resolve() const {
    if (Refresh() != kSuccess)
        return std::nullopt;
    return tag_->GetRange();
}

PMString QVLINKTextLink::GetDataSourceName() const {
    // Resolve is called for its effect on tag_, which is looked up again before the name is read
    // and is not null when Resolve succeeds.
    return Resolve() ? tag_->GetDataSourceName() : PMString();
}

PMString QVLINKTextLink::GetKey() const {
    return Resolve() ? tag_->GetKey() : PMString();
}

PMString QVLINKTextLink::GetFieldName() const {
    return Resolve() ? tag_->GetFieldName() : PMString();
}

PMString QVLINKTextLink::GetContent() const {
    const auto range = Resolve();
    const auto model = Instantiate<ITextModel>(where_);
    return range && model ? model->GetText(*range) : PMString();
}

ErrorCode QVLINKTextLink::CheckText() const {
    return IsLocked(where_) ? kLinkLockedError : kSuccess;
}

ErrorCode QVLINKTextLink::ResolveForChange(TextRange& range) const {
    const auto found = Resolve();
    if (!found)
        return kLinkGoneError;
    // Set even when the text turns out to be locked, so callers must go by the returned code and
    // not by the range.
    range = *found;
    return CheckText();
}

ErrorCode QVLINKTextLink::ResolveForCore(InterfacePtr<IQVCoreUtils>& core, TextRange& range) const {
    // Fetched before the tag is looked up: without the core the answer is kFailure, even if the
    // link is gone as well.
    core = QueryUtils<IQVCoreUtils>();
    return core ? ResolveForChange(range) : kFailure;
}

// Edits a copy of the tag's data through the callback and writes it back at the start of the range
// just found. What the callback leaves alone is written back as it was.
ErrorCode QVLINKTextLink::Retag(const std::function<void(core::TextTagData&)>& change) {
    TextRange range;
    if (const ErrorCode code = ResolveForChange(range))
        return code;
    core::TextTagData data = tag_->GetData();
    change(data);
    const auto tags = Tags();
    if (!tags || tags->WriteTag(where_, range.start, data) != kSuccess)
        return kLinkGoneError;
    // Looks the tag up once more, so that tag_ reflects what was written. If it cannot be found,
    // the change answers kLinkGoneError although the write succeeded.
    return Refresh();
}

ErrorCode QVLINKTextLink::SetContent(const PMString& value) {
    TextRange range;
    if (const ErrorCode code = ResolveForChange(range))
        return code;
    const auto tags = Tags();
    return tags && tags->SetTaggedText(where_, range.start, value) == kSuccess ? kSuccess : kLinkGoneError;
}

ErrorCode QVLINKTextLink::Relink(const PMString* dataSource, const PMString* key, const PMString* field) {
    // A null argument leaves its part alone, so SetFieldName changes the field and keeps the data
    // source and key.
    return Retag([&](core::TextTagData& data) {
        if (dataSource)
            data.dataSource = *dataSource;
        if (key)
            data.key = *key;
        if (field)
            data.field = *field;
    });
}

PMString QVLINKTextLink::GetRuleFieldData() const {
    return Resolve() ? tag_->GetExtraData() : PMString();
}

ErrorCode QVLINKTextLink::SetRuleFieldData(const PMString& value) {
    return Retag([&](core::TextTagData& data) { data.extra = value; });
}

ErrorCode QVLINKTextLink::GetLinkType(ScriptID& type) const {
    if (!Resolve())
        return kLinkGoneError;
    type = TypeOf(tag_->GetData().kind);
    return kSuccess;
}

ErrorCode QVLINKTextLink::SetLinkType(ScriptID type) {
    return Retag([&](core::TextTagData& data) {
        data.kind = KindOf(type);
        // Must follow the line above, as the end kind is worked out from the new start kind.
        data.endKind = core::EndKindOf(data.kind);
        // The rule field data is kept in extra, so setting a type drops it, even when the type is
        // the one the link already had.
        data.extra.Clear();
    });
}

ErrorCode QVLINKTextLink::DeleteLinkedItem() {
    TextRange range;
    if (const ErrorCode code = ResolveForChange(range))
        return code;
    const auto model = Instantiate<ITextModel>(where_);
    const auto tags = Tags();
    if (!model || !tags)
        return kLinkGoneError;
    AbortableSequence sequence("Delete linked text");
    // The text goes first, then the tag. Taking out {10, 25} leaves position 10 where it was, so
    // range.start still serves to find the tag.
    if (model->Replace(range, PMString()) != kSuccess || tags->RemoveTag(where_, range.start) != kSuccess)
        return kLinkGoneError;
    // Reached only when both steps worked; after a failure in either, the sequence is left
    // unmarked and tag_ is kept.
    sequence.MarkSucceeded();
    tag_ = {};
    return kSuccess;
}

ErrorCode QVLINKTextLink::UpdateLinkedItem() {
    InterfacePtr<IQVCoreUtils> core;
    TextRange range;
    if (const ErrorCode code = ResolveForCore(core, range))
        return code;
    // Permission is asked before the field's state, so a link that may not be updated says so even
    // if its record is missing.
    if (!tag_->MayUpdate())
        return kLinkNotUpdatableError;
    if (const ErrorCode code = StateCode())
        return code;
    // The core takes a start and a length, not an end: {10, 25} is passed as 10 and 15.
    if (const ErrorCode code = core->UpdateTextFromField(where_, range.start, range.Length()))
        return code;
    // The new text may differ in length from the old, so the tag is looked up again.
    return Refresh();
}

ErrorCode QVLINKTextLink::RemoveLink() {
    InterfacePtr<IQVCoreUtils> core;
    TextRange range;
    if (const ErrorCode code = ResolveForCore(core, range))
        return code;
    if (!core->RemoveTextLink(where_, range.start, range.Length()))
        return kLinkLockedError;
    tag_ = {};
    return kSuccess;
}

ErrorCode QVLINKTextLink::CreateTag(const TextRange& range) {
    const auto tags = Tags();
    const auto model = Instantiate<ITextModel>(where_);
    if (!tags || !model)
        return kLinkGoneError;
    if (const ErrorCode code = CheckText())
        return code;
    // An empty range is accepted, and so is one that ends at the very end of the text: with a
    // length of 30, both {5, 5} and {12, 30} pass.
    if (range.start < 0 || range.end < range.start || range.end > model->GetLength())
        return kLinkGoneError;
    // A script run for another plug-in may link text right beside a link.
    const auto runs = QueryUtils<IQVScriptingUtils>();
    const bool running = runs && runs->GetScriptRunFlag();
    // A range that holds a tag is always refused, one that merely touches a tag only outside such
    // a run. If the scripting utilities cannot be had, no run is assumed and the stricter rule
    // applies.
    if (tags->RangeHoldsTag(where_, range) || (!running && tags->RangeTouchesTag(where_, range)))
        return kLinkRangeTakenError;
    // A link made by a script is an empty field link over the text: the script names its field next.
    core::TextTagData data;
    // The new tag is put straight into tag_, which gives a link from ForNewTag something to
    // resolve.
    if (tags->CreateTag(where_, range, data, &tag_) != kSuccess)
        return kLinkNotMadeError;
    return kSuccess;
}

} // namespace scripting
