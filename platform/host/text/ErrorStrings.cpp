/*
 * Turns error codes into messages for the user and keeps the last error with its message.
 * PMGetErrorString asks the registered error string services first, then the host's own table, and
 * at the end writes the bare number, so it has an answer for an unknown code too.
 * CErrorStringService is a ready-made service that answers from a table given to it.
 */
#include "host/api/ErrorStrings.h"

#include "host/api/HostIDs.h"
#include "host/api/Session.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace {

// The size must equal the number of rows. Too small does not compile, while too large quietly adds
// value-initialised rows at the end.
constexpr std::array<ErrorText, 12> kHostErrorTexts{{
    {kFailure, "The operation failed."},
    {kCancelError, "The operation was cancelled."},
    {kNotSupportedError, "Not supported by this host."},
    {kInvalidParameterError, "A parameter has the wrong type."},
    {kMissingParameterError, "A required parameter is missing."},
    {kValueMissingOrWrongError, "A value is missing or of the wrong kind."},
    {kReadOnlyPropertyError, "The property can only be read."},
    {kObjectDeletedError, "The object no longer exists."},
    {kNotAnObjectError, "A parameter is not an object."},
    {kItemLockedError, "The object is locked."},
    {kNotSameParentError, "The items to be grouped have different parents."},
    {kNoSuchElementError, "There is no such element."},
}};

// Null means that the code is not listed. If a code is listed twice, the first row wins.
const char* FindIn(std::span<const ErrorText> texts, ErrorCode code) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [code](const ErrorText& text) { return text.code == code; });
    return found == texts.end() ? nullptr : found->text;
}

struct GlobalError {
    ErrorCode code = kSuccess;
    PMString message;
};

// One error is shared by the whole process, not one per thread. It starts as kSuccess with an
// empty message.
GlobalError& TheGlobalError() {
    static GlobalError error;
    return error;
}

} // namespace

// The span does not copy the table, so the texts must outlive the service.
CErrorStringService::CErrorStringService(IPMUnknown* boss, PluginID prefix, std::span<const ErrorText> texts)
    : CPMUnknown(boss), prefix_(prefix), texts_(texts) {}

bool CErrorStringService::HasUserErrorString(ErrorCode code) const {
    return FindIn(texts_, code) != nullptr;
}

PMString CErrorStringService::GetUserErrorString(ErrorCode code, const IPMUnknown*) const {
    const char* text = FindIn(texts_, code);
    if (!text)
        return {};
    PMString translated(text);
    translated.SetTranslatable(true);
    // The English text is itself the key for the translation, and it comes back unchanged when
    // none is found.
    return translated.Translate();
}

namespace ErrorUtils {

PMString PMGetErrorString(ErrorCode code, const IPMUnknown* context) {
    const InterfacePtr<IK2ServiceRegistry> services = QuerySessionInterface<IK2ServiceRegistry>();
    const int32 count = services ? services->GetServiceProviderCount(kErrorStringService) : 0;
    for (int32 index = 0; index < count; ++index) {
        const InterfacePtr<IPMUnknown> provider(
            kAdopt, services->QueryNthServiceProvider(kErrorStringService, index));
        const InterfacePtr<IErrorStringService> strings(provider);
        // A service with prefix 0 is asked about codes of every block, others only about their
        // own. The first service that knows the code wins, so it can also replace one of the
        // host's texts below.
        if (strings && (strings->GetPrefix() == BlockOfCode(code) || strings->GetPrefix() == PluginID(0)) &&
            strings->HasUserErrorString(code))
            return strings->GetUserErrorString(code, context);
    }
    if (const char* text = FindIn(kHostErrorTexts, code))
        return PMString(text);
    // Code 4660, for example, gives "Error 4660 (0x1234)."
    return PMString(fmt::format("Error {0} (0x{0:X}).", code));
}

void PMSetGlobalErrorCode(ErrorCode code, const PMString* message) {
    auto& error = TheGlobalError();
    error.code = code;
    // Without a message the old one is cleared, so it cannot be taken for the text of the new
    // code.
    error.message = message ? *message : PMString();
}

ErrorCode PMGetGlobalErrorCode() {
    return TheGlobalError().code;
}

PMString PMGetGlobalErrorString() {
    // Gives just the message that was set with the code. It is empty when none was given; the code
    // is not looked up.
    return TheGlobalError().message;
}

} // namespace ErrorUtils
