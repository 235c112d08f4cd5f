// Opening a new file: its encoding, its separators, its preview and its name; reopening an existing one.
#include "TextfeedFixture.h"
#include "core/api/IQVWorkspaceDataSources.h"

namespace textfeed_test {
namespace {

// One file and the separators that opening must find in it. They are expectations only and are not
// passed to the provider as options.
struct DetectionCase {
    const char* name;
    std::string bytes;
    std::string fieldSeparator;
    std::string recordSeparator;
};

// The pair that splits the file into most fields wins. In "a,b\n1,2\n", a comma with CR LF gives
// three fields, because each LF stays inside a field, while a comma with LF gives four. With
// nothing to count, as in the empty file, the result is the comma with CR LF.
TEST_F(TextfeedTest, DetectsTheSeparatorsThatGiveMostFields) {
    const DetectionCase cases[] = {
        {"an empty file", "", ",", "\r\n"},
        {"commas and CR LF", "a,b,c\r\n1,2,3\r\n", ",", "\r\n"},
        {"semicolons and CR", "a;b;c\r1;2;3\r", ";", "\r"},
        {"tabs and LF", "a\tb\n1\t2\n3\t4\n", "\t", "\n"},
        {"a tie keeps the earlier pair", "a,b\tc\r\n", ",", "\r\n"},
        {"commas and LF", "a,b\n1,2\n", ",", "\n"},
    };
    for (const DetectionCase& test : cases) {
        // Each case gets its own boss, so no settings carry over from the case before.
        SCOPED_TRACE(test.name);
        auto boss = NewProvider({{"file", Write("data.txt", test.bytes)}});
        InterfacePtr<IQVTextfeedProcessor> processor(boss);
        ASSERT_EQ(processor->OpenTextSource(), OpenResult::Opened);
        const InterfacePtr<IQVTextfeedData> settings(boss);
        EXPECT_EQ(settings->GetFieldSeparator().ToUTF8(), test.fieldSeparator);
        EXPECT_EQ(settings->GetRecordSeparator().ToUTF8(), test.recordSeparator);
        // The source is named after the file, and it counts as new because it was opened rather
        // than reopened.
        EXPECT_EQ(settings->GetName(), PMString("data.txt"));
        EXPECT_TRUE(processor->IsNewSource());
    }
}

TEST_F(TextfeedTest, OpeningChoosesTheFormatByTheByteOrderMark) {
    auto boss = NewProvider({{"file", Write("utf8.csv", "\xEF\xBB\xBFname,n\r\nx,1\r\n")}});
    InterfacePtr<IQVTextfeedProcessor> processor(boss);
    ASSERT_EQ(processor->OpenTextSource(), OpenResult::Opened);
    const InterfacePtr<IQVTextfeedData> settings(boss);
    // The mark says UTF-8, whatever the format asked: the file is read as UTF-8 without the mark.
    EXPECT_EQ(settings->GetFormat(), TextFormat::UTF8);
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"name", "n"}));
    // A preview alone, without opening the file again, puts the format back to what the mark says.
    settings->SetFormat(TextFormat::Platform);
    ASSERT_TRUE(processor->PreviewTextFile());
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"name", "n"}));
    EXPECT_EQ(settings->GetFormat(), TextFormat::UTF8);

    // The length is given because the bytes contain zeros, at which a plain literal would end.
    // After the mark each character takes two bytes, high byte first, so the final 01 00 is
    // U+0100; in the other order it would be U+0001.
    Write("utf16.csv", std::string("\xFE\xFF\0n\0,\0m\0\r\0\n\0x\0,"
                                   "\x01\x00",
                                   18));
    settings->SetFile(PMString(Path("utf16.csv")));
    ASSERT_EQ(processor->OpenTextSource(), OpenResult::Opened);
    EXPECT_EQ(processor->GetDetectedFormat(), DetectedFormat::UTF16);
    EXPECT_EQ(settings->GetFormat(), TextFormat::UTF16);
    EXPECT_EQ(settings->GetByteOrder(), ByteOrder::BigEndian);
    EXPECT_EQ(Cells(boss), (Table{{"x", "\u0100"}}));

    // The same processor has just opened two files, yet a path without a file is still reported as
    // not loaded.
    settings->SetFile(PMString(Path("missing.csv")));
    EXPECT_EQ(processor->OpenTextSource(), OpenResult::NotLoaded);
}

TEST_F(TextfeedTest, ReopeningKeepsTheOptionsOfTheExistingFields) {
    const std::string file = Write("data.csv", "id,name\r\n1,a\r\n2,b\r\n");
    auto source = NewProvider({{"file", file}, {"recordsep", "\r\n"}});
    ASSERT_EQ(ReadInto(source), ProviderResult::Done);
    InterfacePtr<IQVFieldList> sourceFields(source);
    // These options are set on the second column only. Analysis in a preview would pick the first,
    // whose values 1 and 2 are distinct, so a key at index 1 below can only come from the source.
    sourceFields->GetFieldDefinition(1)->SetKeyFlag(true);
    sourceFields->GetFieldDefinition(1)->SetDateOutputFormat("dd.MM.yyyy");
    PMString message;
    // The name differs from that of the file, so the last checks can tell which of the two a
    // reopened source shows.
    ASSERT_EQ(
        QueryWorkspaceInterface<IQVWorkspaceDataSources>()->AddDataSource(source.get(), "Letters", message),
        kSuccess);

    // The dialog's own boss, a copy of the settings.
    auto dialog = NewProvider();
    const InterfacePtr<IQVTextfeedData> sourceSettings(source);
    ASSERT_TRUE(sourceSettings);
    InterfacePtr<IQVTextfeedData>(dialog)->CopyFrom(*sourceSettings);
    InterfacePtr<IQVTextfeedProcessor> processor(dialog);
    processor->SetDialogMode(DialogMode::Modify);
    ASSERT_EQ(processor->ReopenTextSource(*source), OpenResult::Opened);
    EXPECT_FALSE(processor->IsNewSource());
    const InterfacePtr<IQVFieldList> fields(dialog);
    ASSERT_EQ(fields->GetCount(), 2);
    EXPECT_EQ(fields->GetKeyFieldIndexes(), std::vector<int32>{1});
    EXPECT_EQ(fields->GetFieldDefinition(1)->GetDateOutputFormat(), PMString("dd.MM.yyyy"));
    EXPECT_EQ(fields->GetFieldDefinition(1)->GetColumnIndex(), 1);

    // Without the file the preview shows what the data source holds.
    std::filesystem::remove(file);
    // Unlike opening, reopening succeeds without the file: the rows are those read into the source
    // at the start. The dialog mode set before the first reopening must survive both.
    ASSERT_EQ(processor->ReopenTextSource(*source), OpenResult::Opened);
    EXPECT_EQ(Cells(dialog), (Table{{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(InterfacePtr<IQVTextfeedData>(dialog)->GetName(), PMString("Letters"));
    EXPECT_EQ(processor->GetDialogMode(), DialogMode::Modify);
}

} // namespace
} // namespace textfeed_test
