#include "host/api/Subject.h"

#include "host/api/InterfacePtr.h"
#include "host/api/Registration.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

class Subject;

/// The subjects whose lazy observers wait to be told. A subject leaves the list when it goes.
std::vector<Subject*>& PendingSubjects() {
    static std::vector<Subject*> pending;
    return pending;
}

/// Observers in the order they attached, each under one protocol.
class Subject final : public CPMUnknown<ISubject> {
public:
    using CPMUnknown::CPMUnknown;
    ~Subject() override { std::erase(PendingSubjects(), this); }

    void AttachObserver(IObserver* observer, PMIID protocol) override {
        Attach(entries_, observer, protocol);
    }
    void DetachObserver(IObserver* observer, PMIID protocol) override {
        Detach(entries_, observer, protocol);
    }
    bool IsAttached(const IObserver* observer, PMIID protocol) const override {
        return Has(entries_, observer, protocol);
    }

    void AttachLazyObserver(IObserver* observer, PMIID protocol) override {
        Attach(lazy_, observer, protocol);
    }
    void DetachLazyObserver(IObserver* observer, PMIID protocol) override {
        Detach(lazy_, observer, protocol);
    }

    void Change(ClassID change, PMIID protocol, void* changedBy) override {
        // Entries stay in place during a round (detached ones are only marked), and one attached during
        // the round waits for the next change.
        ++depth_;
        const std::size_t count = entries_.size();
        std::vector<const IObserver*> told;
        for (std::size_t index = 0; index < count; ++index) {
            Entry& entry = entries_[index];
            if (!entry.live)
                continue;
            if (protocol == kBroadcastProtocol) {
                if (std::find(told.begin(), told.end(), entry.observer) != told.end())
                    continue;
                told.push_back(entry.observer);
            } else if (entry.protocol != protocol) {
                continue;
            }
            entry.observer->Update(change, this, protocol, changedBy);
        }
        for (Entry& entry : lazy_) {
            if (entry.live && (entry.protocol == protocol || protocol == kBroadcastProtocol)) {
                ++entry.pending;
                if (std::find(PendingSubjects().begin(), PendingSubjects().end(), this) ==
                    PendingSubjects().end())
                    PendingSubjects().push_back(this);
            }
        }
        --depth_;
        Sweep();
    }

    /// Tells each lazy observer with changes waiting once.
    void DeliverLazy() {
        // The subject's boss must outlive an observer that lets go of the last reference to it.
        const InterfacePtr<IPMUnknown> keep = InterfacePtr<IPMUnknown>::Share(Boss());
        ++depth_;
        const std::size_t count = lazy_.size();
        for (std::size_t index = 0; index < count; ++index) {
            Entry& entry = lazy_[index];
            if (!entry.live || entry.pending == 0)
                continue;
            const LazyNotificationData data{std::exchange(entry.pending, 0)};
            entry.observer->LazyUpdate(this, entry.protocol, data);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        IObserver* observer;
        PMIID protocol;
        bool live;
        int32 pending = 0;
    };

    static bool Has(const std::vector<Entry>& entries, const IObserver* observer, PMIID protocol) {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry.live && entry.observer == observer && entry.protocol == protocol;
        });
    }
    static void Attach(std::vector<Entry>& entries, IObserver* observer, PMIID protocol) {
        if (observer && !Has(entries, observer, protocol))
            entries.push_back({observer, protocol, true});
    }
    void Detach(std::vector<Entry>& entries, IObserver* observer, PMIID protocol) {
        for (auto& entry : entries) {
            if (entry.observer == observer && entry.protocol == protocol)
                entry.live = false;
        }
        Sweep();
    }

    void Sweep() {
        if (depth_ != 0)
            return;
        std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
        std::erase_if(lazy_, [](const Entry& entry) { return !entry.live; });
    }

    std::vector<Entry> entries_;
    std::vector<Entry> lazy_;
    int depth_ = 0;
};

QV_REGISTER_IMPLEMENTATION(Subject, ISubject, kSubjectImpl)

} // namespace
} // namespace host

void SubjectUtils::DeliverLazyNotifications() {
    // One subject at a time off the list: a subject that an observer destroys leaves it, and one that an
    // observer changes in turn joins it again. The bound stops observers that keep changing each other.
    auto& pending = host::PendingSubjects();
    for (int delivered = 0; !pending.empty() && delivered < 10000; ++delivered) {
        host::Subject* subject = pending.front();
        pending.erase(pending.begin());
        subject->DeliverLazy();
    }
}
