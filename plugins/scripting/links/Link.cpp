#include "links/Link.h"

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVRecordSet.h"
#include "core/api/IQVScriptObjectBridge.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "links/LinkIDs.h"

namespace scripting {
namespace {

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

bool Link::IsLocked(const UIDRef& ref) {
    const auto lock = Instantiate<IItemLock>(ref);
    return lock && lock->IsLocked();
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
