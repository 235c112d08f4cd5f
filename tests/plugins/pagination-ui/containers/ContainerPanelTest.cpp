// The container panel driven as a person would: it shows what the selected containers share and a
// mixed value as mixed, writes one field to all of them, edits the document's defaults with nothing
// selected, and follows undo and a closed document.
#include "core/api/IQVFormattingRules.h"
#include "host/api/Actions.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/LayoutView.h"
#include "host/api/PageItems.h"
#include "host/api/Palettes.h"
#include "host/api/Selection.h"
#include "host/api/Session.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"
#include "widgets/api/WidgetsIDs.h"

namespace {

namespace Field = pagination::ContainerField;

constexpr ClassID kContainerPanel{0xDA11C};
constexpr WidgetID kPanelPart{0xDA12B};
constexpr WidgetID kMinimumWidth{0xDA141};
constexpr WidgetID kThreadable{0xDA183};
constexpr WidgetID kKeepWithNext{0xDA189};
constexpr WidgetID kFitHorizontally{0xDA18A};
constexpr WidgetID kAlignCentre{0xDA135};
constexpr WidgetID kVerticalCentre{0xDA13B};
constexpr WidgetID kRowSpace{0xDA131};
constexpr WidgetID kRowSpaceLabel{0xDA12D};
constexpr WidgetID kRuleName{0xDA152};
constexpr WidgetID kRuleMissing{0xDA16B};
constexpr WidgetID kEditRule{0xDA172};
constexpr WidgetID kLayerRow{0xDA17A};
constexpr WidgetID kLayerList{0xDA17B};

// Fixture with a new document, two containers on its first page and the container panel open on
// top. Tests change the model through Select() and Write() and read the widgets, or type into
// widgets and read the model through Of(), so both directions of the panel are exercised. SetUp
// fills the members in a fixed order, because Container() already uses page_ and utils_.
class ContainerPanel : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        document_ = DocumentUtils::NewDocument("Layout");
        // At this point page_ names the spread, since the spread's hierarchy is what yields the
        // page. The next line swaps in the UID of its first child and keeps the database.
        page_ = {document_, DocumentUtils::QueryDocument(document_)->GetNthSpreadUID(0)};
        page_.uid = Instantiate<IHierarchy>(page_)->GetChildUID(0);
        utils_ = QueryUtils<IQVPaginationContainerUtils>();
        first_ = Container({100, 100, 200, 200});
        second_ = Container({300, 100, 400, 200});
        palettes_ = QuerySessionInterface<IPaletteManager>();
        ASSERT_TRUE(palettes_->OpenPalette(kContainerPanel));
        panel_ = InterfacePtr<IPanelControlData>(palettes_->FindPalette(kContainerPanel));
        ASSERT_TRUE(panel_);
    }
    // Closes the palette while the manager is still held, then drops the interface pointers, so
    // this fixture holds none of them when the base TearDown runs.
    void TearDown() override {
        palettes_->ClosePalette(kContainerPanel);
        panel_ = {};
        palettes_ = {};
        utils_ = {};
        PlugInTest::TearDown();
    }

    // Bounds are left, top, right, bottom in page coordinates. A failed conversion is reported
    // with EXPECT, because the ASSERT macros return without a value and so cannot be used in a
    // function that returns the frame.
    UIDRef Container(PMRect bounds) {
        const UIDRef frame = PageItemUtils::CreateTextFrame(page_, bounds, "");
        EXPECT_EQ(utils_->MakeContainer(frame).code, kSuccess);
        return frame;
    }
    // Replaces the document's selection; an empty list leaves nothing selected, which is how the
    // tests reach the defaults. The selection lives on the document's root item. A failing ASSERT
    // in here ends this helper but not the test that called it.
    void Select(std::vector<UID> items) {
        ASSERT_TRUE(Instantiate<ISelection>({document_, document_->GetRootUID()})->SelectPageItems(items));
    }
    // Writes the fields named in the mask to one container and leaves the others alone, so a test
    // can fill a whole settings object and still change a single field. The lazy notifications are
    // delivered at once so that observers have run before the test reads a widget.
    void Write(const UIDRef& item, ContainerSettings settings, uint32 mask) {
        ASSERT_EQ(utils_->WriteSettings({document_, {item.uid}}, settings, mask), kSuccess);
        SubjectUtils::DeliverLazyNotifications();
    }
    // Fetches the data interface anew on each call, so a check after an edit or an undo reads what
    // the item holds then. Callers read a field in the same expression and do not keep the
    // reference.
    const ContainerSettings& Of(const UIDRef& item) {
        return Instantiate<IQVPaginationContainerData>(item)->GetSettings();
    }
    // Takes IDs that the panel really has, since the pointer found is dereferenced at once.
    IWidget& W(WidgetID id) { return *panel_->FindWidget(id); }

    IDataBase* document_ = nullptr;
    UIDRef page_, first_, second_;
    InterfacePtr<IQVPaginationContainerUtils> utils_;
    InterfacePtr<IPaletteManager> palettes_;
    InterfacePtr<IPanelControlData> panel_;
};

TEST_F(ContainerPanel, MixedValuesShowMixedAndATypedValueGoesToEverySelectedContainerAlone) {
    ContainerSettings settings;
    settings.minimumWidth = 40;
    settings.keepWithNext = true;
    settings.ruleName = "Card";
    settings.rowSpace = 6;
    // Just first_ is written. second_ keeps its initial values, so these four fields differ
    // between the two while the rest stay shared.
    Write(first_, settings,
          Field::kMinimumWidth | Field::kKeepWithNext | Field::kRuleName | Field::kRowSpace);
    Select({first_.uid, second_.uid});

    // The widths are 40 and the untouched container's 0. Neither may appear in the field, because
    // a user would take it for the value of both.
    EXPECT_TRUE(W(kMinimumWidth).GetText().empty());
    EXPECT_EQ(W(kKeepWithNext).GetState(), CheckState::Mixed);
    EXPECT_EQ(W(kThreadable).GetState(), CheckState::On); // shared
    EXPECT_EQ(W(kRuleName).GetSelectedIndex(), -1);       // a mixed rule name shows as none
    // The row space has a field of its own: differing, it is empty and its label disabled.
    EXPECT_TRUE(W(kRowSpace).GetText().empty());
    EXPECT_FALSE(W(kRowSpaceLabel).IsEnabled());

    // Taken after the setup writes, so the undo loop at the end takes back the widget edits and
    // stops before the values written above.
    const std::size_t before = CmdUtils::UndoDepth();
    ASSERT_EQ(UserInput::Type(W(kMinimumWidth), "80"), InputResult::Done);
    EXPECT_EQ(Of(first_).minimumWidth, 80);
    EXPECT_EQ(Of(second_).minimumWidth, 80);
    // The panel had keepWithNext as mixed when the width was typed. If the write carried more than
    // the width field, one of these two flags would have been overwritten with the other's value.
    EXPECT_TRUE(Of(first_).keepWithNext);
    EXPECT_FALSE(Of(second_).keepWithNext);
    // Two containers changed, yet the history grew by one step, so a single undo restores both.
    EXPECT_EQ(CmdUtils::UndoDepth(), before + 1);
    EXPECT_EQ(W(kMinimumWidth).GetText(), PMString("80"));

    // The second button of an alignment group writes centre (2); the vertical ones follow too.
    ASSERT_EQ(UserInput::Press(W(kAlignCentre)), InputResult::Done);
    ASSERT_EQ(UserInput::Press(W(kVerticalCentre)), InputResult::Done);
    EXPECT_EQ(Of(second_).horizontalAlignment, 2);
    EXPECT_EQ(Of(second_).verticalAlignment, 2);

    // Undo takes the change back, and the panel follows.
    while (CmdUtils::UndoDepth() > before)
        ASSERT_TRUE(CmdUtils::UndoLast());
    // The widths are 40 and 0 again, so the field goes back from "80" to empty.
    EXPECT_EQ(Of(first_).minimumWidth, 40);
    EXPECT_TRUE(W(kMinimumWidth).GetText().empty());
}

// The new document defines no rule, so the name stored in the container has to enter the list by
// itself. Without that entry the list would show no choice and hide the fact that the container
// does name a rule.
TEST_F(ContainerPanel, AnUnknownRuleNameIsListedAndFlagged) {
    ContainerSettings settings;
    settings.ruleName = "Card";
    Write(first_, settings, Field::kRuleName);
    Select({first_.uid});
    ASSERT_EQ(W(kRuleName).GetEntryCount(), 1);
    EXPECT_EQ(W(kRuleName).GetSelectedIndex(), 0);
    EXPECT_TRUE(W(kRuleMissing).IsShown());
}

TEST_F(ContainerPanel, TheEditRuleButtonOpensTheRuleEditorOnTheContainersRuleAndOKWritesItBack) {
    const UIDRef rule = PageItemUtils::CreateTextFrame(page_, {500, 500, 550, 550}, "");
    ASSERT_EQ(Instantiate<IQVRulePropertyData>(rule)->SetRuleName("Card"), kSuccess);
    ContainerSettings settings;
    // Lower case on purpose: the rule is called "Card", and the missing flag staying hidden below
    // shows that names are matched without regard to case.
    settings.ruleName = "card";
    Write(first_, settings, Field::kRuleName);
    Select({first_.uid});
    EXPECT_FALSE(W(kRuleMissing).IsShown());
    ASSERT_TRUE(W(kEditRule).IsShown());

    // The steps are queued before the button is pressed, because the dialog is modal: the press
    // returns after the dialog has closed, so nothing could be typed from the code that follows
    // it.
    DialogDriver driver;
    driver.Then([](DialogDriver& d) {
        // The widget found first just holds the container-rule panel. Its first child is the root
        // of that panel, and the label field is looked up from there.
        IWidget& label = *d.Find(kRuleContainerPanelWidgetID)->GetChild(0)->FindWidget(WidgetID(0xDA185));
        ASSERT_EQ(UserInput::Type(label, "Left page"), InputResult::Done);
        d.Dialog().Confirm();
    });
    ASSERT_EQ(UserInput::Press(W(kEditRule)), InputResult::Done);
    // Read from the rule's own frame and not from the container, as the editor changes the rule.
    // The same pointer serves for the checks after the undo and after the cancelled run.
    const auto ruleSettings = Instantiate<IQVPaginationRuleContainerSettings>(rule);
    EXPECT_EQ(ruleSettings->GetSettings().labelText, PMString("Left page"));
    // The edit is one step of the undo history.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_TRUE(ruleSettings->GetSettings().labelText.empty());

    // Cancelled, it writes nothing.
    driver.Then([](DialogDriver& d) { d.Dialog().Cancel(); });
    // Uses the second queued step, so this opening of the editor ends with Cancel.
    ASSERT_EQ(UserInput::Press(W(kEditRule)), InputResult::Done);
    EXPECT_TRUE(ruleSettings->GetSettings().labelText.empty());
}

TEST_F(ContainerPanel, WithNothingSelectedItEditsTheDocumentDefaultsAndAClosedDocumentDisablesIt) {
    Select({});
    // Disabled and still On: without a selection the box goes on showing a value that cannot be
    // changed here.
    EXPECT_FALSE(W(kThreadable).IsEnabled());
    EXPECT_EQ(W(kThreadable).GetState(), CheckState::On);
    EXPECT_FALSE(W(kFitHorizontally).IsEnabled());
    // Mixed does not mean two differing containers here, as nothing is selected; this is how the
    // box looks while the panel shows the defaults.
    EXPECT_EQ(W(kKeepWithNext).GetState(), CheckState::Mixed);
    ASSERT_EQ(UserInput::Type(W(kMinimumWidth), "120"), InputResult::Done);
    // The defaults are kept in the container data of the document's root item, the same interface
    // that a container frame has.
    EXPECT_EQ(Instantiate<IQVPaginationContainerData>({document_, document_->GetRootUID()})
                  ->GetSettings()
                  .minimumWidth,
              120);
    // Defaults act when a container is made and do not reach back: first_ existed before the edit
    // and keeps its 0, while the one made next gets 120.
    EXPECT_EQ(Of(first_).minimumWidth, 0);
    // A new container starts from the defaults.
    EXPECT_EQ(Of(Container({100, 300, 200, 400})).minimumWidth, 120);

    // The palette stays open while its document goes away, so the panel has to react to the
    // closing itself. TearDown does not touch document_, which makes closing it here possible.
    ASSERT_EQ(DocumentUtils::CloseDocument(document_), kSuccess);
    EXPECT_FALSE(W(kPanelPart).IsEnabled());
}

TEST_F(ContainerPanel, TheMenuTogglesAFlagOnlyWhereTheSelectionAgreesAndOpensTheHelpPage) {
    constexpr ActionID kShrink{0xDA186};
    // Action and widget IDs are separate types, so the same number can serve in both: 0xDA183 is
    // the help action here and the threadable box among the widgets.
    constexpr ActionID kHelp{0xDA183};
    const auto actions = QuerySessionInterface<IActionManager>();
    // Builds the menu again on each call, so the state follows the current selection and settings.
    // An action that is not in the menu is reported as Disabled too.
    const auto stateOf = [&](ActionID action) {
        for (const MenuItem& item : actions->BuildMenu("QVPaginationUIContainerPanelMenu", nullptr)) {
            if (item.action == action)
                return item.state;
        }
        return ActionState::Disabled;
    };
    ContainerSettings shrinking;
    shrinking.shrinkFlag = true;
    Write(first_, shrinking, Field::kShrinkFlag);
    Select({first_.uid, second_.uid});
    // One container has the flag and the other has not, so a toggle would have no clear direction.
    // The action is disabled, and performing it anyway returns false and writes nothing.
    EXPECT_EQ(stateOf(kShrink), ActionState::Disabled);
    EXPECT_FALSE(actions->PerformAction(kShrink, nullptr));
    EXPECT_FALSE(Of(second_).shrinkFlag);

    Select({first_.uid});
    // With first_ alone the flag is clear-cut: it shows checked, and the action turns it off.
    EXPECT_EQ(stateOf(kShrink), ActionState::EnabledChecked);
    EXPECT_TRUE(actions->PerformAction(kShrink, nullptr));
    EXPECT_FALSE(Of(first_).shrinkFlag);

    EXPECT_TRUE(actions->PerformAction(kHelp, nullptr));
    // The test environment records what would be opened, so the help action can be checked without
    // a browser. The count comes first because the next line indexes the list.
    ASSERT_EQ(environment_.opened.size(), 1U);
    EXPECT_TRUE(environment_.opened[0].ends_with("/docs/containers-2025-overview/"));
}

TEST_F(ContainerPanel, WidgetsOfOneSettingShareATipAndWidgetsWithoutOneSayUnimplemented) {
    // Pairs of widget ID and expected tip. The expected strings are compared literally, so some
    // are keys and some plain words, spelled just as the panel delivers them.
    const std::pair<uint32, const char*> cases[] = {
        {0xDA141, "0x92100MinimumWidth"},
        // A size-limit button says what it does with the size beside it.
        {0xDA144, "0x92100ApplyMinimumWidthTip"},
        {0xDA14B, "0x92100ApplyMaximumHeightTip"},
        {0xDA135, "0x92100Centre"},
        {0xDA13B, "0x92100AlignCentrer"},
        {0xDA18A, "Fit To Context Horizontally"},
        {0xDA172, "0x53500kQVEditRuleMenuStringKey"},
        {0xDA188, "Unimplemented"},
        {0xDA18C, "Unimplemented"},
        {0xDA17B, "Unimplemented"},
    };
    for (const auto& [id, tip] : cases) {
        const auto text = WidgetUtils::GetTipText(W(WidgetID(id)));
        // A widget without a tip stops the test here, before the dereference below. A wrong tip
        // lets the loop go on, so one run reports several of them, with the widget ID in
        // hexadecimal.
        ASSERT_TRUE(text) << std::hex << id;
        EXPECT_EQ(text->ToUTF8(), tip) << std::hex << id;
    }
}

TEST_F(ContainerPanel, WithSeveralLayersTheExtraRowListsThemAndAChoicePutsTheSelectedContainersOnOne) {
    // The same palette seen through a second interface: panel_ finds widgets, while this one knows
    // the size, which changes with the layer row.
    const auto palette = InterfacePtr<IPalette>(palettes_->FindPalette(kContainerPanel));
    const auto layerOf = [&](const UIDRef& item) { return Instantiate<IHierarchy>(item)->GetLayerUID(); };
    const UID front = layerOf(first_);
    // With the document's one layer there is nothing to choose.
    Select({first_.uid, second_.uid});
    EXPECT_FALSE(W(kLayerRow).IsShown());
    // This is the height without the layer row. Showing the row adds 40, which gives the 310
    // expected below.
    EXPECT_EQ(palette->GetSize(), (PMPoint{350, 270}));

    const UID back = DocumentUtils::CreateLayer(document_, "Back");
    ASSERT_TRUE(back);
    // Selecting one container and then both again gives the panel a true change of selection after
    // the layer was made, so it reads the layers anew.
    Select({first_.uid});
    Select({first_.uid, second_.uid});
    ASSERT_TRUE(W(kLayerRow).IsShown());
    EXPECT_EQ(palette->GetSize(), (PMPoint{350, 310}));
    // The list holds the document's first layer at index 0 and the new one at 1. Both containers
    // are still on the first, hence the selected index 0.
    ASSERT_EQ(W(kLayerList).GetEntryCount(), 2);
    EXPECT_EQ(W(kLayerList).GetEntry(1), PMString("Back"));
    EXPECT_EQ(W(kLayerList).GetSelectedIndex(), 0);

    // Taken after the layer was created, so undoing back to this depth keeps "Back" in the
    // document.
    const std::size_t before = CmdUtils::UndoDepth();
    ASSERT_EQ(UserInput::Pick(W(kLayerList), 1), InputResult::Done);
    EXPECT_EQ(layerOf(first_), back);
    EXPECT_EQ(layerOf(second_), back);
    EXPECT_EQ(CmdUtils::UndoDepth(), before + 1);
    EXPECT_EQ(W(kLayerList).GetSelectedIndex(), 1);

    // Containers on different layers show no choice; undo puts both back, and the panel follows.
    Select({first_.uid});
    ContainerSettings onFront;
    // The listText field carries a layer's name. This write moves first_ back to the first layer
    // and leaves second_ on "Back", so the two disagree.
    onFront.listText = "Layer 1";
    Write(first_, onFront, Field::kListText);
    Select({first_.uid, second_.uid});
    EXPECT_EQ(W(kLayerList).GetSelectedIndex(), -1);
    while (CmdUtils::UndoDepth() > before)
        ASSERT_TRUE(CmdUtils::UndoLast());
    // The undo ran outside the panel, so the notifications are delivered here before the list is
    // read.
    SubjectUtils::DeliverLazyNotifications();
    EXPECT_EQ(layerOf(second_), front);
    EXPECT_EQ(W(kLayerList).GetSelectedIndex(), 0);

    // A name that no layer has is refused and changes nothing.
    ContainerSettings nowhere;
    nowhere.listText = "Nowhere";
    EXPECT_EQ(utils_->WriteSettings({document_, {first_.uid}}, nowhere, Field::kListText),
              pagination::kNoLayerError);
    EXPECT_EQ(layerOf(first_), front);
    // The refused write left no step in the history, so the next undo does not hit an empty
    // change.
    EXPECT_EQ(CmdUtils::UndoDepth(), before);

    // The defaults are no container on a layer: no row for them.
    Select({});
    EXPECT_FALSE(W(kLayerRow).IsShown());
    EXPECT_EQ(palette->GetSize(), (PMPoint{350, 270}));
}

} // namespace
