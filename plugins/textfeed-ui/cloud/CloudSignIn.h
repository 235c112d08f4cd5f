#pragma once
// The browser sign-in of the cloud dialogs: the dialog listens on the sign-in port on the loopback
// address while the person signs in in the browser, with a countdown of at most 299 seconds, takes the
// browser's redirect for this sign-in, sends the browser on to the service's home page and has the worker
// exchange the code for tokens in the dialog's settings.

#include "cloud/CloudDialogTable.h"
#include "cloud/CloudDialogUtils.h"
#include "textfeed/api/IQVCloudProcessor.h"

namespace textfeedui {

/// How many one-second steps the countdown has.
inline constexpr int32 kSignInSeconds = 299;

/// Runs the sign-in to its end. True when the account is signed in and listed, and the lists can be
/// filled again; false after a cancel (quietly) or after an alert that tells why.
bool WaitForAuthorization(IQVCloudProcessor& worker, IQVCloudDialogUtils& utils,
                          const CloudDialogTable& table);

} // namespace textfeedui
