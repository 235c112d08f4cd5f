#pragma once
// What the library and the upload share: the script server's settings, one POST that only a 2xx answer
// counts as done, the plug-in's messages, and the test that keeps a server's name out of a path.

#include "host/api/PMString.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scripting::server {

/// The script server's base address (its path is "/dam"), from the installation settings.
std::string ScriptServerAddress();
/// Where uploads go.
std::string UploadServerAddress();
/// The key the server reads encrypted uploads with.
std::string UploadEncryptionKey();

/// The answer of a POST, or none: when the request failed its reason becomes the error text. A status
/// outside 2xx is a failure too: an error page is never taken for content.
std::optional<std::string> Post(const std::string& address, const std::vector<PMString>& headerLines,
                                std::string_view body, PMString& error, int32* status = nullptr);

/// "^1" replaced by the number.
PMString WithNumber(PMString text, int64 number);
/// "^1" replaced by a name from the server, which is UTF-8.
PMString WithName(PMString text, const std::string& name);

/// Whether a name from the server may become a part of a local path.
bool IsSafeName(std::string_view name);

} // namespace scripting::server
