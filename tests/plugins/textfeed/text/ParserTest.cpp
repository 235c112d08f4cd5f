// The grammar of delimited text, the same for the code-page parser and the Unicode one.
#include "TextfeedFixture.h"

namespace textfeed_test {
namespace {

struct GrammarCase {
    const char* name;
    std::string bytes;
    std::string fieldSeparator;
    std::string recordSeparator;
    Table cells;
};

TEST_F(TextfeedTest, BothParsersFollowOneGrammar) {
    const GrammarCase cases[] = {
        {"blanks before a field go, after it stay", "a, b ,c", ",", "\n", {{"a", "b ", "c"}}},
        {"doubled quotes", "\"x\"\"y\",z", ",", "\n", {{"x\"y", "z"}}},
        {"text after the closing quote keeps the quotes", "\"ab\" cd,e", ",", "\n", {{"\"ab\" cd", "e"}}},
        {"separators and breaks inside quotes", "\"a,b\nc\",d\n", ",", "\n", {{"a,b\nc", "d"}}},
        {"an empty line gives no record", "a\n\nb\n", ",", "\n", {{"a"}, {"b"}}},
        {"a lone separator gives two empty fields", ",\n", ",", "\n", {{"", ""}}},
        {"the last record needs no separator", "a,b\r\nc,d", ",", "\r\n", {{"a", "b"}, {"c", "d"}}},
        {"separators of several characters", "a||b##c||d##", "||", "##", {{"a", "b"}, {"c", "d"}}},
        {"a tab that starts a separator is no blank", "\tx\n", "\t", "\n", {{"", "x"}}},
        {"short records are padded", "a,b,c\nd\n", ",", "\n", {{"a", "b", "c"}, {"d", "", ""}}},
        {"a quoted empty field", "\"\",x\n", ",", "\n", {{"", "x"}}},
        {"a separator cut off by the end", "a;b;", ";", "\r\n", {{"a", "b", ""}}},
        {"the start of a separator alone is text", "a|b||c|\n", "||", "\n", {{"a|b", "c|"}}},
        {"a field longer than any buffer",
         std::string(1000, 'x') + ",y\n",
         ",",
         "\n",
         {{std::string(1000, 'x'), "y"}}},
    };
    for (const std::string format : {"ASCII", "UTF-8"}) {
        for (const GrammarCase& test : cases) {
            SCOPED_TRACE(format + ": " + test.name);
            EXPECT_EQ(ReadCells(format, test.bytes, test.fieldSeparator, test.recordSeparator), test.cells);
        }
    }
}

TEST_F(TextfeedTest, FieldsReadTheSameWhereverTheyFallInTheWideScan) {
    // The byte parsers scan sixteen bytes a step: a separator, a quote or a byte beyond ASCII at each
    // place of the first steps, fields of the lengths around them, and two-byte separators cut by a
    // step, in files that end inside a step or after one.
    struct Case {
        std::string bytes;
        std::string fieldSeparator;
        std::string recordSeparator;
        Table utf8;
        Table platform; // the same as utf8 when empty
    };
    std::vector<Case> cases;
    for (std::size_t at = 0; at <= 34; ++at) {
        const std::string before(at, 'a');
        const std::string after(35 - at, 'b');
        cases.push_back(
            {before + "," + after + "\r\n" + after, ",", "\r\n", {{before, after}, {after, ""}}, {}});
        // A line cannot start with them: it would be empty, or the CR white space.
        if (at > 0) {
            cases.push_back({before + "\r\n" + after, ",", "\r\n", {{before}, {after}}, {}});
            cases.push_back({before + "\r" + after + "\r\n", ",", "\r\n", {{before + "\r" + after}}, {}});
        }
        cases.push_back(
            {before + "||" + after + "|" + before, "||", "\n", {{before, after + "|" + before}}, {}});
        cases.push_back({before + "\xC3\xA9" + after + ",x",
                         ",",
                         "\n",
                         {{before + "\u00E9" + after, "x"}},
                         {{before + "\u00C3\u00A9" + after, "x"}}});
        cases.push_back({before + "\xE2\x82\xAC" + after,
                         ",",
                         "\n",
                         {{before + "\u20AC" + after}},
                         {{before + "\u00E2\u201A\u00AC" + after}}});
        cases.push_back({"\"" + before + "\"\"" + after + "\",\"" + after + "\xC3\xA9\"",
                         ",",
                         "\n",
                         {{before + "\"" + after, after + "\u00E9"}},
                         {{before + "\"" + after, after + "\u00C3\u00A9"}}});
    }
    for (const std::size_t length : {15UL, 16UL, 17UL, 31UL, 32UL, 33UL, 256UL, 257UL}) {
        const std::string field(length, 'x');
        cases.push_back({field + "," + field + "\n" + field, ",", "\n", {{field, field}, {field, ""}}, {}});
    }
    for (const std::string format : {"ASCII", "UTF-8"}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(format + ": " + test.bytes);
            EXPECT_EQ(ReadCells(format, test.bytes, test.fieldSeparator, test.recordSeparator),
                      format == "ASCII" && !test.platform.empty() ? test.platform : test.utf8);
        }
    }
}

TEST_F(TextfeedTest, BytesBeyondASCIIAreDecodedByTheFormat) {
    // Letters of two, three and four bytes in UTF-8, also past the first thousand bytes of a field, and a
    // separator that starts with the same byte as a letter (U+00A7 and U+00A9).
    const std::string text = "Z\xC3\xBCrich\xC2\xA7\xE2\x82\xAC"
                             "5\xC2\xA7\xF0\x9F\x98\x80\xC2\xA9\n" +
                             std::string(1000, 'a') + "\xC3\xA9\n";
    const std::pair<std::string, Table> cases[] = {
        {"UTF-8",
         {{"Z\u00FCrich", "\u20AC5", "\U0001F600\u00A9"}, {std::string(1000, 'a') + "\u00E9", "", ""}}},
        // The code page takes each byte for a character: 0x80 to 0x9F are its own, the rest Latin-1.
        {"ASCII",
         {{"Z\u00C3\u00BCrich\u00C2",
           "\u00E2\u201A\u00AC"
           "5\u00C2",
           "\u00F0\u0178\u02DC\u20AC\u00C2\u00A9"},
          {std::string(1000, 'a') + "\u00C3\u00A9", "", ""}}},
    };
    for (const auto& [format, cells] : cases) {
        SCOPED_TRACE(format);
        auto boss = NewProvider({{"file", Write("data.txt", text)},
                                 {"fieldsep", "\u00A7"},
                                 {"recordsep", "\n"},
                                 {"header", "false"},
                                 {"format", format}});
        PMString error;
        ASSERT_EQ(ReadInto(boss, &error), ProviderResult::Done) << error.ToUTF8();
        EXPECT_EQ(Cells(boss), cells);
    }
}

TEST_F(TextfeedTest, TheUnicodeParserSkipsUnicodeWhiteSpace) {
    // An ideographic space and a no-break space before the fields; the code page keeps its no-break space.
    const std::string text = "\xE3\x80\x80"
                             "a,\xC2\xA0"
                             "b\n";
    const std::pair<std::string, Table> cases[] = {
        {"UTF-8", {{"a", "b"}}},
        {"ASCII", {{"\u00E3\u20AC\u20ACa", "\u00C2\u00A0b"}}},
    };
    for (const auto& [format, cells] : cases) {
        SCOPED_TRACE(format);
        auto boss = NewProvider({{"file", Write("data.txt", text)},
                                 {"recordsep", "\n"},
                                 {"header", "false"},
                                 {"format", format}});
        ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
        EXPECT_EQ(Cells(boss), cells);
    }
}

TEST_F(TextfeedTest, TheHeaderNamesTheColumnsAndEmptyColumnsGo) {
    auto boss = NewProvider({{"file", Write("data.txt", "a,,c,d\n1,,3,\n")},
                             {"recordsep", "\n"},
                             {"autodeterminetypes", "false"}});
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    // The second column has neither header nor values; the last has a header and stays.
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Cells(boss), (Table{{"1", "3", ""}}));
    const InterfacePtr<IQVFieldList> fields(boss);
    for (int32 index = 0; index < fields->GetCount(); ++index)
        EXPECT_EQ(fields->GetFieldDefinition(index)->GetColumnIndex(), index);
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetRecord(0)->GetField(1).GetFieldName(), PMString("c"));

    // Without a header the columns are numbered.
    InterfacePtr<IQVDataProvider>(boss)->ApplyOption("header", "no");
    ASSERT_EQ(ReadInto(boss), ProviderResult::Done);
    EXPECT_EQ(Names(boss), (std::vector<std::string>{"Field 1", "Field 2", "Field 3", "Field 4"}));
}

TEST_F(TextfeedTest, AtMost9999Columns) {
    for (const int columns : {9999, 10000}) {
        SCOPED_TRACE(columns);
        std::string line;
        for (int column = 0; column < columns; ++column)
            line += column ? ",x" : "x";
        auto boss = NewProvider({{"file", Write("wide.csv", line + "\n")},
                                 {"recordsep", "\n"},
                                 {"header", "false"},
                                 {"autodeterminetypes", "false"}});
        PMString error;
        if (columns == 9999) {
            ASSERT_EQ(ReadInto(boss, &error), ProviderResult::Done) << error.ToUTF8();
            EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetFieldCount(), 9999);
        } else {
            EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Failed);
            EXPECT_NE(error.ToUTF8().find("9999 columns"), std::string::npos) << error.ToUTF8();
        }
    }
}

TEST_F(TextfeedTest, APreviewReadsFortyLinesQuietly) {
    std::string text = "id\n\n"; // the empty line counts towards the forty
    for (int row = 1; row <= 100; ++row)
        text += std::to_string(row) + "\n";
    auto boss = NewProvider({{"file", Write("data.txt", text)}, {"recordsep", "\n"}});
    InterfacePtr<IQVTextfeedProcessor> processor(boss);
    ASSERT_TRUE(processor->LoadTextSourceFile());
    ASSERT_TRUE(processor->PreviewTextFile());
    EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 38);

    // A parse error stays quiet in a preview, unless Shift is held over the code-page parser.
    Write("data.txt", "a\n\"open\n");
    ASSERT_TRUE(processor->LoadTextSourceFile());
    for (const std::string format : {"ASCII", "UTF-8"}) {
        InterfacePtr<IQVDataProvider>(boss)->ApplyOption("format", PMString(format));
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(format + (shift ? " with Shift" : ""));
            environment_.alerts.clear();
            environment_.modifiers.shift = shift;
            EXPECT_TRUE(processor->PreviewTextFile());
            EXPECT_EQ(environment_.alerts.size(), shift && format == "ASCII" ? 1U : 0U);
        }
    }
}

TEST_F(TextfeedTest, AnEmptySeparatorIsAnError) {
    // Nor is a separator that the code page cannot hold.
    const std::pair<std::string, std::string> cases[] = {
        {"fieldsep", ""}, {"recordsep", ""}, {"fieldsep", "\u2192"}};
    for (const auto& [key, separator] : cases) {
        SCOPED_TRACE(key + "=" + separator);
        auto boss = NewProvider({{"file", Write("data.txt", "a,b\n")}, {key, separator}});
        PMString error;
        EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Failed);
        EXPECT_NE(error.ToUTF8().find(separator.empty() ? "must not be empty" : "code page"),
                  std::string::npos)
            << error.ToUTF8();
        EXPECT_TRUE(InterfacePtr<IQVTextfeedProcessor>(boss)->PreviewTextFile());
        EXPECT_EQ(InterfacePtr<IQVRecordSet>(boss)->GetCount(), 0);
    }
}

TEST_F(TextfeedTest, TheErrorContextMarksThePosition) {
    // A quote that closes before a non-separator is fine; one that never closes is reported at the end.
    std::string text = "a,b\n" + std::string(60, 'x') + ",\"never closed";
    auto boss = NewProvider({{"file", Write("data.txt", text)}, {"recordsep", "\n"}, {"format", "UTF-8"}});
    PMString error;
    EXPECT_EQ(ReadInto(boss, &error), ProviderResult::Failed);
    const std::string message = error.ToUTF8();
    EXPECT_NE(message.find(text.substr(text.size() - 50) + "><"), std::string::npos) << message;
    EXPECT_EQ(message.find(text.substr(text.size() - 51)), std::string::npos) << message;
    ASSERT_EQ(environment_.alerts.size(), 1U);
    EXPECT_EQ(environment_.alerts.front(), message);
}

} // namespace
} // namespace textfeed_test
