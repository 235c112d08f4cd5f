#pragma once
// The table of the product object's class.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& ProductClass();

} // namespace scripting
