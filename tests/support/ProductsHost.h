#pragma once
// A host with the built plug-ins and a workspace folder, holding one delimited-text data source,
// Products, of three records keyed by id. Scripts run with `s` bound to it.

#include "host/api/Script.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

class ProductsHost : public ::testing::Test {
protected:
    static constexpr const char* kProducts = "id,name,price\n1,Chair,12.00\n2,Table,80.00\n3,Lamp,25.50\n";

    /// The folder is named for the suite, so that suites running at once keep apart.
    explicit ProductsHost(const char* folderName) : folderName_(folderName) {}

    void SetUp() override {
        if (!std::filesystem::exists(QUORVEL_BINARY_DIR "/plugins/quorvel_textfeed.so"))
            GTEST_SKIP() << "The delimited-text provider is not built.";
        folder_ = TestFolder(folderName_);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "workspace");
        source_ = Path("products.csv");
        Write(source_, kProducts);
        StartHost();
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        Run("app.quorvel.createTextDataSource('Products', '" + source_ + "', ',', 'LF', 'id');");
    }

    void TearDown() override {
        SetScriptOutput({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    /// Starts the host afresh on the same workspace folder.
    void StartHost() {
        host_.reset();
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, folder_ / "workspace"});
    }

    std::string Path(const std::string& name) const { return (folder_ / name).generic_string(); }

    static void Write(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    /// What the workspace stores of the first data source.
    nlohmann::json Stored() const {
        return nlohmann::json::parse(Read(folder_ / "workspace" / "data-sources.json"))["dataSources"][0];
    }

    /// The script run before every test script: `s` and a few helpers.
    static std::string Prologue() {
        return "var s = app.dataSources.item('Products');\n"
               "function texts(field) { var t = []; for (var i = 0; i < s.records.length; ++i)"
               " t.push(s.records[i].fields.item(field).content); return t.join('|'); }\n"
               "function fails(f) { try { f(); return 'done'; } catch (e) { return e.message; } }\n"
               "function code(f) { try { f(); return 0; } catch (e) { return e.number; } }\n";
    }

    /// Runs a script on the data source `s` and answers what it printed; a failed script fails the test.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(Prologue() + source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::string source_;
    std::unique_ptr<HostApplication> host_;
    std::string output_;

private:
    const char* folderName_;
};
