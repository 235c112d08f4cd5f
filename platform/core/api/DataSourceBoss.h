#pragma once
// What every data source's boss carries beside its provider's own interfaces: the records and fields the
// core reads into, the state of the source, its core settings and what scripts ask of it.

#include "core/api/CoreIDs.h"
#include "core/api/IQVDataSourceInfo.h"
#include "core/api/IQVDataSourceScriptData.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/Registration.h"

#include <initializer_list>
#include <vector>

namespace core {

/// The provider's interfaces, then the core's.
inline std::vector<InterfaceBinding> DataSourceInterfaces(std::initializer_list<InterfaceBinding> provider) {
    std::vector<InterfaceBinding> interfaces(provider);
    interfaces.insert(interfaces.end(), {{IQVRecordSet::kIID, kRecordSetImpl},
                                         {IQVFieldList::kIID, kFieldListImpl},
                                         {IQVDataSourceState::kIID, kDataSourceStateImpl},
                                         {IQVDataSourceInfo::kIID, kDataSourceInfoImpl},
                                         {IQVDataSourceScriptData::kIID, kDataSourceScriptDataImpl}});
    return interfaces;
}

} // namespace core
