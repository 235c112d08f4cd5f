#pragma once
// The methods links add to the host's insertion points.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& InsertionPointMethods();

/// Leaves the host's alerts as they are: the core may ask while it inserts.
class QVScriptingINSERTIONScriptProvider final : public TableScriptProvider<InsertionPointMethods> {
public:
    using TableScriptProvider::TableScriptProvider;
};

} // namespace scripting
