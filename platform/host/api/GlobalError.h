#pragma once
// The global error (ErrorStrings.h) as the user interface reports it: after each event that the window
// or a test hands to a view, a palette, a menu or a tracker, the host shows the error's message in an
// error alert and clears it, so that one refusal does not block the next event.

#include "host/api/ErrorStrings.h"

namespace ErrorUtils {

/// Shows a pending error as an error alert (its own text, else the text of its code), then clears it;
/// nothing without one.
QV_HOST_API void ReportGlobalError();

} // namespace ErrorUtils
