/*
 * Plays a person's input on modal dialogs and checks the outcome, the stored values and the exact
 * order of the notices. A test queues scripts on a DialogDriver and then opens a dialog; the
 * driver runs one script per dialog, in the order they were queued, and the test reads the results
 * from the closed dialog object. The fixture builds a folder with three plug-ins and starts the
 * host from it. Other tests drive the widget utilities without running the dialog, and the editors
 * for field options, filters and rules.
 */
#include "TestDialog.h"
#include "core/api/IQVDataUtils.h"
#include "host/api/Palettes.h"
#include "host/api/Session.h"
#include "support/DialogDriver.h"
#include "support/TestEnvironment.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/IQVWidgetUtils.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace testdialog;
using Events = std::vector<std::string>;

/// A folder of the plug-ins the tests load: the widgets plug-in, the core and the test's own. The
/// product's other plug-ins stay out, as they offer rule panels of their own.
class PlugInFolder {
public:
    // The path member is initialised before this body runs. Clearing it first matters because a
    // process number can come back: leftovers of a run that ended early would make create_symlink
    // throw.
    PlugInFolder() {
        const std::filesystem::path built(QUORVEL_BINARY_DIR);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        for (const auto& plugin : {built / "plugins" / "widgets.so", built / "plugins" / "core.so",
                                   built / "test-plugins" / "widgets" / "widgets_test_dialog.so"})
            std::filesystem::create_symlink(plugin, path / plugin.filename());
    }
    // A copy would share the path, and the first of the two to be destroyed would remove the
    // folder under the other.
    PlugInFolder(const PlugInFolder&) = delete;
    PlugInFolder& operator=(const PlugInFolder&) = delete;
    // Deleting the folder removes the links in it, not the built plug-ins they point to.
    ~PlugInFolder() { std::filesystem::remove_all(path); }

    // The process number keeps test processes that run at the same time out of each other's
    // folders.
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("widgets-plugins-" + std::to_string(::getpid()));
};

class DialogTest : public testing::Test {
protected:
    // The host gets its plug-in folder from plugins_, which is complete by now because members are
    // built in the order of their declaration.
    DialogTest() : host_(environment_, HostOptions{{plugins_.path}, std::nullopt}) {}

    // Comes back when the dialog has its outcome, so the script must be queued before this call.
    // With no driver alive the outcome is Cancelled.
    static InterfacePtr<IDialog> Show(const PMString& name = "Orders", bool header = false) {
        return QueryUtils<IOpener>()->ShowSettings(name, header, 1);
    }
    // Asks the dialog's own object for its settings; they stay readable after the dialog has
    // closed, for as long as the pointer holds the object.
    static InterfacePtr<ISettings> SettingsOf(const InterfacePtr<IDialog>& dialog) {
        return InterfacePtr<ISettings>(dialog);
    }

    // Declared first and so destroyed last: the links stay in place until the host that loaded
    // from them is gone.
    PlugInFolder plugins_;
    TestEnvironment environment_;
    HostApplication host_;
};

TEST_F(DialogTest, RunsItsStepsAndKeepsItsBossReadable) {
    DialogDriver driver;
    // Then only queues the steps. They run inside Show below, so a failed expectation in them is
    // reported before the checks that follow Show.
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Type(kNameWidget, ""), InputResult::Done);
        EXPECT_FALSE(person.PressOK()) << "an empty name keeps the dialog open";
        // The refused OK also moves the selection to the widget that has to be corrected.
        EXPECT_EQ(person.Dialog().GetSelectedWidget(), kNameWidget);
        EXPECT_EQ(person.Type(kNameWidget, "Customers"), InputResult::Done);
        EXPECT_EQ(person.Check(kHeaderWidget, true), InputResult::Done);
        EXPECT_EQ(person.PickText(kSeparatorWidget, ";"), InputResult::Done);
        EXPECT_EQ(person.Press(kModeSafe), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    const auto dialog = Show();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"Settings"}));
    EXPECT_EQ(dialog->GetOutcome(), DialogOutcome::Confirmed);
    // Closed does not mean destroyed: the object lives on through the returned pointer, which is
    // what lets the checks below read it.
    EXPECT_FALSE(dialog->IsOpen());

    const auto settings = SettingsOf(dialog);
    EXPECT_EQ(settings->name.ToUTF8(), "Customers");
    EXPECT_TRUE(settings->header);
    EXPECT_EQ(settings->separator, 3);
    EXPECT_EQ(settings->mode, 1);
    EXPECT_EQ(settings->closedBy, kOKButtonWidgetID);
    // Only what the person did is told; the fills of initialise and of the observer itself are quiet.
    EXPECT_EQ(settings->events,
              (Events{"attach", "initialise", "7E101 770 603", "validate", "7E101 770 603", "7E103 768 62B",
                      "7E104 771 637", "7E10A 767 62B", "7E10B 768 62B", "validate", "apply", "detach"}));
}

TEST_F(DialogTest, CodeChangesAreQuietAndUnreachableWidgetsRefuseInput) {
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.Press(kLockedWidget), InputResult::Refused);
        EXPECT_EQ(person.Type(kCommentWidget, "hidden"), InputResult::Refused) << "its group is hidden";
        // The list has four entries, as the count further down shows, so the valid indexes are 0
        // to 3 and 9 is turned down.
        EXPECT_EQ(person.Pick(kSeparatorWidget, 9), InputResult::Refused);
        // NotSupported tells a widget that takes no text at all from one that is merely out of
        // reach, which answers Refused.
        EXPECT_EQ(person.Type(kHeaderWidget, "x"), InputResult::NotSupported);
        // The refresh button sets the name and the header box from code: no notice follows.
        EXPECT_EQ(person.Press(kRefreshWidget), InputResult::Done);
        EXPECT_EQ(person.Find(kNameWidget)->GetText().ToUTF8(), "refreshed");
        // Switching the header on enables the locked button from code; now it can be pressed.
        EXPECT_EQ(person.Check(kHeaderWidget, true), InputResult::Done);
        EXPECT_EQ(person.Find(kSeparatorWidget)->GetEntryCount(), 4);
        EXPECT_EQ(person.Press(kLockedWidget), InputResult::Done);
        person.PressCancel();
    });
    // The name given here is what the cancelled dialog must still hold, although the widget showed
    // "refreshed" by then.
    const auto dialog = Show("Orders", true);
    EXPECT_EQ(dialog->GetOutcome(), DialogOutcome::Cancelled);
    const auto settings = SettingsOf(dialog);
    EXPECT_EQ(settings->name.ToUTF8(), "Orders") << "cancel applies nothing";
    // Three notices for the three inputs that were done: refresh, header and the unlocked button.
    // The four inputs turned down before them leave no trace, and there is no "validate" or
    // "apply" after a cancel.
    EXPECT_EQ(settings->events,
              (Events{"attach", "initialise", "7E105 768 602", "7E103 768 62B", "7E106 768 602", "detach"}));
}

TEST_F(DialogTest, TableClicksReachTheObserver) {
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        EXPECT_EQ(person.ClickRow(kQVTableWidgetID, 1), InputResult::Done);
        EXPECT_EQ(person.ClickColumn(kQVTableWidgetID, 0), InputResult::Done);
        EXPECT_EQ(person.ClickRow(kQVTableWidgetID, 0, TableClick::Double), InputResult::Done);
        const InterfacePtr<IQVTableView> table(person.Find(kQVTableWidgetID));
        // The click on row 0 replaced the choice of row 1. The column choice is kept apart from it
        // and survives the later row click.
        EXPECT_EQ(table->GetSelectedRowIndexes(), std::vector<int32>{0});
        EXPECT_EQ(table->GetSelection(), std::vector<int32>{0});
        // Disabling from code bars the person's clicks but leaves the selection standing, as the
        // last check of this script shows.
        person.Find(kQVTableWidgetID)->SetEnabled(false);
        EXPECT_EQ(person.ClickRow(kQVTableWidgetID, 1), InputResult::Refused);
        EXPECT_EQ(table->GetSelectedRowIndexes(), std::vector<int32>{0});
    });
    const auto dialog = Show();
    // The two single clicks, on a row and on a column, give the same notice; the double click
    // differs in its middle number, 8CC72 for 8CC71.
    EXPECT_EQ(SettingsOf(dialog)->events, (Events{"attach", "initialise", "8CC02 8CC71 5351A",
                                                  "8CC02 8CC71 5351A", "8CC02 8CC72 5351A", "detach"}));
}

TEST_F(DialogTest, WithoutARunnerTheDialogIsCancelled) {
    // No DialogDriver exists yet at this point, so nothing can answer the dialog; it still
    // attaches, initialises and detaches in order.
    const auto dialog = Show();
    EXPECT_EQ(dialog->GetOutcome(), DialogOutcome::Cancelled);
    EXPECT_EQ(SettingsOf(dialog)->events, (Events{"attach", "initialise", "detach"}));

    DialogDriver driver; // a runner whose person walks away also cancels
    EXPECT_EQ(Show()->GetOutcome(), DialogOutcome::Cancelled);
    // The driver lists a dialog as shown even when it has no script left for it.
    EXPECT_EQ(driver.shown.size(), 1U);
}

TEST_F(DialogTest, ADialogOpenedFromADialogRunsTheNextScript) {
    DialogDriver driver;
    // Declared outside the script so that the inner dialog can be read after both have closed.
    InterfacePtr<IDialog> inner;
    driver
        .Then([&inner](DialogDriver& person) {
            person.Type(kNameWidget, "Outer");
            // Opens the second dialog while the first script is still running; the driver takes
            // the next queued script for it and then returns to this one.
            inner = Show("Inner");
            EXPECT_EQ(person.Find(kNameWidget)->GetText().ToUTF8(), "Outer") << "back in the outer dialog";
            EXPECT_TRUE(person.PressOK());
        })
        .Then([](DialogDriver& person) {
            person.Type(kNameWidget, "Changed");
            EXPECT_TRUE(person.PressOK());
        });
    const auto outer = Show();
    EXPECT_EQ(SettingsOf(outer)->name.ToUTF8(), "Outer");
    ASSERT_TRUE(inner);
    // Each dialog has its own settings: the inner one was confirmed with "Changed" while the outer
    // one kept "Outer".
    EXPECT_EQ(SettingsOf(inner)->name.ToUTF8(), "Changed");
    EXPECT_EQ(driver.shown.size(), 2U);
}

/// Notes the changes it is told of, as "widget change".
class RecordingObserver final : public IObserver {
public:
    // The observer lives on the test's stack, so counting references does nothing here. It must be
    // detached before the test ends, or the widgets would keep a pointer to a dead object.
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(ClassID change, ISubject* subject, PMIID, void*) override {
        // Both numbers are written in decimal, unlike the hexadecimal events of the settings
        // dialog: 1895 here is 767 there, 1904 is 770 and 1905 is 771.
        told.push_back(std::to_string(InterfacePtr<IWidget>(subject)->GetWidgetID().value) + " " +
                       std::to_string(change.value));
    }
    Events told;
};

TEST_F(DialogTest, WidgetUtilsKeepEntriesAsTheyStandAndNotifyOnlyWhenAsked) {
    using namespace view;
    const WidgetID list{10}, box{11}, text{12};
    const auto dialog = CreateModalDialog(kSettingsDialogBoss,
                                          {Key("t"), Column({DropDownList(list, "l", {Key("kTestComma")}),
                                                             CheckBox(box, "b"), TextEdit(text, "x")})});
    ASSERT_TRUE(dialog);
    const InterfacePtr<IQVWidgetUtils> widgets(dialog);
    const InterfacePtr<IPanelControlData> panel(dialog);
    RecordingObserver observer;
    // Each widget is observed under its own protocol; the loop at the end must name the same
    // protocols to detach.
    for (const WidgetID id : {list, box, text})
        InterfacePtr<ISubject>(panel->FindWidget(id))
            ->AttachObserver(&observer, panel->FindWidget(id)->GetProtocol());

    widgets->AddListSeparator(list);
    widgets->AddListItemsUTF8(list, {"a", "b"});
    // The list was comma, separator, a, b. Inserting at 1 makes it comma, tab, separator, a, b,
    // which is why "b" is found at index 4 below.
    widgets->InsertListItem(list, Key("kTestTab"), 1);
    widgets->SelectListIndex(list, 1);
    EXPECT_EQ(widgets->GetSelectedListText(list).ToUTF8(), "kTestTab") << "the key, not its translation";
    EXPECT_EQ(widgets->GetSelectedListText(list).Translate().ToUTF8(), "Tab");
    EXPECT_TRUE(widgets->SelectListTextUTF8(list, "b"));
    EXPECT_EQ(widgets->GetSelectedListIndex(list), 4);
    EXPECT_FALSE(widgets->SelectListText(list, "Tab")) << "entries are compared as they stand";
    // Keeps the first three entries, comma, tab and separator. The chosen entry at index 4 is cut
    // off, and the choice becomes -1 instead of moving to another entry.
    widgets->TrimList(list, 3);
    EXPECT_EQ(widgets->GetListItemCount(list), 3);
    EXPECT_EQ(widgets->GetSelectedListIndex(list), -1) << "the chosen entry went";
    widgets->SetCheckBoxState(box, true);
    widgets->SetWidgetValue(text, 2.5);
    // Disabling stops a person, not code: the state of this box is still read and changed below.
    widgets->EnableWidget(box, false);
    widgets->ClearList(list);
    EXPECT_TRUE(observer.told.empty()) << "code changes are quiet";
    EXPECT_EQ(widgets->GetWidgetValue(text), 2.5);
    EXPECT_TRUE(widgets->GetCheckBoxState(box));
    widgets->SetMixedState(box);
    // A mixed box counts as not checked.
    EXPECT_FALSE(widgets->GetCheckBoxState(box));

    widgets->SetCheckBoxState(box, false, Notification::Notify);
    widgets->SetWidgetText(text, "x", Notification::Notify);
    // Nothing was chosen since the list was trimmed, yet the notice comes: asking for it is
    // enough, a change of the index is not needed.
    widgets->SelectListIndex(list, -1, Notification::Notify);
    EXPECT_EQ(observer.told, (Events{"11 1895", "12 1904", "10 1905"}));
    for (const WidgetID id : {list, box, text})
        InterfacePtr<ISubject>(panel->FindWidget(id))
            ->DetachObserver(&observer, panel->FindWidget(id)->GetProtocol());
}

TEST_F(DialogTest, ViewsWithUnknownWidgetClassesAreNotBuilt) {
    DialogDeclaration declaration{view::Key("x"),
                                  view::Column({view::Custom(WidgetID(5), ClassID(0x7E1FF))})};
    // A failed build gives an empty pointer, so callers have to test the result before they use
    // it.
    EXPECT_FALSE(CreateModalDialog(kSettingsDialogBoss, declaration));
    declaration.view = view::Column({view::Custom(WidgetID(5), kSettingsDialogBoss)});
    EXPECT_FALSE(CreateModalDialog(kSettingsDialogBoss, declaration)) << "a class without the host's widget";
    EXPECT_FALSE(CreateModalDialog(kWorkspaceBoss, DialogDeclaration{})) << "a class without IDialog";
}

TEST_F(DialogTest, FieldOptionsEditorChangesTheFieldOnlyWhenConfirmed) {
    const auto utils = QueryUtils<IQVDataUtils>();
    ASSERT_TRUE(utils);
    auto fields = CreateObject<IQVFieldList>(core::kRecordSetBoss);
    ASSERT_TRUE(fields);
    auto field = utils->NewFieldDefinition();
    field->SetName("Price");
    field->SetKind(FieldKind::Text);
    // The editor accepts only a field that belongs to the list it is given, so the field is added
    // before it is edited.
    fields->AddFieldDefinition(field);
    const auto editor = QueryUtils<IQVProductUIUtils>();

    DialogDriver driver;
    // Three scripts for the three calls of EditFieldOptions below, used up in that order.
    driver
        .Then([](DialogDriver& person) {
            EXPECT_EQ(person.Find(kFieldNameWidgetID)->GetText().ToUTF8(), "Price");
            EXPECT_EQ(person.Type(kFieldDecimalPlacesWidgetID, "2"), InputResult::Refused)
                << "only for numbers";
            // Choosing Number opens the box for decimal places that refused input while the kind
            // was Text.
            EXPECT_EQ(person.PickText(kFieldKindWidgetID, "Number"), InputResult::Done);
            // Typing takes any text; the range is checked on OK, which refuses -1 and leaves the
            // dialog open for the correction.
            EXPECT_EQ(person.Type(kFieldDecimalPlacesWidgetID, "-1"), InputResult::Done);
            EXPECT_FALSE(person.PressOK());
            EXPECT_EQ(person.Type(kFieldDecimalPlacesWidgetID, "2"), InputResult::Done);
            EXPECT_EQ(person.Check(kFieldKeyWidgetID, true), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        })
        .Then([](DialogDriver& person) {
            person.PickText(kFieldKindWidgetID, "Date");
            person.PressCancel();
        })
        .Then([](DialogDriver& person) { EXPECT_TRUE(person.PressOK()); });

    EXPECT_TRUE(editor->EditFieldOptions(*fields, *field));
    EXPECT_EQ(field->GetKind(), FieldKind::Number);
    EXPECT_TRUE(field->GetKeyFlag());
    EXPECT_EQ(field->GetNumberFormat().decimalPlaces, 2);
    EXPECT_FALSE(editor->EditFieldOptions(*fields, *field)) << "cancelled";
    EXPECT_EQ(field->GetKind(), FieldKind::Number);
    // The result tells whether the field changed, not which button was pressed, so OK on untouched
    // values also gives false.
    EXPECT_FALSE(editor->EditFieldOptions(*fields, *field)) << "confirmed without a change";
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"Field Options", "Field Options", "Field Options"}));

    // Made by the same utilities but never added to the list.
    auto stranger = utils->NewFieldDefinition();
    EXPECT_FALSE(editor->EditFieldOptions(*fields, *stranger)) << "a field of another list";
}

TEST_F(DialogTest, TheFilterEditorAddsAndRemovesConditionsAndCanTakeTheFilterAway) {
    const auto utils = QueryUtils<IQVDataUtils>();
    auto fields = CreateObject<IQVFieldList>(core::kRecordSetBoss);
    // The order matters: the field box offers Price at index 0 and Name at 1, and the script picks
    // by index.
    for (const char* name : {"Price", "Name"}) {
        auto field = utils->NewFieldDefinition();
        field->SetName(name);
        fields->AddFieldDefinition(field);
    }
    const auto editor = QueryUtils<IQVProductUIUtils>();
    ViewFilter filter;
    filter.conditions.push_back({"Name", ConditionOperator::Contains, "lamp"});

    DialogDriver driver;
    driver
        .Then([](DialogDriver& person) {
            const IWidget* conditions = person.Find(kFilterConditionsWidgetID);
            // A failed ASSERT leaves only this script, not the test around it.
            ASSERT_EQ(conditions->GetEntryCount(), 1);
            EXPECT_EQ(conditions->GetEntry(0).ToUTF8(), "Name contains 'lamp'");
            EXPECT_EQ(person.Pick(kFilterFieldWidgetID, 0), InputResult::Done);
            EXPECT_EQ(person.PickText(kFilterOperatorWidgetID, "is greater than"), InputResult::Done);
            EXPECT_EQ(person.Type(kFilterValueWidgetID, "10"), InputResult::Done);
            EXPECT_EQ(person.Press(kFilterAddWidgetID), InputResult::Done);
            // A comparison without a value leaves the value box out.
            EXPECT_EQ(person.PickText(kFilterOperatorWidgetID, "is empty"), InputResult::Done);
            EXPECT_EQ(person.Type(kFilterValueWidgetID, "x"), InputResult::Refused);
            EXPECT_EQ(person.Press(kFilterAddWidgetID), InputResult::Done);
            // The conditions are now Name contains 'lamp', Price greater than 10 and Price is
            // empty. Removing index 0 leaves the two on Price.
            EXPECT_EQ(person.Pick(kFilterConditionsWidgetID, 0), InputResult::Done);
            EXPECT_EQ(person.Press(kFilterRemoveConditionWidgetID), InputResult::Done);
            EXPECT_EQ(person.Press(kFilterMatchAnyWidgetID), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        })
        .Then([](DialogDriver& person) {
            person.Press(kFilterRemoveConditionWidgetID);
            // Whatever was removed inside the dialog must not reach the caller's filter after a
            // cancel.
            person.PressCancel();
        })
        .Then([](DialogDriver& person) {
            EXPECT_EQ(person.Find(kFilterRemoveFilterWidgetID)->GetLabel(), view::Key("kTestRemoveFilter"));
            // The script ends without OK: this button closes the dialog itself. If it did not, the
            // outcome would be Cancelled, as for a person who walks away.
            person.Press(kFilterRemoveFilterWidgetID);
        });

    EXPECT_EQ(editor->EditFilter(filter, *fields, "kTestRemoveFilter"), FilterEditResult::Applied);
    EXPECT_TRUE(filter.enabled);
    EXPECT_EQ(filter.match, ConditionMatch::Any);
    // The second condition has an empty value although "10" had been typed before: an operator
    // without a value stores none.
    EXPECT_EQ(filter.conditions, (std::vector<ViewCondition>{{"Price", ConditionOperator::Greater, "10"},
                                                             {"Price", ConditionOperator::IsEmpty, ""}}));
    const ViewFilter kept = filter;
    EXPECT_EQ(editor->EditFilter(filter, *fields, "kTestRemoveFilter"), FilterEditResult::Cancelled);
    EXPECT_EQ(filter, kept);
    EXPECT_EQ(editor->EditFilter(filter, *fields, "kTestRemoveFilter"), FilterEditResult::Removed);
    EXPECT_EQ(filter, kept) << "the caller takes the filter away";
}

TEST_F(DialogTest, TheRuleEditorHoldsBothRulePanelsWhichEditTheRuleItsDialogCarries) {
    const auto dialog = QueryUtils<IQVProductUIUtils>()->CreateRuleEditor(kRuleDialogBoss, "kTestRuleEditor");
    ASSERT_TRUE(dialog);
    const InterfacePtr<ITestRule> rule(dialog);
    // Set after the editor was created but before it runs; the panels show these values, so they
    // are filled when the dialog runs.
    rule->name = "Price list";
    rule->limit = "12";
    const InterfacePtr<IPanelControlData> panel(dialog);
    // These widgets are plain pointers into the dialog's panels, valid while the dialog is held.
    IWidget* formatting = panel->FindWidget(kRuleFormattingPanelWidgetID)->GetChild(0);
    IWidget* container = panel->FindWidget(kRuleContainerPanelWidgetID)->GetChild(0);
    EXPECT_EQ(panel->FindWidget(kRuleNameWidget), nullptr) << "each panel keeps its own widgets";

    DialogDriver driver;
    driver.Then([&](DialogDriver& person) {
        EXPECT_EQ(formatting->FindWidget(kRuleNameWidget)->GetText().ToUTF8(), "Price list");
        // The input goes straight to the widget, found through its own panel, because a search
        // from the dialog does not look inside the rule panels.
        EXPECT_EQ(UserInput::Type(*container->FindWidget(kRuleLimitWidget), "20"), InputResult::Done);
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_EQ(dialog->RunModal(), DialogOutcome::Confirmed);
    EXPECT_EQ(rule->limit.ToUTF8(), "20");
    EXPECT_EQ(rule->name.ToUTF8(), "Price list");
}

} // namespace
