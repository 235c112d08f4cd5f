#pragma once
// Ties a proxy script object to the core object it stands for: the bridge holds a counted reference, so
// the object stays valid as long as a script holds its proxy.

#include "core/api/CoreIDs.h"
#include "host/api/InterfacePtr.h"

class IQVScriptObjectBridge : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kScriptObjectBridgeIID;

    virtual void SetBridgedObject(IPMUnknown* object, int32 index = 0) = 0;
    /// The object (not a new reference), or null.
    virtual IPMUnknown* GetBridgedObject() const = 0;
    /// A position inside the object: the field of a record.
    virtual int32 GetBridgedIndex() const = 0;
};
