#pragma once

#include "host/api/Types.h"

/// The root of every interface. References are counted on the boss that carries the interface: a query
/// answers a new reference, which its holder gives back with Release.
class IPMUnknown {
public:
    static constexpr PMIID kIID{0x1};

    /// Another interface of the same boss, with a new reference, or null when the boss lacks it.
    virtual IPMUnknown* QueryInterface(PMIID iid) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;

protected:
    virtual ~IPMUnknown() = default;
};

/// Queries a typed interface: `Query<IQVRecordSet>(boss)` answers a new reference or null.
template <typename Interface> Interface* Query(const IPMUnknown* from) {
    return from ? static_cast<Interface*>(from->QueryInterface(Interface::kIID)) : nullptr;
}
