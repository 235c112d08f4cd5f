#pragma once
// One parameter of a scripted method as its row declares it: its ID, name and kind, whether it may be
// left out and its default, and the code that a script which gives it wrong or not at all gets. The frame
// converts every parameter by its row before the handler runs, so a handler reads values of their kind.

#include "host/api/Script.h"

#include <optional>
#include <span>

namespace scripting {

class ScriptParameter {
public:
    /// A parameter of no one kind, which its handler tells apart (a name or an object).
    constexpr ScriptParameter(ScriptID id, const char* name, bool optional = false,
                              const char* description = nullptr)
        : info{id, name, optional, description} {}
    constexpr ScriptParameter(const ScriptParameterInfo& parameter) // NOLINT(google-explicit-constructor)
        : info(parameter) {}

    ScriptParameterInfo info;
    /// For an object: the script class it must be of, when not empty.
    ScriptID objectClass{};
    /// For an object: a further test of what it stands for (that it is a document's root).
    bool (*accepts)(const IScript& object) = nullptr;
    /// The codes of an absent and of an ill-typed value; none gives the host's report of the parameter.
    std::optional<ErrorCode> missingCode;
    std::optional<ErrorCode> wrongCode;
    /// An ill-typed value counts as absent (then its default, or for a required one, missing).
    bool wrongAsAbsent = false;
    /// An absent value gets the host's report of an invalid parameter.
    bool missingAsInvalid = false;
    /// Absent or ill-typed, the host hears that the parameter is missing before the code is answered.
    bool reportMissing = false;
    /// Absent or ill-typed, the host hears of it as of any parameter before the code is answered.
    bool reportFirst = false;
    /// The message that the script reads with the code; none for the code's own text.
    const char* message = nullptr;
    /// The message goes through the session's error channel, which gives it a code of its own.
    bool channelMessage = false;
    /// A list that also takes a single item in its place.
    bool single = false;
    /// A file or a boolean that must be given as one, not converted from a text or a number.
    bool exact = false;
    /// A parameter of no one kind that must be given: absent, the host's report.
    bool mustBeGiven = false;
    /// A value that the script gives as null counts as not given.
    bool emptyAsAbsent = false;

    constexpr ScriptID id() const { return info.id; }
    /// A parameter of no one kind whose row gives no code for its absence: its handler tells what it was
    /// given, and whether it was given at all.
    constexpr bool LeftToHandler() const {
        return info.kind == ScriptParameterKind::Any && !missingCode && !missingAsInvalid && !mustBeGiven;
    }

    constexpr ScriptParameter Optional(const char* defaultValue = nullptr) const {
        ScriptParameter copy = *this;
        copy.info.optional = true;
        copy.info.defaultValue = defaultValue;
        return copy;
    }
    constexpr ScriptParameter IfMissing(ErrorCode code) const {
        ScriptParameter copy = *this;
        copy.missingCode = code;
        return copy;
    }
    constexpr ScriptParameter IfWrong(ErrorCode code) const {
        ScriptParameter copy = *this;
        copy.wrongCode = code;
        return copy;
    }
    /// Absent and ill-typed alike end the handler with the code.
    constexpr ScriptParameter IfMissingOrWrong(ErrorCode code) const { return IfMissing(code).IfWrong(code); }
    constexpr ScriptParameter WrongAsAbsent() const {
        ScriptParameter copy = *this;
        copy.wrongAsAbsent = true;
        return copy;
    }
    constexpr ScriptParameter MissingAsInvalid() const {
        ScriptParameter copy = *this;
        copy.missingAsInvalid = true;
        return copy;
    }
    /// Absent or ill-typed alike: the host hears that it is missing, and the handler ends with the code.
    constexpr ScriptParameter ReportedMissing(ErrorCode code) const {
        ScriptParameter copy = IfMissingOrWrong(code);
        copy.reportMissing = true;
        return copy;
    }
    /// Absent or ill-typed alike: the host's report of the parameter, then the handler ends with the code.
    constexpr ScriptParameter ReportedAs(ErrorCode code) const {
        ScriptParameter copy = IfMissingOrWrong(code);
        copy.reportFirst = true;
        return copy;
    }
    constexpr ScriptParameter WithMessage(const char* text) const {
        ScriptParameter copy = *this;
        copy.message = text;
        return copy;
    }
    /// The message reaches the script through the error channel (ReportError).
    constexpr ScriptParameter WithReportedMessage(const char* text) const {
        ScriptParameter copy = WithMessage(text);
        copy.channelMessage = true;
        return copy;
    }
    constexpr ScriptParameter Accepting(bool (*test)(const IScript& object)) const {
        ScriptParameter copy = *this;
        copy.accepts = test;
        return copy;
    }
    constexpr ScriptParameter OrSingle() const {
        ScriptParameter copy = *this;
        copy.single = true;
        return copy;
    }
    constexpr ScriptParameter Exactly() const {
        ScriptParameter copy = *this;
        copy.exact = true;
        return copy;
    }
    constexpr ScriptParameter EmptyAsAbsent() const {
        ScriptParameter copy = *this;
        copy.emptyAsAbsent = true;
        return copy;
    }
    constexpr ScriptParameter MustBeGiven() const {
        ScriptParameter copy = *this;
        copy.mustBeGiven = true;
        return copy;
    }
};

constexpr ScriptParameter Typed(ScriptParameterKind kind, ScriptID id, const char* name,
                                const char* description) {
    ScriptParameter parameter(id, name, false, description);
    parameter.info.kind = kind;
    return parameter;
}

constexpr ScriptParameter TextParameter(ScriptID id, const char* name, const char* description) {
    return Typed(ScriptParameterKind::Text, id, name, description);
}
constexpr ScriptParameter BooleanParameter(ScriptID id, const char* name, const char* description) {
    return Typed(ScriptParameterKind::Boolean, id, name, description);
}
constexpr ScriptParameter IntegerParameter(ScriptID id, const char* name, const char* description) {
    return Typed(ScriptParameterKind::Integer, id, name, description);
}
constexpr ScriptParameter NumberParameter(ScriptID id, const char* name, const char* description) {
    return Typed(ScriptParameterKind::Number, id, name, description);
}
/// A file, or a text taken as its path.
constexpr ScriptParameter FileParameter(ScriptID id, const char* name, const char* description) {
    return Typed(ScriptParameterKind::File, id, name, description);
}
/// One of the texts, as written.
constexpr ScriptParameter EnumerationParameter(ScriptID id, const char* name,
                                               std::span<const char* const> values, const char* description) {
    ScriptParameter parameter = Typed(ScriptParameterKind::Enumeration, id, name, description);
    parameter.info.values = values;
    return parameter;
}
/// An object of the script class (any object when the class is empty), named so in the reference.
constexpr ScriptParameter ObjectParameter(ScriptID id, const char* name, ScriptID objectClass,
                                          const char* className, const char* description) {
    ScriptParameter parameter = Typed(ScriptParameterKind::Object, id, name, description);
    parameter.objectClass = objectClass;
    parameter.info.className = className;
    return parameter;
}
/// A list whose items are of the kind; items of an object kind are of the class, when not empty.
constexpr ScriptParameter ListParameter(ScriptParameterKind element, ScriptID id, const char* name,
                                        const char* description, ScriptID objectClass = {},
                                        const char* className = nullptr) {
    ScriptParameter parameter = Typed(ScriptParameterKind::List, id, name, description);
    parameter.info.element = element;
    parameter.objectClass = objectClass;
    parameter.info.className = className;
    return parameter;
}

} // namespace scripting
