#pragma once
// An implementation on a boss that works with the boss's other interfaces: its settings, its worker, the
// core's lists.

#include "host/api/CPMUnknown.h"
#include "host/api/InterfacePtr.h"

template <typename Interface> class QVCBossPart : public CPMUnknown<Interface> {
public:
    using CPMUnknown<Interface>::CPMUnknown;

protected:
    /// Another interface of this implementation's own boss; empty when the boss has none.
    template <typename Other> InterfacePtr<Other> Own() const { return InterfacePtr<Other>(this->Boss()); }
};
