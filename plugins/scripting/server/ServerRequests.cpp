#include "server/ServerRequests.h"

#include "core/api/IQVHTTPUtils.h"
#include "frame/StringHelpers.h"
#include "host/api/InstallationSettings.h"
#include "host/api/Session.h"

namespace scripting::server {

std::string ScriptServerAddress() {
    return InstallationSettings::Get("scriptServer.address", "https://scripts.quorvel.com/dam");
}

std::string UploadServerAddress() {
    return InstallationSettings::Get("scriptServer.uploadAddress", "http://127.0.0.1:9000");
}

std::string UploadEncryptionKey() {
    return InstallationSettings::Get("scriptServer.encryptionKey", "06PufwyOwlhHjjVqfm");
}

std::optional<std::string> Post(const std::string& address, const std::vector<PMString>& headerLines,
                                std::string_view body, PMString& error, int32* status) {
    const auto http = QueryUtils<IQVHTTPUtils>();
    if (!http) {
        error += PMString("No HTTP client is installed.");
        return std::nullopt;
    }
    HTTPResponse response;
    PMString reason;
    const ErrorCode code = http->HTTPPost(address, headerLines, body, response, reason);
    if (status)
        *status = response.status;
    if (code != kSuccess) {
        error = reason;
        return std::nullopt;
    }
    if (response.status < 200 || response.status > 299)
        return std::nullopt;
    return std::move(response.body);
}

PMString WithNumber(PMString text, int64 number) {
    ReplaceAllNotTranslatable(text, PMString("^1"), PMString::FromNumber(number));
    return text;
}

PMString WithName(PMString text, const std::string& name) {
    ReplaceAllNotTranslatable(text, PMString("^1"), NewPMStringFromUTF8(name).value_or(PMString()));
    return text;
}

bool IsSafeName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace scripting::server
