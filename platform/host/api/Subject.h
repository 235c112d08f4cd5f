#pragma once
// Subjects and observers: an observer attaches to a subject for a protocol and is told of each change
// under that protocol once.

#include "host/api/CPMUnknown.h"

/// Names the kind of change an observer listens for.
using ProtocolID = PMIID;

class ISubject;

class IObserver : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x42};

    /// A change under the protocol on the subject; changedBy is what the subject says changed, or null.
    virtual void Update(ProtocolID protocol, ISubject* subject, const IPMUnknown* changedBy) = 0;
};

class ISubject : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x41};

    /// Attaching again for the same protocol changes nothing. The subject holds no reference.
    virtual void AttachObserver(IObserver* observer, ProtocolID protocol) = 0;
    virtual void DetachObserver(IObserver* observer, ProtocolID protocol) = 0;
    virtual bool IsAttached(const IObserver* observer, ProtocolID protocol) const = 0;
    /// Tells every observer of the protocol once, in the order they attached. An observer that detaches
    /// during the round is not told after it has gone.
    virtual void Change(ProtocolID protocol, const IPMUnknown* changedBy = nullptr) = 0;
};
