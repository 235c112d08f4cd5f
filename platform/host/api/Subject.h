#pragma once
// Subjects and observers: an observer attaches to a subject for a protocol and is told of each change
// under that protocol once. Widgets, documents and the workspace are subjects.

#include "host/api/CPMUnknown.h"

/// The host's implementation of ISubject, for a plug-in's boss to list.
inline constexpr ImplementationID kSubjectImpl{0x41};

class ISubject;

/// Told of the changes of the subjects it is attached to.
class IObserver : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x11A};

    /// Attaches to what the observer watches; called when its view opens.
    virtual void AutoAttach() = 0;
    /// Detaches from everything it attached to; called when its view closes.
    virtual void AutoDetach() = 0;
    /// One change of a subject under a protocol the observer attached for. changedBy is null for a
    /// change that the person made.
    virtual void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) = 0;
};

/// What observers attach to. It keeps no reference to them: an observer detaches before it goes.
class ISubject : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x119};

    /// Attaching again for the same protocol changes nothing.
    virtual void AttachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual void DetachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual bool IsAttached(const IObserver* observer, PMIID protocol) const = 0;
    /// Tells every observer of the protocol once, in the order they attached. An observer that detaches
    /// during the round is not told after it has gone; one that attaches during it waits for the next.
    virtual void Change(ClassID change, PMIID protocol, void* changedBy = nullptr) = 0;
};
