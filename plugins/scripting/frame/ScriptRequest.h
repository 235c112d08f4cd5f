#pragma once
// One scripting request as a handler sees it: its object, its parameters, its result. A reader that
// cannot give what the handler asks for ends the handler with the code to answer (a ScriptFailure that
// the frame catches), so a handler is only its own steps.

#include "host/api/Script.h"

#include <optional>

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
    ScriptRequest(IScriptRequestData& data, IScript& object, ScriptID id)
        : data_(data), object_(object), id_(id) {}

    ScriptID GetID() const { return id_; }
    IScriptRequestData& Data() const { return data_; }
    IScript& Object() const { return object_; }
    bool IsWrite() const { return data_.IsPropertyWrite(); }

    /// A required text parameter; absent or not text ends the handler with the host's report.
    PMString Required(const ScriptParameterInfo& parameter) const;
    /// An optional text parameter: none when absent; not text ends the handler.
    std::optional<PMString> Optional(const ScriptParameterInfo& parameter) const;
    /// The new value of a property write, as text or as a boolean.
    PMString WrittenText() const;
    bool WrittenBoolean() const;
    /// The new value of a property write as a file: a File value or a path text.
    IDFile WrittenFile() const;

    /// Hands the result back under the request's own ID.
    void Answer(const ScriptData& value) const { data_.AppendRequestResult(&object_, id_, value); }

private:
    IScriptRequestData& data_;
    IScript& object_;
    ScriptID id_;
};

/// Turns a failure that comes with a message into a dynamic code of the session's error channel, so the
/// script reads that message; without a message, or without the channel, the code itself. The host's
/// global error is reset so that the failure is not reported twice.
ErrorCode ReportError(ErrorCode code, const PMString& message);

} // namespace scripting
