#pragma once
// Which definition each field of a record is bound to. The records of one read are bound alike, so they
// share one binding instead of holding a counted definition per field: a change of one field's
// definition moves the record to another binding, which the next record that makes the same change
// shares too.

#include "core/api/IQVFieldDefinition.h"

#include <span>
#include <utility>
#include <vector>

namespace core {

class FieldBinding {
public:
    /// A counted reference to a binding. Records live on the main thread only, so the count is plain.
    class Shared {
    public:
        Shared() = default;
        Shared(const Shared& other) : binding_(other.binding_) {
            if (binding_)
                ++binding_->references_;
        }
        Shared(Shared&& other) noexcept : binding_(std::exchange(other.binding_, nullptr)) {}
        Shared& operator=(Shared other) noexcept {
            std::swap(binding_, other.binding_);
            return *this;
        }
        ~Shared() {
            if (binding_ && --binding_->references_ == 0)
                delete binding_;
        }

        const FieldBinding* get() const { return binding_; }
        const FieldBinding* operator->() const { return binding_; }
        explicit operator bool() const { return binding_ != nullptr; }
        bool operator==(const Shared& other) const { return binding_ == other.binding_; }

    private:
        friend class FieldBinding;
        explicit Shared(FieldBinding* adopted) : binding_(adopted) {}

        FieldBinding* binding_ = nullptr;
    };

    /// The binding with the field at an index bound to a definition (null unbinds it).
    static Shared With(const Shared& from, int32 index, IQVFieldDefinition* definition);
    /// The binding with the first fields bound to the definitions, in order.
    static Shared WithAll(const Shared& from, std::span<IQVFieldDefinition* const> definitions);
    /// The binding without the field at an index: the fields behind it move down by one.
    static Shared Without(const Shared& from, int32 index);
    /// Forgets the bindings kept for sharing, when the host stops.
    static void ForgetShared();

    IQVFieldDefinition* At(int32 index) const {
        return static_cast<uint32>(index) < definitions_.size()
                   ? definitions_[static_cast<std::size_t>(index)]
                   : nullptr;
    }

private:
    FieldBinding() = default;
    /// A binding of the fields to the definitions, in order, holding a reference to each.
    explicit FieldBinding(std::vector<IQVFieldDefinition*> definitions);

    /// Whether a binding (null for none) has its first fields bound to the definitions, in order.
    static bool Holds(const FieldBinding* binding, std::span<IQVFieldDefinition* const> definitions);

    /// The definition of each field, in field order, as plain pointers: every record of a read asks
    /// whether its binding holds the definitions, and plain pointers compare as one block.
    std::vector<IQVFieldDefinition*> definitions_;
    /// The references that keep those definitions alive.
    std::vector<InterfacePtr<IQVFieldDefinition>> held_;
    mutable int32 references_ = 1;
};

} // namespace core
