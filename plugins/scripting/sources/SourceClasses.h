#pragma once
// The tables of the classes under the scripting root: data sources, their records, the records' fields.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& DataSourceClass();
const ScriptClass& RecordClass();
const ScriptClass& FieldClass();

} // namespace scripting
