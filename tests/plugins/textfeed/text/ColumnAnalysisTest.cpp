// Which columns are numbers, in which format, and which looks like a key.
#include "TextfeedFixture.h"

namespace textfeed_test {
namespace {

struct Column {
    FieldKind kind;
    NumberStyle style;
    std::string currency;
    bool key; // in a preview
};

struct AnalysisCase {
    std::vector<std::string> values;
    Column column;
};

TEST_F(TextfeedTest, AnalysesEachColumn) {
    const AnalysisCase cases[] = {
        {{"1", "2", "3"}, {FieldKind::Number, NumberStyle::Plain, "", true}},
        {{"1.5", "2", "3"}, {FieldKind::Number, NumberStyle::Plain, "", true}},
        {{"1.5", "2.5", "3"}, {FieldKind::Number, NumberStyle::Decimal, "", true}},
        {{"$1", "$ 2", "-$3.25"}, {FieldKind::Number, NumberStyle::Currency, "$", true}},
        {{"\xA3"
          "12.50",
          "-3", "12 USD"},
         {FieldKind::Number, NumberStyle::Currency, "USD", true}},
        {{"\x80"
          "5",
          "6"},
         {FieldKind::Number, NumberStyle::Currency, "\u20AC", true}},
        {{"12 3.5", "1", "2"}, {FieldKind::Number, NumberStyle::Plain, "", true}},
        {{"-3", "+4", "5"}, {FieldKind::Number, NumberStyle::Decimal, "", true}},
        {{"$2", "-1.5", "+.5"}, {FieldKind::Number, NumberStyle::Decimal, "", true}},
        {{"-", "1"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"+5.", "1"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{" 7 ", "8", "  "}, {FieldKind::Number, NumberStyle::Plain, "", true}},
        {{"1", "", "3"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"12-", "1"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"1.2.3"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"5."}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"abc", "ABC"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"abc", "ABC", "abc"}, {FieldKind::Text, NumberStyle::Plain, "", false}},
        {{"1", "2", "1"}, {FieldKind::Number, NumberStyle::Plain, "", false}},
        // The last value in sorted order is not measured.
        {{"a", "b", "zzzzzzzzzzzzzzzzzzzz"}, {FieldKind::Text, NumberStyle::Plain, "", true}},
        {{"a", "bbbbbbbbbbbbbbbbbbbb", "c"}, {FieldKind::Text, NumberStyle::Plain, "", false}},
        // A header without values: nothing proved the column text, and no whole number outnumbers the rest.
        {{}, {FieldKind::Number, NumberStyle::Decimal, "", false}},
    };
    for (const AnalysisCase& test : cases) {
        // A second column keeps rows whose first value is empty.
        std::string text = "h,other\r";
        std::string trace;
        for (const auto& value : test.values) {
            text += "\"" + value + "\",x\r";
            trace += "[" + value + "]";
        }
        SCOPED_TRACE(trace);
        auto boss = NewProvider({{"file", Write("data.txt", text)}, {"recordsep", "\r"}});
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(preview ? "preview" : "read");
            if (preview) {
                InterfacePtr<IQVTextfeedProcessor> processor(boss);
                ASSERT_TRUE(processor->LoadTextSourceFile());
                ASSERT_TRUE(processor->PreviewTextFile());
            } else {
                ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
            }
            const InterfacePtr<IQVFieldList> fields(boss);
            ASSERT_EQ(fields->GetCount(), 2);
            const IQVFieldDefinition& field = *fields->GetFieldDefinition(0);
            EXPECT_EQ(field.GetName(), PMString("h"));
            EXPECT_EQ(field.GetKind(), test.column.kind);
            if (test.column.kind == FieldKind::Number) {
                EXPECT_EQ(field.GetNumberFormat().style, test.column.style);
                EXPECT_EQ(field.GetNumberFormat().currency.ToUTF8(), test.column.currency);
            }
            EXPECT_EQ(field.GetKeyFlag(), preview && test.column.key);
            for (const auto& record : InterfacePtr<IQVRecordSet>(boss)->Records())
                EXPECT_EQ(record->GetFieldDefinition(0), &field);
        }
    }
}

TEST_F(TextfeedTest, AColumnThatARecordLacksIsText) {
    // The third column is padded in the first record, the second in the last; the first is whole.
    auto boss = NewProvider({{"file", Write("data.txt", "a,b,c\n1,2\n3,4,5\n6\n")}, {"recordsep", "\n"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    const InterfacePtr<IQVFieldList> fields(boss);
    ASSERT_EQ(fields->GetCount(), 3);
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Number);
    EXPECT_EQ(fields->GetFieldDefinition(1)->GetKind(), FieldKind::Text);
    EXPECT_EQ(fields->GetFieldDefinition(2)->GetKind(), FieldKind::Text);

    // Records that the set held before a read are analysed with the new ones, the first of them taken
    // for the header: "1" names the column, and the new header "h" is a value that is text.
    Write("data.txt", "h\n1\n2\n");
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Number);
    Write("data.txt", "h\n3\n");
    ASSERT_EQ(InterfacePtr<IQVDataProvider>(boss)->ReadRecords(InterfacePtr<IQVRecordSet>(boss).get(),
                                                               fields.get(), OpenMode::Read, nullptr),
              ProviderResult::Done);
    EXPECT_EQ(Names(boss), std::vector<std::string>{"1"});
    EXPECT_EQ(Cells(boss), (Table{{"2"}, {"h"}, {"3"}}));
    EXPECT_EQ(fields->GetFieldDefinition(0)->GetKind(), FieldKind::Text);
}

TEST_F(TextfeedTest, OnlyTheFirstKeyColumnIsAKeyAndNoAnalysisMeansText) {
    auto boss = NewProvider({{"file", Write("data.txt", "a,b,c\n1,x,5\n2,y,6\n")}, {"recordsep", "\n"}});
    InterfacePtr<IQVTextfeedProcessor> processor(boss);
    ASSERT_TRUE(processor->LoadTextSourceFile());
    ASSERT_TRUE(processor->PreviewTextFile());
    const InterfacePtr<IQVFieldList> fields(boss);
    EXPECT_EQ(fields->GetKeyFieldIndexes(), std::vector<int32>{0});

    // Switched off, or read quietly, every column is text.
    for (const OpenMode mode : {OpenMode::Read, OpenMode::Quiet}) {
        InterfacePtr<IQVDataProvider>(boss)->ApplyOption("autodeterminetypes",
                                                         mode == OpenMode::Read ? "0" : "1");
        ASSERT_EQ(ReadInto(boss, nullptr, mode), ProviderResult::Done);
        for (int32 index = 0; index < fields->GetCount(); ++index)
            EXPECT_EQ(fields->GetFieldDefinition(index)->GetKind(), FieldKind::Text);
    }
}

} // namespace
} // namespace textfeed_test
