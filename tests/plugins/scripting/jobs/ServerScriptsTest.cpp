// The script library against a loopback script server: install, keep in step, upload and file.
#include "AutomationFixture.h"
#include "host/api/InstallationSettings.h"
#include "scripting/api/IQVManageServerScripts.h"

#include <cstdlib>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <sodium.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs the script library against an HTTP server in the same process, on a loopback port picked at
// set-up. A test fills the list and the scripts through Serve, calls the library, then looks at
// the files under the scripts folder, at the questions and progress the fixture recorded, and at
// the requests the handlers stored. The handlers run on the server's threads, so they share the
// lists and status codes with the test under one mutex. Set-up order matters: server, settings
// file, reload, fixture, and then the library, which must see the loopback addresses.
class ServerScripts : public Automation {
protected:
    void SetUp() override {
        // The reply is list_ exactly as it stands, labelled as JSON even when a test puts in text
        // that does not parse.
        server_.Post("/dam/access/get_script_file_info",
                     [this](const httplib::Request&, httplib::Response& answer) {
                         std::lock_guard lock(mutex_);
                         answer.set_content(list_, "application/json");
                     });
        server_.Post(R"(/dam/access/script_file_download/(.+))", [this](const httplib::Request& request,
                                                                        httplib::Response& answer) {
            std::lock_guard lock(mutex_);
            // The name is percent-decoded so that it matches the plain names Serve uses as keys;
            // false leaves a plus sign in the path as it is.
            const auto found = scripts_.find(httplib::detail::decode_url(request.matches[1], false));
            // The content "error page" is a marker: such a script is listed but its download fails
            // with status 500, just as an unknown name does.
            if (found == scripts_.end() || found->second == "error page") {
                answer.status = 500;
                answer.set_content("error page", "text/html");
                return;
            }
            answer.set_content(found->second, "application/octet-stream");
        });
        // This route has no /dam prefix while the other three have it, so an upload arrives only
        // if the library uses the separate upload address from the settings.
        server_.Post(
            "/access/upload_script_file", [this](const httplib::Request& request, httplib::Response& answer) {
                std::lock_guard lock(mutex_);
                const auto file = request.get_file_value("upload");
                // The raw headers are kept beside the parsed part because the parsed part shows
                // neither the boundary nor the length of the whole body.
                uploads_.push_back({file.filename, file.content, request.get_header_value("Content-Length"),
                                    request.get_header_value("Content-Type")});
                // The upload is stored before the status is set, so a refused upload still counts
                // in uploads_.
                answer.status = uploadStatus_;
                answer.set_content("stored", "text/plain");
            });
        server_.Post("/dam/access/auto_set_script_file_category",
                     [this](const httplib::Request& request, httplib::Response& answer) {
                         std::lock_guard lock(mutex_);
                         // Both forms are kept: the raw body shows how the fields were escaped,
                         // the parameters what a server reads from them.
                         categories_.push_back({request.body, request.get_param_value("filename"),
                                                request.get_param_value("category")});
                         answer.status = categoryStatus_;
                         answer.set_content("ok", "text/plain");
                     });
        // Binding comes first because the port must be known for the settings file; the listening
        // call blocks until stop() and so needs its own thread.
        const int port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const std::string address = "http://127.0.0.1:" + std::to_string(port);
        // The process id in the name keeps test processes that run side by side from sharing a
        // settings file.
        settings_ =
            fs::temp_directory_path() / ("automation-settings-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete on disk before the settings are reloaded.
        std::ofstream(settings_) << "{\"scriptServer.address\": \"" << address << "/dam\", "
                                 << "\"scriptServer.uploadAddress\": \"" << address << "\", "
                                 << "\"scriptServer.libraryFolder\": \""
                                 << fs::temp_directory_path().generic_string() << "/automation-library-"
                                 << ::getpid() << "\"}";
        ::setenv("QUORVEL_SETTINGS", settings_.c_str(), 1);
        // This must follow the environment variable and come before the fixture's set-up and the
        // library query, or they would run with earlier settings.
        InstallationSettings::Reload();
        Automation::SetUp();
        library_ = QueryUtils<IQVManageServerScripts>();
        ASSERT_TRUE(library_);
        PMString path;
        ASSERT_TRUE(library_->GetServerScriptsFolder(path));
        scripts_folder_ = fs::path(path.ToUTF8());
        // Starts from an empty folder, so that files left by an earlier test cannot count as
        // installed scripts.
        fs::remove_all(scripts_folder_);
        fs::create_directories(scripts_folder_);
    }

    void TearDown() override {
        // The interface is let go before the fixture is torn down, so it is not held across that
        // step.
        library_ = {};
        Automation::TearDown();
        // stop() makes the listening call return. Without it join() would wait forever, and a
        // thread that was never joined would end the process when destroyed.
        server_.stop();
        thread_.join();
        fs::remove_all(scripts_folder_.parent_path());
        fs::remove(settings_);
        ::unsetenv("QUORVEL_SETTINGS");
        // Reloading after the variable is gone keeps later tests from working with the address of
        // a stopped server.
        InstallationSettings::Reload();
    }

    /// Serves these scripts ({name, category id, content}) with these categories.
    void Serve(const std::vector<std::tuple<std::string, std::string, std::string>>& scripts,
               const std::string& categories = R"([{"id": 1, "name": "Layout"}, {"id": 2, "name": "Old"}])") {
        // List and contents change under one lock, so no request sees a half-built list.
        std::lock_guard lock(mutex_);
        scripts_.clear();
        list_ = R"({"scriptfiles": [)";
        for (const auto& [name, category, content] : scripts) {
            // A list that still ends in '[' has no entry yet and gets no comma. Names are pasted
            // in without escaping, so a test that needs a backslash in a name must write the JSON
            // escape itself.
            list_ += (list_.back() == '[' ? "" : ",") + std::string(R"({"filename": ")") + name +
                     R"(", "category_id": )" + category + "}";
            scripts_[name] = content;
        }
        list_ += R"(], "categories": )" + categories + "}";
    }

    // Gives the result and the message together. The tests expect the number of scripts installed,
    // -1 when all were up to date already, and 0 when nothing was installed for another reason,
    // such as a bad list or a "No".
    std::pair<int32, std::string> Install(bool overwrite = false) {
        PMString message;
        const int32 result = library_->InstallServerScripts(message, overwrite);
        return {result, message.ToUTF8()};
    }

    fs::path Local(const std::string& name) const { return scripts_folder_ / name; }

    // Puts a script in place as if installed earlier. Binary mode keeps the bytes as given, since
    // the library compares contents.
    void Put(const std::string& name, const std::string& content) const {
        fs::create_directories(Local(name).parent_path());
        std::ofstream(Local(name), std::ios::binary) << content;
    }

    struct Upload {
        std::string filename, content, contentLength, contentType;
    };
    struct CategoryRequest {
        std::string body, filename, category;
    };

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string list_;
    std::map<std::string, std::string> scripts_;
    std::vector<Upload> uploads_;
    std::vector<CategoryRequest> categories_;
    // Tests change the two status codes between library calls, when no request is under way.
    int uploadStatus_ = 200;
    int categoryStatus_ = 200;
    fs::path settings_;
    fs::path scripts_folder_;
    InterfacePtr<IQVManageServerScripts> library_;
};

using Result = std::pair<int32, std::string>;

// Category 1 is named "Layout", so a.js lands in that folder; category 0 is not in the list, and
// b.js goes to the top folder. The expected progress also fixes the order: both downloads end
// before the first script is installed.
TEST_F(ServerScripts, NewScriptsGoIntoTheirCategoryFoldersAndThenAllIsUpToDate) {
    Serve({{"a.js", "1", "print('a');"}, {"b.js", "0", "print('b');"}});
    EXPECT_EQ(Install(), Result(2, "2 scripts installed."));
    EXPECT_EQ(Read(Local("Layout/a.js")), "print('a');");
    EXPECT_EQ(Read(Local("b.js")), "print('b');");
    // The progress says what is being done, script by script.
    EXPECT_EQ(environment_.tasks,
              (std::vector<std::string>{"Checking the installed scripts", "Downloading a.js",
                                        "Downloading b.js", "Installing a.js", "Installing b.js"}));
    EXPECT_EQ(Install(), Result(-1, "All scripts are up to date."));
    // Leave to overwrite makes no difference when nothing differs: the result is still -1, not 2.
    EXPECT_EQ(Install(true), Result(-1, "All scripts are up to date."));

    EXPECT_TRUE(environment_.questions.empty());

    // A changed script: the person is asked; "No" keeps it, no answer replaces it.
    Serve({{"a.js", "1", "print('a2');"}, {"b.js", "0", "print('b');"}});
    environment_.answer = 1;
    EXPECT_EQ(Install().first, 0);
    EXPECT_EQ(Read(Local("Layout/a.js")), "print('a');");
    ASSERT_EQ(environment_.questions.size(), 1u);
    EXPECT_NE(environment_.questions[0].find("'a.js'"), std::string::npos) << environment_.questions[0];
    environment_.answer.reset();
    EXPECT_EQ(Install(), Result(1, "1 script installed."));
    EXPECT_EQ(Read(Local("Layout/a.js")), "print('a2');");

    // Several are named in one question; leave to overwrite replaces them without one.
    Serve({{"a.js", "1", "print('a3');"}, {"b.js", "0", "print('b3');"}});
    environment_.answer = 1;
    EXPECT_EQ(Install().first, 0);
    // The questions add up over the test: one declined, one left without an answer, and now the
    // one for both scripts, at index 2.
    ASSERT_EQ(environment_.questions.size(), 3u);
    EXPECT_NE(environment_.questions[2].find("2 local scripts"), std::string::npos)
        << environment_.questions[2];
    EXPECT_NE(environment_.questions[2].find("'a.js', 'b.js'"), std::string::npos)
        << environment_.questions[2];
    EXPECT_EQ(Install(true), Result(2, "2 scripts installed."));
    EXPECT_EQ(environment_.questions.size(), 3u);
    EXPECT_EQ(Read(Local("b.js")), "print('b3');");
}

// One changed script is enough to make an overwriting install count both, so the result is 2
// although same.js is not written again. Inode numbers show which file was really replaced.
TEST_F(ServerScripts, OverwritingCountsEveryScriptAndLeavesTheSameBytesUntouched) {
    Put("Layout/same.js", "print('same');");
    Put("changed.js", "print('old');");
    Serve({{"same.js", "1", "print('same');"}, {"changed.js", "0", "print('new');"}});
    const auto inode = [this](const std::string& name) {
        // A missing file gives inode 0.
        struct stat status {};
        return ::stat(Local(name).c_str(), &status) == 0 ? status.st_ino : ino_t{0};
    };
    const ino_t same = inode("Layout/same.js"), changed = inode("changed.js");
    EXPECT_EQ(Install(true), Result(2, "2 scripts installed."));
    EXPECT_TRUE(environment_.questions.empty());
    EXPECT_EQ(inode("Layout/same.js"), same);
    // A different number shows that the new text came as another file put in the old one's place,
    // not as a write into the existing file.
    EXPECT_NE(inode("changed.js"), changed);
    EXPECT_EQ(Read(Local("changed.js")), "print('new');");
}

TEST_F(ServerScripts, AScriptWhoseCategoryChangedIsRefiledAndStillCompared) {
    Put("Old/c.js", "print('c');");
    Put("Old/d.js", "local d");
    Put("Layout/d.js", "other d");
    Serve({{"c.js", "1", "print('c');"}, {"d.js", "1", "other d"}});
    // Moving c.js from Old to Layout is not an install, so the count is 0 with no message, and not
    // the -1 of a run that found all in step.
    EXPECT_EQ(Install(), Result(0, ""));
    EXPECT_EQ(Read(Local("Layout/c.js")), "print('c');");
    // What stood at the new place is not destroyed, and neither is the copy that could not move there.
    EXPECT_EQ(Read(Local("Layout/d.js")), "other d");
    EXPECT_EQ(Read(Local("Old/d.js")), "local d");
    EXPECT_FALSE(fs::exists(Local("Old/c.js")));
}

// Five of the six fail: three by their own names, x.js because its category is named "..", and
// page.js because its download gives status 500. The one good script is still installed.
TEST_F(ServerScripts, UnsafeNamesAndErrorPagesAreNeverInstalled) {
    Serve({{"../evil.js", "0", "evil"},
           {"a\\\\b.js", "0", "evil"},
           {"..", "0", "evil"},
           {"x.js", "3", "x"},
           {"page.js", "0", "error page"},
           {"good.js", "1", "good"}},
          R"([{"id": 1, "name": "Layout"}, {"id": 3, "name": ".."}])");
    const Result result = Install();
    EXPECT_EQ(result.first, 1);
    // rfind from position 0 tests for a prefix; what follows the two counts is not checked, but
    // shown if the test fails.
    EXPECT_EQ(result.second.rfind("1 script installed.5 scripts failed.", 0), 0u) << result.second;
    EXPECT_EQ(Read(Local("Layout/good.js")), "good");
    // These are the places the names would reach if joined to the scripts folder: "../evil.js" and
    // "../x.js" both end up one level above it.
    EXPECT_FALSE(fs::exists(scripts_folder_.parent_path() / "evil.js"));
    EXPECT_FALSE(fs::exists(scripts_folder_.parent_path() / "x.js"));
    EXPECT_FALSE(fs::exists(Local("page.js")));
}

TEST_F(ServerScripts, ABadListChangesNothing) {
    // The id 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, the id of a real category,
    // so the test wants it reported as missing.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"scriptfiles": [], "categories": [{"id": 1, "name": "L"}]})",
         "DAM Server script files is empty."},
        {R"({"scriptfiles": [{"filename": "a.js", "category_id": 4294967297}], "categories": [{"id": 1, "name": "L"}]})",
         "Category id missing from scriptfiles DAM Server JSON."},
        {R"({"scriptfiles": [{"filename": "a.js", "category_id": 1}]})", "DAM Server categories is empty."},
        {"not json", "Failed to parse JSON from DAM Server:not json"},
    };
    Put("keep.js", "mine");
    for (const auto& [list, message] : cases) {
        {
            // The lock must be released before Install: the handler needs the same mutex, and the
            // test would otherwise wait for an answer that cannot come.
            std::lock_guard lock(mutex_);
            list_ = list;
        }
        EXPECT_EQ(Install(), Result(0, message));
    }
    EXPECT_EQ(Read(Local("keep.js")), "mine");
}

TEST_F(ServerScripts, AnUploadIsOneWholeMultipartFileAndThenItsCategory) {
    // Folder and file name hold characters with a meaning in forms and headers ('&', '=', '"'),
    // and the text holds the boundary normally used.
    const auto script =
        Write("Lay&out=1/we\"ird.js", "var b = '----PUXIBsgiZgmtmbfhp1YivYneefRjuhrped';\r\n");
    PMString error;
    ASSERT_TRUE(library_->UploadScriptFile(IDFile(script), error)) << error.ToUTF8();
    ASSERT_EQ(uploads_.size(), 1u);
    EXPECT_EQ(uploads_[0].filename, "we%22ird.js");
    EXPECT_EQ(uploads_[0].content, Read(script));
    // The content holds the usual boundary, so the upload takes another.
    const std::string boundary = "----PUXIBsgiZgmtmbfhp1YivYneefRjuhrped1";
    EXPECT_EQ(uploads_[0].contentType, "multipart/form-data; boundary=" + boundary);
    // The body is rebuilt by hand to check the length sent. It counts the empty line after the
    // closing boundary too, so a change of even one line break shows.
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"" +
                             "we%22ird.js\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                             Read(script) + "\r\n--" + boundary + "--\r\n\r\n";
    EXPECT_EQ(uploads_[0].contentLength, std::to_string(body.size()));
    ASSERT_EQ(categories_.size(), 1u);
    // Unescaped, "category=Lay&out=1" would be read as two fields, category "Lay" and out "1".
    EXPECT_EQ(categories_[0].body, "filename=we%22ird.js&category=Lay%26out%3D1");
    EXPECT_EQ(categories_[0].filename, "we\"ird.js");
    EXPECT_EQ(categories_[0].category, "Lay&out=1");
}

TEST_F(ServerScripts, TheCategoryIsSetOnlyWhenThePersonSaysSo) {
    const auto script = Write("Layout/a.js", "print(1);");
    PMString error;
    environment_.answer = 1;
    // Declining the category is not an error: the upload stands and the call succeeds.
    ASSERT_TRUE(library_->UploadScriptFile(IDFile(script), error)) << error.ToUTF8();
    EXPECT_EQ(uploads_.size(), 1u);
    EXPECT_TRUE(categories_.empty());
    ASSERT_EQ(environment_.questions.size(), 1u);
    EXPECT_NE(environment_.questions[0].find("Layout"), std::string::npos) << environment_.questions[0];

    environment_.answer.reset();
    ASSERT_TRUE(library_->UploadScriptFile(IDFile(script), error)) << error.ToUTF8();
    EXPECT_EQ(categories_.size(), 1u);
}

TEST_F(ServerScripts, AFailedUploadOrCategoryIsReported) {
    const auto script = Write("Layout/a.js", "print(1);");
    PMString error;
    uploadStatus_ = 500;
    EXPECT_FALSE(library_->UploadScriptFile(IDFile(script), error));
    EXPECT_EQ(error.ToUTF8(), ";Failed to upload file, error 500");
    // After a refused upload no category is sent.
    EXPECT_TRUE(categories_.empty());

    uploadStatus_ = 200;
    categoryStatus_ = 404;
    // The call fails although the file itself was stored; only the second request was refused.
    EXPECT_FALSE(library_->UploadScriptFile(IDFile(script), error));
    EXPECT_EQ(error.ToUTF8(), "Failed to set script file category on DAM server.");

    // The length 3 is needed because a string built from the literal alone would end at the zero
    // byte. Such a file is refused before anything is sent, so uploads_ stays at the two earlier
    // requests.
    EXPECT_FALSE(library_->UploadScriptFile(IDFile(Write("Layout/nul.js", std::string("a\0b", 3))), error));
    EXPECT_EQ(error.ToUTF8(), "Failed to load file.");
    EXPECT_EQ(uploads_.size(), 2u);
}

/// What the script server does with an encrypted upload: undoes the secret box under the shared key.
std::optional<std::string> Decrypted(const std::string& upload, const std::string& keyText) {
    // sodium_init gives 1 when the library is already set up; only a negative value is a failure.
    if (sodium_init() < 0)
        return std::nullopt;
    // Base64 text decodes to fewer bytes than it has characters, so the upload's own size is room
    // enough.
    std::vector<unsigned char> sealed(upload.size());
    std::size_t length = 0;
    // The decoded bytes are the nonce, then the authentication tag with the encrypted text. The
    // length check must come before the subtraction below, which would wrap round for shorter
    // input.
    if (sodium_base642bin(sealed.data(), sealed.size(), upload.data(), upload.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    unsigned char key[crypto_secretbox_KEYBYTES];
    // The key text may have any length; hashing it gives the fixed number of bytes the secret box
    // needs.
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(keyText.data()),
                       keyText.size(), nullptr, 0);
    // For the 35-byte script of the test below, 75 bytes are decoded: 24 of nonce, 16 of tag and
    // 35 of text, or 100 characters in Base64.
    std::string text(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before any text is given out, so a wrong key ends in nullopt rather than
    // in garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()),
                                   sealed.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, sealed.data(), key) != 0)
        return std::nullopt;
    return text;
}

TEST_F(ServerScripts, AnEncryptedUploadIsReadOnlyWithTheServersKey) {
    // The two-byte letter and the CRLF must come back byte for byte, which rules out a change of
    // encoding or line ends on the way.
    const std::string text = "var price = 'caf\xC3\xA9';\r\nprint(price);";
    const auto script = Write("Layout/secret.js", text);
    PMString error;
    ASSERT_TRUE(library_->UploadScriptFile(IDFile(script), error, true)) << error.ToUTF8();
    ASSERT_TRUE(library_->UploadScriptFile(IDFile(script), error, true)) << error.ToUTF8();
    ASSERT_EQ(uploads_.size(), 2u);
    EXPECT_EQ(uploads_[0].content.find("price"), std::string::npos);
    // A fresh nonce each time: the same script never looks the same twice.
    EXPECT_NE(uploads_[0].content, uploads_[1].content);
    // The key is the installation's default, as the server has it.
    EXPECT_EQ(Decrypted(uploads_[0].content, "06PufwyOwlhHjjVqfm"), text);
    EXPECT_EQ(Decrypted(uploads_[1].content, "06PufwyOwlhHjjVqfm"), text);
    EXPECT_EQ(Decrypted(uploads_[0].content, "another key"), std::nullopt);
    // Encrypted scripts are filed under their category like plain ones.
    EXPECT_EQ(categories_.size(), 2u);
}

} // namespace
