#pragma once
// The host with the core, the widgets, Textfeed and Textfeed UI loaded; the dialog driver as the person;
// a folder of text files; and new text providers as the core makes them before a new-source dialog.

#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/IDFile.h"
#include "host/api/Session.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"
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

class DialogFixture : public PlugInTest {
protected:
    /// Runs a Python script with openpyxl in the test folder.
    void Python(const std::string& script) const {
        PlugInTest::Python("import openpyxl\nfrom openpyxl.workbook.defined_name import DefinedName\n" +
                           script);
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
};

} // namespace dialogs_test
