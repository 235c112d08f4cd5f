#include "host/api/Subject.h"

#include "host/api/Registration.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

/// Observers in the order they attached, each under one protocol.
class Subject final : public CPMUnknown<ISubject> {
public:
    using CPMUnknown::CPMUnknown;

    void AttachObserver(IObserver* observer, PMIID protocol) override {
        if (observer && !IsAttached(observer, protocol))
            entries_.push_back({observer, protocol, true});
    }

    void DetachObserver(IObserver* observer, PMIID protocol) override {
        for (auto& entry : entries_) {
            if (entry.observer == observer && entry.protocol == protocol)
                entry.live = false;
        }
        Sweep();
    }

    bool IsAttached(const IObserver* observer, PMIID protocol) const override {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.live && entry.observer == observer && entry.protocol == protocol;
        });
    }

    void Change(ClassID change, PMIID protocol, void* changedBy) override {
        // Entries stay in place during a round (detached ones are only marked), and one attached during
        // the round waits for the next change.
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (entries_[index].live && entries_[index].protocol == protocol)
                entries_[index].observer->Update(change, this, protocol, changedBy);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        IObserver* observer;
        PMIID protocol;
        bool live;
    };

    void Sweep() {
        if (depth_ == 0)
            std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
};

QV_REGISTER_IMPLEMENTATION(Subject, ISubject, kSubjectImpl)

} // namespace
} // namespace host
