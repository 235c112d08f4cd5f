#include "data/FieldBinding.h"

#include <algorithm>

namespace core {
namespace {

/// The last change made at each field index, so that the next record making it shares its result.
struct Change {
    FieldBinding::Shared from;
    IQVFieldDefinition* definition = nullptr;
    FieldBinding::Shared to;
};

/// The last binding of whole records, kept for the next record bound alike.
struct RowChange {
    FieldBinding::Shared from;
    std::vector<IQVFieldDefinition*> definitions;
    FieldBinding::Shared to;
};

struct SharedChanges {
    std::vector<Change> bindings;
    std::vector<Change> removals;
    RowChange row;
};

SharedChanges& Changes() {
    static SharedChanges changes;
    return changes;
}

Change& ChangeAt(std::vector<Change>& changes, int32 index) {
    if (changes.size() <= static_cast<std::size_t>(index))
        changes.resize(static_cast<std::size_t>(index) + 1);
    return changes[static_cast<std::size_t>(index)];
}

} // namespace

FieldBinding::Shared FieldBinding::With(const Shared& from, int32 index, IQVFieldDefinition* definition) {
    if (index < 0 || (from ? from->At(index) : nullptr) == definition)
        return from;
    Change& last = ChangeAt(Changes().bindings, index);
    if (last.from == from && last.definition == definition && last.to)
        return last.to;
    auto* made = new FieldBinding;
    if (from)
        made->definitions_ = from->definitions_;
    Shared binding(made);
    if (made->definitions_.size() <= static_cast<std::size_t>(index))
        made->definitions_.resize(static_cast<std::size_t>(index) + 1);
    made->definitions_[static_cast<std::size_t>(index)] = InterfacePtr<IQVFieldDefinition>::Share(definition);
    last = {from, definition, binding};
    return binding;
}

bool FieldBinding::Holds(const FieldBinding* binding, std::span<IQVFieldDefinition* const> definitions) {
    // Every record of a read asks this with the binding it has: the common case is a plain walk.
    const std::size_t bound = binding ? std::min(binding->definitions_.size(), definitions.size()) : 0;
    for (std::size_t index = 0; index < bound; ++index) {
        if (binding->definitions_[index].get() != definitions[index])
            return false;
    }
    // Fields past the bound ones are unbound.
    return std::all_of(definitions.begin() + static_cast<std::ptrdiff_t>(bound), definitions.end(),
                       [](const IQVFieldDefinition* definition) { return definition == nullptr; });
}

FieldBinding::Shared FieldBinding::WithAll(const Shared& from,
                                           std::span<IQVFieldDefinition* const> definitions) {
    if (Holds(from.get(), definitions))
        return from;
    RowChange& last = Changes().row;
    if (last.to && last.from == from &&
        std::equal(definitions.begin(), definitions.end(), last.definitions.begin(), last.definitions.end()))
        return last.to;
    auto* made = new FieldBinding;
    if (from)
        made->definitions_ = from->definitions_;
    if (made->definitions_.size() < definitions.size())
        made->definitions_.resize(definitions.size());
    for (std::size_t index = 0; index < definitions.size(); ++index)
        made->definitions_[index] = InterfacePtr<IQVFieldDefinition>::Share(definitions[index]);
    Shared binding(made);
    last = {from, {definitions.begin(), definitions.end()}, binding};
    return binding;
}

FieldBinding::Shared FieldBinding::Without(const Shared& from, int32 index) {
    if (!from || index < 0 || static_cast<std::size_t>(index) >= from->definitions_.size())
        return from;
    Change& last = ChangeAt(Changes().removals, index);
    if (last.from == from && last.to)
        return last.to;
    auto* made = new FieldBinding;
    made->definitions_ = from->definitions_;
    made->definitions_.erase(made->definitions_.begin() + index);
    Shared binding(made);
    last = {from, nullptr, binding};
    return binding;
}

void FieldBinding::ForgetShared() {
    Changes() = {};
}

} // namespace core
