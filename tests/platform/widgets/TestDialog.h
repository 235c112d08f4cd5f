#pragma once
// A small settings dialog of a test plug-in: what it edits, what it saw, and how the tests open it.

#include "host/api/Dialogs.h"

#include <string>
#include <vector>

namespace testdialog {

inline constexpr ClassID kSettingsDialogBoss{0x7E100};
inline constexpr ClassID kOpenerBoss{0x7E101};

inline constexpr WidgetID kNameWidget{0x7E101};
inline constexpr WidgetID kPathWidget{0x7E102};
inline constexpr WidgetID kHeaderWidget{0x7E103};
inline constexpr WidgetID kSeparatorWidget{0x7E104};
inline constexpr WidgetID kRefreshWidget{0x7E105};
inline constexpr WidgetID kLockedWidget{0x7E106};
inline constexpr WidgetID kAdvancedGroup{0x7E107};
inline constexpr WidgetID kCommentWidget{0x7E108};
inline constexpr WidgetID kModeGroup{0x7E109};
inline constexpr WidgetID kModeFast{0x7E10A};
inline constexpr WidgetID kModeSafe{0x7E10B};

/// The settings the dialog edits, on its boss, and what its controller and observer were told.
class ISettings : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x7E100};

    PMString name;
    bool header = false;
    int32 separator = 0;
    int32 mode = 0;
    WidgetID closedBy;
    /// "attach", "initialise", "validate", "apply", "detach" and one "widget change" per notice, as
    /// hexadecimal numbers.
    std::vector<std::string> events;
};

/// The rule editor's dialog in the tests, and the rule its two panels edit.
inline constexpr ClassID kRuleDialogBoss{0x7E102};
inline constexpr WidgetID kRuleNameWidget{0x7E110};
inline constexpr WidgetID kRuleLimitWidget{0x7E111};

class ITestRule : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x7E102};

    PMString name;
    PMString limit;
};

/// Opens the dialog on the settings given; answers the dialog, open or closed, whose boss holds the
/// settings as the person left them.
class IOpener : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x7E101};

    virtual InterfacePtr<IDialog> ShowSettings(const PMString& name, bool header, int32 separator) = 0;
};

} // namespace testdialog
