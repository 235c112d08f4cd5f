#pragma once
// The session's error channel: a failure whose text is known only at run time gets a dynamic error code,
// and the error-string service of the scripting block answers that code with the text.

#include "host/api/IPMUnknown.h"
#include "host/api/PMString.h"
#include "scripting/api/ScriptingIDs.h"

#include <vector>

class IQVScriptingErrorData : public IPMUnknown {
public:
    static constexpr PMIID kIID = scripting::kScriptingErrorDataIID;

    /// Keeps a code with its message (no message when it is empty) and answers the dynamic code it is
    /// kept under. Only the ten most recent entries are kept.
    virtual ErrorCode AddScriptError(ErrorCode code, const PMString& message) = 0;
    /// Keeps the message, also an empty one, with the general failure code.
    virtual ErrorCode AddScriptErrorMessage(const PMString& message) = 0;
    /// The code kept under a dynamic code, and its messages. kFailure, with the list untouched, for a
    /// code that is not dynamic.
    virtual ErrorCode GetScriptError(ErrorCode dynamicCode, std::vector<PMString>& messages) const = 0;
};
