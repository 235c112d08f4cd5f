#include "data/FieldBinding.h"

#include <algorithm>
#include <cstring>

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

namespace {

/// Whether two runs of definitions are the same pointers in the same order.
bool SameDefinitions(std::span<IQVFieldDefinition* const> left, std::span<IQVFieldDefinition* const> right) {
    return left.size() == right.size() &&
           (left.empty() || std::memcmp(left.data(), right.data(), left.size_bytes()) == 0);
}

} // namespace

FieldBinding::FieldBinding(std::vector<IQVFieldDefinition*> definitions)
    : definitions_(std::move(definitions)) {
    held_.reserve(definitions_.size());
    for (IQVFieldDefinition* definition : definitions_)
        held_.push_back(InterfacePtr<IQVFieldDefinition>::Share(definition));
}

FieldBinding::Shared FieldBinding::With(const Shared& from, int32 index, IQVFieldDefinition* definition) {
    if (index < 0 || (from ? from->At(index) : nullptr) == definition)
        return from;
    Change& last = ChangeAt(Changes().bindings, index);
    if (last.from == from && last.definition == definition && last.to)
        return last.to;
    std::vector<IQVFieldDefinition*> definitions =
        from ? from->definitions_ : std::vector<IQVFieldDefinition*>();
    if (definitions.size() <= static_cast<std::size_t>(index))
        definitions.resize(static_cast<std::size_t>(index) + 1);
    definitions[static_cast<std::size_t>(index)] = definition;
    Shared binding(new FieldBinding(std::move(definitions)));
    last = {from, definition, binding};
    return binding;
}

bool FieldBinding::Holds(const FieldBinding* binding, std::span<IQVFieldDefinition* const> definitions) {
    // Every record of a read asks this with the binding it has: the common case is one comparison.
    const std::size_t bound = binding ? std::min(binding->definitions_.size(), definitions.size()) : 0;
    if (bound > 0 &&
        !SameDefinitions(std::span(binding->definitions_).first(bound), definitions.first(bound)))
        return false;
    // Fields past the bound ones are unbound.
    return std::all_of(definitions.begin() + static_cast<std::ptrdiff_t>(bound), definitions.end(),
                       [](const IQVFieldDefinition* definition) { return definition == nullptr; });
}

FieldBinding::Shared FieldBinding::WithAll(const Shared& from,
                                           std::span<IQVFieldDefinition* const> definitions) {
    RowChange& last = Changes().row;
    // The records of a read are bound alike one after the other: most are bound by the last change
    // already, or get its result.
    if (last.to && (from == last.to || from == last.from) && SameDefinitions(definitions, last.definitions))
        return from == last.to ? from : last.to;
    if (Holds(from.get(), definitions))
        return from;
    std::vector<IQVFieldDefinition*> bound = from ? from->definitions_ : std::vector<IQVFieldDefinition*>();
    if (bound.size() < definitions.size())
        bound.resize(definitions.size());
    std::copy(definitions.begin(), definitions.end(), bound.begin());
    Shared binding(new FieldBinding(std::move(bound)));
    last = {from, {definitions.begin(), definitions.end()}, binding};
    return binding;
}

FieldBinding::Shared FieldBinding::Without(const Shared& from, int32 index) {
    if (!from || index < 0 || static_cast<std::size_t>(index) >= from->definitions_.size())
        return from;
    Change& last = ChangeAt(Changes().removals, index);
    if (last.from == from && last.to)
        return last.to;
    std::vector<IQVFieldDefinition*> definitions = from->definitions_;
    definitions.erase(definitions.begin() + index);
    Shared binding(new FieldBinding(std::move(definitions)));
    last = {from, nullptr, binding};
    return binding;
}

void FieldBinding::ForgetShared() {
    Changes() = {};
}

} // namespace core
