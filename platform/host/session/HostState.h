#pragma once
// What the running host holds between calls: one instance, from HostApplication's start to its end.

#include "host/api/InterfacePtr.h"
#include "host/api/Session.h"

namespace host {

struct HostState {
    IHostEnvironment* environment = nullptr;
    std::optional<std::filesystem::path> workspaceFolder;
    InterfacePtr<ISession> session;
    InterfacePtr<IPMUnknown> workspace;
    InterfacePtr<IPMUnknown> utils;
};

/// The running host's state, or null when none runs.
HostState* CurrentHost();

/// The environment of the running host, or one that writes alerts to standard error and answers every
/// question with "no" when none runs.
IHostEnvironment& Environment();

} // namespace host
