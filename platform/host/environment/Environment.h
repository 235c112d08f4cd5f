#pragma once
// The environment that alerts, time and questions go to: the running host's, or a quiet one.

#include "host/api/HostEnvironment.h"

namespace host {

/// The environment of the running host, or one that writes alerts to standard error and answers every
/// question with "no" when none runs.
IHostEnvironment& Environment();

/// Set by the host when it starts, with null when it ends.
void SetEnvironment(IHostEnvironment* environment);

} // namespace host
