/*
 * Holds one object and an index beside it, which one caller sets and another reads back from the
 * same bridge.
 */
#include "core/api/IQVScriptObjectBridge.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"

namespace core {
namespace {

class ScriptObjectBridge final : public CPMUnknown<IQVScriptObjectBridge> {
public:
    using CPMUnknown::CPMUnknown;

    void SetBridgedObject(IPMUnknown* object, int32 index) override {
        object_ = InterfacePtr<IPMUnknown>::Share(object);
        index_ = index;
    }
    // The pointer is borrowed from the bridge's own InterfacePtr, which the next SetBridgedObject
    // replaces.
    IPMUnknown* GetBridgedObject() const override { return object_.get(); }
    int32 GetBridgedIndex() const override { return index_; }

private:
    InterfacePtr<IPMUnknown> object_;
    int32 index_ = 0;
};

QV_REGISTER_IMPLEMENTATION(ScriptObjectBridge, IQVScriptObjectBridge, kScriptObjectBridgeImpl)

} // namespace
} // namespace core
