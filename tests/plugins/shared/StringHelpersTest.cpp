/*
 * Checks the string helpers against literal inputs and expected results. The two low-level
 * converters are called with raw pointers, so the cases check the returned status and also how far
 * the source and target pointers have moved. The other helpers are called by value or in place,
 * with cases chosen at their edges: empty text, a missing field, a bad byte at the end. No case
 * depends on another, as the tests share no state.
 */
#include "shared/api/StringHelpers.h"

#include <gtest/gtest.h>

namespace {

struct UTF8Case {
    std::string bytes;
    ConversionResult result;
    std::u16string units; // what was converted before the stop
};

TEST(StringHelpers, ConvertsUTF8Strictly) {
    const UTF8Case cases[] = {
        {"\xC3\xA9", ConversionResult::OK, u"\u00E9"},
        {"a\xC3", ConversionResult::SourceExhausted, u"a"},
        {"\xC0\x80", ConversionResult::SourceIllegal, u""},
        {"\xF0\x9F\x98\x80", ConversionResult::OK, u"\U0001F600"},
        {"\xED\xA0\x80", ConversionResult::SourceIllegal, u""},     // an encoded surrogate
        {"\xF4\x90\x80\x80", ConversionResult::SourceIllegal, u""}, // above U+10FFFF
        {"x\x80", ConversionResult::SourceIllegal, u"x"},
    };
    for (const auto& test : cases) {
        char16_t buffer[8] = {};
        // The converter moves both pointers. The final target marks the end of the output, so
        // whatever was converted before a stop can be compared. Eight units are more than any case
        // needs; the longest result is the two-unit surrogate pair.
        const char* source = test.bytes.data();
        char16_t* target = buffer;
        EXPECT_EQ(ConvertUTF8toUTF16(source, test.bytes.data() + test.bytes.size(), target, buffer + 8),
                  test.result)
            << test.bytes;
        EXPECT_EQ(std::u16string(buffer, target), test.units) << test.bytes;
    }
}

TEST(StringHelpers, ConvertsUTF16Strictly) {
    const std::u16string pair = u"\U0001F600";
    EXPECT_EQ(EncodeUTF8(pair), std::optional<std::string>("\xF0\x9F\x98\x80"));
    // A low surrogate with no high one before it cannot be encoded, so there is no result at all.
    EXPECT_EQ(EncodeUTF8(std::u16string(1, char16_t(0xDE00))), std::nullopt);

    // A high surrogate at the very end exhausts the source rather than writing illegal UTF-8.
    const std::u16string lone = {u'a', char16_t(0xD83D)};
    char buffer[16];
    const char16_t* source = lone.data();
    char* target = buffer;
    EXPECT_EQ(ConvertUTF16toUTF8(source, lone.data() + lone.size(), target, buffer + 16),
              ConversionResult::SourceExhausted);
    // Just the "a" was written, and the source still points at the surrogate, so a caller could go
    // on from there with more input.
    EXPECT_EQ(target - buffer, 1);
    EXPECT_EQ(source, lone.data() + 1);

    // A full target leaves the source at the character that did not fit.
    const std::u16string wide = u"a\u00E9";
    source = wide.data();
    target = buffer;
    // Two bytes are offered. The "a" takes one, and U+00E9 needs two, so it does not fit in the
    // one left.
    EXPECT_EQ(ConvertUTF16toUTF8(source, wide.data() + wide.size(), target, buffer + 2),
              ConversionResult::TargetExhausted);
    EXPECT_EQ(source, wide.data() + 1);
}

TEST(StringHelpers, DecodesOrGivesNothing) {
    EXPECT_EQ(PMStringFromUTF8("caf\xC3\xA9"), PMString(std::u16string(u"caf\u00E9")));
    // One bad byte after 200000 good letters empties the whole result; no prefix is kept.
    EXPECT_TRUE(PMStringFromUTF8(std::string(200000, 'a') + "\xFF").empty());
}

TEST(StringHelpers, TrimsOnlySpaces) {
    // Trimming at the end stops at the tab, which is not a space, so the tab survives.
    EXPECT_EQ(TrimSpaces(PMString("  Ab\t "), LetterCase::Lower), PMString("ab\t"));
    EXPECT_EQ(TrimSpaces(PMString("   ")), PMString());
    EXPECT_EQ(TrimSpaces(PMString(" \u00C9t\u00E9 "), LetterCase::Keep), PMString("\u00C9t\u00E9"));
}

TEST(StringHelpers, SplitsDelimitedFields) {
    const PMString comma(",");
    EXPECT_EQ(GetDelimitedField(PMString("a,b,"), comma, 0), PMString("a"));
    EXPECT_EQ(GetDelimitedField(PMString("a,b,"), comma, 1), PMString("b"));
    // The trailing comma opens a third, empty field, which differs from index 3, where no field
    // exists.
    EXPECT_EQ(GetDelimitedField(PMString("a,b,"), comma, 2), PMString());
    EXPECT_EQ(GetDelimitedField(PMString("a,b,"), comma, 3), std::nullopt);
    EXPECT_EQ(GetDelimitedField(PMString("abc"), comma, 0), PMString("abc"));
    EXPECT_EQ(GetDelimitedField(PMString("abc"), comma, 1), std::nullopt);
    EXPECT_EQ(GetDelimitedField(PMString("a,b"), comma, -1), std::nullopt);
    EXPECT_EQ(GetDelimitedField(PMString(""), comma, 0), std::nullopt);
}

TEST(StringHelpers, PercentEncodesAllButUnreservedBytes) {
    EXPECT_EQ(PercentEncoded("Az09-._~"), "Az09-._~");
    EXPECT_EQ(PercentEncoded("a b&c=d/+%"), "a%20b%26c%3Dd%2F%2B%25");
    EXPECT_EQ(PercentEncoded("\xC3\xA9"), "%C3%A9");
    // The length is given because a view built from the bare literal would end at the zero byte
    // and be empty.
    EXPECT_EQ(PercentEncoded(std::string_view("\0", 1)), "%00");
}

TEST(StringHelpers, NamesSheetColumnsByLetters) {
    // Letters count from A as 1, with no zero digit: 26 is 1*26+1 after adding one, hence AA, and
    // 702 is the first of three letters. The last case shows that adding one must not wrap in 32
    // bits.
    const std::pair<uint32, const char*> cases[] = {
        {0, "A"},   {25, "Z"},   {26, "AA"},   {27, "AB"},     {51, "AZ"},
        {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}, {0xFFFFFFFF, "MWLQKWV"}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(SheetColumnLetters(column), letters) << column;
}

TEST(StringHelpers, ReplacesPlaceholders) {
    PMString quotes("a\"b\"c");
    // The replacement contains the text searched for, so the search has to go on behind what was
    // inserted or it would never end.
    ReplaceAllInString(quotes, PMString("\""), PMString("\"\""));
    EXPECT_EQ(quotes, PMString("a\"\"b\"\"c"));

    PMString message("File ~1 and ~1");
    ReplaceFirstInString(message, PMString("~1"), PMString("x.txt"));
    EXPECT_EQ(message, PMString("File x.txt and ~1"));
    PMString unchanged("no placeholder");
    ReplaceFirstInString(unchanged, PMString("~1"), PMString("x"));
    EXPECT_EQ(unchanged, PMString("no placeholder"));
    ReplaceAllInString(unchanged, PMString(), PMString("x"));
    EXPECT_EQ(unchanged, PMString("no placeholder"));
}

} // namespace
