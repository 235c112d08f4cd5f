#pragma once
// A provider whose objects are a list under their parent. The class says what the list holds and how
// one entry becomes a script object; counting, the n-th object and all of them follow from that.

#include "frame/ScriptClass.h"
#include "frame/ScriptIDs.h"

#include <optional>
#include <vector>

namespace scripting {

/// Derived gives ElementsUnder(request, parent), none when the list cannot be had at all, and
/// MakeElement(element, parent, position), null when the object cannot be made; it may give
/// AppendNamed(request, parent, name, out), the object of a name for a whose-test on the name.
template <const ScriptClass& (*Table)(), typename Derived, typename Element>
class ListedElementsProvider : public TableScriptProvider<Table> {
public:
    using TableScriptProvider<Table>::TableScriptProvider;

    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override {
        return Guarded([&] {
            const auto elements = Self().ElementsUnder(request, parent);
            return elements ? static_cast<int32>(elements->size()) : 0;
        });
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32 index,
                              std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            const auto elements = Self().ElementsUnder(request, parent);
            if (!elements || index < 0 || static_cast<std::size_t>(index) >= elements->size())
                return kFailure;
            return AppendMade(Self().MakeElement((*elements)[static_cast<std::size_t>(index)], parent, index),
                              out);
        });
    }

    /// Every object in order; one that cannot be made ends the walk with a failure.
    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                               std::vector<InterfacePtr<IScript>>& out) override {
        return Guarded([&] {
            const auto elements = Self().ElementsUnder(request, parent);
            if (!elements)
                return kFailure;
            int32 position = 0;
            for (const Element& element : *elements) {
                if (const ErrorCode code = AppendMade(Self().MakeElement(element, parent, position++), out))
                    return code;
            }
            return kSuccess;
        });
    }

    /// With AppendNamed, objects are told apart by name only: a whose-test on any other property fails.
    ErrorCode AppendObjectsWhose(const IScriptRequestData* request, IScript* parent, ScriptID property,
                                 const ScriptData& value, std::vector<InterfacePtr<IScript>>& out) override {
        if constexpr (requires { &Derived::AppendNamed; }) {
            return Guarded([&] {
                const auto name = property == kNameProperty ? value.GetPMString() : std::nullopt;
                return name ? Self().AppendNamed(request, parent, *name, out) : kFailure;
            });
        } else {
            return TableScriptProvider<Table>::AppendObjectsWhose(request, parent, property, value, out);
        }
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

} // namespace scripting
