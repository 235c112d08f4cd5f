#include "frame/ErrorRing.h"

#include <gtest/gtest.h>

namespace {

using scripting::ErrorRing;
using scripting::kFirstDynamicError;
using scripting::kLastDynamicError;

TEST(ErrorRing, HandsOutTenCodesInTurnAndTheEleventhTakesTheFirstSlot) {
    ErrorRing ring;
    for (int32 entry = 0; entry < 10; ++entry)
        EXPECT_EQ(ring.Add(100 + entry, {PMString::FromNumber(int64{entry})}), kFirstDynamicError + entry);
    EXPECT_EQ(ring.Add(7, {"eleventh"}), kFirstDynamicError);

    std::vector<PMString> messages;
    EXPECT_EQ(ring.Get(kFirstDynamicError, messages), 7);
    EXPECT_EQ(messages, std::vector<PMString>{"eleventh"});
    EXPECT_EQ(ring.Get(kLastDynamicError, messages), 109);
    EXPECT_EQ(messages, std::vector<PMString>{"9"});
    EXPECT_EQ(ring.Add(8, {}), kFirstDynamicError + 1);
}

TEST(ErrorRing, AnswersNothingForOtherCodesAndTheGeneralFailureForUnwrittenSlots) {
    ErrorRing ring;
    ring.Add(5, {"kept"});
    std::vector<PMString> messages{"untouched"};
    EXPECT_FALSE(ring.Get(kFirstDynamicError - 1, messages));
    EXPECT_FALSE(ring.Get(kLastDynamicError + 1, messages));
    EXPECT_EQ(messages, std::vector<PMString>{"untouched"});

    EXPECT_EQ(ring.Get(kFirstDynamicError + 3, messages), kFailure);
    EXPECT_TRUE(messages.empty());
}

} // namespace
