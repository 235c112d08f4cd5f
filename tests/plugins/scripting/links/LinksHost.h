#pragma once
// A host with the built plug-ins, a price list as a delimited-text data source, and a document.

#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Script.h"
#include "host/api/Session.h"
#include "host/api/Text.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

class LinksHost : public ::testing::Test {
protected:
    static constexpr const char* kPrices = "id,name,price\n"
                                           "1,Chair,12.00\n"
                                           "2,Table,80.00\n"
                                           "3,Lamp,9.50\n";

    void SetUp() override {
        if (!std::filesystem::exists(QUORVEL_BINARY_DIR "/plugins/quorvel_textfeed.so"))
            GTEST_SKIP() << "The delimited-text provider is not built.";
        folder_ = TestFolder("links");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "prices.csv", std::ios::binary) << kPrices;
        host_ =
            std::make_unique<HostApplication>(environment_, HostOptions{{QUORVEL_BINARY_DIR "/plugins"}, {}});
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        Run("app.quorvel.createTextDataSource('Prices', '" + (folder_ / "prices.csv").generic_string() +
            "', ',', 'LF', 'id');");
    }

    void TearDown() override {
        SetScriptOutput({});
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    /// Runs a script that must succeed; answers what it printed.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    /// Runs a script that must fail; answers its error.
    ScriptResult Fails(const std::string& source) {
        const ScriptResult result = RunScriptText(source, "test.js", {});
        EXPECT_FALSE(result.succeeded) << source;
        return result;
    }

    /// A new document with a text frame of the text on its first page; answers the frame.
    UIDRef NewFrame(const PMString& text) {
        IDataBase* document = DocumentUtils::NewDocument("Catalogue");
        const UIDRef page{document, DocumentUtils::QueryDocument(document)->GetPageUIDs().front()};
        return PageItemUtils::CreateTextFrame(page, {0, 0, 200, 100}, text);
    }

    static UIDRef StoryOf(const UIDRef& frame) {
        return {frame.database, Instantiate<ITextFrame>(frame)->GetStoryUID()};
    }

    static PMString TextOf(const UIDRef& story) { return Instantiate<ITextModel>(story)->GetText(); }

    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
    std::string output_;
};
