#pragma once

#include "host/api/IPMUnknown.h"

#include <utility>

/// Marks a constructor argument whose reference the smart pointer takes over instead of adding one.
struct AdoptTag {};
inline constexpr AdoptTag kAdopt{};

/// Holds one counted reference to an interface and gives it back when it goes.
///
///     InterfacePtr<IQVRecordSet> records(boss);          // queries: a new reference
///     InterfacePtr<IQVRecord> record(kAdopt, NewRecord()); // adopts a reference already counted
///     InterfacePtr<IQVRecord> shared = other;              // shares: adds a reference
template <typename Interface> class InterfacePtr {
public:
    InterfacePtr() = default;
    explicit InterfacePtr(const IPMUnknown* from) : pointer_(Query<Interface>(from)) {}
    template <typename Other>
    explicit InterfacePtr(const InterfacePtr<Other>& from) : pointer_(Query<Interface>(from.get())) {}
    InterfacePtr(AdoptTag, Interface* adopted) : pointer_(adopted) {}
    InterfacePtr(const InterfacePtr& other) : pointer_(other.pointer_) {
        if (pointer_)
            pointer_->AddRef();
    }
    InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~InterfacePtr() {
        if (pointer_)
            pointer_->Release();
    }

    /// Shares a reference to an interface pointer that someone else holds.
    static InterfacePtr Share(Interface* shared) {
        if (shared)
            shared->AddRef();
        return InterfacePtr(kAdopt, shared);
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    bool operator==(const InterfacePtr& other) const { return pointer_ == other.pointer_; }

    /// Hands the reference over to the caller, who must release it.
    [[nodiscard]] Interface* forget() { return std::exchange(pointer_, nullptr); }

private:
    Interface* pointer_ = nullptr;
};
