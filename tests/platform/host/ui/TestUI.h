#pragma once
// A test plug-in's pieces of user interface: a tool that drags out frames, a tool that refuses, a handle
// that links frames by dragging, an adornment, a draw-event handler, a palette that follows the
// selection, a menu with a dynamic part, and a dialog that holds a panel. The log tells the tests what
// they did.

#include "host/api/Actions.h"
#include "host/api/Database.h"

#include <string>
#include <vector>

namespace testui {

inline constexpr ClassID kFrameToolBoss{0x7E200};
inline constexpr ClassID kRefusingToolBoss{0x7E201};
inline constexpr ClassID kPaletteBoss{0x7E202};
inline constexpr ClassID kDialogBoss{0x7E203};
inline constexpr ClassID kInnerPanelBoss{0x7E204};

inline constexpr WidgetID kPaletteButton{0x7E201};
inline constexpr WidgetID kPaletteReferencePoint{0x7E202};
inline constexpr WidgetID kPaletteTipped{0x7E203};
inline constexpr WidgetID kInnerPanel{0x7E204};
/// Both the dialog and the panel inside it have a text box of this ID.
inline constexpr WidgetID kNameBox{0x7E205};

inline constexpr ActionID kToggleAction{0x7E200};
inline constexpr ActionID kDisabledAction{0x7E201};
inline constexpr ActionID kFirstValueAction{0x7E210};
inline constexpr const char* kPaletteMenu = "TestPaletteMenu";
inline constexpr const char* kValuesMenu = "TestValuesMenu";

/// The global error the refusing tool leaves on each click.
inline constexpr ErrorCode kRefusedError = 0x7E2FF;

/// On the utils boss: what the plug-in's pieces did, and what the tests set for them.
class ITestLog : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x7E200};

    std::vector<std::string> events;
    /// Links that the handle's drag made: from, to.
    std::vector<std::pair<UID, UID>> links;
    /// How many value entries the dynamic menu offers.
    int32 values = 0;
    bool toggled = false;
    /// The document's page items are adorned only while this is set.
    bool adorn = true;
};

/// On the dialog's boss: the name that the panel inside it edits.
class ITestName : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x7E201};

    PMString name;
};

} // namespace testui
