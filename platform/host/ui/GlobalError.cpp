// The host reports the global error that an event's handler left.
#include "host/api/GlobalError.h"

#include "host/api/Alerts.h"

void ErrorUtils::ReportGlobalError() {
    const ErrorCode code = PMGetGlobalErrorCode();
    if (code == kSuccess)
        return;
    const PMString message = PMGetGlobalErrorString();
    PMSetGlobalErrorCode(kSuccess);
    CAlert::ErrorAlert(message.empty() ? PMGetErrorString(code) : message);
}
