#pragma once
// The host with the core and Textfeed plug-ins loaded, a folder for books, and helpers that run Python's
// openpyxl and read record sets back as tables of UTF-8 texts.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/IDFile.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "support/PlugInTest.h"
#include "textfeed/api/IQVExcelDataProviderData.h"
#include "textfeed/api/IQVExcelDataProviderProcessor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace excel_test {

using Table = std::vector<std::vector<std::string>>;

class ExcelTest : public PlugInTest {
protected:
    /// Runs a Python script (openpyxl imported, datetime too) in the test folder; answers its output.
    std::string Python(const std::string& script) const {
        return PlugInTest::Python(
            "import openpyxl, datetime\nfrom openpyxl.workbook.defined_name import DefinedName\n" + script);
    }

    /// A new Excel provider boss with its options.
    static InterfacePtr<IPMUnknown> NewProvider(const std::map<std::string, std::string>& options) {
        InterfacePtr<IPMUnknown> boss(kAdopt, CreateObject(textfeed::kQVExcelDataProviderBoss));
        EXPECT_TRUE(boss) << "the provider boss cannot be made";
        InterfacePtr<IQVDataProvider> provider(boss);
        for (const auto& [key, value] : options)
            EXPECT_TRUE(provider->ApplyOption(PMString(key), PMString(value))) << key;
        return boss;
    }

    /// Reads the book into the boss's own lists; answers the provider's result.
    static ProviderResult ReadInto(const InterfacePtr<IPMUnknown>& boss, PMString* error = nullptr) {
        InterfacePtr<IQVRecordSet> records(boss);
        InterfacePtr<IQVFieldList> fields(boss);
        InterfacePtr<IQVDataProvider> provider(boss);
        provider->SetShowErrorAlerts(false);
        return provider->ReadRecords(records.get(), fields.get(), OpenMode::Read, error);
    }

    static Table Cells(const InterfacePtr<IPMUnknown>& boss) {
        Table table;
        for (const auto& record : InterfacePtr<IQVRecordSet>(boss)->Records()) {
            std::vector<std::string> row;
            for (int32 index = 0; index < record->GetFieldCount(); ++index)
                row.push_back(PMString(record->GetFieldText(index)).ToUTF8());
            table.push_back(std::move(row));
        }
        return table;
    }

    static std::vector<std::string> Names(const InterfacePtr<IPMUnknown>& boss) {
        const InterfacePtr<IQVFieldList> fields(boss);
        std::vector<std::string> names;
        for (int32 index = 0; index < fields->GetCount(); ++index)
            names.push_back(fields->GetFieldDefinition(index)->GetName().ToUTF8());
        return names;
    }
};

} // namespace excel_test
