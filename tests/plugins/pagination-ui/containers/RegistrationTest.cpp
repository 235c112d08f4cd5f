// Every class of the pagination user interface that the host creates by ID is registered under it.
#include "host/api/Registration.h"

#include "support/PlugInTest.h"

#include <algorithm>
#include <dlfcn.h>

namespace {

// The test looks only at the ID. The name serves the failure message and is not compared with what
// the plug-in reports.
struct Expected {
    uint32 id;
    const char* name;
};

// The test walks this table and not the plug-in's own list, so a class becomes covered only once
// it has a row here. The IDs have gaps, such as 0xDA108, and nothing is asserted about those.
const Expected kRegistered[] = {
    {0xDA100, "QVPaginationActionComponent"},
    {0xDA101, "QVPaginationObserver"},
    {0xDA102, "PageItemTableEventHandler"},
    {0xDA103, "QVPaginationEditAttributeDialogController"},
    {0xDA104, "QVPaginationNewActionDialogController"},
    {0xDA105, "QVPaginationUITableRenderer"},
    {0xDA106, "QVPaginationPanelView"},
    {0xDA107, "QVPaginationDialogController"},
    {0xDA109, "QVPaginationNewActionDialogObserver"},
    {0xDA10A, "QVPaginationUIRightClickMenuActionComponent"},
    {0xDA10B, "QVPaginationUIRightClickMenu"},
    {0xDA10D, "QVPaginationUIDialogUtils"},
    {0xDA10E, "QVPaginationUIFormattingRulePanelController"},
    {0xDA10F, "QVPaginationUIFormattingRulePanelCreator"},
    {0xDA110, "QVPaginationUIFormattingRulePanelObserver"},
    {0xDA112, "QVPaginationUITrackerRegister"},
    {0xDA113, "QVPaginationUITool"},
    {0xDA115, "QVPaginationUITracker"},
    {0xDA116, "QVPaginationTrackerEventHandler"},
    {0xDA117, "QVPaginationUIHitTestHandler"},
    {0xDA118, "QVPaginationUIDrwEvtSrvc"},
    {0xDA119, "QVPaginationUIDrwEvtHandler"},
    {0xDA11A, "QVPaginationUIFrameUtils"},
    {0xDA11C, "QVPaginationUIContainerTool"},
    {0xDA11D, "QVPaginationUIContainerToolTracker"},
    {0xDA11E, "QVPaginationUIContainerToolRegister"},
    {0xDA11F, "QVPaginationUIContainerAdornment"},
    {0xDA120, "QVPaginationUIContainerAdornmentHandleShape"},
    {0xDA121, "QVPaginationUIHandleShapeTracker"},
    {0xDA122, "QVPaginationUIContainerLinkingSprite"},
    {0xDA123, "QVPaginationUIContainerTip"},
    {0xDA124, "QVPaginationUIContainerPanelObserver"},
    {0xDA125, "QVPaginationUIContainerPanelMenuActionComponent"},
    {0xDA126, "QVPaginationUIContainerRulePanelCreator"},
    {0xDA127, "QVPaginationUIContainerRulePanelController"},
    {0xDA128, "QVPaginationUIContainerRulePanelObserver"},
    {0xDA129, "QVPaginationProxyEH"},
};

class Registration : public PlugInTest {};

TEST_F(Registration, EveryClassThatTheHostCreatesByIDIsRegisteredOnceUnderIt) {
    const std::string path = std::string(QUORVEL_BINARY_DIR) + "/plugins/quorvel_pagination_ui.so";
    // RTLD_NOLOAD loads nothing: it answers a handle only if the library is already in the
    // process, so a null here means that the plug-in was not loaded before the test body ran. A
    // handle it does give counts as one more reference, which the dlclose at the end gives back.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << path;
    const auto describe = reinterpret_cast<GetPlugInFunction>(::dlsym(handle, "GetPlugIn"));
    ASSERT_NE(describe, nullptr);
    const auto implementations = describe()->implementations;
    for (const Expected& each : kRegistered) {
        const auto count =
            std::count_if(implementations.begin(), implementations.end(),
                          [&](const ImplementationRecord& record) { return record.id.value == each.id; });
        // Exactly one is required: 0 means the class is missing, 2 means that two records claim
        // the same ID. EXPECT lets the loop go on, so one run names each faulty row.
        EXPECT_EQ(count, 1) << each.name;
    }
    ::dlclose(handle);
}

} // namespace
