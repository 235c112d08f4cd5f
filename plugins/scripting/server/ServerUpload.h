#pragma once
// Sending a local script to the script server: a multipart upload, then its category.

#include "host/api/IDFile.h"

namespace scripting::server {

/// True when the upload and the category step both succeeded; otherwise false with the reason.
bool UploadScript(const IDFile& script, PMString& error, bool encrypt);

/// The multipart body of an upload and the boundary it uses, which the content never holds.
struct UploadBody {
    std::string boundary;
    std::string body;
};
UploadBody MakeUploadBody(const std::string& fileName, const std::string& content);

} // namespace scripting::server
