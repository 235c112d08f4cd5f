#include "frame/StringHelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace scripting;

TEST(SplitString, KeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
    const struct {
        const char* text;
        std::vector<PMString> pieces;
    } cases[] = {
        {"a;;b", {"a", "", "b"}},
        {";a;", {"", "a"}},
        {"", {}},
        {"a", {"a"}},
    };
    for (const auto& test : cases) {
        std::vector<PMString> pieces{"before"};
        SplitString(PMString(test.text), U';', pieces);
        pieces.erase(pieces.begin());
        EXPECT_EQ(pieces, test.pieces) << test.text;
    }
}

TEST(SplitString, SplitsAtACharacterOutsideTheBasicPlane) {
    std::vector<PMString> pieces;
    SplitString(PMString("x\xF0\x9F\x98\x80y"), U'\U0001F600', pieces);
    EXPECT_EQ(pieces, (std::vector<PMString>{"x", "y"}));
}

TEST(ReplaceAllNotTranslatable, ReplacesWhatWasThereOnceAndLeavesTheTextUntranslated) {
    PMString text("^1 and ^1");
    text.SetTranslatable(true);
    ReplaceAllNotTranslatable(text, "^1", "x^1");
    EXPECT_EQ(text, PMString("x^1 and x^1"));
    EXPECT_FALSE(text.IsTranslatable());
}

TEST(UTF8Helpers, ConvertStrictlyBothWays) {
    EXPECT_EQ(NewUTF8FromPMString(PMString()), std::string());
    EXPECT_EQ(NewUTF8FromPMString(PMString("\xC3\xA9\xF0\x9F\x98\x80")), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_FALSE(NewUTF8FromPMString(PMString(std::u16string(1, u'\xD800'))));
    EXPECT_FALSE(NewPMStringFromUTF8("ok\xFF"));

    const std::string longText(150000, 'a');
    const auto converted = NewPMStringFromUTF8(longText + "\xC3\xA9");
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->size(), 150001U);
}

} // namespace
