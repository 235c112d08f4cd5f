#pragma once
// The ring behind the session's error channel: ten slots, each owned by one dynamic code, handed out in
// turn so that the eleventh entry takes the first slot again.

#include "host/api/PMString.h"
#include "scripting/api/ScriptingIDs.h"

#include <array>
#include <optional>
#include <vector>

namespace scripting {

class ErrorRing {
public:
    static constexpr int32 kCapacity = kLastDynamicError - kFirstDynamicError + 1;

    /// Stores the code and messages in the next slot and answers that slot's dynamic code.
    ErrorCode Add(ErrorCode code, std::vector<PMString> messages);
    /// The slot of a dynamic code: its code (kFailure until written) and messages; none for another code.
    std::optional<ErrorCode> Get(ErrorCode dynamicCode, std::vector<PMString>& messages) const;

    static bool IsDynamic(ErrorCode code) { return code >= kFirstDynamicError && code <= kLastDynamicError; }

private:
    struct Slot {
        ErrorCode code = kFailure;
        std::vector<PMString> messages;
    };

    std::array<Slot, kCapacity> slots_;
    ErrorCode next_ = kFirstDynamicError;
};

} // namespace scripting
