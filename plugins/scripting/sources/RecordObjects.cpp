#include "sources/RecordObjects.h"

#include "frame/DataSourceLookup.h"
#include "frame/ScriptIDs.h"
#include "frame/ViewIDs.h"
#include "frame/ViewObjects.h"
#include "scripting/api/ScriptingIDs.h"

namespace scripting {
namespace {

InterfacePtr<IScript> MakeBridged(ClassID boss, ScriptID type, IScript* parent, int32 position,
                                  IQVRecord& record, int32 index) {
    auto object = ScriptUtils::CreateProxyScriptObject(boss, type, parent, position);
    const InterfacePtr<IQVScriptObjectBridge> bridge(object.get());
    if (!bridge)
        return {};
    bridge->SetBridgedObject(&record, index);
    return object;
}

const IQVScriptObjectBridge* BridgeOf(const IScript* object, ScriptID type,
                                      InterfacePtr<IQVScriptObjectBridge>& held) {
    if (!object || !object->IsObjectType(type))
        return nullptr;
    held = InterfacePtr<IQVScriptObjectBridge>(object);
    return held.get();
}

} // namespace

InterfacePtr<IScript> MakeRecordObject(IQVRecord& record, IScript* parent, int32 position) {
    return MakeBridged(kRecordScriptBoss, kRecordClass, parent, position, record, 0);
}

InterfacePtr<IScript> MakeFieldObject(IQVRecord& record, int32 index, IScript* parent) {
    if (index < 0 || index > kLastFieldPosition || index >= record.GetFieldCount())
        return {};
    return MakeBridged(kFieldScriptBoss, kFieldClass, parent, index, record, index);
}

IQVRecord* GetRecordOf(const IScript* object) {
    InterfacePtr<IQVScriptObjectBridge> held;
    const auto* bridge = BridgeOf(object, kRecordClass, held);
    if (!bridge)
        bridge = BridgeOf(object, kFieldClass, held);
    // Only our record and field objects are bridged, and both are bridged to a record.
    return bridge ? static_cast<IQVRecord*>(bridge->GetBridgedObject()) : nullptr;
}

IQVRecordField GetFieldOf(const IScript* object) {
    InterfacePtr<IQVScriptObjectBridge> held;
    const auto* bridge = BridgeOf(object, kFieldClass, held);
    IQVRecord* record = bridge ? static_cast<IQVRecord*>(bridge->GetBridgedObject()) : nullptr;
    if (!record)
        return {};
    return record->GetField(bridge->GetBridgedIndex());
}

InterfacePtr<IQVDataSourceState> FindRecordDataSource(const IScript* record) {
    if (!record)
        return {};
    const InterfacePtr<IScript> parent(kAdopt, record->QueryParent());
    ErrorCode error = kFailure;
    if (parent && parent->IsObjectType(kViewClass))
        return FindViewDataSource(parent.get(), error);
    return FindScriptDataSource(parent.get(), error);
}

void RefreshPlacement(const IScript* record) {
    if (const auto source = FindRecordDataSource(record))
        source->RefreshPlacement();
}

} // namespace scripting
