#pragma once
// The texts of error codes. Each plug-in offers an error-string service for its block of codes; the host
// answers its own codes and those of any block without a service.

#include "host/api/CPMUnknown.h"
#include "host/api/PMString.h"

#include <span>

struct ErrorText {
    ErrorCode code;
    const char* text;
};

class IErrorStringService : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x1B};

    /// The block of codes this service speaks for: a code belongs when its upper bits equal it.
    virtual PluginID GetPrefix() const = 0;
    virtual bool HasUserErrorString(ErrorCode code) const = 0;
    virtual PMString GetUserErrorString(ErrorCode code, const IPMUnknown* context) const = 0;
};

/// An error-string service over a table of texts; a plug-in derives from it and adds nothing, or
/// answers some codes by itself.
class QV_HOST_API CErrorStringService : public CPMUnknown<IErrorStringService> {
public:
    CErrorStringService(IPMUnknown* boss, PluginID prefix, std::span<const ErrorText> texts);

    PluginID GetPrefix() const override { return prefix_; }
    bool HasUserErrorString(ErrorCode code) const override;
    PMString GetUserErrorString(ErrorCode code, const IPMUnknown* context) const override;

private:
    PluginID prefix_;
    std::span<const ErrorText> texts_;
};

/// The block a code belongs to.
constexpr PluginID BlockOfCode(ErrorCode code) {
    return PluginID(static_cast<uint32>(code) & 0xFFFFFF00U);
}

namespace ErrorUtils {

/// The text of any code: from the service of its block, else the host's own, else a generic text.
QV_HOST_API PMString PMGetErrorString(ErrorCode code, const IPMUnknown* context = nullptr);
/// The error the host reports at the end of the current request, and its text if one was given.
QV_HOST_API void PMSetGlobalErrorCode(ErrorCode code, const PMString* message = nullptr);
QV_HOST_API ErrorCode PMGetGlobalErrorCode();
/// The text given with the global error; empty when none was.
QV_HOST_API PMString PMGetGlobalErrorString();

} // namespace ErrorUtils
