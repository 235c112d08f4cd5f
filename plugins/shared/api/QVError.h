#pragma once
// The one exception type of the plug-ins: an error code and the message that belongs to it, filled when
// the error is made, so that whoever catches it only has to show the message.

#include "host/api/PMString.h"

/// A place in the plug-ins' own code, taken where Here() is called. It stands in for std::source_location,
/// which clang 14 (the clang-tidy of Debian 12) cannot compile.
struct SourcePlace {
    static constexpr SourcePlace Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    const char* file;
    unsigned line;
};

class QVError {
public:
    /// Code 0 holds nothing; any other code takes its text from the core's error texts.
    explicit QVError(ErrorCode code);
    /// Code 1 (kFailure) carries the text itself; any other code takes it as its first parameter.
    QVError(ErrorCode code, const PMString& text);
    QVError(ErrorCode code, const PMString& first, const PMString& second);
    QVError(ErrorCode code, const PMString& first, const PMString& second, const PMString& third);
    /// A state that the plug-in's own code does not expect, named by its file and line.
    explicit QVError(SourcePlace place);

    ErrorCode GetCode() const { return code_; }
    const PMString& GetMessage() const { return message_; }

private:
    void Fill(const PMString* first, const PMString* second, const PMString* third);
    void LogThrow() const;

    ErrorCode code_;
    PMString message_;
};
