#pragma once
// The host with the core, the widgets, Textfeed and Textfeed UI loaded; the dialog driver as the person;
// a folder of text files; and new text providers as the core makes them before a new-source dialog.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "support/DialogDriver.h"
#include "support/TestEnvironment.h"
#include "textfeed-ui/api/IQVUIDataProvider.h"
#include "textfeed/api/IQVTextfeedData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace dialogs_test {

/// Every label and entry the person sees has a text of its own.
inline void ExpectTranslated(const IWidget& widget) {
    const auto check = [&](const PMString& text) {
        if (text.IsTranslatable() && !text.empty()) {
            EXPECT_NE(text.Translate(), text) << "untranslated: " << text.ToUTF8();
        }
    };
    check(widget.GetLabel());
    for (int32 index = 0; index < widget.GetEntryCount(); ++index)
        check(widget.GetEntry(index));
    for (int32 index = 0; index < widget.GetChildCount(); ++index)
        ExpectTranslated(*widget.GetChild(index));
}

class DialogFixture : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("textfeed-ui-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        host_ = std::make_unique<HostApplication>(
            environment_, HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt});
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).generic_string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    /// Runs a Python script with openpyxl in the test folder.
    void Python(const std::string& script) const {
        const std::string file = Write(
            "script.py",
            "import openpyxl\nfrom openpyxl.workbook.defined_name import DefinedName\n" + script);
        const std::string command = "cd '" + folder_.string() + "' && /usr/bin/python3 '" + file + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << script;
    }
    static std::string Read(const std::string& path) {
        return FileUtils::ReadFile(IDFile(path)).value_or("<missing>");
    }

    /// A text provider's boss as the core hands it to the dialog of a new data source: with the source
    /// flag that lets the person name it.
    static InterfacePtr<IPMUnknown> NewProvider(const std::string& providerID = "File") {
        auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider(providerID);
        EXPECT_TRUE(boss);
        InterfacePtr<IQVDataProvider>(boss)->SetSourceFlags(2);
        return boss;
    }
    static InterfacePtr<IQVUIDataProvider> UIOf(const InterfacePtr<IPMUnknown>& boss) {
        InterfacePtr<IQVUIDataProvider> ui(boss);
        EXPECT_TRUE(ui) << "the provider's boss carries its user interface";
        return ui;
    }
    static InterfacePtr<IQVWorkspaceDataSources> Sources() {
        return QueryWorkspaceInterface<IQVWorkspaceDataSources>();
    }

    TestEnvironment environment_;
    std::filesystem::path folder_;
    std::unique_ptr<HostApplication> host_;
};

} // namespace dialogs_test
