#pragma once
// Subjects and observers: an observer attaches to a subject for a protocol and is told of each change
// under that protocol once. Widgets, documents and the workspace are subjects.
//
// A change under kBroadcastProtocol reaches every observer of the subject once, whatever it attached
// for (an observer attached under two protocols hears it once), with kBroadcastProtocol as the protocol.
//
// An observer may also attach lazily: it is not told of each change as it happens but once, by
// LazyUpdate, after the command, sequence or undo that made the changes has finished, however many
// changes of that protocol the subject saw meanwhile.

#include "host/api/CPMUnknown.h"

/// The host's implementation of ISubject, for a plug-in's boss to list.
inline constexpr ImplementationID kSubjectImpl{0x41};

class ISubject;

/// Tells every observer of a subject, whatever it attached for.
inline constexpr PMIID kBroadcastProtocol{0x101};

/// What a lazy notification sums up.
struct LazyNotificationData {
    /// How many changes under the protocol were made since the last notification.
    int32 changes = 0;
};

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
    /// The changes of a subject under a protocol it attached to lazily, told once after they were made.
    virtual void LazyUpdate(ISubject* subject, PMIID protocol, const LazyNotificationData& data) {
        (void)subject, (void)protocol, (void)data;
    }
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

    /// Lazy attachments are kept apart from the others: an observer may have both for one protocol.
    virtual void AttachLazyObserver(IObserver* observer, PMIID protocol) = 0;
    virtual void DetachLazyObserver(IObserver* observer, PMIID protocol) = 0;
};

namespace SubjectUtils {

/// Tells the lazy observers of every change made so far. The host calls it when a command, a sequence
/// or an undo has finished, and after each event and action; a caller that changed a subject outside
/// them may call it too.
QV_HOST_API void DeliverLazyNotifications();

} // namespace SubjectUtils
