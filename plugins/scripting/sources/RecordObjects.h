#pragma once
// Record and field script objects. Each holds what it stands for through the core's bridge: a record
// object a counted reference to its record, a field object one to its record and the field's index.
// The data source is the one named by the record object's parent.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVScriptObjectBridge.h"
#include "host/api/Script.h"

namespace scripting {

/// The positions a field object can stand for.
inline constexpr int32 kLastFieldPosition = 65535;

/// A new record object under a data-source object; null when the proxy or its bridge cannot be made.
InterfacePtr<IScript> MakeRecordObject(IQVRecord& record, IScript* parent, int32 position);
/// A new field object under a record object.
InterfacePtr<IScript> MakeFieldObject(IQVRecord& record, int32 index, IScript* parent);

/// The record that a record or field object holds (not a new reference), or null.
IQVRecord* GetRecordOf(const IScript* object);
/// The field that a field object holds; an empty handle when it holds none.
IQVRecordField GetFieldOf(const IScript* object);

/// The data source that a record object's parent names, or null.
InterfacePtr<IQVDataSourceState> FindRecordDataSource(const IScript* record);

/// Brings the placement of the records of a record object's data source up to date before it is read:
/// page items may have gone or come by any means since.
void RefreshPlacement(const IScript* record);

} // namespace scripting
