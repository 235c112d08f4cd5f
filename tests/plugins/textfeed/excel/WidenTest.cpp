// ASCII widened to UTF-16 as it is checked: the loop that every processor runs and the SSE2 one, over
// every length up to past two groups of eight, with a byte past ASCII at each place.
#include "excel/Widen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace excel_test {
namespace {

using Widen = bool (*)(const char*, std::size_t, char16_t*);

void ExpectWidens(Widen widen, const char* which) {
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string text;
        for (std::size_t index = 0; index < length; ++index)
            text += static_cast<char>(0x20 + (index * 7) % 0x5F);
        // The units past the text stay as they were.
        std::vector<char16_t> units(length + 1, u'#');
        ASSERT_TRUE(widen(text.data(), length, units.data())) << which << " " << length;
        EXPECT_EQ(std::u16string(units.begin(), units.end() - 1), std::u16string(text.begin(), text.end()))
            << which << " " << length;
        EXPECT_EQ(units.back(), u'#') << which << " " << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = '\x80';
            EXPECT_FALSE(widen(other.data(), length, units.data())) << which << " " << length << " " << at;
        }
    }
}

TEST(WidenTest, EveryLengthWidensAndAByteBeyondAsciiIsFoundAtEveryPlace) {
    ExpectWidens(excel::WidenAsciiPlain, "plain");
#if defined(__SSE2__)
    ExpectWidens(excel::WidenAsciiSse2, "SSE2");
#endif
}

} // namespace
} // namespace excel_test
