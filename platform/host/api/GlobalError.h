#pragma once
// The global error: a failure that an event's handler leaves for the host to report. After each event
// that the window or a test hands to a view, a palette or a tracker, the host shows the error's message
// in an error alert and clears it, so that one refusal does not block the next event.

#include "host/api/PMString.h"

namespace ErrorUtils {

QV_HOST_API ErrorCode PMGetGlobalErrorCode();
QV_HOST_API PMString PMGetGlobalErrorString();
/// Sets the error; an empty message stands for the text of the code's error-string service.
QV_HOST_API void PMSetGlobalErrorCode(ErrorCode code, const PMString& message = {});
QV_HOST_API void PMClearGlobalError();
/// Shows a pending error as an error alert, then clears it; nothing without one. The host calls it after
/// each event.
QV_HOST_API void ReportGlobalError();

} // namespace ErrorUtils
