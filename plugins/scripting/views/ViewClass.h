#pragma once
// The table of the data-source view class, and what it adds to the record class.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& ViewClass();
/// Records are elements of views too.
const ScriptClass& ViewRecordsClass();

} // namespace scripting
