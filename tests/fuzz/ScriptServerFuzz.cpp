// The script server's answers: its list of scripts and categories, and each download. The first byte
// picks the download status, whether local scripts are already there, and whether to overwrite; then
// comes the list, and after a NUL byte, if any, the content of every download.
#include "FuzzHost.h"
#include "host/api/InstallationSettings.h"
#include "host/api/ObjectModel.h"
#include "scripting/api/IQVManageServerScripts.h"

#include <cstddef>
#include <cstdint>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The server answers on threads of its own while the fuzz target calls Serve and then Install, so
// the list, the download and its status are touched only under mutex_.
class ScriptServer {
public:
    ScriptServer() {
        server_.Post("/dam/access/get_script_file_info",
                     [this](const httplib::Request&, httplib::Response& answer) {
                         const std::lock_guard lock(mutex_);
                         answer.set_content(list_, "application/json");
                     });
        server_.Post(R"(/dam/access/script_file_download/(.+))",
                     [this](const httplib::Request&, httplib::Response& answer) {
                         const std::lock_guard lock(mutex_);
                         answer.status = downloadStatus_;
                         answer.set_content(download_, "application/octet-stream");
                     });
        // Binding comes before the thread starts, because the port has to be known for the
        // settings text that the host reads.
        const int port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const std::string address = "http://127.0.0.1:" + std::to_string(port);
        const fs::path library =
            fs::temp_directory_path() / ("quorvel-fuzz-library-" + std::to_string(::getpid()));
        host_ = std::make_unique<FuzzHost>("server", "{\"scriptServer.address\": \"" + address +
                                                         "/dam\", \"scriptServer.uploadAddress\": \"" +
                                                         address + "\", \"scriptServer.libraryFolder\": \"" +
                                                         library.generic_string() + "\"}");
        // The interface can be asked for only once the host exists. The folder comes from the
        // interface itself, so Install clears the one the scripts really go to.
        scripts_ = QueryUtils<IQVManageServerScripts>();
        PMString path;
        scripts_->GetServerScriptsFolder(path);
        folder_ = fs::path(path.ToUTF8());
    }

    // Called before Install, whose requests fetch these values. The lock is released on return, so
    // the handlers can take it.
    void Serve(std::string list, std::string download, int status) {
        const std::lock_guard lock(mutex_);
        list_ = std::move(list);
        download_ = std::move(download);
        downloadStatus_ = status;
    }

    void Install(bool withLocalScripts, bool overwrite) {
        std::error_code ignored;
        // Each input starts from the same folder, whatever the last one installed; otherwise a
        // kept case could behave differently when replayed alone.
        fs::remove_all(folder_, ignored);
        fs::create_directories(folder_ / "Layout", ignored);
        // Gives a listed script of the same name an existing file to meet, both at the top and in
        // a subfolder.
        if (withLocalScripts) {
            std::ofstream(folder_ / "a.js") << "print(1);";
            std::ofstream(folder_ / "Layout" / "b.js") << "print(2);";
        }
        PMString message;
        (void)scripts_->InstallServerScripts(message, overwrite);
        host_->Forget();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string list_, download_;
    int downloadStatus_ = 200;
    std::unique_ptr<FuzzHost> host_;
    // Declared after host_, so the interface is released before the host goes.
    InterfacePtr<IQVManageServerScripts> scripts_;
    fs::path folder_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never deleted: the listening thread is still joinable, and destroying a joinable std::thread
    // ends the process.
    static ScriptServer* server = new ScriptServer();
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // For the bytes 05 "[]" 00 "x" the NUL is at 2, so the list is "[]" and the download "x"; 05
    // sets bits 0 and 2, which means status 500, no local scripts, and overwrite. Without a NUL,
    // substr(0, npos) takes everything as the list.
    const std::size_t nul = rest.find('\0');
    const std::string list = rest.substr(0, nul);
    const std::string download = nul == std::string::npos ? "print(1);" : rest.substr(nul + 1);
    server->Serve(list, download, (choice & 1) ? 500 : 200);
    server->Install(choice & 2, choice & 4);
    return 0;
}
