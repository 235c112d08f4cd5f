#pragma once
// The host's user interface within the session: its implementations on the session boss, and the
// steps that set it up after the plug-ins have started and take it down before they stop.

#include "host/api/Types.h"

class IDataBase;
class ILayoutView;
class IPMUnknown;
struct Event;

namespace host::ui {

inline constexpr ImplementationID kActiveContextImpl{0x122};
inline constexpr ImplementationID kActionManagerImpl{0xD200};
inline constexpr ImplementationID kPaletteManagerImpl{0x60E};
inline constexpr ImplementationID kToolManagerImpl{0x1212};
inline constexpr ImplementationID kTrackerFactoryImpl{0x1210};
inline constexpr ImplementationID kDrawEventManagerImpl{0x1F10};
inline constexpr ImplementationID kLayoutViewImpl{0x1D00C};
inline constexpr ImplementationID kLayoutEventHandlerImpl{0x1D00D};

/// Defines the host's user-interface classes and its interfaces on the session; before the plug-ins load.
void DefineUserInterfaceClasses();
/// Defines the selection tool's classes; part of DefineUserInterfaceClasses.
void DefineSelectionToolClasses();
/// Registers the plug-ins' actions, menus, tools, trackers, draw-event handlers and palettes.
void StartUserInterface();
/// Closes the views and palettes and lets go of what the managers hold.
void StopUserInterface();

/// Calls each provider of a service that carries the interface.
template <typename Interface, typename Call> void ForEachServiceProvider(ServiceID service, Call call);

/// The active context tells its observers when the front document is another than it was.
void FrontDocumentMayHaveChanged();
/// The root object of a document with a new reference, or null.
IPMUnknown* RootOf(IDataBase* document);
/// Attaches (or detaches) the observer of a panel's or dialog's boss and those of the panels inside it.
void AttachObservers(IPMUnknown* boss, bool attach);
/// Whether a press of the selection tool falls on a handle of a selected frame. Those handles win over
/// the handles that plug-ins give page items, as they are drawn over them.
bool PressesSelectionHandle(const ILayoutView& view, const Event& event);
/// A document is about to close: its views close first.
void DocumentClosing(IDataBase* document);

// The parts of StartUserInterface and StopUserInterface, each in its own file.
void RegisterDeclaredActions();
void ForgetActions();
void RegisterToolsAndTrackers();
void ForgetTools();
void RegisterDrawEventHandlers();
void UnregisterDrawEventHandlers();
void RegisterPalettes();
void ClosePalettes();
void CloseAllLayoutViews();

} // namespace host::ui

#include "host/api/Services.h"
#include "host/api/Session.h"

template <typename Interface, typename Call>
void host::ui::ForEachServiceProvider(ServiceID service, Call call) {
    const InterfacePtr<IK2ServiceRegistry> services = QuerySessionInterface<IK2ServiceRegistry>();
    const int32 count = services ? services->GetServiceProviderCount(service) : 0;
    for (int32 index = 0; index < count; ++index) {
        const InterfacePtr<IPMUnknown> boss(kAdopt, services->QueryNthServiceProvider(service, index));
        if (const InterfacePtr<Interface> found{boss})
            call(*found, services->GetNthServiceProviderClass(service, index));
    }
}
