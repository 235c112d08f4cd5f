#pragma once
// The host's widgets, without any toolkit. A plug-in declares a view as plain data: nested rows,
// columns and groups of labelled widgets. The host builds live widgets from it; each keeps its text,
// state, entries, selection and its enabled and shown flags, and tells its observers of changes. A
// window draws the live widgets and reports what the person does through UserInput; so do the tests.
//
// Changes made from code are quiet unless the caller asks for a notice: filling a list, clearing it,
// enabling a widget or selecting an entry must not start the observers' refreshes over again.

#include "host/api/InterfacePtr.h"
#include "host/api/PMString.h"
#include "host/api/Subject.h"

#include <vector>

/// Names a widget within its view.
using WidgetID = TypedID<struct WidgetTag>;

// The widgets a dialog closes with: their presses confirm or cancel it.
inline constexpr WidgetID kOKButtonWidgetID{1};
inline constexpr WidgetID kCancelButtonWidgetID{2};

// The protocols under which widgets notify: the kind of data that changed.
inline constexpr PMIID kButtonProtocol{0x602};       ///< a push button was pressed
inline constexpr PMIID kTextEditProtocol{0x603};     ///< the text of a text box changed
inline constexpr PMIID kTriStateProtocol{0x62B};     ///< a check box or radio button went on or off
inline constexpr PMIID kDropDownListProtocol{0x637}; ///< another entry of a drop-down list was chosen

// The changes they report.
inline constexpr ClassID kPressedOrOnChange{0x768}; ///< pressed, or switched on
inline constexpr ClassID kOffChange{0x767};         ///< switched off
inline constexpr ClassID kTextEditedChange{0x770};
inline constexpr ClassID kEntryChosenChange{0x771};

// The host's widget class and the implementations that a plug-in's own widget class binds.
inline constexpr ClassID kWidgetBoss{0x600};
inline constexpr ImplementationID kWidgetImpl{0x600}; ///< IWidget
inline constexpr ImplementationID kPanelControlDataImpl{0x602};

enum class WidgetKind : uint8 {
    Row,        ///< children side by side
    Column,     ///< children one under the other
    Group,      ///< a labelled frame around its children, one under the other
    RadioGroup, ///< its radio buttons are on one at a time
    StaticText, ///< a label or a text that only code changes
    TextEdit,   ///< a text or number box the person types into
    Button,     ///< a push button
    CheckBox,
    RadioButton,
    DropDownList,   ///< entries, of which one (or none) is chosen
    ProgressBar,    ///< its value runs from 0 to 1
    Custom,         ///< a widget class of a plug-in (the table control, for one)
    ReferencePoint, ///< nine points of a frame, one of them picked (see Palettes.h)
    Panel,          ///< a panel inside this view (its class is the panel's boss); its one child is
                    ///< the panel's root widget
};

/// The state of a check box or radio button; mixed shows that a selection holds different values.
enum class CheckState : int32 { Off = 0, Mixed = 1, On = 2 };

/// Whether a change from code tells the observers, as if the person had made it.
enum class Notification { Quiet, Notify };

/// One widget of a view and its children: plain data that a window or the host turns into widgets.
struct WidgetDeclaration {
    WidgetKind kind = WidgetKind::Column;
    WidgetID id{};
    /// A string key, translated when drawn.
    PMString label;
    std::vector<WidgetDeclaration> children;
    /// Entries of a drop-down list, kept as they stand: a string key stays a key.
    std::vector<PMString> entries;
    bool enabled = true;
    bool shown = true;
    /// The boss class of a custom widget; it binds IWidget to kWidgetImpl and ISubject to
    /// kSubjectImpl beside its own interfaces. Other kinds may name a class of the same make too, to
    /// carry a tip or a handler of their own; a panel names the panel's boss (see Palettes.h).
    ClassID widgetClass{};
};

/// A live widget. The view's tree holds its widgets: pointers that it answers are not new references.
class IWidget : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x601};

    virtual WidgetID GetWidgetID() const = 0;
    virtual WidgetKind GetKind() const = 0;
    virtual const PMString& GetLabel() const = 0;
    /// The protocol that the widget's changes travel under; IPMUnknown::kIID for a container, and for
    /// a custom widget, which tells its observers under protocols of its own.
    virtual PMIID GetProtocol() const = 0;

    virtual IWidget* GetParent() const = 0;
    virtual int32 GetChildCount() const = 0;
    virtual IWidget* GetChild(int32 index) const = 0;
    /// This widget or the first of its descendants with the ID, or null.
    virtual IWidget* FindWidget(WidgetID id) const = 0;

    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    /// Whether the person can reach it: it and all its parents are shown and enabled.
    virtual bool CanTakeInput() const = 0;

    virtual const PMString& GetText() const = 0;
    virtual void SetText(const PMString& text, Notification notification = Notification::Quiet) = 0;

    /// Switching a radio button on switches the others of its group off.
    virtual CheckState GetState() const = 0;
    virtual void SetState(CheckState state, Notification notification = Notification::Quiet) = 0;

    virtual int32 GetEntryCount() const = 0;
    virtual const PMString& GetEntry(int32 index) const = 0;
    /// Replaces the entries; nothing is chosen afterwards.
    virtual void SetEntries(std::vector<PMString> entries) = 0;
    /// Inserts before the index; an index out of range appends.
    virtual void InsertEntry(int32 index, const PMString& entry) = 0;
    /// Keeps the first count entries; the choice goes when its entry does.
    virtual void RemoveEntriesFrom(int32 count) = 0;
    /// The chosen entry, -1 for none.
    virtual int32 GetSelectedIndex() const = 0;
    /// Chooses an entry, or none with -1; false for an index out of range.
    virtual bool Select(int32 index, Notification notification = Notification::Quiet) = 0;

    /// The value of a progress bar.
    virtual PMReal GetValue() const = 0;
    virtual void SetValue(PMReal value) = 0;
};

/// The widgets of a view, on the boss of the dialog or panel that shows it.
class IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kIID{0x607};

    /// Builds the live widgets of a declaration in place of those there were. Fails, with nothing
    /// built, when a custom widget class is unknown or does not carry the host's widget.
    virtual ErrorCode BuildView(const WidgetDeclaration& view) = 0;
    /// The top of the view; null before it is built.
    virtual IWidget* GetRootWidget() const = 0;
    /// The widget with the ID anywhere in the view, or null. The panels that the view holds keep
    /// their own IDs: the search does not reach into them.
    virtual IWidget* FindWidget(WidgetID id) const = 0;
};

/// The answer to what a person tried to do.
enum class InputResult {
    Done,
    Refused,     ///< the widget, or one of its parents, is disabled or hidden; or no such entry
    NotSupported ///< the widget does not take this kind of input
};

/// What a person does to widgets. The window and the test driver both come through here, so that
/// every action changes the widget and notifies exactly as a click would; and nothing reaches a
/// widget the person could not reach.
namespace UserInput {

/// A button notifies a press; a check box toggles; a radio button goes on (the one that was on goes
/// off first). Each notifies its own change.
QV_HOST_API InputResult Press(IWidget& widget);
/// Replaces the text of a text box, then notifies.
QV_HOST_API InputResult Type(IWidget& widget, const PMString& text);
/// Chooses an entry of a drop-down list, then notifies.
QV_HOST_API InputResult Pick(IWidget& widget, int32 index);

} // namespace UserInput

/// Builders that keep a declared view readable.
namespace view {

inline PMString Key(const char* key) {
    PMString text(key);
    text.SetTranslatable(true);
    return text;
}

inline WidgetDeclaration Make(WidgetKind kind, WidgetID id, const char* label,
                              std::vector<WidgetDeclaration> children = {}) {
    WidgetDeclaration declaration;
    declaration.kind = kind;
    declaration.id = id;
    declaration.label = Key(label);
    declaration.children = std::move(children);
    return declaration;
}

inline WidgetDeclaration Row(std::vector<WidgetDeclaration> children) {
    return Make(WidgetKind::Row, {}, "", std::move(children));
}
inline WidgetDeclaration Column(std::vector<WidgetDeclaration> children) {
    return Make(WidgetKind::Column, {}, "", std::move(children));
}
inline WidgetDeclaration Group(WidgetID id, const char* label, std::vector<WidgetDeclaration> children) {
    return Make(WidgetKind::Group, id, label, std::move(children));
}
inline WidgetDeclaration RadioGroup(WidgetID id, std::vector<WidgetDeclaration> buttons) {
    return Make(WidgetKind::RadioGroup, id, "", std::move(buttons));
}
inline WidgetDeclaration StaticText(WidgetID id, const char* label) {
    return Make(WidgetKind::StaticText, id, label);
}
inline WidgetDeclaration TextEdit(WidgetID id, const char* label) {
    return Make(WidgetKind::TextEdit, id, label);
}
inline WidgetDeclaration Button(WidgetID id, const char* label) {
    return Make(WidgetKind::Button, id, label);
}
inline WidgetDeclaration CheckBox(WidgetID id, const char* label) {
    return Make(WidgetKind::CheckBox, id, label);
}
inline WidgetDeclaration RadioButton(WidgetID id, const char* label) {
    return Make(WidgetKind::RadioButton, id, label);
}
inline WidgetDeclaration DropDownList(WidgetID id, const char* label, std::vector<PMString> entries = {}) {
    auto declaration = Make(WidgetKind::DropDownList, id, label);
    declaration.entries = std::move(entries);
    return declaration;
}
inline WidgetDeclaration ProgressBar(WidgetID id) {
    return Make(WidgetKind::ProgressBar, id, "");
}
inline WidgetDeclaration Custom(WidgetID id, ClassID widgetClass, const char* label = "") {
    auto declaration = Make(WidgetKind::Custom, id, label);
    declaration.widgetClass = widgetClass;
    return declaration;
}
inline WidgetDeclaration ReferencePointProxy(WidgetID id, ClassID widgetClass = {}) {
    auto declaration = Make(WidgetKind::ReferencePoint, id, "");
    declaration.widgetClass = widgetClass;
    return declaration;
}
/// A panel inside the view; the panel's boss says what it shows.
inline WidgetDeclaration Panel(WidgetID id, ClassID panelBoss) {
    auto declaration = Make(WidgetKind::Panel, id, "");
    declaration.widgetClass = panelBoss;
    return declaration;
}
/// The same widget with a class of its own (for a tip, say).
inline WidgetDeclaration OfClass(WidgetDeclaration declaration, ClassID widgetClass) {
    declaration.widgetClass = widgetClass;
    return declaration;
}
inline WidgetDeclaration Disabled(WidgetDeclaration declaration) {
    declaration.enabled = false;
    return declaration;
}
inline WidgetDeclaration Hidden(WidgetDeclaration declaration) {
    declaration.shown = false;
    return declaration;
}

} // namespace view
