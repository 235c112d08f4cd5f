// Palettes that follow the selection, their widgets and menus, lazy and broadcast notices, and a dialog
// that holds a panel of its own.
#include "UITestHost.h"
#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/Commands.h"
#include "host/api/Dialogs.h"
#include "host/api/ErrorStrings.h"
#include "host/api/Palettes.h"
#include "host/api/Selection.h"

#include <functional>

class PaletteTest : public UITestHost {
protected:
    // Opens the palette or, when called again, gives the one already open: tests compare widgets
    // fetched through separate calls and expect the same pointers.
    IPalette& OpenPalette() {
        IPalette* palette = QuerySessionInterface<IPaletteManager>()->OpenPalette(testui::kPaletteBoss);
        EXPECT_NE(palette, nullptr);
        return *palette;
    }
    IWidget* PaletteWidget(WidgetID id) {
        return InterfacePtr<IPanelControlData>(&OpenPalette())->FindWidget(id);
    }
    // Keeps the interface in a member so that the reference stays valid after the return. The next
    // call replaces it, so use the result at once.
    ISelection& Selection(IDataBase* document) {
        selection_ = Instantiate<ISelection>({document, document->GetRootUID()});
        return *selection_;
    }
    // Empties the log as it reads it, so a check sees just what happened since the last call. A
    // bare call throws away notices a test does not care about.
    std::vector<std::string> Events() { return std::exchange(log_->events, {}); }

    InterfacePtr<ISelection> selection_;
};

TEST_F(PaletteTest, APaletteFollowsTheSelectionAndTheFrontDocument) {
    const UIDRef frame = Frame(firstPage_, {100, 100, 200, 150});
    IPalette& palette = OpenPalette();
    EXPECT_TRUE(palette.IsOpen());
    EXPECT_EQ(palette.GetMenuName(), PMString(testui::kPaletteMenu));
    EXPECT_EQ(palette.GetSize(), (PMPoint{350, 270}));
    // Each side is held to its own minimum: 200 becomes 350 and 50 becomes 96. A size above both
    // is taken as it is.
    EXPECT_EQ(palette.Resize({200, 50}), (PMPoint{350, 96}));
    EXPECT_EQ(palette.Resize({500, 400}), (PMPoint{500, 400}));
    // Opening brings a first notice for the state as it stands, so a palette need not wait for a
    // change. The entry names the front document and the number of selected items.
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Layout 0"});

    Selection(document_).SelectPageItems({frame.uid});
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Layout 1"});
    // A change to the selected items' attributes is told by its protocol and does not count as a
    // new selection.
    SelectionUtils::NotifySelectionAttributeChanged(document_, PMIID(0x92102));
    EXPECT_EQ(Events(), std::vector<std::string>{"attributes " + std::to_string(0x92102)});
    IDataBase* second = DocumentUtils::NewDocument("Second");
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Second 0"});
    ASSERT_EQ(DocumentUtils::CloseDocument(second), kSuccess);
    // The first document comes back with its frame still selected, hence 1 and not 0.
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Layout 1"});
    // A view brings its document to the front; closing the last document leaves none.
    IDataBase* third = DocumentUtils::NewDocument("Third");
    Events();
    // The third document was in front until here. Opening a view is enough to change that, and the
    // palette hears of it once.
    view_ = LayoutUtils::OpenLayoutView(document_);
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Layout 1"});
    EXPECT_EQ(GetActiveContext()->GetContextDocument(), document_);
    ASSERT_EQ(DocumentUtils::CloseDocument(document_), kSuccess);
    // Lets go of the view whose document has just been closed.
    view_ = {};
    EXPECT_EQ(Events(), std::vector<std::string>{"selection Third 0"});
    ASSERT_EQ(DocumentUtils::CloseDocument(third), kSuccess);
    EXPECT_EQ(Events(), std::vector<std::string>{"selection none 0"});

    // Closing detaches the observer, so the document made afterwards leaves no entry.
    QuerySessionInterface<IPaletteManager>()->ClosePalette(testui::kPaletteBoss);
    EXPECT_FALSE(palette.IsOpen());
    EXPECT_EQ(Events(), std::vector<std::string>{"palette detach"});
    DocumentUtils::NewDocument("Fourth");
    EXPECT_TRUE(Events().empty());
}

TEST_F(PaletteTest, LazyObserversHearOnceAfterTheCommandOrUndoThatChangedThem) {
    const UIDRef frame = Frame(firstPage_, {100, 100, 200, 150});
    OpenPalette();
    Events();
    {
        // Holds both moves together as one undo step. Lazy observers stay silent while it is open
        // and hear at its end.
        AbortableSequence sequence("Move twice");
        ASSERT_EQ(PageItemUtils::Move(frame, 10, 0), kSuccess);
        ASSERT_EQ(PageItemUtils::Move(frame, 0, 10), kSuccess);
        EXPECT_TRUE(log_->events.empty());
        // Without this the end of the block would abort the sequence and take the moves back, as
        // the last block of this test does on purpose.
        sequence.MarkSucceeded();
    }
    // The number counts the changes gathered into the one notice: two moves here, two moves undone
    // next, and below one move plus its reversal.
    EXPECT_EQ(Events(), std::vector<std::string>{"lazy 2"});
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Events(), std::vector<std::string>{"lazy 2"});
    // An aborted sequence takes its change back: the observer hears of both, once.
    {
        AbortableSequence sequence("Move and abort");
        ASSERT_EQ(PageItemUtils::Move(frame, 10, 0), kSuccess);
    }
    EXPECT_EQ(Events(), std::vector<std::string>{"lazy 2"});
}

TEST_F(PaletteTest, APalettesWidgetsAreFoundInItsPanelAndAnswerTheirOwnInput) {
    IWidget* point = PaletteWidget(testui::kPaletteReferencePoint);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetKind(), WidgetKind::ReferencePoint);
    EXPECT_EQ(InterfacePtr<IReferencePointData>(point)->GetReferencePoint(), kNoReferencePoint);
    Events();
    EXPECT_EQ(UserInput::PickReferencePoint(*point, 4), InputResult::Done);
    // Picking the point that is already set is told again. The refused 9 is not told and leaves
    // the 4 in place.
    EXPECT_EQ(UserInput::PickReferencePoint(*point, 4), InputResult::Done);
    EXPECT_EQ(UserInput::PickReferencePoint(*point, 9), InputResult::Refused);
    EXPECT_EQ(Events(), (std::vector<std::string>{"point 4", "point 4"}));
    EXPECT_EQ(InterfacePtr<IReferencePointData>(point)->GetReferencePoint(), 4);

    // The observer's refusal is shown after the press and cleared, so the next press is heard again.
    ASSERT_EQ(UserInput::Press(*PaletteWidget(testui::kPaletteButton)), InputResult::Done);
    ASSERT_EQ(UserInput::Press(*PaletteWidget(testui::kPaletteButton)), InputResult::Done);
    EXPECT_EQ(Events(), (std::vector<std::string>{"button", "button"}));
    EXPECT_EQ(environment_.alerts,
              (std::vector<std::string>{"The press was refused.", "The press was refused."}));
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(WidgetUtils::GetTipText(*PaletteWidget(testui::kPaletteTipped)), view::Key("kTestTip"));
    EXPECT_EQ(WidgetUtils::GetTipText(*PaletteWidget(testui::kPaletteButton)), std::nullopt);
    // The search starts at a sibling of the button, so it has to go up to the panel and not just
    // down from the widget given.
    EXPECT_EQ(WidgetUtils::FindWidgetInPanel(*point, testui::kPaletteButton),
              PaletteWidget(testui::kPaletteButton));
}

TEST_F(PaletteTest, AMenuShowsItsEntriesWithTheirStatesAndRunsOnlyEnabledOnes) {
    const auto actions = QuerySessionInterface<IActionManager>();
    // Builds the menu anew on each call, so the states are those of the moment and not of an
    // earlier showing.
    const auto states = [&](const char* menu) {
        std::vector<std::pair<uint32, ActionState>> found;
        for (const MenuItem& item : actions->BuildMenu(menu, nullptr))
            found.emplace_back(item.action.value, item.state);
        return found;
    };
    using Entries = std::vector<std::pair<uint32, ActionState>>;
    EXPECT_EQ(states(testui::kPaletteMenu),
              (Entries{{testui::kToggleAction.value, ActionState::Enabled},
                       {testui::kDisabledAction.value, ActionState::Disabled}}));
    EXPECT_TRUE(actions->PerformAction(testui::kToggleAction, nullptr));
    // A disabled action is refused by the manager too, not just greyed in the menu.
    EXPECT_FALSE(actions->PerformAction(testui::kDisabledAction, nullptr));
    EXPECT_EQ(states(testui::kPaletteMenu).front().second, ActionState::EnabledChecked);

    // The dynamic menu's entries are made again each time it shows.
    log_->values = 3;
    EXPECT_EQ(states(testui::kValuesMenu).size(), 3U);
    log_->values = 1;
    EXPECT_EQ(states(testui::kValuesMenu).size(), 1U);
    // Three values had registered three actions. Once one is left, the action two places after the
    // first must be gone, or a stale entry could still run.
    EXPECT_FALSE(actions->IsActionRegistered(ActionID(testui::kFirstValueAction.value + 2)));

    // Takes the place of the menu on screen and answers with a choice set beforehand; an empty
    // choice is a menu closed without picking.
    struct Runner final : IMenuRunner {
        std::optional<ActionID> choice;
        std::optional<ActionID> Run(const std::vector<MenuItem>&, const PMPoint&) override { return choice; }
    } runner;
    const MenuRunnerScope scope(runner);
    Events();
    runner.choice = testui::kFirstValueAction;
    EXPECT_EQ(actions->PopUpMenu(testui::kValuesMenu, {10, 10}, nullptr), testui::kFirstValueAction);
    runner.choice = std::nullopt;
    EXPECT_EQ(actions->PopUpMenu(testui::kValuesMenu, {10, 10}, nullptr), std::nullopt);
    // One entry for two menus: the picked action ran, and the dismissed menu ran nothing.
    EXPECT_EQ(Events(), std::vector<std::string>{"value 0"});
}

namespace {

/// Keeps the protocols it was told under.
struct Listener final : IObserver {
    std::vector<PMIID> told;
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void AutoAttach() override {}
    void AutoDetach() override {}
    void Update(ClassID, ISubject*, PMIID protocol, void*) override { told.push_back(protocol); }
};

} // namespace

TEST_F(PaletteTest, ABroadcastReachesEveryObserverOfTheSubjectOnce) {
    const InterfacePtr<ISubject> subject(PaletteWidget(testui::kPaletteButton));
    Listener twice, once, other;
    subject->AttachObserver(&twice, kButtonProtocol);
    // The same observer under a second protocol. A broadcast goes by observer and not by
    // attachment, so it must still arrive once.
    subject->AttachObserver(&twice, kTextEditProtocol);
    subject->AttachObserver(&once, kTriStateProtocol);
    subject->Change(ClassID(0xDA102), kBroadcastProtocol);
    // An ordinary change reaches just the observer attached under its protocol, which is why
    // "twice" has one entry and "once" has two.
    subject->Change(ClassID(0x768), kTriStateProtocol);
    EXPECT_EQ(twice.told, std::vector<PMIID>{kBroadcastProtocol});
    EXPECT_EQ(once.told, (std::vector<PMIID>{kBroadcastProtocol, kTriStateProtocol}));
    EXPECT_TRUE(other.told.empty());
    // The listeners go when the test returns, so each attachment is undone first; the subject
    // would otherwise keep pointers to them.
    subject->DetachObserver(&twice, kButtonProtocol);
    subject->DetachObserver(&twice, kTextEditProtocol);
    subject->DetachObserver(&once, kTriStateProtocol);
}

namespace {

// Acts as the user while the dialog is up. The function has to be set before the dialog runs,
// since calling an empty std::function throws.
struct Runner final : IDialogRunner {
    std::function<void(IDialog&)> run;
    void Run(IDialog& dialog) override { run(dialog); }
};

} // namespace

TEST_F(PaletteTest, ADialogHoldsAPanelWithItsOwnIDsThatFindsWhatTheDialogCarries) {
    using namespace view;
    // The same ID names a box in the dialog and one in the inner panel. They stay apart because
    // the panel keeps its own IDs.
    const DialogDeclaration declaration{
        Key("kTestDialog"),
        Column({TextEdit(testui::kNameBox, "kTestOuterName"),
                Panel(testui::kInnerPanel, testui::kInnerPanelBoss),
                Row({Button(kOKButtonWidgetID, "kTestOK"), Button(kCancelButtonWidgetID, "kTestCancel")})})};
    const auto dialog = CreateModalDialog(testui::kDialogBoss, declaration);
    ASSERT_TRUE(dialog);
    const InterfacePtr<testui::ITestName> name(dialog);
    // Put on the dialog before it runs; the inner panel finds it there and fills its box from it.
    name->name = "Ada";
    const InterfacePtr<IPanelControlData> panel(dialog);
    IWidget* holder = panel->FindWidget(testui::kInnerPanel);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetChildCount(), 1);
    // Searches from the panel inside the holder, which leads to the inner box; the same ID looked
    // up from the dialog gives the outer one.
    IWidget* inner = holder->GetChild(0)->FindWidget(testui::kNameBox);
    IWidget* outer = panel->FindWidget(testui::kNameBox);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(outer->GetLabel(), Key("kTestOuterName"));

    Runner runner;
    runner.run = [&](IDialog&) {
        // Checked inside the run, when the panel has been attached and its box filled.
        EXPECT_EQ(inner->GetText(), PMString("Ada"));
        EXPECT_EQ(UserInput::Type(*inner, "Grace"), InputResult::Done);
        EXPECT_EQ(UserInput::Press(*panel->FindWidget(kOKButtonWidgetID)), InputResult::Done);
    };
    const DialogRunnerScope scope(runner);
    EXPECT_EQ(dialog->RunModal(), DialogOutcome::Confirmed);
    // The text typed in the inner box has come back to the dialog's data through OK.
    EXPECT_EQ(name->name, PMString("Grace"));
    // The inner panel attaches after the dialog and detaches before it, so what the dialog carries
    // is there for as long as the panel listens.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"dialog attach", "inner attach", "inner detach", "dialog detach"}));
}
