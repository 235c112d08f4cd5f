// The script object of a document link: the host's proxy, gone as soon as the link it holds is no longer
// valid (its tag was removed, its text or frame deleted), so that every request on it then fails at once.
#include "core/api/IQVScriptObjectBridge.h"
#include "host/api/Registration.h"
#include "links/Link.h"
#include "links/LinkIDs.h"

namespace scripting {
namespace {

class QVScriptingQVLINKScript final : public CProxyScript {
public:
    using CProxyScript::CProxyScript;

    bool HasBeenDeleted() const override {
        if (CProxyScript::HasBeenDeleted())
            return true;
        const Link* link = LinkOf(this);
        return !link || !link->IsValid();
    }
};

} // namespace
} // namespace scripting

using scripting::QVScriptingQVLINKScript;
QV_REGISTER_IMPLEMENTATION(QVScriptingQVLINKScript, IScript, scripting::kLinkScriptImpl)
