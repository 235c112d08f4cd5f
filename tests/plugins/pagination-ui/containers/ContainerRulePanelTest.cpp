// The container-rule panel inside the rule editor, driven as a person would.
#include "core/api/IQVFormattingRules.h"
#include "host/api/Dialogs.h"
#include "host/api/Document.h"
#include "host/api/PageItems.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"
#include "widgets/api/IQVProductUIUtils.h"
#include "widgets/api/WidgetsIDs.h"

namespace {

constexpr ClassID kRuleDialog{0xDA121};
constexpr WidgetID kCanSplit{0xDA14D};
constexpr WidgetID kMinimumRecords{0xDA14F};
constexpr WidgetID kNextRule{0xDA196};
constexpr WidgetID kNextRuleMissing{0xDA197};
constexpr WidgetID kNextRuleUnusable{0xDA198};
constexpr WidgetID kRegularSplitMissing{0xDA178};
constexpr WidgetID kRegularSplitUnusable{0xDA179};
constexpr WidgetID kFirstSplitMissing{0xDA16C};
constexpr WidgetID kFirstSplitUnusable{0xDA16E};
constexpr WidgetID kThreading{0xDA1B3};
constexpr WidgetID kLabelText{0xDA185};
constexpr WidgetID kMinimumWidth{0xDA141};

// Fixture for the rule editor as a dialog of its own, with no document open unless a test makes
// one. A test puts values in through settings_, queues steps with a DialogDriver, and calls
// RunModal(), which plays them while the dialog is open. Afterwards it checks the outcome or reads
// the values back through settings_.
class ContainerRulePanel : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        dialog_ = QueryUtils<IQVProductUIUtils>()->CreateRuleEditor(kRuleDialog, "Rule");
        ASSERT_TRUE(dialog_);
        // Asked of the dialog itself, so values set here are the ones its widgets show, and
        // confirmed edits can be read from the same pointer.
        settings_ = InterfacePtr<IQVPaginationRuleContainerSettings>(dialog_.get());
        ASSERT_TRUE(settings_);
    }
    // settings_ is an interface of the dialog, so it is released before dialog_.
    void TearDown() override {
        settings_ = {};
        dialog_ = {};
        PlugInTest::TearDown();
    }
    /// A frame on the first page of a new document, which becomes the front one.
    static UIDRef NewFrame(const char* documentName) {
        // Each call makes a document of its own, and the editor looks up rule names in the front
        // one. This has to happen before the dialog runs.
        IDataBase* document = DocumentUtils::NewDocument(documentName);
        UIDRef page{document, DocumentUtils::QueryDocument(document)->GetNthSpreadUID(0)};
        page.uid = Instantiate<IHierarchy>(page)->GetChildUID(0);
        return PageItemUtils::CreateTextFrame(page, {100, 100, 200, 200}, "");
    }
    /// A widget of the panel inside the editor.
    static IWidget& In(DialogDriver& driver, WidgetID id) {
        // The panel's root is the one child of the widget that holds it.
        return *driver.Find(kRuleContainerPanelWidgetID)->GetChild(0)->FindWidget(id);
    }

    InterfacePtr<IDialog> dialog_;
    InterfacePtr<IQVPaginationRuleContainerSettings> settings_;
};

TEST_F(ContainerRulePanel, EachWidgetWritesItsFieldAndTheCountsNeedSplittingRecordsThatFillAndRepeat) {
    DialogDriver driver;
    driver.Then([](DialogDriver& d) {
        // A new rule has splitting off and no fitting threading mode, so the count stays disabled
        // until both steps below are done.
        EXPECT_FALSE(In(d, kMinimumRecords).IsEnabled());
        ASSERT_EQ(UserInput::Press(In(d, kCanSplit)), InputResult::Done);
        ASSERT_EQ(UserInput::Pick(In(d, kThreading), 1), InputResult::Done);
        EXPECT_TRUE(In(d, kMinimumRecords).IsEnabled());
        // The count is a whole number and the fraction is cut off, not rounded: 2.9 becomes 2, and
        // the field shows the corrected value at once.
        ASSERT_EQ(UserInput::Type(In(d, kMinimumRecords), "2.9"), InputResult::Done);
        EXPECT_EQ(In(d, kMinimumRecords).GetText(), PMString("2"));
        ASSERT_EQ(UserInput::Pick(In(d, kThreading), 2), InputResult::Done);
        // Entry 2 is the container threading mode, under which the counts do not apply. The field
        // is disabled but its value is kept, as the 2 read after the dialog shows.
        EXPECT_FALSE(In(d, kMinimumRecords).IsEnabled());
        ASSERT_EQ(UserInput::Type(In(d, kLabelText), "Left page"), InputResult::Done);
        ASSERT_EQ(UserInput::Type(In(d, kMinimumWidth), "72"), InputResult::Done);
        d.Dialog().Confirm();
    });
    // The steps queued above run inside this call, which returns once Confirm() has closed the
    // dialog.
    ASSERT_EQ(dialog_->RunModal(), DialogOutcome::Confirmed);
    const RuleContainerSettings& values = settings_->GetSettings();
    EXPECT_TRUE(values.canSplit);
    EXPECT_EQ(values.minimumRecords, 2);
    EXPECT_EQ(values.threading, pagination::ThreadingMode::Container);
    EXPECT_EQ(values.labelText, PMString("Left page"));
    EXPECT_EQ(values.minimumWidth, 72);
}

TEST_F(ContainerRulePanel,
       ARuleTheDocumentLacksIsListedAndWarnedOfAndWithoutADocumentTheTextThreadingEntryIsEmpty) {
    RuleContainerSettings values;
    // No document is open in this test, so there is no rule that "Back" could match.
    values.nextRule = "Back";
    settings_->SetSettings(values);
    DialogDriver driver;
    driver.Then([](DialogDriver& d) {
        // The single entry is the unknown name itself, listed so that the rule's value stays
        // visible and selected.
        ASSERT_EQ(In(d, kNextRule).GetEntryCount(), 1);
        EXPECT_EQ(In(d, kNextRule).GetSelectedIndex(), 0);
        EXPECT_TRUE(In(d, kNextRuleMissing).IsShown());
        // The entry is still there but blank, so the indexes of the entries after it do not shift.
        EXPECT_TRUE(In(d, kThreading).GetEntry(0).empty());
        d.Dialog().Cancel();
    });
    EXPECT_EQ(dialog_->RunModal(), DialogOutcome::Cancelled);
}

TEST_F(ContainerRulePanel, ALockedRuleIsFlaggedAsUnusableAndTheRegularSplitOnlyWhileRecordsMaySplit) {
    const UIDRef back = NewFrame("Rules");
    const auto rule = Instantiate<IQVRulePropertyData>(back);
    ASSERT_EQ(rule->SetRuleName("Back"), kSuccess);
    // A locked rule exists but may not be used, which calls for the unusable flag and not the
    // missing one.
    ASSERT_EQ(rule->SetLocked(true), kSuccess);
    RuleContainerSettings values;
    // Case and surrounding spaces do not make it another rule.
    values.nextRule = " back ";
    values.firstSplitRule = "Back";
    values.regularSplitRule = "Back";
    settings_->SetSettings(values);
    DialogDriver driver;
    driver.Then([](DialogDriver& d) {
        EXPECT_FALSE(In(d, kNextRuleMissing).IsShown());
        EXPECT_TRUE(In(d, kNextRuleUnusable).IsShown());
        EXPECT_TRUE(In(d, kFirstSplitUnusable).IsShown());
        // " back " was matched to the rule "Back" and adds no entry of its own, which would have
        // made the count 2.
        EXPECT_EQ(In(d, kNextRule).GetEntryCount(), 1);
        // The regular split rule is just as locked, but it matters once records may split. Its
        // flag therefore waits for the press on the next line, while the first split rule is
        // flagged from the start.
        EXPECT_FALSE(In(d, kRegularSplitUnusable).IsShown());
        ASSERT_EQ(UserInput::Press(In(d, kCanSplit)), InputResult::Done);
        EXPECT_TRUE(In(d, kRegularSplitUnusable).IsShown());
        EXPECT_FALSE(In(d, kRegularSplitMissing).IsShown());
        d.Dialog().Cancel();
    });
    EXPECT_EQ(dialog_->RunModal(), DialogOutcome::Cancelled);
}

TEST_F(ContainerRulePanel, ASplitRuleNamedAfterARuleSetOfTheDocumentIsFound) {
    // A frame of the rule set "Cards": its rule records name it; no formatting rule does.
    const UIDRef card = NewFrame("Rule sets");
    // Gives the frame a rule record that sets the rule name attribute to "Cards". Such a record is
    // enough for the name to count as known, though no frame carries a formatting rule of that
    // name.
    ASSERT_EQ(QueryUtils<IQVPaginationRuleCommands>()->AddRecord(
                  {card.database, {card.uid}},
                  QVPaginationRuleAction::Attribute(PMString(kRuleNameAttribute), PMString("Cards"))),
              kSuccess);
    RuleContainerSettings values;
    // The lower case shows that rule sets, too, are matched without regard to case.
    values.firstSplitRule = "cards";
    // Counter-check: "Labels" is neither a rule nor a rule set, so its flag must appear and shows
    // that the lookup does not simply accept any name.
    values.nextRule = "Labels";
    settings_->SetSettings(values);
    DialogDriver driver;
    driver.Then([](DialogDriver& d) {
        EXPECT_FALSE(In(d, kFirstSplitMissing).IsShown());
        EXPECT_FALSE(In(d, kFirstSplitUnusable).IsShown());
        EXPECT_TRUE(In(d, kNextRuleMissing).IsShown()) << "a name that is neither stays missing";
        d.Dialog().Cancel();
    });
    EXPECT_EQ(dialog_->RunModal(), DialogOutcome::Cancelled);
}

} // namespace
