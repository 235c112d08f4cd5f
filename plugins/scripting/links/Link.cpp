#include "links/Link.h"

#include "core/api/IQVCoreUtils.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVScriptObjectBridge.h"
#include "core/api/IQVTextTagUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"
#include "scripting/api/IQVScriptingUtils.h"

namespace scripting {
namespace {

using core::TagKind;

// Shared with the core, which keeps a frame's rule data under this label.
const PMString kRuleFieldDataKey("QVRuleFieldDataKey");

InterfacePtr<IQVTextTagUtils> Tags() {
    return QueryUtils<IQVTextTagUtils>();
}

InterfacePtr<IQVCoreUtils> Core() {
    return QueryUtils<IQVCoreUtils>();
}

ScriptID TypeOfText(TagKind kind) {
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

ScriptID TypeOfFrame(core::FrameTagKind kind) {
    switch (kind) {
    case core::FrameTagKind::Field:
        return kTypeField;
    case core::FrameTagKind::Static:
        return kTypeStatic;
    case core::FrameTagKind::Alternate:
        return kTypeAlternate;
    default:
        return kTypeNone;
    }
}

TagKind TextKindOf(ScriptID type) {
    if (type == kTypeField)
        return TagKind::FieldStart;
    if (type == kTypeAlternate)
        return TagKind::AlternateStart;
    if (type == kTypeStatic)
        return TagKind::StaticStart;
    return TagKind::Plain;
}

core::FrameTagKind FrameKindOf(ScriptID type) {
    if (type == kTypeField)
        return core::FrameTagKind::Field;
    if (type == kTypeAlternate)
        return core::FrameTagKind::Alternate;
    if (type == kTypeStatic)
        return core::FrameTagKind::Static;
    return core::FrameTagKind::None;
}

bool IsLocked(const UIDRef& ref) {
    const auto lock = Instantiate<IItemLock>(ref);
    return lock && lock->IsLocked();
}

UIDRef StoryOfFrame(const UIDRef& frame) {
    const auto text = Instantiate<ITextFrame>(frame);
    return text ? UIDRef{frame.database, text->GetStoryUID()} : UIDRef::gNull;
}

/// The record of a key in a data source of the workspace; the data source opened when it is not yet.
IQVRecord* FindRecord(const PMString& dataSource, const PMString& key, bool& sourceFound) {
    sourceFound = false;
    const auto sources = QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    const auto state = sources ? sources->FindDataSource(dataSource) : InterfacePtr<IQVDataSourceState>();
    if (!state)
        return nullptr;
    if (!state->IsDataSourceOpen()) {
        PMString message;
        if (state->OpenDataSource(OpenMode::Read, message) != kSuccess)
            return nullptr;
    }
    sourceFound = true;
    const auto records = InterfacePtr<IQVRecordSet>(state.get());
    if (!records)
        return nullptr;
    for (const auto& record : records->Records()) {
        if (record->GetKey() == key)
            return record.get();
    }
    return nullptr;
}

} // namespace

InterfacePtr<Link> Link::ForTag(const UIDRef& story, InterfacePtr<core::IQVTextTag> tag) {
    return InterfacePtr<Link>(kAdopt, new Link(true, story, std::move(tag)));
}

InterfacePtr<Link> Link::ForNewTag(const UIDRef& story) {
    return InterfacePtr<Link>(kAdopt, new Link(true, story, {}));
}

InterfacePtr<Link> Link::ForFrame(const UIDRef& frame) {
    return InterfacePtr<Link>(kAdopt, new Link(false, frame, {}));
}

IPMUnknown* Link::QueryInterface(PMIID iid) const {
    if (iid != IPMUnknown::kIID)
        return nullptr;
    AddRef();
    return const_cast<Link*>(this);
}

void Link::Release() const {
    if (--references_ == 0)
        delete this;
}

ErrorCode Link::Refresh() const {
    const auto tags = Tags();
    auto found = tags && tag_ ? tags->RefreshTag(*tag_) : InterfacePtr<core::IQVTextTag>();
    tag_ = found;
    return tag_ ? kSuccess : kLinkGoneError;
}

std::optional<TextRange> Link::Resolve() const {
    if (!text_ || Refresh() != kSuccess)
        return std::nullopt;
    return tag_->GetRange();
}

bool Link::IsValid() const {
    if (text_)
        return Resolve().has_value();
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data && data->IsTagged();
}

PMString Link::GetDataSourceName() const {
    if (text_)
        return Resolve() ? tag_->GetDataSourceName() : PMString();
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetDataSourceName() : PMString();
}

PMString Link::GetKey() const {
    if (text_)
        return Resolve() ? tag_->GetKey() : PMString();
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetKey() : PMString();
}

PMString Link::GetFieldName() const {
    if (text_)
        return Resolve() ? tag_->GetFieldName() : PMString();
    const auto data = Instantiate<IQVFrameTagData>(where_);
    return data ? data->GetFieldName() : PMString();
}

PMString Link::GetContent() const {
    if (text_) {
        const auto range = Resolve();
        const auto model = Instantiate<ITextModel>(where_);
        return range && model ? model->GetText(*range) : PMString();
    }
    const auto model = Instantiate<ITextModel>(StoryOfFrame(where_));
    return model ? model->GetText() : PMString();
}

ErrorCode Link::CheckText() const {
    return IsLocked(where_) ? kLinkLockedError : kSuccess;
}

ErrorCode Link::ResolveForChange(TextRange& range) const {
    const auto found = Resolve();
    if (!found)
        return kLinkGoneError;
    range = *found;
    return CheckText();
}

ErrorCode Link::CheckFrame(bool mustUpdate, bool mustBeLive) const {
    if (where_.IsNull() || !IsValid())
        return kLinkGoneError;
    if (IsLocked(where_))
        return kLinkLockedError;
    if (mustUpdate && !Instantiate<IQVFrameTagData>(where_)->MayUpdate())
        return kLinkNotUpdatableError;
    return mustBeLive ? StateCode() : kSuccess;
}

ErrorCode Link::StateCode() const {
    const ScriptID state = GetLinkState();
    if (state == kStateActive || state == kStateOutOfDate)
        return kSuccess;
    if (state == kStateMissingField)
        return kLinkFieldMissingError;
    if (state == kStateMissingRecord)
        return kLinkRecordMissingError;
    if (state == kStateDeletedRecord)
        return kLinkRecordDeletedError;
    return kLinkSourceMissingError;
}

ErrorCode Link::SetContent(const PMString& value) {
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        const auto tags = Tags();
        return tags && tags->SetTaggedText(where_, range.start, value) == kSuccess ? kSuccess
                                                                                   : kLinkGoneError;
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    const auto model = Instantiate<ITextModel>(StoryOfFrame(where_));
    if (!model)
        return kLinkKindError;
    return model->Replace({0, model->GetLength()}, value) == kSuccess ? kSuccess : kLinkLockedError;
}

ErrorCode Link::Relink(const PMString* dataSource, const PMString* key, const PMString* field) {
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        core::TextTagData data = tag_->GetData();
        if (dataSource)
            data.dataSource = *dataSource;
        if (key)
            data.key = *key;
        if (field)
            data.field = *field;
        const auto tags = Tags();
        if (!tags || tags->WriteTag(where_, range.start, data) != kSuccess)
            return kLinkGoneError;
        return Refresh();
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    const auto data = Instantiate<IQVFrameTagData>(where_);
    core::FrameTag tag = data->GetTag();
    const auto core = Core();
    if (!core)
        return kFailure;
    return core->RetagFrame(where_, tag.kind, dataSource ? *dataSource : tag.dataSource, key ? *key : tag.key,
                            field ? *field : tag.field) == kSuccess
               ? kSuccess
               : kLinkLockedError;
}

PMString Link::GetRuleFieldData() const {
    if (text_)
        return Resolve() ? tag_->GetExtraData() : PMString();
    const auto label = Instantiate<IScriptLabel>(where_);
    return IsValid() && label ? label->GetTag(kRuleFieldDataKey) : PMString();
}

ErrorCode Link::SetRuleFieldData(const PMString& value) {
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        core::TextTagData data = tag_->GetData();
        data.extra = value;
        const auto tags = Tags();
        if (!tags || tags->WriteTag(where_, range.start, data) != kSuccess)
            return kLinkGoneError;
        return Refresh();
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    const auto label = Instantiate<IScriptLabel>(where_);
    if (!label)
        return kLinkGoneError;
    return label->SetTag(kRuleFieldDataKey, value) == kSuccess ? kSuccess : kLinkLockedError;
}

ErrorCode Link::GetLinkType(ScriptID& type) const {
    if (text_) {
        if (!Resolve())
            return kLinkGoneError;
        type = TypeOfText(tag_->GetData().kind);
        return kSuccess;
    }
    const auto data = Instantiate<IQVFrameTagData>(where_);
    if (!data || !data->IsTagged())
        return kLinkGoneError;
    type = TypeOfFrame(data->GetTag().kind);
    return kSuccess;
}

ErrorCode Link::SetLinkType(ScriptID type) {
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        core::TextTagData data = tag_->GetData();
        data.kind = TextKindOf(type);
        data.endKind = core::EndKindOf(data.kind);
        data.extra.Clear();
        const auto tags = Tags();
        if (!tags || tags->WriteTag(where_, range.start, data) != kSuccess)
            return kLinkGoneError;
        return Refresh();
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    const auto data = Instantiate<IQVFrameTagData>(where_);
    core::FrameTag tag = data->GetTag();
    // A frame tag of no type would be no tag: such a frame stays tagged as a field.
    tag.kind = FrameKindOf(type) == core::FrameTagKind::None ? core::FrameTagKind::Field : FrameKindOf(type);
    return data->SetTag(tag) == kSuccess ? kSuccess : kLinkLockedError;
}

ScriptID Link::GetLinkState() const {
    ScriptID type = kTypeNone;
    if (GetLinkType(type) != kSuccess || (type != kTypeField && type != kTypeAlternate))
        return kStateActive;
    bool sourceFound = false;
    IQVRecord* record = FindRecord(GetDataSourceName(), GetKey(), sourceFound);
    if (!sourceFound)
        return kStateUnknownSource;
    if (!record)
        return kStateMissingRecord;
    if (record->GetState() == RecordState::Deleted)
        return kStateDeletedRecord;
    const int32 index = record->GetFieldIndex(GetFieldName());
    if (index < 0)
        return kStateMissingField;
    // Out of date: the document shows another text than the field holds now.
    return GetContent().view() == record->GetFieldText(index) ? kStateActive : kStateOutOfDate;
}

IQVRecordField Link::GetRecordField() const {
    bool sourceFound = false;
    IQVRecord* record = FindRecord(GetDataSourceName(), GetKey(), sourceFound);
    if (!record)
        return {};
    const int32 index = record->GetFieldIndex(GetFieldName());
    return index < 0 ? IQVRecordField() : record->GetField(index);
}

ErrorCode Link::DeleteLinkedItem() {
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        const auto model = Instantiate<ITextModel>(where_);
        const auto tags = Tags();
        if (!model || !tags)
            return kLinkGoneError;
        AbortableSequence sequence("Delete linked text");
        if (model->Replace(range, PMString()) != kSuccess || tags->RemoveTag(where_, range.start) != kSuccess)
            return kLinkGoneError;
        sequence.MarkSucceeded();
        tag_ = {};
        return kSuccess;
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    if (const ErrorCode code = PageItemUtils::DeletePageItem(where_))
        return code;
    where_ = UIDRef::gNull;
    return kSuccess;
}

ErrorCode Link::UpdateLinkedItem() {
    const auto core = Core();
    if (!core)
        return kFailure;
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        if (!tag_->MayUpdate())
            return kLinkNotUpdatableError;
        if (const ErrorCode code = StateCode())
            return code;
        if (const ErrorCode code = core->UpdateTextFromField(where_, range.start, range.Length()))
            return code;
        return Refresh();
    }
    if (const ErrorCode code = CheckFrame(true, true))
        return code;
    return core->UpdateFrameFromField(where_);
}

ErrorCode Link::RemoveLink() {
    const auto core = Core();
    if (!core)
        return kFailure;
    if (text_) {
        TextRange range;
        if (const ErrorCode code = ResolveForChange(range))
            return code;
        if (!core->RemoveTextLink(where_, range.start, range.Length()))
            return kLinkLockedError;
        tag_ = {};
        return kSuccess;
    }
    if (const ErrorCode code = CheckFrame(false, false))
        return code;
    if (const ErrorCode code = core->RemoveFrameLink(where_))
        return code;
    where_ = UIDRef::gNull;
    return kSuccess;
}

ErrorCode Link::CreateTag(const TextRange& range) {
    const auto tags = Tags();
    const auto model = Instantiate<ITextModel>(where_);
    if (!tags || !model)
        return kLinkGoneError;
    if (const ErrorCode code = CheckText())
        return code;
    if (range.start < 0 || range.end < range.start || range.end > model->GetLength())
        return kLinkGoneError;
    // A script run for another plug-in may link text right beside a link.
    const auto runs = QueryUtils<IQVScriptingUtils>();
    const bool running = runs && runs->GetScriptRunFlag();
    if (tags->RangeHoldsTag(where_, range) || (!running && tags->RangeTouchesTag(where_, range)))
        return kLinkRangeTakenError;
    // A link made by a script is an empty field link over the text: the script names its field next.
    core::TextTagData data;
    if (tags->CreateTag(where_, range, data, &tag_) != kSuccess)
        return kLinkNotMadeError;
    return kSuccess;
}

InterfacePtr<IScript> MakeLinkObject(Link& link, IScript* parent, int32 position) {
    auto object = ScriptUtils::CreateProxyScriptObject(kLinkScriptBoss, kLinkClass, parent, position);
    const InterfacePtr<IQVScriptObjectBridge> bridge(object.get());
    if (!bridge)
        return {};
    bridge->SetBridgedObject(&link);
    return object;
}

Link* LinkOf(const IScript* object) {
    if (!object || !object->IsObjectType(kLinkClass))
        return nullptr;
    const InterfacePtr<IQVScriptObjectBridge> bridge(object);
    // Only link objects are of the link class, and each is bridged to a link.
    return bridge ? static_cast<Link*>(bridge->GetBridgedObject()) : nullptr;
}

} // namespace scripting
