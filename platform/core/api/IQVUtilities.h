#pragma once
// The core's utilities for files, error texts and the log; on the host's utils boss.

#include "core/api/CoreIDs.h"
#include "host/api/IDFile.h"
#include "host/api/IPMUnknown.h"

#include <string_view>

class IQVFileUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kFileUtilsIID;

    virtual IDFile PathToIDFile(const PMString& path) const = 0;
    /// The last part of a path, cut at "/" or "\".
    virtual PMString GetFileName(const PMString& path) const = 0;
    virtual bool FileExists(const IDFile& file) const = 0;
};

class IQVErrorUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kErrorUtilsIID;

    /// The text of a code from the error-string service of its block, with "^1" to "^3" replaced by the
    /// parameters given. Answers the code to keep.
    virtual ErrorCode GetErrorText(ErrorCode code, PMString& message, const PMString* first = nullptr,
                                   const PMString* second = nullptr,
                                   const PMString* third = nullptr) const = 0;
};

class IQVLogUtils : public IPMUnknown {
public:
    static constexpr PMIID kIID = core::kLogUtilsIID;

    virtual bool IsLoggingEnabled() const = 0;
    virtual void SetLoggingEnabled(bool enabled) = 0;
    /// Writes one line, which ends in "\r\n", to the log.
    virtual void LogLine(std::string_view line) const = 0;
};
