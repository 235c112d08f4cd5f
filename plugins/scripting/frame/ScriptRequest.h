#pragma once
// One scripting request as a handler sees it: its object, its parameters, its result. A reader that
// cannot give what the handler asks for ends the handler with the code to answer (a ScriptFailure that
// the frame catches), so a handler is only its own steps.

#include "frame/ScriptParameter.h"
#include "host/api/Database.h"
#include "host/api/Script.h"

#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace scripting {

/// Ends a handler with a code, and the message the script reads when there is one; only the frame
/// catches it.
struct ScriptFailure {
    ErrorCode code;
    PMString message;
};

[[noreturn]] inline void Fail(ErrorCode code) {
    throw ScriptFailure{code, {}};
}

/// Ends a handler with a code whose number stays as it is and a message of the failure's own.
[[noreturn]] inline void Fail(ErrorCode code, const PMString& message) {
    throw ScriptFailure{code, message};
}

class ScriptRequest {
public:
    ScriptRequest(IScriptRequestData& data, IScript& object, ScriptID id, int policy = 0)
        : data_(data), object_(object), id_(id), policy_(policy) {}

    ScriptID GetID() const { return id_; }
    IScriptRequestData& Data() const { return data_; }
    IScript& Object() const { return object_; }
    bool IsWrite() const { return data_.IsPropertyWrite(); }
    /// What the row tells apart among the methods that share a handler.
    template <typename Policy = int> Policy GetPolicy() const { return static_cast<Policy>(policy_); }

    /// Converts the parameters by their rows, in their order: the first that is absent though required,
    /// or not of its kind, ends the handler with its code.
    void Convert(std::span<const ScriptParameter> parameters);

    // The converted parameters, by the row constant that declared them. An optional parameter that the
    // script left out reads as its default, or as an empty value of its kind when it has none.

    /// Whether the script gave the parameter (a value of its kind).
    bool Has(const ScriptParameter& parameter) const { return Given(parameter) != nullptr; }
    PMString Text(const ScriptParameter& parameter) const;
    /// An optional text: none when left out without a default.
    std::optional<PMString> OptionalText(const ScriptParameter& parameter) const;
    bool Flag(const ScriptParameter& parameter) const;
    int32 Integer(const ScriptParameter& parameter) const;
    double Number(const ScriptParameter& parameter) const;
    IDFile File(const ScriptParameter& parameter) const;
    /// The position of an enumeration's value among its texts.
    std::size_t Choice(const ScriptParameter& parameter) const;
    ScriptData::List List(const ScriptParameter& parameter) const;
    /// The value as the script gave it, for a parameter of no one kind; empty when left out.
    const ScriptData& Value(const ScriptParameter& parameter) const;
    /// An object parameter, as the interface asked for; null when left out or without it.
    template <typename Interface = IScript>
    InterfacePtr<Interface> Object(const ScriptParameter& parameter) const {
        auto object = Value(parameter).QueryObject();
        if constexpr (std::is_same_v<Interface, IScript>)
            return object;
        else
            return InterfacePtr<Interface>(object.get());
    }
    /// The document that an object parameter is (its root's database); null when left out.
    IDataBase* Document(const ScriptParameter& parameter) const;

    /// The new value of a property write as it was given; absent, the host's report.
    ScriptData Written() const;
    /// The new value of a property write, as text or as a boolean.
    PMString WrittenText() const;
    bool WrittenBoolean() const;
    /// The new value of a property write as a file: a File value or a path text.
    IDFile WrittenFile() const;

    /// Hands the result back under the request's own ID.
    void Answer(const ScriptData& value) const { data_.AppendRequestResult(&object_, id_, value); }

private:
    const ScriptData* Given(const ScriptParameter& parameter) const;
    /// The converted value, else the default; kFailure for a parameter that the row does not declare.
    const ScriptData& Read(const ScriptParameter& parameter) const;

    IScriptRequestData& data_;
    IScript& object_;
    ScriptID id_;
    int policy_;
    std::vector<std::pair<ScriptID, ScriptData>> given_;
    std::vector<std::pair<ScriptID, ScriptData>> defaults_;
};

/// Turns a failure that comes with a message into a dynamic code of the session's error channel, so the
/// script reads that message; without a message, or without the channel, the code itself. The host's
/// global error is reset so that the failure is not reported twice.
ErrorCode ReportError(ErrorCode code, const PMString& message);

} // namespace scripting
