// The core's small utilities: files, error texts and the log.
#include "core/api/IQVUtilities.h"
#include "host/api/CPMUnknown.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

#include <cstdio>

namespace core {
namespace {

class FileUtilities final : public CPMUnknown<IQVFileUtils> {
public:
    using CPMUnknown::CPMUnknown;

    IDFile PathToIDFile(const PMString& path) const override { return IDFile(path); }

    // The name starts after the last separator of either kind: in "C:\data/list.csv" the slash is
    // at 7, so start ends at 8 and "list.csv" is returned. Without a separator start stays 0 and
    // the whole path comes back.
    PMString GetFileName(const PMString& path) const override {
        std::size_t start = 0;
        for (std::size_t index = 0; index < path.size(); ++index) {
            if (path[index] == u'/' || path[index] == u'\\')
                start = index + 1;
        }
        return path.Substring(start);
    }

    bool FileExists(const IDFile& file) const override { return file.Exists(); }
};

// A null replacement leaves the mark in the text. Otherwise the new text goes in where the mark
// was cut out: in "Cannot open ^1" that is position 12.
void ReplaceFirst(PMString& text, std::u16string_view what, const PMString* with) {
    const std::size_t at = text.IndexOf(what);
    if (with && at != PMString::kNotFound)
        text.Remove(at, what.size()).Insert(at, *with);
}

class ErrorUtilities final : public CPMUnknown<IQVErrorUtils> {
public:
    using CPMUnknown::CPMUnknown;

    ErrorCode GetErrorText(ErrorCode code, PMString& message, const PMString* first, const PMString* second,
                           const PMString* third) const override {
        message = ErrorUtils::PMGetErrorString(code);
        ReplaceFirst(message, u"^1", first);
        ReplaceFirst(message, u"^2", second);
        ReplaceFirst(message, u"^3", third);
        // The code comes back unchanged, so a caller can fill the message and return the error in
        // one statement.
        return code;
    }
};

/// Lines go to standard error when logging is on; QUORVEL_LOG=1 switches it on from the start.
class LogUtilities final : public CPMUnknown<IQVLogUtils> {
public:
    explicit LogUtilities(IPMUnknown* boss) : CPMUnknown(boss) {
        const char* setting = std::getenv("QUORVEL_LOG");
        // Null is tested first because a string_view cannot be made from a null pointer. Values
        // other than exactly "1" leave logging off.
        enabled_ = setting && std::string_view(setting) == "1";
    }

    bool IsLoggingEnabled() const override { return enabled_; }
    void SetLoggingEnabled(bool enabled) override { enabled_ = enabled; }
    // The line is written as given: no line end is added, and it needs no terminating NUL because
    // its size is passed.
    void LogLine(std::string_view line) const override {
        if (enabled_)
            std::fwrite(line.data(), 1, line.size(), stderr);
    }

private:
    bool enabled_ = false;
};

QV_REGISTER_IMPLEMENTATION(FileUtilities, IQVFileUtils, kFileUtilsImpl)
QV_REGISTER_IMPLEMENTATION(ErrorUtilities, IQVErrorUtils, kErrorUtilsImpl)
QV_REGISTER_IMPLEMENTATION(LogUtilities, IQVLogUtils, kLogUtilsImpl)

} // namespace
} // namespace core
