#pragma once
// The host with the core and Textfeed plug-ins loaded, an environment that records what it is shown,
// and helpers that run Python's csv module and read record sets back as tables of UTF-8 texts.

#include "core/api/IQVDataProvider.h"
#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "host/api/IDFile.h"
#include "host/api/ObjectModel.h"
#include "host/api/Session.h"
#include "support/PlugInTest.h"
#include "textfeed/api/IQVTextfeedData.h"
#include "textfeed/api/IQVTextfeedProcessor.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace textfeed_test {

using Table = std::vector<std::vector<std::string>>;

class TextfeedTest : public PlugInTest {
protected:
    /// A new provider boss with its options.
    static InterfacePtr<IPMUnknown> NewProvider(const std::map<std::string, std::string>& options = {}) {
        InterfacePtr<IPMUnknown> boss(kAdopt, CreateObject(textfeed::kQVTextfeedBoss));
        EXPECT_TRUE(boss) << "the provider boss cannot be made";
        InterfacePtr<IQVDataProvider> provider(boss);
        for (const auto& [key, value] : options)
            EXPECT_TRUE(provider->ApplyOption(PMString(key), PMString(value))) << key;
        return boss;
    }

    /// Reads the file into the boss's own lists; answers the provider's result.
    static ProviderResult ReadInto(const InterfacePtr<IPMUnknown>& boss, PMString* error = nullptr,
                                   OpenMode mode = OpenMode::Read) {
        InterfacePtr<IQVRecordSet> records(boss);
        InterfacePtr<IQVFieldList> fields(boss);
        records->Clear();
        fields->Clear();
        return InterfacePtr<IQVDataProvider>(boss)->ReadRecords(records.get(), fields.get(), mode, error);
    }

    /// The cells of a file of those bytes read without a header in a format; none after an error.
    Table ReadCells(const std::string& format, const std::string& bytes, const std::string& fieldSeparator,
                    const std::string& recordSeparator) const {
        auto boss = NewProvider({{"file", Write("data.txt", bytes)},
                                 {"fieldsep", fieldSeparator},
                                 {"recordsep", recordSeparator},
                                 {"header", "false"},
                                 {"format", format}});
        PMString error;
        EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Done) << error.ToUTF8();
        return Cells(boss);
    }

    static Table Cells(const IQVRecordSet& records) {
        Table table;
        for (const auto& record : records.Records()) {
            std::vector<std::string> row;
            for (int32 index = 0; index < record->GetFieldCount(); ++index)
                row.push_back(PMString(record->GetFieldText(index)).ToUTF8());
            table.push_back(std::move(row));
        }
        return table;
    }
    static Table Cells(const InterfacePtr<IPMUnknown>& boss) {
        return Cells(*InterfacePtr<IQVRecordSet>(boss));
    }

    static std::vector<std::string> Names(const IQVFieldList& fields) {
        std::vector<std::string> names;
        for (int32 index = 0; index < fields.GetCount(); ++index)
            names.push_back(fields.GetFieldDefinition(index)->GetName().ToUTF8());
        return names;
    }
    static std::vector<std::string> Names(const InterfacePtr<IPMUnknown>& boss) {
        return Names(*InterfacePtr<IQVFieldList>(boss));
    }
};

} // namespace textfeed_test
