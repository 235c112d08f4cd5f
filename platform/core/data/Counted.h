#pragma once
// The reference count of a core object that lives on its own, not on a boss: records and field
// definitions. They are used on the main thread only, so the count is a plain integer.

#include "host/api/IPMUnknown.h"

namespace core {

template <typename Interface> class Counted : public Interface {
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    IPMUnknown* QueryInterface(PMIID iid) const override {
        if (iid != IPMUnknown::kIID)
            return nullptr;
        AddRef();
        return const_cast<Counted*>(this);
    }
    void AddRef() const override { ++references_; }
    void Release() const override {
        if (--references_ == 0)
            delete this;
    }

private:
    mutable int32 references_ = 1;
};

} // namespace core
