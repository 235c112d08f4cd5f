// The error type fills its message from the core's error texts and logs what is about to be thrown.
#include "shared/api/QVError.h"

#include "TextfeedFixture.h"
#include "core/api/IQVUtilities.h"

namespace textfeed_test {
namespace {

// Uses TEST rather than TEST_F, so there is no fixture behind it: the code is kept, while the
// parameter "x" leaves no trace in the message.
TEST(QVErrorWithoutCore, KeepsTheCodeAndNoMessage) {
    const QVError error(core::kReadFailedError, PMString("x"));
    EXPECT_EQ(error.GetCode(), core::kReadFailedError);
    EXPECT_TRUE(error.GetMessage().empty());
}

TEST_F(TextfeedTest, QVErrorFillsAndLogsItsMessage) {
    QueryUtils<IQVLogUtils>()->SetLoggingEnabled(true);

    // The capture has to start before the constructor, which does the logging. A success code logs
    // nothing even with logging on.
    testing::internal::CaptureStderr();
    const QVError none(kSuccess);
    EXPECT_EQ(none.GetCode(), kSuccess);
    EXPECT_TRUE(none.GetMessage().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    const QVError free(kFailure, PMString("Free text, as given"));
    EXPECT_EQ(free.GetMessage(), PMString("Free text, as given"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "About to throw QVError!!! - Free text, as given\r\n");

    testing::internal::CaptureStderr();
    // Must stay directly above the construction, because the + 1 stands for the line on which
    // Here() is called.
    const int line = __LINE__ + 1;
    const QVError internal(SourcePlace::Here());
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(internal.GetCode(), core::kQVSourceLocationError);
    const std::string message = internal.GetMessage().ToUTF8();
    EXPECT_NE(message.find("QVErrorTest.cpp"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(line)), std::string::npos) << message;
    // The message carries the bare file name; a slash would mean that the path got in.
    EXPECT_EQ(message.find('/'), std::string::npos) << message;
    EXPECT_EQ(logged, "About to throw QVError!!! - " + message + "\r\n");

    // With logging off the thrown error still gets its code and message, but stderr stays empty.
    QueryUtils<IQVLogUtils>()->SetLoggingEnabled(false);
    testing::internal::CaptureStderr();
    try {
        throw QVError(core::kReadFailedError, PMString("p"));
    } catch (const QVError& caught) {
        EXPECT_EQ(caught.GetCode(), core::kReadFailedError);
        EXPECT_FALSE(caught.GetMessage().empty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace textfeed_test
