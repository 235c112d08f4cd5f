#pragma once
// The pagination methods that the plug-in adds to views, data sources and the product object.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& ViewPaginationClass();
const ScriptClass& ProductPaginationClass();
const ScriptClass& SourcePlacingClass();

} // namespace scripting
