#pragma once
// What differs between the two services, in one table each: names in the log, error codes and the
// installation settings that hold their addresses and credentials.

#include "host/api/Types.h"

#include <string>

namespace cloud {

enum class Service { Google, Microsoft };

struct ServiceCodes {
    ErrorCode errorReturned;
    ErrorCode noActivationCode;
    ErrorCode messageError;
    ErrorCode postFailed;
    ErrorCode accessTokenExpired;
    ErrorCode getFailed;
    ErrorCode missingJSONValue;
    ErrorCode noRefreshToken;
    ErrorCode tokenRevoked;
    ErrorCode invalidGrant;
    ErrorCode writeBackNotFound;
    ErrorCode bookNotFound;
    ErrorCode bookHasNoSheets;
    ErrorCode sheetNotFound;
    ErrorCode writeBackCustomField;
    ErrorCode writeBackNoKeyField;
};

struct ServiceTable {
    Service service;
    const char* className;   ///< names the connection in log lines
    const char* settingsKey; ///< the first part of its installation settings' keys
    const char* expiredName; ///< the expired code's name, as the log lines give it
    const char* messageName; ///< the message code's name, as the log lines give it
    ServiceCodes codes;
};

const ServiceTable& GoogleTable();
const ServiceTable& MicrosoftTable();

/// An installation setting that must be given: a missing or empty one fails with its key named.
std::string RequiredSetting(const std::string& key);
/// A service address from the installation settings, without a trailing "/": https, or plain http to
/// this computer only.
std::string ServiceAddress(const std::string& key, const std::string& fallback);
/// The sign-in listener's port ("signIn.port", 8087).
uint16 SignInPort();
/// The address the services send the browser back to ("signIn.redirectAddress").
std::string RedirectAddress();

} // namespace cloud
