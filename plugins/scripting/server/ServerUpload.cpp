#include "server/ServerUpload.h"

#include "core/api/IQVGeneralUtils.h"
#include "frame/StringHelpers.h"
#include "host/api/Alerts.h"
#include "host/api/Session.h"
#include "server/ServerRequests.h"
#include "shared/api/StringHelpers.h"

namespace scripting::server {

namespace {

constexpr const char* kBoundary = "----PUXIBsgiZgmtmbfhp1YivYneefRjuhrped";

/// The file name for the form's quoted filename: a double quote, CR or LF cannot stand there.
std::string QuotedFileName(const std::string& name) {
    std::string out;
    for (const char each : name) {
        switch (each) {
        case '"':
            out += "%22";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += each;
        }
    }
    return out;
}

/// "host:port" of an address.
std::string HostOf(const std::string& address) {
    const auto start = address.find("://");
    const auto from = start == std::string::npos ? 0 : start + 3;
    return address.substr(from, address.find('/', from) - from);
}

bool PostUpload(const IDFile& script, const std::string& content, PMString& error) {
    error.Clear();
    const std::string name = script.path().filename().string();
    const UploadBody upload = MakeUploadBody(name, content);
    const std::string address = UploadServerAddress();
    const std::vector<PMString> headers{
        PMString(("POST " + name + " HTTP/1.1").c_str()),
        PMString(("Host: " + HostOf(address)).c_str()),
        "Connection: keep-alive",
        "accept: */*",
        "access-control-request-method: POST",
        "accept-encoding: gzip, deflate, br",
        "accept-language: en-GB,en-US;q=0.9,en;q=0.8",
        PMString(
            "user-agent: Mozilla/5.0 (Macintosh; Intel Mac OS X 10_13_2) AppleWebKit/537.36 (KHTML, like "
            "Gecko) Chrome/84.0.4147.135 Safari/537.36"),
        "sec-fetch-dest: empty",
        "sec-fetch-mode: cors",
        "sec-fetch-site: cross-site",
        PMString(("Content-Length: " + std::to_string(upload.body.size())).c_str()),
        PMString(("Content-Type: multipart/form-data; boundary=" + upload.boundary).c_str()),
    };
    int32 status = 0;
    PMString reason;
    const auto answer = Post(address + "/access/upload_script_file", headers, upload.body, reason, &status);
    error = reason;
    if (!answer && status != 0) {
        error += PMString(";Failed to upload file, error ") + PMString::FromNumber(int64{status});
        return false;
    }
    return answer.has_value();
}

bool AssignCategory(const IDFile& script, PMString& error) {
    const std::filesystem::path parent = script.path().parent_path();
    if (parent.empty() || parent.filename().empty()) {
        error = PMString("unknown folder name.");
        return false;
    }
    // The person says whether the script goes under its folder's name; declining still succeeds.
    PMString question =
        TranslatedOr("0x53500kQVUseCategoryNameScriptFilesKey", "File the script under the category \"^1\"?");
    ReplaceAllNotTranslatable(question, PMString("^1"), PMString(parent.filename().generic_string()));
    const PMString buttons[] = {PMString("Yes"), PMString("No")};
    if (CAlert::ModalAlert(question, buttons, 0) != 0)
        return true;
    const std::string body = "filename=" + PercentEncoded(script.path().filename().string()) +
                             "&category=" + PercentEncoded(parent.filename().string());
    PMString reason;
    const auto answer =
        Post(ScriptServerAddress() + "/access/auto_set_script_file_category", {}, body, reason);
    if (!answer) {
        error = reason;
        return false;
    }
    if (answer->empty()) {
        error += TranslatedOr("0x53500kQVScriptingFailedToSetServerCategoryScriptError",
                              "The script server did not answer the category.");
        return false;
    }
    return true;
}

} // namespace

UploadBody MakeUploadBody(const std::string& fileName, const std::string& content) {
    std::string boundary = kBoundary;
    for (int suffix = 1; content.find(boundary) != std::string::npos; ++suffix)
        boundary = kBoundary + std::to_string(suffix);
    std::string body = "--" + boundary + "\r\n";
    body +=
        "Content-Disposition: form-data; name=\"upload\"; filename=\"" + QuotedFileName(fileName) + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    body += content;
    body += "\r\n--" + boundary + "--\r\n\r\n";
    return {boundary, body};
}

bool UploadScript(const IDFile& script, PMString& error, bool encrypt) {
    const auto content = FileUtils::ReadFile(script);
    // A NUL would cut the text short: the server would keep a part of the script.
    if (!content || content->find('\0') != std::string::npos || !PMString::FromUTF8(*content)) {
        error = PMString("Failed to load file.");
        return false;
    }
    std::string text = *content;
    if (encrypt) {
        const auto cipher = QueryUtils<IQVGeneralUtils>();
        if (!cipher || !cipher->EncryptText(text, UploadEncryptionKey())) {
            error = PMString("Failed to encrypt file.");
            return false;
        }
    }
    if (!PostUpload(script, text, error))
        return false;
    if (!AssignCategory(script, error)) {
        error += PMString("Failed to set script file category on DAM server.");
        return false;
    }
    return true;
}

} // namespace scripting::server
