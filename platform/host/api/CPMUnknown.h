#pragma once

#include "host/api/IPMUnknown.h"

/// The base of an implementation that lives on a boss: queries and references go to the boss, which
/// owns the implementation and destroys it with itself.
template <typename Interface> class CPMUnknown : public Interface {
public:
    explicit CPMUnknown(IPMUnknown* boss) : boss_(boss) {}
    CPMUnknown(const CPMUnknown&) = delete;
    CPMUnknown& operator=(const CPMUnknown&) = delete;
    virtual ~CPMUnknown() = default;

    IPMUnknown* QueryInterface(PMIID iid) const final { return boss_->QueryInterface(iid); }
    void AddRef() const final { boss_->AddRef(); }
    void Release() const final { boss_->Release(); }

protected:
    /// The boss that carries this implementation; not a counted reference.
    IPMUnknown* Boss() const { return boss_; }

private:
    IPMUnknown* boss_;
};
