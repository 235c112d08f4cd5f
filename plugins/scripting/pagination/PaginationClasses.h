#pragma once
// The pagination methods that the plug-in adds to views and to the product object.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& ViewPaginationClass();
const ScriptClass& ProductPaginationClass();

} // namespace scripting
