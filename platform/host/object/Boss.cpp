/*
 * Builds an object from the implementations its class lists and keeps one reference count for all
 * of them. Each interface handed out counts against the whole object, and the last Release
 * destroys every part with it.
 */
#include "object/Boss.h"

#include "object/Registry.h"

namespace host {

Boss* Boss::Make(ClassID id, const std::vector<InterfaceBinding>& interfaces) {
    auto* boss = new Boss(id);
    boss->parts_.reserve(interfaces.size());
    for (const auto& binding : interfaces) {
        const auto* record = Registry::Instance().FindImplementation(binding.implementation);
        IPMUnknown* implementation = record ? record->create(boss) : nullptr;
        if (!implementation) {
            // Drops the only reference, so the destructor takes down the parts built so far.
            boss->Release();
            return nullptr;
        }
        boss->parts_.push_back({binding.iid, implementation, record->destroy});
    }
    return boss;
}

Boss::~Boss() {
    // Later implementations may hold on to earlier ones: take them down in reverse.
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
        part->destroy(part->implementation);
}

IPMUnknown* Boss::QueryInterface(PMIID iid) const {
    // The boss itself answers for these two, so a part bound to either is never reached.
    if (iid == IPMUnknown::kIID || iid == IClassInfo::kIID) {
        AddRef();
        return const_cast<Boss*>(this);
    }
    // The first binding of an interface wins over later ones.
    for (const auto& part : parts_) {
        if (part.iid == iid) {
            AddRef();
            return part.implementation;
        }
    }
    return nullptr;
}

void Boss::AddRef() const {
    references_.fetch_add(1, std::memory_order_relaxed);
}

void Boss::Release() const {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

} // namespace host
