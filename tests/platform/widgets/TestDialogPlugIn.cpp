// A test plug-in with one settings dialog: a controller that fills, checks and applies it, and an
// observer that logs every notice and refreshes the separator list when the header box changes.
#include "TestDialog.h"
#include "host/api/HostIDs.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVTableView.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <cstdio>

namespace testdialog {
namespace {

// These numbers tie each class registered further down to its entry in the boss tables. The value
// 0x7E100 also serves as a ClassID, a PMIID and the PluginID, which does not clash because each is
// a type of its own.
constexpr ImplementationID kSettingsImpl{0x7E100};
constexpr ImplementationID kControllerImpl{0x7E101};
constexpr ImplementationID kObserverImpl{0x7E102};
constexpr ImplementationID kOpenerImpl{0x7E103};

// Upper case without prefix or padding, so 0x7E103 becomes "7E103". A uint32 needs at most eight
// digits and the terminator, which 16 chars hold.
std::string Hex(uint32 value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// Appends to the event list of the boss given, in the order of the calls. A boss without ISettings
// logs nothing.
void Log(IPMUnknown* boss, const std::string& event) {
    if (const InterfacePtr<ISettings> settings{boss})
        settings->events.push_back(event);
}

// Describes the widget tree that CreateModalDialog receives. The IDs used here are the ones the
// controller and the observer look widgets up by, so a widget left out or renumbered here has to
// change there too.
DialogDeclaration Declaration() {
    using namespace view;
    return {
        Key("kTestSettingsTitle"),
        Column({Row({TextEdit(kNameWidget, "kTestName"), StaticText(kPathWidget, "kTestPath")}),
                CheckBox(kHeaderWidget, "kTestHeader"), DropDownList(kSeparatorWidget, "kTestSeparator"),
                RadioGroup(kModeGroup,
                           {RadioButton(kModeFast, "kTestFast"), RadioButton(kModeSafe, "kTestSafe")}),
                Row({Button(kRefreshWidget, "kTestRefresh"), Disabled(Button(kLockedWidget, "kTestLocked"))}),
                Hidden(Group(kAdvancedGroup, "kTestAdvanced", {TextEdit(kCommentWidget, "kTestComment")})),
                Custom(kQVTableWidgetID, kQVTableWidgetBoss),
                Row({Button(kOKButtonWidgetID, "kTestOK"), Button(kCancelButtonWidgetID, "kTestCancel")})})};
}

/// Fills the separator list from code: quiet, so that it cannot start the observer again.
void FillSeparators(IQVWidgetUtils& widgets, bool header, int32 selected) {
    // The list is filled again on each header notice, so the old items have to go first or they
    // would pile up.
    widgets.ClearList(kSeparatorWidget);
    // The order matters, because settings store the choice as an index: 0 is the comma, 1 the tab.
    widgets.SetListItems(kSeparatorWidget, {view::Key("kTestComma"), view::Key("kTestTab")});
    widgets.AddListSeparator(kSeparatorWidget);
    // The semicolon is offered only with the header on, and goes in as plain text instead of a
    // string key.
    if (header)
        widgets.AddListItemsUTF8(kSeparatorWidget, {";"});
    // Selecting comes last, since the list was emptied above and has nothing to select before the
    // items are in.
    widgets.SelectListIndex(kSeparatorWidget, selected);
}

class Settings final : public CPMUnknown<ISettings> {
public:
    using CPMUnknown::CPMUnknown;
};

class Controller final : public CDialogController {
public:
    using CDialogController::CDialogController;

    // Copies ISettings from the boss into the widgets, so the values must be there beforehand;
    // Opener::ShowSettings writes them before RunModal.
    void InitializeDialogFields() override {
        Log(Boss(), "initialise");
        const InterfacePtr<ISettings> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        widgets->SetWidgetText(kNameWidget, settings->name);
        SetTextControlData(kPathWidget, PMString("/data/orders.txt"));
        widgets->SetCheckBoxState(kHeaderWidget, settings->header);
        FillSeparators(*widgets, settings->header, settings->separator);
        // The fast button is checked whatever settings->mode holds. The mode therefore only
        // carries the result out, through ApplyDialogFields.
        widgets->SetCheckBoxState(kModeFast, true);
        const InterfacePtr<IQVTableView> table(widgets->QueryWidget(kQVTableWidgetID));
        // The titles below use column indices 0 and 1, so the size has to be set first.
        table->SetTableSize(2, 0);
        table->SetColumnTitle(0, PMString("id"), 100);
        table->SetColumnTitle(1, PMString("name"), 100);
        table->AddRow(new QVTableRow);
        table->AddRow(new QVTableRow);
    }

    // Answers the widget at fault: an empty name gives kNameWidget, any other text a default
    // WidgetID. The other fields are not checked.
    WidgetID ValidateDialogFields() override {
        Log(Boss(), "validate");
        return GetTextControlData(kNameWidget).empty() ? kNameWidget : WidgetID();
    }

    // Writes the widgets back into the same ISettings that filled them, which is where the caller
    // of ShowSettings reads the result.
    void ApplyDialogFields(WidgetID closingWidget) override {
        Log(Boss(), "apply");
        const InterfacePtr<ISettings> settings(Boss());
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        settings->name = widgets->GetWidgetText(kNameWidget);
        settings->header = widgets->GetCheckBoxState(kHeaderWidget);
        settings->separator = widgets->GetSelectedListIndex(kSeparatorWidget);
        // The two radio buttons become one number: 1 when the safe one is checked, otherwise 0.
        settings->mode = widgets->GetCheckBoxState(kModeSafe) ? 1 : 0;
        settings->closedBy = closingWidget;
    }
};

class Observer final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    // The radio buttons are attached one by one, not through kModeGroup, so a notice in the log
    // names the button itself.
    void AutoAttach() override {
        Log(Boss(), "attach");
        for (const WidgetID id : {kNameWidget, kHeaderWidget, kSeparatorWidget, kRefreshWidget, kLockedWidget,
                                  kCommentWidget, kModeFast, kModeSafe})
            AttachToWidget(id);
        // The table is attached under a protocol of its own; Update writes the protocol as the
        // third number of its log entry.
        AttachToWidget(kQVTableWidgetID, kQVTableChangeProtocol);
    }

    // Logs first, then leaves the detaching to the base. No widget is detached by hand here, so
    // the base call has to stay.
    void AutoDetach() override {
        Log(Boss(), "detach");
        CDialogObserver::AutoDetach();
    }

    void Update(ClassID change, ISubject* subject, PMIID protocol, void*) override {
        const WidgetID widget = WidgetOf(subject);
        // Logged before any reaction, for widgets without a branch below as well. An entry reads
        // widget, change, protocol, so one from the header box starts with "7E103 ".
        Log(Boss(), Hex(widget.value) + " " + Hex(change.value) + " " + Hex(protocol.value));
        const InterfacePtr<IQVWidgetUtils> widgets(Boss());
        if (widget == kHeaderWidget) {
            // Refilling from code while handling a notice must not notify again.
            FillSeparators(*widgets, change == kPressedOrOnChange, 0);
            // The locked button, declared disabled, follows the header box: kPressedOrOnChange
            // passes true, any other change false.
            widgets->EnableWidget(kLockedWidget, change == kPressedOrOnChange);
        } else if (widget == kRefreshWidget && change == kPressedOrOnChange) {
            // A press on the refresh button overwrites the name and clears the header box. The
            // separator list and the locked button are handled in the header branch alone.
            widgets->SetWidgetText(kNameWidget, PMString("refreshed"));
            widgets->SetCheckBoxState(kHeaderWidget, false);
        }
    }
};

class Opener final : public CPMUnknown<IOpener> {
public:
    using CPMUnknown::CPMUnknown;

    // Puts the arguments on the new dialog's boss, runs it and hands the dialog back, so that the
    // caller can query ISettings from it afterwards. If no dialog could be created, the answer is
    // an empty pointer.
    InterfacePtr<IDialog> ShowSettings(const PMString& name, bool header, int32 separator) override {
        auto dialog = CreateModalDialog(kSettingsDialogBoss, Declaration());
        if (!dialog)
            return {};
        const InterfacePtr<ISettings> settings(dialog);
        settings->name = name;
        settings->header = header;
        settings->separator = separator;
        // The settings must be complete by now, since the controller reads them to fill the
        // fields.
        dialog->RunModal();
        return dialog;
    }
};

class TestRule final : public CPMUnknown<ITestRule> {
public:
    using CPMUnknown::CPMUnknown;
};

/// A panel of the rule editor: one text box bound to one text of the rule that the dialog carries.
template <int32 resource, uint32 widget, PMString ITestRule::*text>
class RulePanel final : public CPMUnknown<IPanelCreator> {
public:
    using CPMUnknown::CPMUnknown;
    // The panel holds a single text box. Its widget number must equal the one given to the
    // matching RuleController, 0x7E110 for the name and 0x7E111 for the limit, or the controller
    // would address a box that is not there.
    PanelDeclaration GetPanelDeclaration() const override {
        return {{}, view::Column({view::TextEdit(WidgetID(widget), "kTestRuleText")}), {}, {}, resource};
    }
};

// One class serves both panels: the template arguments choose the text box and, through a member
// pointer, the field of ITestRule it edits.
template <uint32 widget, PMString ITestRule::*text> class RuleController final : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields() override {
        // The rule sits on the dialog's boss, not on the panel's, so it is looked up among the
        // parents. Without one the box is left as it is.
        if (const auto rule = WidgetUtils::QueryParentFor<ITestRule>(Boss()))
            SetTextControlData(WidgetID(widget), (*rule).*text);
    }
    void ApplyDialogFields(WidgetID) override {
        // The same lookup in the other direction; with no rule among the parents the typed text
        // goes nowhere.
        if (const auto rule = WidgetUtils::QueryParentFor<ITestRule>(Boss()))
            (*rule).*text = GetTextControlData(WidgetID(widget));
    }
};

using FormattingPanel = RulePanel<kFormattingRulePanelResource, 0x7E110, &ITestRule::name>;
using ContainerPanel = RulePanel<kContainerRulePanelResource, 0x7E111, &ITestRule::limit>;
using FormattingController = RuleController<0x7E110, &ITestRule::name>;
using ContainerController = RuleController<0x7E111, &ITestRule::limit>;

constexpr ImplementationID kRuleImpl{0x7E104};
constexpr ImplementationID kFormattingPanelImpl{0x7E105};
constexpr ImplementationID kContainerPanelImpl{0x7E106};
constexpr ImplementationID kFormattingControllerImpl{0x7E107};
constexpr ImplementationID kContainerControllerImpl{0x7E108};

// The aliases above are needed here, because the preprocessor would split RulePanel<a, b, c> at
// its commas into several macro arguments. Interface and ID must agree with the boss tables below.
QV_REGISTER_IMPLEMENTATION(TestRule, ITestRule, kRuleImpl)
QV_REGISTER_IMPLEMENTATION(FormattingPanel, IPanelCreator, kFormattingPanelImpl)
QV_REGISTER_IMPLEMENTATION(ContainerPanel, IPanelCreator, kContainerPanelImpl)
QV_REGISTER_IMPLEMENTATION(FormattingController, IDialogController, kFormattingControllerImpl)
QV_REGISTER_IMPLEMENTATION(ContainerController, IDialogController, kContainerControllerImpl)
QV_REGISTER_IMPLEMENTATION(Settings, ISettings, kSettingsImpl)
QV_REGISTER_IMPLEMENTATION(Controller, IDialogController, kControllerImpl)
QV_REGISTER_IMPLEMENTATION(Observer, IObserver, kObserverImpl)
QV_REGISTER_IMPLEMENTATION(Opener, IOpener, kOpenerImpl)

const BossDefinition kBosses[] = {
    {kSettingsDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {IQVWidgetUtils::kIID, kQVWidgetUtilsImpl},
      {ISettings::kIID, kSettingsImpl},
      {IDialogController::kIID, kControllerImpl},
      {IObserver::kIID, kObserverImpl}}},
    {kRuleDialogBoss,
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IDialog::kIID, kDialogImpl},
      {ITestRule::kIID, kRuleImpl}}},
    {ClassID(0x7E103),
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IPanelCreator::kIID, kFormattingPanelImpl},
      {IDialogController::kIID, kFormattingControllerImpl}}},
    {ClassID(0x7E104),
     {{IPanelControlData::kIID, kPanelControlDataImpl},
      {IPanelCreator::kIID, kContainerPanelImpl},
      {IDialogController::kIID, kContainerControllerImpl}}},
};

// The opener is added to the host's kUtilsBoss, so callers query IOpener there.
const BossDefinition kAddIns[] = {{kUtilsBoss, {{IOpener::kIID, kOpenerImpl}}}};

// kTestComma and kTestTab are the keys FillSeparators passes; its ";" needs no entry.
const StringTableEntry kStrings[] = {
    {"kTestSettingsTitle", "Settings"}, {"kTestComma", "Comma"}, {"kTestTab", "Tab"}};

// The description is built on the first call and lives until the program ends, so the pointer
// stays valid. This also delays LocalImplementations() until that call.
const PlugInDescription* Describe() {
    static const PlugInDescription description{
        "Test dialog", PluginID(0x7E100), registration::LocalImplementations(), kBosses, kAddIns, kStrings,
        nullptr};
    return &description;
}

} // namespace
} // namespace testdialog

// Stands outside the namespaces; the qualified name still finds Describe, since members of an
// unnamed namespace are visible in the enclosing one.
QV_EXPORT_PLUGIN(testdialog::Describe)
