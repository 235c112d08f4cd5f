#pragma once
// The session: the one running instance of the host, with its workspace, its services and the
// program's environment. Plug-ins reach everything else from here.

#include "host/api/HostEnvironment.h"
#include "host/api/HostIDs.h"
#include "host/api/ObjectModel.h"
#include "host/api/Services.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class ISession : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x100};

    /// The workspace boss, where the product keeps its data sources and settings; not a new reference.
    virtual IPMUnknown* GetWorkspace() const = 0;
    /// The folder the workspace is stored in; none when it lives in memory only.
    virtual const std::optional<std::filesystem::path>& GetWorkspaceFolder() const = 0;
    virtual IHostEnvironment& GetEnvironment() const = 0;
};

/// The session of this process, or null before the host is started.
QV_HOST_API ISession* GetExecutionContextSession();

/// Queries an interface of the session boss (the session's own and those that plug-ins add).
template <typename Interface> InterfacePtr<Interface> QuerySessionInterface() {
    return InterfacePtr<Interface>(GetExecutionContextSession());
}

/// Queries an interface of the workspace boss.
template <typename Interface> InterfacePtr<Interface> QueryWorkspaceInterface() {
    const ISession* session = GetExecutionContextSession();
    return InterfacePtr<Interface>(session ? session->GetWorkspace() : nullptr);
}

/// A path below the workspace folder; none when the workspace lives in memory only, or before the host is
/// started.
inline std::optional<std::filesystem::path> WorkspacePath(const std::filesystem::path& relative) {
    const ISession* session = GetExecutionContextSession();
    if (!session || !session->GetWorkspaceFolder())
        return std::nullopt;
    return *session->GetWorkspaceFolder() / relative;
}

/// Queries a utility: the interfaces that the host and the plug-ins add to the utils boss.
QV_HOST_API IPMUnknown* GetUtilsBoss();
template <typename Interface> InterfacePtr<Interface> QueryUtils() {
    return InterfacePtr<Interface>(GetUtilsBoss());
}

struct HostOptions {
    /// Folders searched for plug-ins (every "*.so" in them is loaded, in name order).
    std::vector<std::filesystem::path> pluginFolders;
    std::optional<std::filesystem::path> workspaceFolder;
};

/// Starts the host: loads the plug-ins, makes the session and runs the start-up services. While it
/// lives, GetExecutionContextSession answers its session. One at a time.
class QV_HOST_API HostApplication {
public:
    HostApplication(IHostEnvironment& environment, HostOptions options);
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;
    ~HostApplication();

    /// Runs the idle tasks that are due; answers how long until the next one, none without tasks.
    std::optional<std::chrono::milliseconds> RunIdleTasks();

    /// Names of the plug-ins loaded, in load order.
    const std::vector<std::string>& LoadedPlugIns() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// The plug-in folder of an installation: "plugins" beside the folder of the running program.
QV_HOST_API std::filesystem::path DefaultPluginFolder();
