#include "cloud/CloudService.h"

#include "cloud/CloudErrors.h"
#include "host/api/InstallationSettings.h"
#include "shared/api/QVError.h"

#include <charconv>

namespace cloud {

const ServiceTable& GoogleTable() {
    static const ServiceTable table{
        Service::Google,
        "QVGoogleAuth",
        "google",
        "kQVGoogleAuthAccessTokenExpired",
        "kQVGoogleAuthMessageError",
        {kQVGoogleAuthErrorReturned, kQVGoogleAuthNoActivationCode, kQVGoogleAuthMessageError,
         kQVGoogleAuthPostFailed, kQVGoogleAuthAccessTokenExpired, kQVGoogleAuthGetFailed,
         kQVGoogleDocsMissingJSONValue, kQVGoogleAuthNoRefreshToken, kQVGoogleAuthTokenRevoked,
         kQVGoogleAuthInvalidGrant, kQVGoogleDocsWriteBackNotFound, kQVGoogleDocsSpreadsheetNotFound,
         kQVGoogleDocsSpreadsheetHasNoSheets, kQVGoogleDocsSheetNotFound, kQVGoogleDocsWriteBackCustomField,
         kQVGoogleDocsWriteBackNoKeyField}};
    return table;
}

const ServiceTable& MicrosoftTable() {
    static const ServiceTable table{
        Service::Microsoft,
        "QVMSOfficeConnection",
        "microsoft",
        "kQVMSOfficeAuthAccessTokenExpired",
        "kQVMSOfficeAuthMessageError",
        {kQVMSOfficeAuthErrorReturned, kQVMSOfficeAuthNoActivationCode, kQVMSOfficeAuthMessageError,
         kQVMSOfficeAuthPostFailed, kQVMSOfficeAuthAccessTokenExpired, kQVMSOfficeAuthGetFailed,
         kQVMSOfficeMissingJSONValue, kQVMSOfficeAuthNoRefreshToken, kQVMSOfficeAuthTokenRevoked,
         kQVMSOfficeAuthInvalidGrant, kQVMSOfficeWriteBackNotFound, kQVMSOfficeWorkbookNotFound,
         kQVMSOfficeWorkbookHasNoSheets, kQVMSOfficeSheetNotFound, kQVMSOfficeWriteBackCustomField,
         kQVMSOfficeWriteBackNoKeyField}};
    return table;
}

std::string RequiredSetting(const std::string& key) {
    const auto value = InstallationSettings::Get(key);
    if (!value || value->empty())
        throw QVError(kQVCloudSettingMissing, PMString(key));
    return *value;
}

namespace {

bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

std::string ServiceAddress(const std::string& key, const std::string& fallback) {
    std::string address = InstallationSettings::Get(key, fallback);
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (address.starts_with("https://") && address.size() > 8)
        return address;
    if (address.starts_with("http://")) {
        const std::string_view rest = std::string_view(address).substr(7);
        const std::size_t end = rest.find_first_of("/?#");
        std::string_view host = rest.substr(0, end);
        if (!host.starts_with('[')) {
            host = host.substr(0, host.find(':'));
        } else {
            host = host.substr(0, host.find(']') + 1);
        }
        if (IsLoopbackHost(host))
            return address;
    }
    throw QVError(kQVCloudSettingInsecure, PMString(key));
}

uint16 SignInPort() {
    const std::string text = InstallationSettings::Get("signIn.port", "8087");
    uint16 port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0)
        throw QVError(kQVCloudSettingMissing, PMString("signIn.port"));
    return port;
}

std::string RedirectAddress() {
    // The loopback address itself, on which the listener waits: "localhost" may name another one.
    return InstallationSettings::Get("signIn.redirectAddress",
                                     "http://127.0.0.1:" + std::to_string(SignInPort()));
}

} // namespace cloud
