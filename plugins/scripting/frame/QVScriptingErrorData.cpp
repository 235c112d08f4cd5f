// The session's error channel, added to the session boss.
#include "frame/ErrorRing.h"
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "scripting/api/IQVScriptingErrorData.h"

namespace scripting {
namespace {

class QVScriptingErrorData final : public CPMUnknown<IQVScriptingErrorData> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode AddScriptError(ErrorCode code, const PMString& message) override {
        // An empty message is left out, so the ring gets an empty list and not one empty text. The
        // error string service answers a lone message as it stands, and would otherwise show a
        // blank.
        std::vector<PMString> messages;
        if (!message.empty())
            messages.push_back(message);
        return ring_.Add(code, std::move(messages));
    }

    ErrorCode AddScriptErrorMessage(const PMString& message) override {
        // A message that comes without a code is kept beside the general failure.
        return ring_.Add(kFailure, {message});
    }

    ErrorCode GetScriptError(ErrorCode dynamicCode, std::vector<PMString>& messages) const override {
        // When the ring has no answer for the code, the caller gets kFailure.
        return ring_.Get(dynamicCode, messages).value_or(kFailure);
    }

private:
    ErrorRing ring_;
};

} // namespace
} // namespace scripting

using scripting::QVScriptingErrorData;
QV_REGISTER_IMPLEMENTATION(QVScriptingErrorData, IQVScriptingErrorData, scripting::kScriptingErrorDataImpl)
