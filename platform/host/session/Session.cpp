/*
 * Starts and stops the host, and gives the rest of the program its session, workspace and
 * services. HostApplication's constructor registers the host's own classes, loads the plug-ins,
 * creates the session, collects the service providers and then runs the start-up code; each step
 * relies on the ones before it. The destructor undoes this, letting objects go before the registry
 * is cleared and the plug-ins are closed. gHost points to the running host's state, and the global
 * functions answer null without it.
 */
#include "host/api/Session.h"

#include "commands/History.h"
#include "document/Objects.h"
#include "environment/Environment.h"
#include "host/api/CPMUnknown.h"
#include "host/api/IdleTasks.h"
#include "host/api/InstallationSettings.h"
#include "object/Registry.h"
#include "script/Scripting.h"
#include "session/Loader.h"
#include "text/StringTables.h"
#include "ui/UserInterface.h"

#include <dlfcn.h>
#include <stdexcept>

namespace host {
namespace {

// What the running host holds between calls: one instance, from HostApplication's start to its end.
struct HostState {
    std::optional<std::filesystem::path> workspaceFolder;
    InterfacePtr<ISession> session;
    InterfacePtr<IPMUnknown> workspace;
    InterfacePtr<IPMUnknown> utils;
};

// Points into the HostApplication's own State and owns nothing. Being non-null is also what marks
// a host as running.
HostState* gHost = nullptr;

class Session final : public CPMUnknown<ISession> {
public:
    using CPMUnknown::CPMUnknown;

    IPMUnknown* GetWorkspace() const override { return gHost ? gHost->workspace.get() : nullptr; }
    const std::optional<std::filesystem::path>& GetWorkspaceFolder() const override {
        // The function returns a reference, so the empty answer needs an object that outlives the
        // call.
        static const std::optional<std::filesystem::path> none;
        return gHost ? gHost->workspaceFolder : none;
    }
    IHostEnvironment& GetEnvironment() const override { return Environment(); }
};

/// The providers of every service, found once when the session starts.
class ServiceRegistry final : public CPMUnknown<IK2ServiceRegistry> {
public:
    using CPMUnknown::CPMUnknown;

    // Creates one provider object per class and keeps it. The entries are appended, so a second
    // call would list each provider twice. Classes registered afterwards are not seen.
    void Populate() {
        for (const ClassID id : Registry::Instance().ClassesWith(IK2ServiceProvider::kIID)) {
            auto provider = CreateObject<IK2ServiceProvider>(id);
            if (provider)
                providers_.push_back({provider->GetServiceID(), id, InterfacePtr<IPMUnknown>(provider)});
        }
    }

    int32 GetServiceProviderCount(ServiceID service) const override {
        int32 count = 0;
        for (const auto& provider : providers_)
            count += provider.service == service ? 1 : 0;
        return count;
    }

    IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 index) const override {
        const Provider* provider = Nth(service, index);
        // forget() hands the reference over to the caller, who must adopt it, as
        // ForEachStartupService does with kAdopt; a plain pointer would leak it.
        return provider ? InterfacePtr<IPMUnknown>(provider->boss).forget() : nullptr;
    }

    ClassID GetNthServiceProviderClass(ServiceID service, int32 index) const override {
        const Provider* provider = Nth(service, index);
        return provider ? provider->id : ClassID();
    }

private:
    struct Provider {
        ServiceID service;
        ClassID id;
        InterfacePtr<IPMUnknown> boss;
    };

    const Provider* Nth(ServiceID service, int32 index) const {
        for (const auto& provider : providers_) {
            // The index drops only on a provider of the wanted service, because && skips the
            // decrement for others. For index 1 over services A, B, A, the first A lowers it to 0,
            // B is passed over and the last A is returned. A negative index finds none.
            if (provider.service == service && index-- == 0)
                return &provider;
        }
        return nullptr;
    }

    std::vector<Provider> providers_;
};

QV_REGISTER_IMPLEMENTATION(Session, ISession, kSessionImpl)
QV_REGISTER_IMPLEMENTATION(ServiceRegistry, IK2ServiceRegistry, kServiceRegistryImpl)

const BossDefinition kHostBosses[] = {
    {kSessionBoss,
     {{ISession::kIID, kSessionImpl},
      {IK2ServiceRegistry::kIID, kServiceRegistryImpl},
      {IIdleTaskMgr::kIID, kIdleTaskManagerImpl}}},
    {kWorkspaceBoss, {}},
    {kUtilsBoss, {}},
};

} // namespace
} // namespace host

namespace {

// Serves both start and stop, so services are shut down in the same order as they were started.
// Without a session the count is 0 and nothing is called.
template <typename Call> void ForEachStartupService(Call call) {
    const InterfacePtr<IK2ServiceRegistry> services = QuerySessionInterface<IK2ServiceRegistry>();
    const int32 count = services ? services->GetServiceProviderCount(kStartupShutdownService) : 0;
    for (int32 index = 0; index < count; ++index) {
        const InterfacePtr<IPMUnknown> boss(
            kAdopt, services->QueryNthServiceProvider(kStartupShutdownService, index));
        // A provider that lacks the interface is passed over.
        if (InterfacePtr<IStartupShutdownService> service{boss})
            call(*service);
    }
}

} // namespace

// Members are destroyed in reverse order, so plugIns closes its libraries before host would
// release its pointers. That is why the pointers in host are emptied by hand before State goes.
struct HostApplication::State {
    host::HostState host;
    host::LoadedPlugIns plugIns;
};

HostApplication::HostApplication(IHostEnvironment& environment, HostOptions options) : state_(new State) {
    // This check stays outside the try block: the handler there clears the global state, which
    // would tear down the host that is already running.
    if (host::gHost)
        throw std::logic_error("Only one host can run at a time.");
    state_->host.workspaceFolder = std::move(options.workspaceFolder);
    // Set before any object is created, because the session, the workspace and the utils are found
    // through this pointer.
    host::gHost = &state_->host;
    host::SetEnvironment(&environment);
    InstallationSettings::ReadAtStart();
    try {
        const auto& implementations = registration::LocalImplementations();
        RegisterPlugIn({"Host", PluginID(0), implementations, host::kHostBosses, {}, {}, nullptr});
        host::script::StartScripting();
        host::document::StartDocuments();
        host::ui::DefineUserInterfaceClasses();
        // Plug-ins load after the host's own classes are defined and before the session is made,
        // so that Populate also finds the services they bring.
        state_->plugIns.Load(options.pluginFolders);
        state_->host.session = CreateObject<ISession>(kSessionBoss);
        state_->host.workspace = InterfacePtr<IPMUnknown>(kAdopt, CreateObject(kWorkspaceBoss));
        state_->host.utils = InterfacePtr<IPMUnknown>(kAdopt, CreateObject(kUtilsBoss));
        if (!state_->host.session || !state_->host.workspace || !state_->host.utils) {
            throw std::runtime_error(
                "The host's own objects could not be made: an add-in is missing its implementation.");
        }
        // The cast holds because kHostBosses gives the session boss ServiceRegistry as its
        // IK2ServiceRegistry. Populate waits until the session is stored, so providers created by
        // it can already reach the session.
        static_cast<host::ServiceRegistry*>(InterfacePtr<IK2ServiceRegistry>(state_->host.session).get())
            ->Populate();
        state_->plugIns.StartUp();
        host::ui::StartUserInterface();
        ForEachStartupService([](IStartupShutdownService& service) { service.Startup(); });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the teardown is repeated here. A
        // step added to the destructor usually belongs here too.
        host::ui::StopUserInterface();
        host::ForgetCommandHistory();
        host::script::StopScripting();
        host::document::StopDocuments();
        state_->host = {};
        host::gHost = nullptr;
        host::SetEnvironment(nullptr);
        host::Registry::Instance().Clear();
        host::ClearStrings();
        throw;
    }
}

HostApplication::~HostApplication() {
    // Runs first, while the session, the workspace and the services are all still there for the
    // plug-ins to use.
    ForEachStartupService([](IStartupShutdownService& service) { service.Shutdown(); });
    host::ui::StopUserInterface();
    // Objects of the plug-ins go before the plug-ins' code does: the undo history and the engines hold
    // some of them.
    host::ForgetCommandHistory();
    host::script::StopScripting();
    host::document::StopDocuments();
    // The session goes last of the three and gHost is cleared after it, so the utils and the
    // workspace can still reach the session while they are released.
    state_->host.utils = {};
    state_->host.workspace = {};
    state_->host.session = {};
    host::gHost = nullptr;
    host::SetEnvironment(nullptr);
    // Waits until the objects above are released, since it drops the registered classes.
    host::Registry::Instance().Clear();
    host::ClearStrings();
}

std::optional<std::chrono::milliseconds> HostApplication::RunIdleTasks() {
    const InterfacePtr<IIdleTaskMgr> tasks = QuerySessionInterface<IIdleTaskMgr>();
    // Having no session gives the same answer as having no tasks: none, so there is nothing to
    // wait for.
    return tasks ? tasks->RunDueTasks() : std::nullopt;
}

const std::vector<std::string>& HostApplication::LoadedPlugIns() const {
    return state_->plugIns.Names();
}

// Null as well while the host is starting, until the session has been created. The pointer is
// borrowed, so the caller must not release it.
ISession* GetExecutionContextSession() {
    return host::gHost ? host::gHost->session.get() : nullptr;
}

IPMUnknown* GetUtilsBoss() {
    return host::gHost ? host::gHost->utils.get() : nullptr;
}

std::filesystem::path DefaultPluginFolder() {
    Dl_info info{};
    // dladdr tells which file this function was loaded from. From /opt/app/lib/libhost.so the two
    // parent steps lead to /opt/app, and the answer is /opt/app/plugins. Symbolic links are
    // resolved first, so the folder is sought beside the real library.
    if (::dladdr(reinterpret_cast<void*>(&DefaultPluginFolder), &info) && info.dli_fname) {
        // The host library lives in lib/, the programs in bin/, the plug-ins in plugins/.
        return std::filesystem::canonical(info.dli_fname).parent_path().parent_path() / "plugins";
    }
    return "plugins";
}
