#pragma once
// The one table that pairs the paginate dialog's widgets with the settings: it declares the widgets of
// the view, fills them from the settings, collects them back, and names the widgets the dialog attaches
// to. Settings that the engine reads have kinds of their own; every other one is kept by its name.

#include "host/api/Widgets.h"

#include <span>
#include <vector>

namespace paginationui::paginate {

enum class SettingKind {
    Field,           ///< a field of the data source, or none
    StoredField,     ///< the same, stored but not shown again
    Break,           ///< one of the break keys; the setting is its index
    Position,        ///< a position of the view's rule attributes; the setting is its name
    Choice,          ///< the setting is the entry's index
    Class,           ///< a named class of page items; the setting is its class ID
    Check,           ///< "0" or "1"
    StoredCheck,     ///< the same, stored but not shown again
    Text,            ///< the text as it stands
    StoredText,      ///< the same, stored but not shown again
    StoredEntryText, ///< the chosen entry's text, stored but not shown again
    NameList,        ///< the chosen entry's text; `fixedEntries` leading entries store the empty text.
                     ///< The names follow them: the keys of the workspace settings' group `names`
    Spacing,         ///< two number boxes, the widget and `second`, stored as "first;second"
    ImageExport,     ///< a check box and the format list `second`: the format's name, or empty
    Type,            ///< the pagination type: entries 0-5 store 0, 1, 2, 4, 7, 8
    GuideFlow,       ///< the corner list, the direction list `second` and the wrap box `third`, packed
    Source,          ///< where the rule comes from
    RuleSet,         ///< a rule of the document
    LibraryPath,     ///< the rules file
    SnippetFolder,
};

struct PaginateSetting {
    WidgetID widget;
    SettingKind kind;
    /// The setting's name among the options; empty for the kinds the engine reads.
    const char* name;
    /// The label's string key and its English text.
    const char* labelKey;
    const char* label;
    /// The group of the view that shows the widget.
    WidgetID group;
    /// A list's entries as declared (keys or texts); a field list's first entry.
    std::vector<PMString> entries = {};
    WidgetID second = {};
    WidgetID third = {};
    int32 fixedEntries = 0;
    const char* names = nullptr;
};

std::span<const PaginateSetting> PaginateSettings();
const PaginateSetting* FindPaginateSetting(WidgetID widget);

/// The break keys; the index is the value stored.
std::span<const char* const> BreakKeys();
/// The settings value of each entry of the type list.
std::span<const int32> TypeValues();
/// The group each entry of the type list shows.
std::span<const WidgetID> TypeGroups();
/// The two flow directions of a start corner; empty for another text.
std::vector<PMString> GuideDirectionsForCorner(const PMString& corner);
std::span<const char* const> GuideCorners();

/// The field lists' entries that stand for no field.
bool IsNoFieldEntry(const PMString& entry);

} // namespace paginationui::paginate
