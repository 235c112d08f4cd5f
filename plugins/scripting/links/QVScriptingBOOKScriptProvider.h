#pragma once
// The method links add to the host's books.

#include "frame/ScriptClass.h"

namespace scripting {

const ScriptClass& BookMethods();

class QVScriptingBOOKScriptProvider final : public TableScriptProvider<BookMethods> {
public:
    using TableScriptProvider::TableScriptProvider;
};

} // namespace scripting
