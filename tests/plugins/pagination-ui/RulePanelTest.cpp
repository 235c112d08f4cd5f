// The pagination panel driven as a person would: the selected frame's rule in the table, actions added,
// changed and removed through the dialogs, an attribute set from the context menu, the display modes;
// scripts and the next pagination see the same records.
#include "core/api/IQVDataSourceState.h"
#include "core/api/IQVDataSourceViewList.h"
#include "core/api/IQVWorkspaceDataSources.h"
#include "host/api/Actions.h"
#include "host/api/ActiveContext.h"
#include "host/api/Commands.h"
#include "host/api/Document.h"
#include "host/api/Events.h"
#include "host/api/Palettes.h"
#include "host/api/Script.h"
#include "host/api/Selection.h"
#include "pagination/api/IQVPaginationContainers.h"
#include "pagination/api/IQVPaginationRuleActionList.h"
#include "support/DialogDriver.h"
#include "support/PlugInTest.h"

namespace {

constexpr ClassID kPanel{0xDA102};
constexpr WidgetID kTable{0x8CC02};
constexpr WidgetID kNewAction{0xDA105};
constexpr WidgetID kRemoveAction{0xDA106};
constexpr WidgetID kField{0xDA108};
constexpr WidgetID kCondition{0xDA109};
constexpr WidgetID kValue{0xDA10A};
constexpr WidgetID kKind{0xDA10B};
constexpr ActionID kModeThree{0xDA169};
constexpr ActionID kModeZero{0xDA166};
// It has the same number as kNewAction but another type: the WidgetID names the button that adds
// an action, the ActionID the menu entry that removes the selected one. The two number spaces
// overlap elsewhere too, so the type has to be kept when an id is passed on.
constexpr ActionID kRemoveEntry{0xDA105};
constexpr ActionID kFilterEntry{0xDA184};
constexpr WidgetID kFilterButton{0xDA199};
// The filter editor's widgets.
constexpr WidgetID kFilterField{0x8CC33};
constexpr WidgetID kFilterOperator{0x8CC34};
constexpr WidgetID kFilterValue{0x8CC35};
constexpr WidgetID kFilterAdd{0x8CC36};
constexpr WidgetID kFilterConditions{0x8CC37};
constexpr WidgetID kFilterRemoveFilter{0x8CC39};

// Lamp has no price, for an action on an empty price.
const char* kProducts = "id,name,category,price\n"
                        "1,Chair,Furniture,12.00\n"
                        "2,Table,Furniture,80.00\n"
                        "3,Lamp,Light,\n"
                        "4,Desk,Furniture,140.00\n";

/// Chooses the entry that reads a text, and keeps what the menu showed.
struct MenuPicker final : IMenuRunner {
    // It stays set from one run to the next, so a second right click makes the same choice again
    // unless the test changes it. Left empty, it matches no entry with a text, and the menu closes
    // without a choice.
    std::string pick;
    // Holds the last run's entries in menu order, with the state each was shown in. It is cleared
    // at the start of a run, so after a click that opened no menu it still holds the older
    // entries; runs tells the two cases apart.
    std::vector<std::pair<std::string, ActionState>> shown;
    PMPoint at;
    int32 runs = 0;
    // Entries are compared by the text a person would read, translated where the name can be. A
    // disabled entry can be chosen as well, since the state is recorded but not tested. If two
    // entries read the same, the later one wins; if none matches, the result is an empty optional.
    std::optional<ActionID> Run(const std::vector<MenuItem>& items, const PMPoint& position) override {
        shown.clear();
        at = position;
        ++runs;
        std::optional<ActionID> chosen;
        for (const MenuItem& item : items) {
            const std::string text =
                (item.name.IsTranslatable() ? item.name.Translate() : item.name).ToUTF8();
            shown.emplace_back(text, item.state);
            if (text == pick)
                chosen = item.action;
        }
        return chosen;
    }
};

// The shared fixture: a data source of four products, a document with a card and a label frame
// under different rules, the card selected and the panel open on it. Tests act through the panel's
// widgets, the table's event handler or scripts, then compare what Drawn() reads back from the
// table with what Run() prints. Frames are addressed by index in scripts, the card as 0 and the
// label as 1, so a frame that a test adds starts at 2.
class RulePanel : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        SetScriptOutput([this](const std::string& text) { output_ += text; });
        // The data source comes first, as the view 'All' is added to it at the end. The last
        // argument names 'id' as the key column, which is why tests tag frames with record keys
        // such as '3' for Lamp.
        Run("app.quorvel.createTextDataSource('Products', '" + Write("products.csv", kProducts) +
            "', ',', 'LF', 'id');\n"
            "var doc = app.documents.add('Catalogue');\n"
            "var card = doc.pages[0].textFrames.add([100, 50, 300, 250], 'Card');\n"
            "app.quorvel.setPaginationProperty(card, 'rule', 'Card');\n"
            "var label = doc.pages[0].textFrames.add([400, 50, 450, 250], 'Label');\n"
            "app.quorvel.setPaginationProperty(label, 'rule', 'Label');\n"
            "app.dataSources.item('Products').views.add('All');\n");
        const InterfacePtr<ISelection> selection(GetActiveContext()->GetContextSelection());
        ASSERT_TRUE(selection);
        // The script prints the id followed by a line break; std::stoul reads the digits and stops
        // there. The card becomes the only selected item before the panel is opened, so a test
        // starts with the card's records in the table.
        ASSERT_TRUE(
            selection->SelectPageItems({UID(static_cast<uint32>(std::stoul(Run("print(card.id);"))))}));
        palette_ = QuerySessionInterface<IPaletteManager>()->OpenPalette(kPanel);
        ASSERT_TRUE(palette_);
    }
    // The output callback holds this, so it is replaced before the base class takes the session
    // down and the fixture goes away.
    void TearDown() override {
        SetScriptOutput({});
        PlugInTest::TearDown();
    }

    // Runs a script and returns only what that script printed, as the buffer is emptied first. The
    // two lines put in front bind doc and card anew for each call, to null while no document is
    // open, as in the first call from SetUp. Each print ends in a line break, so expected texts do
    // too: "Label\n". A failing script is reported but does not stop the test.
    std::string Run(const std::string& source) {
        output_.clear();
        const ScriptResult result =
            RunScriptText("var doc = app.documents.length ? app.documents[0] : null;\n"
                          "var card = doc ? doc.pages[0].textFrames[0] : null;\n" +
                              source,
                          "test.js", std::vector<PMString>{});
        EXPECT_TRUE(result.succeeded) << result.error;
        return output_;
    }

    // The panel is asked anew on each call, so tests keep no widget pointer from before a dialog
    // or a script ran.
    IWidget* Widget(WidgetID id) const { return InterfacePtr<IPanelControlData>(palette_)->FindWidget(id); }
    IQVTableView& Table() const { return *InterfacePtr<IQVTableView>(Widget(kTable)); }
    // Goes straight to the table's handler with a row index, without a pointer position or
    // scrolling. Rows count from 0 and include the "Actions" header: with one attribute, the
    // header is row 1 and the first action row 2.
    InputResult Click(int32 row, TableClick click) const {
        return InterfacePtr<IQVTableEventHandler>(Widget(kTable))->ClickRow(row, click);
    }

    /// The texts the table draws for its rows, one line each, cells joined by " | ".
    std::vector<std::string> Drawn() const {
        // The table is drawn into a recording port and its text marks are read back, so tests
        // check what a person would see rather than the stored records. Rows scrolled off the top
        // are therefore absent, and the 400 points of height limit how many rows can appear.
        RecordingGraphicsPort port;
        const IQVTableView& table = Table();
        InterfacePtr<IWidgetView>(&table)->Draw(port, {0, 0, 600, 400});
        std::vector<std::string> lines;
        PMReal baseline = -1;
        for (const auto& mark : port.Marks()) {
            if (mark.kind != GraphicsOperation::Kind::Text || mark.text == PMString("Attributes"))
                continue;
            // Texts on one baseline belong to one row: "Rule" and "Card" at the same y become
            // "Rule | Card", and a new y starts a new line. This needs the table to draw row by
            // row. The start value of -1 has to differ from the first row's baseline, because
            // lines.back() needs a line to exist.
            if (mark.path[0].y != baseline)
                lines.emplace_back();
            else
                lines.back() += " | ";
            lines.back() += mark.text.ToUTF8();
            baseline = mark.path[0].y;
        }
        return lines;
    }

    using Lines = std::vector<std::string>;
    IPalette* palette_ = nullptr;
    std::string output_;
};

TEST_F(RulePanel, ActionsAreAddedChangedAndRemovedThroughTheDialogsAndTheNextPaginationFollowsThem) {
    // A rule without actions still shows the "Actions" header, so the rows are 0 for the rule and
    // 1 for the header. The first action will be row 2, the index used by the clicks below.
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions"}));
    EXPECT_FALSE(Widget(kRemoveAction)->IsEnabled());

    DialogDriver driver;
    // A new action: the value box follows the condition, and a missing field keeps the dialog open.
    driver.Then([](DialogDriver& dialog) {
        // "is empty" compares with nothing, so the value box is disabled; "equals" needs a value
        // and enables it again.
        EXPECT_EQ(dialog.PickText(kCondition, "is empty"), InputResult::Done);
        EXPECT_FALSE(dialog.Find(kValue)->IsEnabled());
        EXPECT_EQ(dialog.PickText(kCondition, "equals"), InputResult::Done);
        EXPECT_TRUE(dialog.Find(kValue)->IsEnabled());
        dialog.PickText(kCondition, "is empty");
        dialog.PickText(kKind, "Hide");
        // OK is refused while the field is empty: one alert is recorded, the field's box becomes
        // the selected widget, and the same dialog goes on. That is why the step can type the
        // field and press OK a second time.
        EXPECT_FALSE(dialog.PressOK());
        EXPECT_EQ(dialog.Dialog().GetSelectedWidget(), kField);
        dialog.Type(kField, "price");
        EXPECT_TRUE(dialog.PressOK());
    });
    // The dialog's step has to be queued before the press, because the dialog runs inside it. When
    // Press returns, the dialog is closed and the table already shows the new action.
    ASSERT_EQ(UserInput::Press(*Widget(kNewAction)), InputResult::Done);
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please enter the name of a field."});
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'price' is empty Then Hide"}));

    // The action hides the card of the record without a price.
    Run("var v = app.dataSources.item('Products').views[0]; v.makeSelection(1, 4); v.paginateByRules('Card', "
        "doc);\n"
        "var cards = 0; for (var p = 1; p < doc.pages.length; ++p) cards += doc.pages[p].textFrames.length;\n"
        "print(cards); app.undo();");
    // Four records are selected and Lamp has no price, so 4 - 1 = 3 cards are placed. The count
    // starts at page 1 to leave out the page with the original frames, and the script's undo
    // removes the placed pages so that later checks start from the unpaginated document.
    EXPECT_EQ(output_, "3\n");

    // A double click changes the action: the old one goes, the new one comes, its value trimmed.
    driver.Then([](DialogDriver& dialog) {
        // The dialog opened by a double click is filled from the row's action, so the field need
        // not be typed again.
        EXPECT_EQ(dialog.Find(kField)->GetText(), PMString("price"));
        dialog.PickText(kCondition, "equals");
        dialog.Type(kValue, "  12.00 ");
        dialog.PickText(kKind, "Delete");
        EXPECT_TRUE(dialog.PressOK());
    });
    // Row 2 is the action, after the rule in row 0 and the header in row 1.
    ASSERT_EQ(Click(2, TableClick::Double), InputResult::Done);
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'price' equals '12.00' Then Delete"}));
    Run("var v = app.dataSources.item('Products').views[0]; v.paginateByRules('Card', doc);\n"
        "var names = []; for (var p = 1; p < doc.pages.length; ++p) for (var f = 0; f < "
        "doc.pages[p].textFrames.length;"
        " ++f) names.push(doc.pages[p].textFrames[f].id > 0);\n"
        "print(names.length); app.undo();");
    // Now it is Chair, at 12.00, that the rule deletes, while Lamp is placed again as its empty
    // price does not equal '12.00': once more 4 - 1 = 3.
    EXPECT_EQ(output_, "3\n");

    // The header row takes no removal; the action row does, from the button and the menu alike.
    Click(1, TableClick::Single);
    EXPECT_FALSE(Widget(kRemoveAction)->IsEnabled());
    Click(2, TableClick::Single);
    EXPECT_TRUE(Widget(kRemoveAction)->IsEnabled());
    const auto actions = QuerySessionInterface<IActionManager>();
    // The entry works on the row selected by the click above; the action itself carries no row.
    EXPECT_TRUE(actions->PerformAction(kRemoveEntry, Widget(kTable)));
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions"}));
    // Undo brings the action back into the table.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'price' equals '12.00' Then Delete"}));
}

TEST_F(RulePanel, AChangedActionIsOneStepAndStaysSelectedAmongOthers) {
    DialogDriver driver;
    // Adds an "is empty" and "Hide" action for a field through the dialog. The ASSERT inside
    // leaves just this lambda, so after a failed press the test goes on and the comparison with
    // three shows which row is absent.
    const auto add = [&](const char* field) {
        driver.Then([field](DialogDriver& dialog) {
            dialog.Type(kField, field);
            dialog.PickText(kCondition, "is empty");
            dialog.PickText(kKind, "Hide");
            EXPECT_TRUE(dialog.PressOK());
        });
        ASSERT_EQ(UserInput::Press(*Widget(kNewAction)), InputResult::Done);
    };
    add("name");
    add("price");
    add("category");
    const Lines three{"Rule | Card", "Actions", "When 'name' is empty Then Hide",
                      "When 'price' is empty Then Hide", "When 'category' is empty Then Hide"};
    ASSERT_EQ(Drawn(), three);

    // The second action changed: it moves to the end and is the selected row there.
    driver.Then([](DialogDriver& dialog) {
        // Only the kind is changed here. The field and the condition come from the action being
        // edited, which is why the new row still reads "When 'price' is empty".
        dialog.PickText(kKind, "Delete");
        EXPECT_TRUE(dialog.PressOK());
    });
    // Rows are 0 rule, 1 header, 2 name, 3 price, 4 category. The change removes 'price' and
    // appends the new action, so category moves up to 3 and the changed action lands in row 4. The
    // selection has to follow it there, or the Remove press below would take another action.
    ASSERT_EQ(Click(3, TableClick::Double), InputResult::Done);
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'name' is empty Then Hide",
                              "When 'category' is empty Then Hide", "When 'price' is empty Then Delete"}));
    EXPECT_EQ(Table().GetSelectedRowIndexes(), std::vector<int32>{4});
    EXPECT_TRUE(Widget(kRemoveAction)->IsEnabled());

    // Remove takes that one; the other two stay.
    ASSERT_EQ(UserInput::Press(*Widget(kRemoveAction)), InputResult::Done);
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'name' is empty Then Hide",
                              "When 'category' is empty Then Hide"}));

    // Undone, the removal and then the change, each in one step: the three as they were.
    ASSERT_TRUE(CmdUtils::UndoLast());
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Drawn(), three);
}

TEST_F(RulePanel, TheContextMenuSetsAnAttributeThatScriptsReadAndTheModesAreChecked) {
    MenuPicker menu;
    // The scope puts the picker in place of the real menu until the test ends. The picker is
    // declared first so that it outlives the scope.
    const MenuRunnerScope scope(menu);
    menu.pick = "Label";
    ASSERT_EQ(Click(0, TableClick::Right), InputResult::Done);
    using Entries = std::vector<std::pair<std::string, ActionState>>;
    // Three fixed entries are followed by one entry for each value the attribute has in the
    // document, here the two frames' rules. The card's own value is the checked one.
    EXPECT_EQ(menu.shown, (Entries{{"Reapply to the Selected Frames", ActionState::Enabled},
                                   {"Add to the Selected Frames", ActionState::Enabled},
                                   {"Copy as Text", ActionState::Enabled},
                                   {"Card", ActionState::EnabledChecked},
                                   {"Label", ActionState::Enabled}}));
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'rule'));"), "Label\n");
    EXPECT_EQ(Drawn(), (Lines{"Rule | Label", "Actions"}));

    // Copy puts the record's text on the clipboard; the menu's values are made again each time.
    menu.pick = "Copy as Text";
    Click(0, TableClick::Right);
    EXPECT_EQ(environment_.clipboard, PMString("Rule: Label"));
    // Choosing "Label" above changed the card's rule, and no other frame carried "Card", so that
    // value is no longer offered.
    EXPECT_EQ(menu.shown, (Entries{{"Reapply to the Selected Frames", ActionState::Enabled},
                                   {"Add to the Selected Frames", ActionState::Enabled},
                                   {"Copy as Text", ActionState::Enabled},
                                   {"Label", ActionState::EnabledChecked}}));

    // The header row stands for no record: adding from its menu adds nothing.
    menu.pick = "Add to the Selected Frames";
    // Row 1 is the "Actions" header. It has no text to copy, so that entry is disabled, and no
    // values follow the fixed entries. The picker still chooses the enabled "Add" entry, so the
    // action does run and must leave the records as they are.
    Click(1, TableClick::Right);
    EXPECT_EQ(menu.shown, (Entries{{"Reapply to the Selected Frames", ActionState::Enabled},
                                   {"Add to the Selected Frames", ActionState::Enabled},
                                   {"Copy as Text", ActionState::Disabled}}));
    EXPECT_EQ(Drawn(), (Lines{"Rule | Label", "Actions"}));

    // A display mode is stored and checked alone.
    const auto actions = QuerySessionInterface<IActionManager>();
    EXPECT_TRUE(actions->PerformAction(kModeThree, Widget(kTable)));
    std::vector<std::pair<uint32, ActionState>> modes;
    for (const MenuItem& item : actions->BuildMenu("QVPaginationUIPanelMenu", Widget(kTable))) {
        // The panel menu holds other entries too, so only ids from 0xDA166 to 0xDA16C are kept.
        // The expected list has no 0xDA167: an entry added under that id would fall in this range
        // and fail the comparison.
        if (item.action.value >= kModeZero.value && item.action.value <= 0xDA16C)
            modes.emplace_back(item.action.value, item.state);
    }
    EXPECT_EQ(modes, (std::vector<std::pair<uint32, ActionState>>{{0xDA166, ActionState::Enabled},
                                                                  {0xDA168, ActionState::Enabled},
                                                                  {0xDA169, ActionState::EnabledChecked},
                                                                  {0xDA16A, ActionState::Enabled},
                                                                  {0xDA16B, ActionState::Enabled},
                                                                  {0xDA16C, ActionState::Enabled}}));
}

TEST_F(RulePanel, TheAttributeDialogSetsAValueOnTheSelectedFrames) {
    DialogDriver driver;
    // The document already holds two values for the attribute, "Card" and "Label", so the dialog
    // shows the list 0xDA103 in place of the text box 0xDA102.
    driver.Then([](DialogDriver& dialog) {
        // Two rules to choose from: a list, not a text box.
        EXPECT_EQ(dialog.PickText(WidgetID(0xDA103), "Label"), InputResult::Done);
        EXPECT_FALSE(dialog.Find(WidgetID(0xDA102))->IsShown());
        EXPECT_TRUE(dialog.PressOK());
    });
    ASSERT_EQ(Click(0, TableClick::Double), InputResult::Done);
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'rule'));"), "Label\n");
    // One undo is enough to give the card its old rule, so the dialog's OK is a single step.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'rule'));"), "Card\n");
}

TEST_F(RulePanel, ActionRowsReadAsSentencesAndTheSelectedRowIsDrawnInTheSelectionColour) {
    // script is the argument list that follows the card: field, kind of action, condition key and
    // value. drawn is the row expected for it.
    struct Case {
        const char* script;
        const char* drawn;
    };
    // The second case stores the value 'x' under "is not empty", and the row leaves it out, since
    // that condition compares with nothing. The "equals" case shows the opposite: its empty value
    // is drawn as '' so that the sentence stays complete.
    const Case cases[] = {
        {"'price', 'Hide', '0x53500kQVPaginationIsEmptyKey', ''", "When 'price' is empty Then Hide"},
        {"'name', 'Show', '0x53500kQVPaginationIsNotEmptyKey', 'x'", "When 'name' is not empty Then Show"},
        // A comparison shows its value quoted, an empty one too.
        {"'price', 'Keep With Next', '0x53500kQVPaginationEqualsKey', ''",
         "When 'price' equals '' Then Keep With Next"},
        {"'category', 'Send To Back', '0x53500kQVPaginationContainsKey', 'Light'",
         "When 'category' contains 'Light' Then Send To Back"},
    };
    Lines expected{"Rule | Card", "Actions"};
    for (const Case& test : cases) {
        // The actions add up on the card, so the comparison after the loop checks the four
        // sentences and also that they stand in the order in which they were added.
        Run(std::string("app.quorvel.setPaginationProperty(card, ") + test.script + ");");
        expected.emplace_back(test.drawn);
    }
    // The panel follows what scripts change.
    EXPECT_EQ(Drawn(), expected);

    // Row 2 is the first action. Selecting it must colour that row and no other.
    Click(2, TableClick::Single);
    RecordingGraphicsPort port;
    InterfacePtr<IWidgetView>(&Table())->Draw(port, {0, 0, 600, 400});
    const RGBColor selected =
        QuerySessionInterface<IQVUISessionPrefs>()->GetColor(static_cast<int32>(TableColor::Selected));
    std::vector<PMReal> tops;
    for (const auto& mark : port.Marks()) {
        if (mark.kind == GraphicsOperation::Kind::FillRect && mark.color == selected)
            tops.push_back(mark.path[0].y);
    }
    const PMReal header = Table().GetHeaderHeight();
    // One fill is expected, as an action row is a single cell across the table. With a header
    // strip of 20 and rows of 18, row 2 starts at 20 + 2 * 18 = 56, and its fill one point lower,
    // at 57.
    EXPECT_EQ(tops, std::vector<PMReal>{header + 2 * Table().GetRowHeight() + 1});
}

TEST_F(RulePanel, AnAttributeRowHasALabelAndAValueCellThatSelectionColoursAlike) {
    const auto colors = QuerySessionInterface<IQVUISessionPrefs>();
    const auto color = [&](TableColor which) { return colors->GetColor(static_cast<int32>(which)); };
    // The fills of the first row and the left edges of its texts.
    const auto firstRow = [this] {
        // Marks are matched to the first row by exact position: with a header strip of 20 and rows
        // of 18, fills start at 20 + 1 = 21 and texts stand on 38 - 6 = 32. A change to the row's
        // inner spacing would leave both lists empty, which the size checks below report before an
        // element is read.
        RecordingGraphicsPort port;
        InterfacePtr<IWidgetView>(&Table())->Draw(port, {0, 0, 600, 400});
        const PMReal top = Table().GetHeaderHeight() + 1;
        const PMReal bottom = Table().GetHeaderHeight() + Table().GetRowHeight();
        std::vector<std::pair<PMReal, RGBColor>> fills;
        std::vector<PMReal> texts;
        for (const auto& mark : port.Marks()) {
            if (mark.kind == GraphicsOperation::Kind::FillRect && mark.path[0].y == top)
                fills.emplace_back(mark.path[0].x, mark.color);
            if (mark.kind == GraphicsOperation::Kind::Text && mark.path[0].y == bottom - 6)
                texts.push_back(mark.path[0].x);
        }
        return std::pair{fills, texts};
    };
    const auto [fills, texts] = firstRow();
    ASSERT_EQ(fills.size(), 2U);
    EXPECT_EQ(fills[0].second, color(TableColor::Header));
    EXPECT_EQ(fills[1].second, color(TableColor::Background));
    // The value cell begins 265 points to the right of the label cell, and the texts keep the same
    // distance, so both are indented alike within their cells.
    EXPECT_EQ(fills[1].first - fills[0].first, PMReal(265));
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[1] - texts[0], PMReal(265));

    Click(0, TableClick::Single);
    // Both cells take the selection colour, although unselected they have different ones.
    const auto selected = firstRow().first;
    ASSERT_EQ(selected.size(), 2U);
    EXPECT_EQ(selected[0].second, color(TableColor::Selected));
    EXPECT_EQ(selected[1].second, color(TableColor::Selected));
}

TEST_F(RulePanel, AFilterEditedOnThePanelDecidesWhichRecordsTheNextPaginationPlaces) {
    const auto cardsPlaced = [this] {
        // Paginates, counts the frames on the pages after the first and undoes it all in one
        // script. Because of that undo, the pagination is not the last step when the test calls
        // UndoLast(), and repeated counts do not add up.
        return Run("app.dataSources.item('Products').views[0].paginateByRules('Card', doc);\n"
                   "var cards = 0; for (var p = 1; p < doc.pages.length; ++p) cards += "
                   "doc.pages[p].textFrames.length;\n"
                   "print(cards); app.undo();");
    };
    Run("app.dataSources.item('Products').views[0].makeSelection(1, 4);\n"
        "app.quorvel.tagPageItems(card, 'Products', 'name', '1');");
    // The button is enabled now that the card is tagged with a data source, whose fields the
    // filter needs.
    EXPECT_TRUE(Widget(kFilterButton)->IsEnabled());
    DialogDriver driver;
    // The steps serve one dialog each, in order: the first answers the button press below, the
    // second the menu entry, the third the menu entry after the undo. An editor that opens once
    // too often or too seldom would shift them.
    driver
        .Then([](DialogDriver& person) {
            EXPECT_EQ(person.Find(kFilterConditions)->GetEntryCount(), 0);
            EXPECT_EQ(person.PickText(kFilterField, "category"), InputResult::Done);
            EXPECT_EQ(person.PickText(kFilterOperator, "is"), InputResult::Done);
            EXPECT_EQ(person.Type(kFilterValue, "Light"), InputResult::Done);
            EXPECT_EQ(person.Press(kFilterAdd), InputResult::Done);
            EXPECT_TRUE(person.PressOK());
        })
        .Then([](DialogDriver& person) {
            // The filter comes back as stored; the button under it takes it away.
            ASSERT_EQ(person.Find(kFilterConditions)->GetEntryCount(), 1);
            EXPECT_EQ(person.Find(kFilterConditions)->GetEntry(0).ToUTF8(), "category is 'Light'");
            EXPECT_EQ(person.Find(kFilterRemoveFilter)->GetLabel().Translate().ToUTF8(), "Remove the Filter");
            // No OK follows: pressing this button is enough to take the filter away, as the last
            // count of four cards confirms.
            person.Press(kFilterRemoveFilter);
        })
        .Then([](DialogDriver& person) { person.Press(kFilterRemoveFilter); });
    ASSERT_EQ(UserInput::Press(*Widget(kFilterButton)), InputResult::Done);
    EXPECT_EQ(cardsPlaced(), "1\n") << "only the lamp";

    // The menu entry edits the same filter; taking it away is one step that undo reverts.
    const auto actions = QuerySessionInterface<IActionManager>();
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    // Takes back the removal made in the second dialog, so the filter on "Light" holds again and
    // Lamp alone is placed.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(cardsPlaced(), "1\n") << "undo gives the filter back";
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    EXPECT_EQ(cardsPlaced(), "4\n");
    // The condition names a field that the data source has, so the editor had no reason to ask
    // about lost conditions.
    EXPECT_TRUE(environment_.questions.empty());
}

TEST_F(RulePanel, TheFilterLosesConditionsOnMissingFieldsOnlyWhenThePersonAgrees) {
    // A frame of no data source has no fields to filter on.
    const auto actions = QuerySessionInterface<IActionManager>();
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please make a selection."});

    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '1');");
    IDataBase* document = GetActiveContext()->GetContextDocument();
    const InterfacePtr<ISelection> selection(GetActiveContext()->GetContextSelection());
    // Reads and writes the records on the frame itself, past the panel, so the test can store
    // conditions on fields that are not in the data source and later check what the dialog left.
    const auto list = Instantiate<IQVPaginationRuleActionList>({document, selection->GetPageItems().front()});
    ASSERT_TRUE(list);
    ViewFilter stored{true, ConditionMatch::All, true, {}};
    // The products have the columns id, name, category and price. "colour" and "size" are
    // therefore missing fields, and "category", placed between them, is the one condition that can
    // be kept.
    stored.conditions = {{"colour", ConditionOperator::Equal, "red"},
                         {"category", ConditionOperator::Equal, "Light"},
                         {"size", ConditionOperator::IsEmpty, ""}};
    list->SetFilter(stored);

    // Declining the question opens no editor and keeps the filter.
    environment_.answer = 1;
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    ASSERT_EQ(environment_.questions.size(), 1u);
    EXPECT_EQ(list->GetFilter(), stored);

    environment_.answer = 0;
    DialogDriver driver;
    driver.Then([](DialogDriver& person) {
        // The two conditions on missing fields are already gone when the editor opens; pressing OK
        // then stores the shorter filter on the frame.
        ASSERT_EQ(person.Find(kFilterConditions)->GetEntryCount(), 1);
        EXPECT_EQ(person.Find(kFilterConditions)->GetEntry(0).ToUTF8(), "category is 'Light'");
        EXPECT_TRUE(person.PressOK());
    });
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    // The count runs on from the declined attempt: one question then and one now. Asking for each
    // missing field would have given more.
    EXPECT_EQ(environment_.questions.size(), 2u) << "asked once for both fields";
    ASSERT_TRUE(list->GetFilter());
    EXPECT_EQ(list->GetFilter()->conditions,
              (std::vector<ViewCondition>{{"category", ConditionOperator::Equal, "Light"}}));
}

TEST_F(RulePanel, TheActionDialogOffersTheFieldsOfTheDataSourceTheFrameIsTaggedWith) {
    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '1');");
    DialogDriver driver;
    driver.Then([](DialogDriver& dialog) {
        // For a tagged frame the list of fields 0xDA123 takes the place of the text box, and it
        // names the columns in the order of the data source.
        EXPECT_FALSE(dialog.Find(kField)->IsShown());
        const IWidget* fields = dialog.Find(WidgetID(0xDA123));
        ASSERT_TRUE(fields->IsShown());
        std::vector<std::string> names;
        for (int32 index = 0; index < fields->GetEntryCount(); ++index)
            names.push_back(fields->GetEntry(index).ToUTF8());
        EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "category", "price"}));
        // Nothing chosen yet: the field is still missing.
        EXPECT_FALSE(dialog.PressOK());
        dialog.PickText(WidgetID(0xDA123), "price");
        dialog.PickText(kKind, "Hide");
        EXPECT_TRUE(dialog.PressOK());
    });
    ASSERT_EQ(UserInput::Press(*Widget(kNewAction)), InputResult::Done);
    // The step never touched the condition, so "is empty" is what a new action starts with.
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Actions", "When 'price' is empty Then Hide"}));
}

TEST_F(RulePanel, IsDraggedToSizesWithinItsLimits) {
    IPalette* palette = palette_;
    // Each direction is limited on its own: 200 by 50 grows to the minimum of 350 by 96, and 1200
    // by 1500 is cut to 1000 by 1000. A size between the limits is taken as it is.
    EXPECT_EQ(palette->Resize({200, 50}), (PMPoint{350, 96}));
    EXPECT_EQ(palette->Resize({480, 640}), (PMPoint{480, 640}));
    EXPECT_EQ(palette->Resize({1200, 1500}), (PMPoint{1000, 1000}));
}

TEST_F(RulePanel, UpdateFurnitureRewritesTaggedFramesFromTheirRecordsAsOneStep) {
    // Record 2 is Table and record 3 is Lamp. The contents are overwritten with 'old' after
    // tagging, so a changed text shows that the frame was filled again from its record.
    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '2');\n"
        "var label = doc.pages[0].textFrames[1]; app.quorvel.tagPageItems(label, 'Products', 'name', '3');\n"
        "card.contents = 'old'; label.contents = 'old';");
    const auto texts = [this] { return Run("print(card.contents, doc.pages[0].textFrames[1].contents);"); };
    const auto actions = QuerySessionInterface<IActionManager>();
    // The selected frame only, then the whole document.
    EXPECT_TRUE(actions->PerformAction(ActionID(0xDA172), Widget(kTable)));
    EXPECT_EQ(texts(), "Table old\n");
    // This entry covers the whole document: the card gets the text it already had and the label
    // changes. The undo below therefore shows "Table old", as the earlier update of the card was a
    // step of its own.
    EXPECT_TRUE(actions->PerformAction(ActionID(0xDA103), Widget(kTable)));
    EXPECT_EQ(texts(), "Table Lamp\n");
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(texts(), "Table old\n");
}

TEST_F(RulePanel, PaginatingFromTheMenuOpensTheDialogForTheSelectedFramesDataSource) {
    const auto actions = QuerySessionInterface<IActionManager>();
    // A frame of no data source: the person is asked to select one.
    EXPECT_TRUE(actions->PerformAction(ActionID(0xDA165), Widget(kTable)));
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"Please make a selection."});

    const std::string rules = Write("Card.qvrules", "");
    // The card is tagged so that its data source is found, and the records 1 to 4 are selected in
    // the view to be placed.
    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '1');\n"
        "app.dataSources.item('Products').views[0].makeSelection(1, 4);");
    DialogDriver driver;
    driver.Then([&](DialogDriver& dialog) {
        dialog.Type(WidgetID(0xDA10E), PMString(rules));
        // Along guides: into the selected text would need text, and the selection is the frame.
        dialog.Pick(WidgetID(0xDA1C1), 2);
        EXPECT_TRUE(dialog.PressOK());
    });
    EXPECT_TRUE(actions->PerformAction(ActionID(0xDA165), Widget(kTable)));
    // The original page and two new ones, which hold what was placed for the four selected
    // records.
    EXPECT_EQ(Run("print(doc.pages.length);"), "3\n");
}

TEST_F(RulePanel, TheMenuPaginatesTheSelectedViewThroughTheDialog) {
    const auto actions = QuerySessionInterface<IActionManager>();
    // Builds the menu anew on each call, so the state returned is the one for the view selected at
    // that moment. An entry that is not in the menu gives an empty optional, which is checked once
    // before the result is used.
    const auto entry = [&] {
        for (const MenuItem& item : actions->BuildMenu(palette_->GetMenuName(), Widget(kTable))) {
            if (item.action == ActionID(0xDA107))
                return std::optional<MenuItem>(item);
        }
        return std::optional<MenuItem>();
    };
    ASSERT_TRUE(entry());
    EXPECT_EQ(entry()->name.Translate().ToUTF8(), "Paginate the Selected View...");
    // Without a selected view there is nothing to paginate.
    const auto views = QueryWorkspaceInterface<IQVDataSourceViewList>();
    views->SelectView(UIDRef::gNull);
    EXPECT_EQ(entry()->state, ActionState::Disabled);

    ASSERT_TRUE(views->SelectView(views->FindView("All")));
    EXPECT_EQ(entry()->state, ActionState::Enabled);
    std::string title;
    DialogDriver driver;
    // The title is read while the dialog is open, and Cancel keeps the document unpaginated. If no
    // dialog opened, title would stay empty and the last check would fail.
    driver.Then([&title](DialogDriver& dialog) {
        title = dialog.Dialog().GetTitle().Translate().ToUTF8();
        dialog.PressCancel();
    });
    EXPECT_TRUE(actions->PerformAction(ActionID(0xDA107), Widget(kTable)));
    EXPECT_EQ(title, "Paginate");
}

TEST_F(RulePanel, FramesWithDifferentFiltersGetTheFirstOnesOnlyWhenThePersonAgrees) {
    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '1');");
    IDataBase* document = GetActiveContext()->GetContextDocument();
    const InterfacePtr<ISelection> selection(GetActiveContext()->GetContextSelection());
    const UID card = selection->GetPageItems().front();
    const UID label(static_cast<uint32>(std::stoul(Run("print(doc.pages[0].textFrames[1].id);"))));
    // The order matters: the card comes first, so its filter is the one offered for both frames.
    // The label has none, and that already counts as a different filter.
    ASSERT_TRUE(selection->SelectPageItems({card, label}));
    const auto cardRules = Instantiate<IQVPaginationRuleActionList>({document, card});
    const auto labelRules = Instantiate<IQVPaginationRuleActionList>({document, label});
    ViewFilter light{true, ConditionMatch::All, true, {{"category", ConditionOperator::Equal, "Light"}}};
    cardRules->SetFilter(light);

    const auto actions = QuerySessionInterface<IActionManager>();
    environment_.answer = 1;
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    EXPECT_EQ(environment_.questions.size(), 1u);
    // Declining leaves both frames alone: the label still has no filter, and no editor was opened.
    EXPECT_FALSE(labelRules->GetFilter());

    environment_.answer = 0;
    DialogDriver driver;
    // OK without a change in the editor is enough to store the first frame's filter on both
    // frames.
    driver.Then([](DialogDriver& person) { EXPECT_TRUE(person.PressOK()); });
    EXPECT_TRUE(actions->PerformAction(kFilterEntry, Widget(kTable)));
    EXPECT_EQ(labelRules->GetFilter(), light);
    EXPECT_EQ(cardRules->GetFilter(), light);
}

TEST_F(RulePanel, TheContextMenuOffersAtMostNinetyOneValues) {
    // A hundred frames with the rules R0 to R99, next to "Card" and "Label", make 102 different
    // values. The menu has to cut the list short.
    Run("for (var i = 0; i < 100; ++i) {\n"
        "  var f = doc.pages[0].textFrames.add([500, 10 + i, 501, 11 + i], 'x');\n"
        "  app.quorvel.setPaginationProperty(f, 'rule', 'R' + i);\n"
        "}");
    // pick stays empty, so the menu is only looked at and the card keeps its rule.
    MenuPicker menu;
    const MenuRunnerScope scope(menu);
    ASSERT_EQ(Click(0, TableClick::Right), InputResult::Done);
    // The three fixed entries, then the first 91 of the 102 rules.
    ASSERT_EQ(menu.shown.size(), 3u + 91u);
    EXPECT_EQ(menu.shown[3].first, "Card");
    // The 91 values are "Card", "Label" and then 89 of the new rules, R0 to R88.
    EXPECT_EQ(menu.shown.back().first, "R88");
}

TEST_F(RulePanel, TheWheelScrollsTheTableAndAClickSelectsTheRowUnderThePointer) {
    // Ten attributes, the rule and the "Actions" header make 12 rows, 0 to 11, the last of which
    // is the limit for the wheel below.
    Run("for (var i = 0; i < 10; ++i) app.quorvel.setPaginationProperty(card, 'a' + i, 'v' + i);");
    const InterfacePtr<IEventHandler> mouse(Widget(kTable));
    ASSERT_TRUE(mouse);
    // Rows: the rule, a0 to a9, then the header.
    EXPECT_TRUE(DispatchEvent(*mouse, Event::Wheel({10, 30}, {0, 3})));
    // One wheel unit moves one row. Row 0 is the rule and row 1 is a0, so row 3, now at the top,
    // is a2.
    EXPECT_EQ(Table().GetFirstShownRow(), 3);
    EXPECT_EQ(Drawn().front(), "a2 | v2");
    // Below the header strip the second row shown is a3; on the strip nothing changes.
    EXPECT_TRUE(DispatchEvent(*mouse, Event::Mouse(EventType::LeftButtonDown, {10, 20 + 18 + 5})));
    EXPECT_EQ(Table().GetSelectedRowIndexes(), std::vector<int32>{4});
    // The strip reaches down to its height: its lower edge selects no row either.
    for (const PMReal y : {PMReal(10), PMReal(20)}) {
        EXPECT_TRUE(DispatchEvent(*mouse, Event::Mouse(EventType::LeftButtonDown, {10, y})));
        EXPECT_EQ(Table().GetSelectedRowIndexes(), std::vector<int32>{4}) << y;
    }
    // The wheel stops at the first and at the last row, and across at the columns' end.
    DispatchEvent(*mouse, Event::Wheel({10, 30}, {0, -10}));
    EXPECT_EQ(Table().GetFirstShownRow(), 0);
    DispatchEvent(*mouse, Event::Wheel({10, 30}, {0, 40}));
    // The table scrolls until the last row stands at the top, not just until it comes into view.
    EXPECT_EQ(Table().GetFirstShownRow(), 11);
    DispatchEvent(*mouse, Event::Wheel({10, 30}, {2, 0}));
    // Across, one wheel unit moves the columns by 16 points, so two give -32. A further 1000 units
    // would reach far beyond the columns and stop at -1900.
    EXPECT_EQ(Table().GetColumnsOrigin(), -32);
    DispatchEvent(*mouse, Event::Wheel({10, 30}, {1000, 0}));
    EXPECT_EQ(Table().GetColumnsOrigin(), -1900);
}

TEST_F(RulePanel, EachDisplayModeListsTheRecordsOfItsFrames) {
    // The frames are set up so that each display mode gives a different list: the photo shares the
    // card's rule and has an attribute of its own, the shelf will be linked to the card, and two
    // frames with one attribute each sit in a group that has a rule itself.
    Run("var label = doc.pages[0].textFrames[1];\n"
        "var photo = doc.pages[0].textFrames.add([100, 300, 300, 350], 'Photo');\n"
        "app.quorvel.setPaginationProperty(photo, 'rule', 'Card');\n"
        "app.quorvel.setPaginationProperty(photo, 'a', 'x');\n"
        "var shelf = doc.pages[0].textFrames.add([100, 400, 300, 450], 'Shelf');\n"
        "app.quorvel.setPaginationProperty(shelf, 'rule', 'Shelf');\n"
        "var one = doc.pages[0].textFrames.add([400, 300, 450, 350], 'One');\n"
        "app.quorvel.setPaginationProperty(one, 'b', 'y');\n"
        "var two = doc.pages[0].textFrames.add([400, 400, 450, 450], 'Two');\n"
        "app.quorvel.setPaginationProperty(two, 'c', 'z');\n"
        "var group = doc.pages[0].groups.add([one, two]);\n"
        "app.quorvel.setPaginationProperty(group, 'rule', 'Group');");
    IDataBase* document = GetActiveContext()->GetContextDocument();
    const auto item = [&](const std::string& expression) {
        return UIDRef{document, UID(static_cast<uint32>(std::stoul(Run("print(" + expression + ".id);"))))};
    };
    const UIDRef card = item("card"), label = item("doc.pages[0].textFrames[1]");
    const UIDRef shelf = item("doc.pages[0].textFrames[3]"), group = item("doc.pages[0].groups[0]");
    // The card's out-port leads to the shelf.
    const auto containers = QueryUtils<IQVPaginationContainerUtils>();
    // Both frames are made containers before their ports are linked. The direction counts: the
    // link leads from the card to the shelf.
    ASSERT_EQ(containers->MakeContainer(card).code, kSuccess);
    ASSERT_EQ(containers->MakeContainer(shelf).code, kSuccess);
    ASSERT_EQ(containers->LinkPorts(card, shelf).code, kSuccess);

    struct Case {
        uint32 action;
        std::vector<UID> selected;
        Lines drawn;
    };
    // For the selected card and label, the modes list in turn: the first frame's records, those of
    // both frames, those of the frames sharing the first one's rule (hence the photo's "a"), and
    // those along the card's link. 0xDA16C goes beyond the selection, but leaves out the records
    // of the group's members, and 0xDA16A lists the group with its members. A record found on
    // several frames is listed once: "Rule | Card" is on the card and the photo.
    const Case cases[] = {
        {0xDA166, {card.uid, label.uid}, {"Rule | Card", "Actions"}},
        {0xDA168, {card.uid, label.uid}, {"Rule | Card", "Rule | Label", "Actions"}},
        {0xDA169, {card.uid, label.uid}, {"Rule | Card", "a | x", "Actions"}},
        {0xDA16B, {card.uid, label.uid}, {"Rule | Card", "Rule | Shelf", "Actions"}},
        {0xDA16C,
         {card.uid},
         {"Rule | Card", "Rule | Label", "a | x", "Rule | Shelf", "Rule | Group", "Actions"}},
        {0xDA16A, {group.uid}, {"Rule | Group", "b | y", "c | z", "Actions"}},
    };
    const auto actions = QuerySessionInterface<IActionManager>();
    const InterfacePtr<ISelection> selection(GetActiveContext()->GetContextSelection());
    for (const Case& test : cases) {
        ASSERT_TRUE(selection->SelectPageItems(test.selected));
        EXPECT_TRUE(actions->PerformAction(ActionID(test.action), Widget(kTable)));
        EXPECT_EQ(Drawn(), test.drawn) << std::hex << test.action;
    }
    // The group's members are listed one level in: their labels stand right of the group's.
    const auto labelX = [&](const std::string& text) {
        RecordingGraphicsPort port;
        InterfacePtr<IWidgetView>(&Table())->Draw(port, {0, 0, 600, 400});
        for (const auto& mark : port.Marks()) {
            if (mark.kind == GraphicsOperation::Kind::Text && mark.text.ToUTF8() == text)
                return mark.path[0].x;
        }
        return PMReal(-1);
    };
    // This relies on the last case of the loop, which leaves the group selected and its members
    // listed. If another case came last, "b" would not be drawn.
    EXPECT_EQ(labelX("b") - labelX("Rule"), 16);
}

TEST_F(RulePanel, ThePositionAttributeNumbersTheRulesFramesInOneStep) {
    const std::string position = "'0x92100kQVPaginationPositionAttributeStringKey'";
    // The photo becomes textFrames[2] and shares the card's rule. The card starts with the
    // position 7, so the numbering has an old value to replace and the undo one to restore.
    Run("var photo = doc.pages[0].textFrames.add([100, 300, 300, 350], 'Photo');\n"
        "app.quorvel.setPaginationProperty(photo, 'rule', 'Card');\n"
        "app.quorvel.setPaginationProperty(card, " +
        position + ", '7');");
    EXPECT_EQ(Drawn(), (Lines{"Rule | Card", "Position | 7", "Actions"}));
    // Prints the positions of the card, the photo and the label, separated by spaces. A frame
    // without one prints nothing: "1 2 \n" is 1, 2 and none, and "7  \n" is 7 and twice none.
    const auto positions = [&] {
        return Run("print(app.quorvel.getPaginationProperty(card, " + position +
                   "), app.quorvel.getPaginationProperty(doc.pages[0].textFrames[2], " + position +
                   "), app.quorvel.getPaginationProperty(doc.pages[0].textFrames[1], " + position + "));");
    };
    MenuPicker menu;
    const MenuRunnerScope scope(menu);
    menu.pick = "Number the Rule's Frames";
    ASSERT_EQ(Click(1, TableClick::Right), InputResult::Done);
    using Entries = std::vector<std::pair<std::string, ActionState>>;
    // Where other attributes offer their values, the position row offers the numbering instead, so
    // the 7 is not listed.
    EXPECT_EQ(menu.shown, (Entries{{"Reapply to the Selected Frames", ActionState::Enabled},
                                   {"Add to the Selected Frames", ActionState::Enabled},
                                   {"Copy as Text", ActionState::Enabled},
                                   {"Number the Rule's Frames", ActionState::Enabled}}));
    // The card and the photo of the rule, in page order; the label's rule is another.
    EXPECT_EQ(positions(), "1 2 \n");
    // Both frames were numbered, yet one undo restores the card's 7 and takes the photo's number
    // away.
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(positions(), "7  \n");
}

TEST_F(RulePanel, AnAttributeNamedLikeAFieldOffersThatFieldsValuesInTheFramesDataSource) {
    // The attribute bears the name of a column in the products, and its value "Office" occurs in
    // no record. The card also has to be tagged, as the values come from the frame's own data
    // source.
    Run("app.quorvel.tagPageItems(card, 'Products', 'name', '1');\n"
        "app.quorvel.setPaginationProperty(card, 'category', 'Office');");
    DialogDriver driver;
    driver.Then([](DialogDriver& dialog) {
        const IWidget* values = dialog.Find(WidgetID(0xDA122));
        ASSERT_TRUE(values->IsShown());
        EXPECT_FALSE(dialog.Find(WidgetID(0xDA103))->IsShown());
        EXPECT_FALSE(dialog.Find(WidgetID(0xDA102))->IsShown());
        // Each value once, in record order; the frame's own value, which no record holds, first.
        std::vector<std::string> entries;
        for (int32 index = 0; index < values->GetEntryCount(); ++index)
            entries.push_back(values->GetEntry(index).ToUTF8());
        // Three products are Furniture and one is Light, so each value is listed once. "Office" is
        // added in front so that the list can show the current value as selected.
        EXPECT_EQ(entries, (std::vector<std::string>{"Office", "Furniture", "Light"}));
        EXPECT_EQ(values->GetSelectedIndex(), 0);
        EXPECT_EQ(dialog.PickText(WidgetID(0xDA122), "Light"), InputResult::Done);
        EXPECT_TRUE(dialog.PressOK());
    });
    // Rows: the rule, the category, then the header.
    ASSERT_EQ(Click(1, TableClick::Double), InputResult::Done);
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'category'));"), "Light\n");

    // The context menu offers the same values, the current one checked.
    MenuPicker menu;
    const MenuRunnerScope scope(menu);
    menu.pick = "Furniture";
    ASSERT_EQ(Click(1, TableClick::Right), InputResult::Done);
    using Entries = std::vector<std::pair<std::string, ActionState>>;
    // The dialog has set the value to "Light", which the records hold, so no extra entry is needed
    // and "Office" is gone.
    EXPECT_EQ(menu.shown, (Entries{{"Reapply to the Selected Frames", ActionState::Enabled},
                                   {"Add to the Selected Frames", ActionState::Enabled},
                                   {"Copy as Text", ActionState::Enabled},
                                   {"Furniture", ActionState::Enabled},
                                   {"Light", ActionState::EnabledChecked}}));
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'category'));"), "Furniture\n");
    EXPECT_TRUE(environment_.alerts.empty());

    // A source that cannot be read says why, and the value is typed.
    QueryWorkspaceInterface<IQVWorkspaceDataSources>()
        ->FindDataSource(PMString("Products"))
        ->SetEnabled(false);
    // With the data source disabled there are no values to list, so the dialog falls back to the
    // text box and accepts a value that no record has.
    driver.Then([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.Find(WidgetID(0xDA102))->IsShown());
        EXPECT_FALSE(dialog.Find(WidgetID(0xDA122))->IsShown());
        EXPECT_EQ(dialog.Type(WidgetID(0xDA102), PMString("Garden")), InputResult::Done);
        EXPECT_TRUE(dialog.PressOK());
    });
    ASSERT_EQ(Click(1, TableClick::Double), InputResult::Done);
    EXPECT_EQ(environment_.alerts, std::vector<std::string>{"The data source \"Products\" is disabled."});
    EXPECT_EQ(Run("print(app.quorvel.getPaginationProperty(card, 'category'));"), "Garden\n");
    // An attribute that is no field does not ask the source.
    environment_.alerts.clear();
    // Row 0 is the rule, whose name is no column of the products. pick still reads "Furniture",
    // which this menu does not contain, so the click changes nothing.
    Click(0, TableClick::Right);
    EXPECT_EQ(menu.shown.size(), 5u) << "the three fixed entries and the two rules";
    EXPECT_TRUE(environment_.alerts.empty());
}

TEST_F(RulePanel, ReapplyGivesTheRecordOnlyToTheSelectedFramesThatLackIt) {
    Run("app.quorvel.setPaginationProperty(card, 'tone', 'warm');");
    const auto id = [&](const char* frame) {
        return UID(static_cast<uint32>(std::stoul(Run(std::string("print(") + frame + ".id);"))));
    };
    const InterfacePtr<ISelection> selection(GetActiveContext()->GetContextSelection());
    ASSERT_TRUE(selection->SelectPageItems({id("card"), id("doc.pages[0].textFrames[1]")}));
    // Prints the card's tone, the label's tone and the label's rule. The rule is included to show
    // that only the clicked record is handed over, not the others of the card.
    const auto tones = [&] {
        return Run("print(app.quorvel.getPaginationProperty(card, 'tone'), "
                   "app.quorvel.getPaginationProperty(doc.pages[0].textFrames[1], 'tone'), "
                   "app.quorvel.getPaginationProperty(doc.pages[0].textFrames[1], 'rule'));");
    };
    MenuPicker menu;
    const MenuRunnerScope scope(menu);
    menu.pick = "Reapply to the Selected Frames";
    // Rows: the card's rule and tone, then the header.
    ASSERT_EQ(Click(1, TableClick::Right), InputResult::Done);
    EXPECT_EQ(tones(), "warm warm Label\n");
    // Every frame has it now: reapplying again is no step of its own.
    const std::size_t depth = CmdUtils::UndoDepth();
    Click(1, TableClick::Right);
    EXPECT_EQ(CmdUtils::UndoDepth(), depth);
    ASSERT_TRUE(CmdUtils::UndoLast());
    EXPECT_EQ(tones(), "warm  Label\n");
}

TEST_F(RulePanel, TheRightButtonSelectsTheRowUnderThePointerAndShowsItsMenuThere) {
    MenuPicker menu;
    const MenuRunnerScope scope(menu);
    const InterfacePtr<IEventHandler> mouse(Widget(kTable));
    ASSERT_TRUE(mouse);
    // Rows: the rule, then the header; the header strip is 20 points and a row 18.
    EXPECT_TRUE(DispatchEvent(*mouse, Event::Mouse(EventType::RightButtonDown, {10, 25})));
    EXPECT_EQ(Table().GetSelectedRowIndexes(), std::vector<int32>{0});
    EXPECT_EQ(menu.runs, 1);
    EXPECT_EQ(menu.at, (PMPoint{10, 25}));
    // Three fixed entries and the two rules of the document, "Card" and "Label".
    ASSERT_EQ(menu.shown.size(), 5u);
    EXPECT_EQ(menu.shown[3].first, "Card");
    // A table that takes no input shows no menu, though a row is selected.
    Widget(kTable)->SetEnabled(false);
    EXPECT_TRUE(DispatchEvent(*mouse, Event::Mouse(EventType::RightButtonDown, {10, 25})));
    EXPECT_EQ(menu.runs, 1);
    // Below the last row the selection goes, and with it the menu.
    Widget(kTable)->SetEnabled(true);
    // The rows end at 20 + 2 * 18 = 56, so y = 200 hits none. The table takes input again here, so
    // it is the missing row that keeps the menu away.
    EXPECT_TRUE(DispatchEvent(*mouse, Event::Mouse(EventType::RightButtonDown, {10, 200})));
    EXPECT_TRUE(Table().GetSelectedRowIndexes().empty());
    EXPECT_EQ(menu.runs, 1);
}

TEST_F(RulePanel, RowsAreDrawnInTheWindowsPanelFontWithLabelsInBold) {
    RecordingGraphicsPort port;
    InterfacePtr<IWidgetView>(&Table())->Draw(port, {0, 0, 600, 400});
    std::vector<std::pair<std::string, FontWeight>> texts;
    for (const auto& mark : port.Marks()) {
        if (mark.kind != GraphicsOperation::Kind::Text)
            continue;
        // A size of 0 in the mark means that the table sets none and leaves it to the window's
        // panel font.
        EXPECT_EQ(mark.fontSize, 0.0) << mark.text.ToUTF8();
        texts.emplace_back(mark.text.ToUTF8(), mark.fontWeight);
    }
    // The title "Attributes" from the header strip is part of this list, as the marks are read
    // directly and not through Drawn(), which leaves it out. Labels and headings are bold; the
    // value "Card" is the one regular text.
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, FontWeight>>{{"Attributes", FontWeight::Bold},
                                                                      {"Rule", FontWeight::Bold},
                                                                      {"Card", FontWeight::Regular},
                                                                      {"Actions", FontWeight::Bold}}));
}

} // namespace
