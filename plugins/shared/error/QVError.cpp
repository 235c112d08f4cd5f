/*
 * Looks up an error's message and logs it while the error object is being built, before any throw.
 * Each constructor with a nonzero code first settles the message, mostly through Fill, and then
 * calls LogThrow, which needs the finished text. Both helpers query the core's utilities and do
 * without them when the query gives nothing.
 */
#include "shared/api/QVError.h"

#include "core/api/CoreIDs.h"
#include "core/api/IQVUtilities.h"
#include "host/api/Session.h"

QVError::QVError(ErrorCode code) : code_(code) {
    if (code_ == kSuccess)
        return;
    Fill(nullptr, nullptr, nullptr);
    LogThrow();
}

QVError::QVError(ErrorCode code, const PMString& text) : code_(code) {
    if (code_ == kFailure) {
        message_ = text;
    } else {
        Fill(&text, nullptr, nullptr);
    }
    LogThrow();
}

QVError::QVError(ErrorCode code, const PMString& first, const PMString& second) : code_(code) {
    Fill(&first, &second, nullptr);
    LogThrow();
}

QVError::QVError(ErrorCode code, const PMString& first, const PMString& second, const PMString& third)
    : code_(code) {
    Fill(&first, &second, &third);
    LogThrow();
}

QVError::QVError(SourcePlace place) : code_(core::kQVSourceLocationError) {
    const std::string_view path = place.file;
    // Cuts at either kind of slash, so "a/b.cpp" and "a\b.cpp" both leave "b.cpp".
    const std::size_t cut = path.find_last_of("/\\");
    const PMString file(cut == std::string_view::npos ? path : path.substr(cut + 1));
    PMString line = PMString::FromNumber(static_cast<int64>(place.line));
    line.SetTranslatable(false);
    Fill(&file, &line, nullptr);
    LogThrow();
}

// The core's answer replaces code_, so GetCode() can differ from the code the constructor was
// given.
void QVError::Fill(const PMString* first, const PMString* second, const PMString* third) {
    // Without the core's error texts the code stays as given and the message empty.
    const InterfacePtr<IQVErrorUtils> errors = QueryUtils<IQVErrorUtils>();
    if (errors)
        code_ = errors->GetErrorText(code_, message_, first, second, third);
}

// An error that is built but never thrown is logged too; copying one logs nothing.
void QVError::LogThrow() const {
    if (code_ == kSuccess)
        return;
    const InterfacePtr<IQVLogUtils> log = QueryUtils<IQVLogUtils>();
    if (log && log->IsLoggingEnabled())
        log->LogLine("About to throw QVError!!! - " + message_.ToPlatform() + "\r\n");
}
