// Files that Python's csv module writes come back cell for cell, and Python reads what is written back.
#include "TextfeedFixture.h"
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceUtils.h"
#include "core/api/IQVWorkspaceDataSources.h"

#include <nlohmann/json.hpp>

namespace textfeed_test {
namespace {

/// Rows with what a delimited file finds hard: quotes, separators and line breaks inside fields,
/// apostrophes, empty cells, accents and emoji.
constexpr const char* kRows = R"PY(
rows = [
    ["id", "name", "note", "price"],
    ["1", "plain", "", "12.50"],
    ["2", 'say "hi"', "a,b;c", "3"],
    ["3", "two\nlines", "crlf\r\ninside", "-4"],
    ["4", "it's", "caf\u00e9 \U0001F600", "$5"],
    ["5", "", "\"", "6"],
    ["6", "tab\there", "x", ""],
]
)PY";

Table Rows(const std::string& json) {
    Table table;
    for (const auto& row : nlohmann::json::parse(json)) {
        std::vector<std::string> cells;
        for (const auto& cell : row)
            cells.push_back(cell.get<std::string>());
        table.push_back(std::move(cells));
    }
    return table;
}

TEST_F(TextfeedTest, ReadsWhatPythonWritesAndPythonReadsItBack) {
    // kRows defines the Python variable rows, which the appended script writes and then prints as
    // the expected table. newline="" keeps Python from translating line ends, and csv.writer ends
    // rows with CR LF by default, matching the recordsep given below.
    const Table rows = Rows(Python(std::string(kRows) + R"PY(
import csv, json
with open("data.csv", "w", newline="", encoding="utf-8") as f:
    csv.writer(f).writerows(rows)
print(json.dumps(rows))
)PY"));
    auto boss = NewProvider({{"file", Path("data.csv")},
                             {"fieldsep", ","},
                             {"recordsep", "\r\n"},
                             {"format", "UTF-8"},
                             {"header", "true"}});
    PMString error;
    ASSERT_EQ(ReadInto(boss, &error), ProviderResult::Done) << error.ToUTF8();
    // The first row becomes the field names, so record 0 holds rows[1] and the cells are compared
    // from the second row on.
    EXPECT_EQ(Names(boss), rows.front());
    EXPECT_EQ(Cells(boss), Table(rows.begin() + 1, rows.end()));
    EXPECT_TRUE(environment_.alerts.empty());
    EXPECT_EQ(environment_.tasks, std::vector<std::string>{"0x8CF00kTFEEDAnalysingDataStringKey"});

    // Written back in place, with an edit; Python reads the same rows.
    InterfacePtr<IQVRecordSet> records(boss);
    // Record 0, field 1 is the cell "plain", which sits at [1][1] in the full table because the
    // header takes row 0. The new text holds both a comma and quotes, so it has to be quoted and
    // its quotes doubled to survive the trip.
    records->GetRecord(0)->SetFieldText(1, u"edited, \"quoted\"", FieldChange::Edit);
    ASSERT_TRUE(records->GetRecord(0)->IsFieldChanged(1));
    ASSERT_EQ(InterfacePtr<IQVDataProvider>(boss)->WriteBackRecords(*records, WriteOptions::Data),
              ProviderResult::Done);
    // A successful write clears the changed mark that was asserted just before it.
    EXPECT_FALSE(records->GetRecord(0)->IsFieldChanged(1));
    Table expected = rows;
    expected[1][1] = "edited, \"quoted\"";
    EXPECT_EQ(Rows(Python(R"PY(
import csv, json
with open("data.csv", newline="", encoding="utf-8") as f:
    print(json.dumps(list(csv.reader(f))))
)PY")),
              expected);
}

TEST_F(TextfeedTest, ReadsUTF16InBothByteOrdersAndWritesTheOrderItFound) {
    for (const std::string order : {"le", "be"}) {
        SCOPED_TRACE(order);
        // The codecs utf-16-le and utf-16-be write no byte order mark, so the script puts one in
        // front by hand. With tab and LF as separators, the cells "tab\there" and "two\nlines"
        // contain a separator themselves and come through only if quoting is honoured.
        const Table rows = Rows(Python(std::string(kRows) + "order = '" + order + "'\n" + R"PY(
import csv, io, json
text = io.StringIO(newline="")
csv.writer(text, delimiter="\t", lineterminator="\n").writerows(rows)
mark = b"\xff\xfe" if order == "le" else b"\xfe\xff"
with open("data.txt", "wb") as f:
    f.write(mark + text.getvalue().encode("utf-16-" + order))
print(json.dumps(rows))
)PY"));
        // No header option is given, yet the cells are expected from the second row on: a new
        // provider takes the first row as names.
        auto boss = NewProvider(
            {{"file", Path("data.txt")}, {"fieldsep", "\t"}, {"recordsep", "\n"}, {"format", "UTF-16"}});
        PMString error;
        ASSERT_EQ(ReadInto(boss, &error), ProviderResult::Done) << error.ToUTF8();
        EXPECT_EQ(Cells(boss), Table(rows.begin() + 1, rows.end()));
        InterfacePtr<IQVTextfeedData> settings(boss);
        // The byte order was never set; the read took it from the mark and left it in the
        // settings, where the write below finds it.
        EXPECT_EQ(settings->GetByteOrder(), order == "le" ? ByteOrder::LittleEndian : ByteOrder::BigEndian);

        InterfacePtr<IQVDataProvider> provider(boss);
        // Only the path changes between reading and writing, so the records and the detected byte
        // order carry over to the new file.
        provider->SetSourcePath(PMString(Path("out.txt")));
        ASSERT_EQ(provider->WriteBackRecords(*InterfacePtr<IQVRecordSet>(boss), WriteOptions::Data),
                  ProviderResult::Done);
        EXPECT_EQ(Read(Path("out.txt")).substr(0, 2), order == "le" ? "\xFF\xFE" : "\xFE\xFF");
        // Python's utf-16 codec picks the byte order from the mark and drops it, so a wrong or
        // absent mark would show up as different cells. The names are written too, hence the
        // comparison with all rows.
        EXPECT_EQ(Rows(Python(R"PY(
import csv, json
with open("out.txt", newline="", encoding="utf-16") as f:
    print(json.dumps(list(csv.reader(f, delimiter="\t"))))
)PY")),
                  rows);
    }
}

TEST_F(TextfeedTest, FailuresSayWhatWentWrong) {
    struct Case {
        std::string name;
        std::string bytes; // none: no file at all
        std::string format;
        std::vector<std::string> inError;
    };
    // Byte positions count from 0. "a,b\r\n" fills bytes 0 to 4 and "1," bytes 5 and 6, so the
    // stray \xC3 is byte 7; in the next case \xC3\xA9 is a valid letter at 7 and 8, and \xFF is
    // byte 9. For an unclosed quote the error cites the text through to the end of the file,
    // followed by "><".
    const Case cases[] = {
        {"missing file", "", "UTF-8", {"could not be read", "nowhere.csv"}},
        {"bad UTF-8", "a,b\r\n1,\xC3\x28\r\n", "UTF-8", {"not valid UTF-8", "byte 7"}},
        {"bad UTF-8 after a letter", "a,b\r\n1,\xC3\xA9\xFF\r\n", "UTF-8", {"not valid UTF-8", "byte 9"}},
        {"unclosed quote", "a,b\r\n1,\"open\r\n2,3", "UTF-8", {"not closed", "1,\"open\r\n2,3><"}},
        {"unclosed quote, code page", "a,b\r\n1,\"open\r\n2,3", "ASCII", {"not closed", "1,\"open\r\n2,3><"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The environment is shared by all cases, so the alerts are emptied to make the count
        // below belong to one case.
        environment_.alerts.clear();
        const std::string file = test.bytes.empty() ? Path("nowhere.csv") : Write("data.csv", test.bytes);
        auto boss =
            NewProvider({{"file", file}, {"fieldsep", ","}, {"recordsep", "\r\n"}, {"format", test.format}});
        PMString error;
        EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Failed);
        for (const std::string& part : test.inError)
            EXPECT_NE(error.ToUTF8().find(part), std::string::npos) << error.ToUTF8();
        // The provider keeps the same text that it hands out through the error parameter.
        EXPECT_EQ(InterfacePtr<IQVDataProvider>(boss)->GetErrorString(), error);
        // A parse error is shown as it happens; a missing file is left to the caller.
        EXPECT_EQ(environment_.alerts.size(), test.bytes.empty() ? 0U : 1U);
    }
}

TEST_F(TextfeedTest, CancellingTheProgressCancelsTheRead) {
    std::string text = "a,b\r\n";
    for (int row = 0; row < 100; ++row)
        text += std::to_string(row) + ",x\r\n";
    auto boss = NewProvider({{"file", Write("data.csv", text)}, {"recordsep", "\r\n"}, {"format", "UTF-8"}});
    // While reading (ten steps), after it, and while analysing the columns (ten more).
    for (const int steps : {0, 5, 10, 11, 15, 19}) {
        SCOPED_TRACE(steps);
        environment_.advances = 0;
        environment_.cancelAfter = steps;
        PMString error;
        EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Cancelled);
        // Cancelling is not an error: the result says so, and the text stays empty.
        EXPECT_TRUE(error.empty());
        // These two counters are not reset between rounds, so they compare running totals: a
        // progress left open in one round would make the later rounds fail as well.
        EXPECT_EQ(environment_.progressBegun, environment_.progressEnded);
    }
    EXPECT_TRUE(environment_.alerts.empty());
}

TEST_F(TextfeedTest, WriteBackQuotesWhatTheParserWouldMisread) {
    // Read with tabs, written with commas and CR LF.
    const std::string file = Write("data.txt", "a\tb\tc\n"
                                               "x,y\t\"say \"\"hi\"\"\"\tit's\n"
                                               "\" lead\"\ttrail \t\"two\nlines\"\n"
                                               "plain\t\t;\n");
    auto boss = NewProvider({{"file", file},
                             {"fieldsep", "\t"},
                             {"recordsep", "\n"},
                             {"format", "UTF-8"},
                             {"autodeterminetypes", "false"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    auto provider = InterfacePtr<IQVDataProvider>(boss);
    // The records are already in memory, so changing the separators now affects just the write.
    provider->ApplyOption("fieldsep", ",");
    provider->ApplyOption("recordsep", "\r\n");
    ASSERT_EQ(provider->WriteBackRecords(*InterfacePtr<IQVRecordSet>(boss), WriteOptions::Data),
              ProviderResult::Done);
    // "x,y" needs quotes now that the comma separates, and a lone LF is quoted although records
    // end in CR LF. An apostrophe or a leading space also brings quotes, while a trailing space,
    // an empty cell and a semicolon do not.
    EXPECT_EQ(Read(file), "a,b,c\r\n"
                          "\"x,y\",\"say \"\"hi\"\"\",\"it's\"\r\n"
                          "\" lead\",trail ,\"two\nlines\"\r\n"
                          "plain,,;\r\n");

    // Deleted records and custom fields stay out, and no separator stands for them.
    InterfacePtr<IQVRecordSet> records(boss);
    // Record 1 is the row with " lead" and field 1 is the column b. Dropping the column takes its
    // separator along, so the last row becomes "plain,;" and not "plain,,;".
    records->GetRecord(1)->SetState(RecordState::Deleted);
    InterfacePtr<IQVFieldList>(boss)->GetFieldDefinition(1)->SetCustomFlag(true);
    ASSERT_EQ(provider->WriteBackRecords(*records, WriteOptions::Data), ProviderResult::Done);
    EXPECT_EQ(Read(file), "a,c\r\n\"x,y\",\"it's\"\r\nplain,;\r\n");
    // Including custom fields brings b back in the names and in the rows; the deleted record still
    // stays out.
    ASSERT_EQ(provider->WriteBackRecords(*records, WriteOptions::IncludeCustomFields), ProviderResult::Done);
    EXPECT_EQ(Read(file), "a,b,c\r\n\"x,y\",\"say \"\"hi\"\"\",\"it's\"\r\nplain,,;\r\n");
}

TEST_F(TextfeedTest, AFailedWriteLeavesTheFileAndTheChangedMarks) {
    const std::string original = "name\r\nplain\r\n";
    const std::string file = Write("data.csv", original);
    auto boss = NewProvider({{"file", file}, {"recordsep", "\r\n"}, {"format", "ASCII"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    InterfacePtr<IQVRecordSet> records(boss);
    // The emoji has no place in the ASCII format, so the write must fail before it touches the
    // file.
    records->GetRecord(0)->SetFieldText(0, u"smile \U0001F600", FieldChange::Edit);
    auto provider = InterfacePtr<IQVDataProvider>(boss);
    EXPECT_EQ(provider->WriteBackRecords(*records, WriteOptions::Data), ProviderResult::NoSettings);
    EXPECT_NE(provider->GetErrorString().ToUTF8().find("cannot be written"), std::string::npos);
    EXPECT_EQ(Read(file), original);
    // The mark has to survive a failed write, or the edit would look as if it had been saved.
    EXPECT_TRUE(records->GetRecord(0)->IsFieldChanged(0));

    // Nor can one separator alone.
    provider->ApplyOption("fieldsep", "");
    EXPECT_EQ(provider->WriteBackRecords(*records, WriteOptions::Data), ProviderResult::NoSettings);
    EXPECT_EQ(Read(file), original);
    // Put back, and the format set to one that can hold the emoji, so that the folder is the one
    // cause left for the last failure.
    provider->ApplyOption("fieldsep", ",");

    // A folder that does not exist cannot take the file either.
    provider->ApplyOption("format", "UTF-8");
    provider->SetSourcePath(PMString(Path("no/such/folder/data.csv")));
    EXPECT_EQ(provider->WriteBackRecords(*records, WriteOptions::Data), ProviderResult::NoSettings);
    EXPECT_FALSE(provider->GetErrorString().empty());
    EXPECT_TRUE(records->GetRecord(0)->IsFieldChanged(0));
}

TEST_F(TextfeedTest, WritesTabsAndCarriageReturnsInUTF8WhenNoSeparatorsAreSet) {
    const std::string file = Write("data.csv", "a,b\r1,\xE9\r");
    auto boss = NewProvider({{"file", file}, {"format", "ASCII"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    auto provider = InterfacePtr<IQVDataProvider>(boss);
    // The file was split at commas and CR without either being set as an option. With both
    // separators emptied, the write falls back to tab and CR and changes the format to UTF-8,
    // which turns the single byte \xE9 into \xC3\xA9.
    provider->ApplyOption("fieldsep", "");
    provider->ApplyOption("recordsep", "");
    ASSERT_EQ(provider->WriteBackRecords(*InterfacePtr<IQVRecordSet>(boss), WriteOptions::Data),
              ProviderResult::Done);
    EXPECT_EQ(Read(file), "a\tb\r1\t\xC3\xA9\r");
    WideString value;
    // The fallback alters the setting itself, so the format option reads UTF-8 afterwards.
    ASSERT_TRUE(provider->GetOption("format", value));
    EXPECT_EQ(value, PMString("UTF-8"));
}

TEST_F(TextfeedTest, ADataSourceOfTheCoreReadsEditsAndSaves) {
    const std::string file = Write("data.csv", "id,name\r\n1,apple\r\n2,pear\r\n");
    auto boss = QueryUtils<IQVDataSourceUtils>()->CreateProvider("File");
    ASSERT_TRUE(boss);
    auto provider = InterfacePtr<IQVDataProvider>(boss);
    EXPECT_EQ(provider->GetProviderDisplayName(), PMString("Delimited text file"));
    provider->ApplyOption("file", PMString(file));
    provider->ApplyOption("recordsep", "\r\n");
    PMString message;
    ASSERT_EQ(QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(boss.get(), "Fruit", message),
              kSuccess);
    InterfacePtr<IQVDataSourceState> source(boss);
    // Applying the provider settings also opens the source and reads the file, so the records are
    // there without a separate call to open it.
    ASSERT_EQ(source->ApplyChanges(ChangeKind::ProviderSettings, message), kSuccess) << message.ToUTF8();
    ASSERT_TRUE(source->IsDataSourceOpen());
    InterfacePtr<IQVRecordSet> records(boss);
    EXPECT_EQ(Cells(*records), (Table{{"1", "apple"}, {"2", "pear"}}));
    const InterfacePtr<IQVFieldList> fields(boss);
    // The kinds come from the column contents: "1" and "2" make a number field, "apple" and "pear"
    // a text field.
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Number);
    EXPECT_EQ(fields->GetFieldDefinition(1)->GetKind(), FieldKind::Text);

    // The header is not a record, so record 1 is the pear row. The edit reaches the file only with
    // SaveChanges, which leaves the other rows as they were.
    ASSERT_EQ(source->SetFieldValue(*records->GetRecord(1), 1, "quince"), kSuccess);
    ASSERT_EQ(source->SaveChanges(message), kSuccess) << message.ToUTF8();
    EXPECT_EQ(Read(file), "id,name\r\n1,apple\r\n2,quince\r\n");

    std::filesystem::remove(file);
    // With the file gone, synchronizing has to report the read error and name the file in its
    // message.
    EXPECT_EQ(source->Synchronize(message), core::kReadFailedError);
    EXPECT_NE(message.ToUTF8().find("data.csv"), std::string::npos) << message.ToUTF8();
}

} // namespace
} // namespace textfeed_test
