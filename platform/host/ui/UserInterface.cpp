// Setting up the host's user interface in the session, and taking it down.
#include "ui/UserInterface.h"

#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/HostIDs.h"
#include "host/api/LayoutView.h"
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"
#include "host/api/Tools.h"

namespace host::ui {

// Declares the user interface's classes, then starts and stops its services in a session. The
// definitions must be registered before StartUserInterface, which reaches the tool manager and
// tracker factory as interfaces of the session.
void DefineUserInterfaceClasses() {
    static const BossDefinition bosses[] = {
        {kLayoutViewBoss, {{ILayoutView::kIID, kLayoutViewImpl}, {ISubject::kIID, kSubjectImpl}}},
    };
    // These extend the session's own class, which is what lets QuerySessionInterface find the
    // managers.
    static const BossDefinition addIns[] = {
        {kSessionBoss,
         {{ISubject::kIID, kSubjectImpl},
          {IActiveContext::kIID, kActiveContextImpl},
          {IActionManager::kIID, kActionManagerImpl},
          {IPaletteManager::kIID, kPaletteManagerImpl},
          {IToolManager::kIID, kToolManagerImpl},
          {ITrackerFactory::kIID, kTrackerFactoryImpl},
          {IDrawEventManager::kIID, kDrawEventManagerImpl}}},
    };
    RegisterPlugIn({"Host user interface", PluginID(0), {}, bosses, addIns, {}, nullptr});
    DefineSelectionToolClasses();
}

void StartUserInterface() {
    RegisterDeclaredActions();
    RegisterToolsAndTrackers();
    RegisterDrawEventHandlers();
    RegisterPalettes();
}

void StopUserInterface() {
    // Views go first, while the tools and handlers still exist; the rest is undone in the reverse
    // of the order in StartUserInterface.
    CloseAllLayoutViews();
    ClosePalettes();
    UnregisterDrawEventHandlers();
    ForgetTools();
    ForgetActions();
}

} // namespace host::ui
