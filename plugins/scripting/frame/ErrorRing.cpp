#include "frame/ErrorRing.h"

namespace scripting {

ErrorCode ErrorRing::Add(ErrorCode code, std::vector<PMString> messages) {
    const ErrorCode given = next_;
    Slot& slot = slots_[static_cast<std::size_t>(given - kFirstDynamicError)];
    slot.code = code;
    slot.messages = std::move(messages);
    next_ = given == kLastDynamicError ? kFirstDynamicError : given + 1;
    return given;
}

std::optional<ErrorCode> ErrorRing::Get(ErrorCode dynamicCode, std::vector<PMString>& messages) const {
    if (!IsDynamic(dynamicCode))
        return std::nullopt;
    const Slot& slot = slots_[static_cast<std::size_t>(dynamicCode - kFirstDynamicError)];
    messages = slot.messages;
    return slot.code;
}

} // namespace scripting
