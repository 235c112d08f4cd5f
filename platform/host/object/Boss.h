#pragma once
// An object of the object model: a counted bundle of implementations, one per interface of its class.

#include "host/api/ObjectModel.h"

#include <atomic>
#include <vector>

namespace host {

// Release alone destroys a boss, so its destructor is private.
class Boss final : public IClassInfo { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    /// A boss with one reference, or null when an implementation of its class is missing or cannot be made.
    static Boss* Make(ClassID id, const std::vector<InterfaceBinding>& interfaces);

    IPMUnknown* QueryInterface(PMIID iid) const override;
    void AddRef() const override;
    void Release() const override;
    ClassID GetClass() const override { return class_; }

private:
    struct Part {
        PMIID iid;
        IPMUnknown* implementation;
        void (*destroy)(IPMUnknown*);
    };

    explicit Boss(ClassID id) : class_(id) {}
    ~Boss() override;

    ClassID class_;
    std::vector<Part> parts_;
    mutable std::atomic<int32> references_{1};
};

} // namespace host
