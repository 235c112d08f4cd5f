/*
 * Checks the counted rows of a table and the table control that shows them. The test rows write
 * their names into a shared list when they are destroyed, so a test can prove who held a row and
 * when it was let go. The first fixture needs no host, as rows stand alone; the second adds a host
 * to create the control, and sends it clicks and drawing calls.
 */
#include "host/api/ObjectModel.h"
#include "host/api/Palettes.h"
#include "host/api/Session.h"
#include "support/TestEnvironment.h"
#include "widgets/api/IQVTableView.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/// A row that notes its end in a list the test keeps.
class NamedRow final : public QVTableRow {
public:
    // Keeps a reference to the caller's list, which must outlive the row.
    NamedRow(std::string rowName, std::vector<std::string>& gone) : name(std::move(rowName)), gone_(gone) {}
    ~NamedRow() override { gone_.push_back(name); }
    /// Shows its name in the first column.
    PMString GetText(int32 column) const override { return column == 0 ? PMString(name) : PMString(); }
    const std::string name;

private:
    std::vector<std::string>& gone_;
};

class NamedTwistableRow final : public QVTwistableTableRow {
public:
    NamedTwistableRow(std::string rowName, std::vector<std::string>& gone)
        : name(std::move(rowName)), gone_(gone) {}
    ~NamedTwistableRow() override { gone_.push_back(name); }
    const std::string name;

private:
    std::vector<std::string>& gone_;
};

// Takes the two row classes above and no others, since the second cast is not tested.
std::string NameOf(const QVTableRow* row) {
    if (const auto* plain = dynamic_cast<const NamedRow*>(row))
        return plain->name;
    return dynamic_cast<const NamedTwistableRow*>(row)->name;
}

// Works for counted pointers and plain ones alike, because &*row gives a plain pointer from
// either.
template <typename Rows> std::vector<std::string> Names(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(NameOf(&*row));
    return names;
}

using Names_ = std::vector<std::string>;

class TableRowsTest : public testing::Test {
protected:
    // A new row has no holder yet. It has to be handed to a parent, a table or a TableRowPtr,
    // which then decides when it ends.
    NamedRow* Plain(const char* name) { return new NamedRow(name, gone); }
    NamedTwistableRow* Twistable(const char* name) { return new NamedTwistableRow(name, gone); }

    /// [a, b [b1, b2], c], held by the returned pointer.
    TableRowPtr<NamedTwistableRow> Tree() {
        TableRowPtr<NamedTwistableRow> root(Twistable("root"));
        root->AppendChild(Plain("a"));
        auto* b = Twistable("b");
        root->AppendChild(b);
        b->AppendChild(Plain("b1"));
        b->AppendChild(Plain("b2"));
        root->AppendChild(Plain("c"));
        return root;
    }

    // A member of the base fixture, so it is destroyed after the host of the derived one and can
    // still take the names of rows that end with the host.
    std::vector<std::string> gone;
};

TEST_F(TableRowsTest, RowsGoWithTheirLastHolder) {
    auto* row = Plain("row");
    {
        TableRowPtr<> first(row), second(row), third(row);
        // Three holders give exactly three, so a new row starts from zero and the first pointer
        // does not count double.
        EXPECT_EQ(row->GetReferenceCount(), 3);
    }
    EXPECT_EQ(gone, Names_{"row"});

    auto root = Tree();
    auto* fresh = Plain("fresh");
    root->AppendChild(fresh);
    EXPECT_TRUE(root->RemoveChild(fresh));
    EXPECT_EQ(gone.back(), "fresh");
    // This row is on the stack and must never get a counted holder, since the last holder to let
    // go would delete it. The refused removal must leave its count alone.
    NamedRow stranger("stranger", gone);
    EXPECT_FALSE(root->RemoveChild(&stranger));
    EXPECT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(root->IndexOfChild(&stranger), -1);

    // A child held elsewhere outlives its parent as a top-level row.
    TableRowPtr<> kept(root->ChildAt(0));
    root = {};
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(NameOf(kept.get()), "a");
    EXPECT_EQ(gone.size(), 7U) << "root, b, b1, b2, c and the two before";
}

TEST_F(TableRowsTest, CountsAndMovesDescendantsInPreOrder) {
    auto root = Tree();
    // Starts at 1 to show that the method adds: 1 and the four plain rows a, b1, b2 and c make 5;
    // b is the one twistable row.
    uint32 plain = 1, twistable = 0;
    root->CountDescendants(plain, twistable);
    EXPECT_EQ(plain, 5U) << "added to, not reset";
    EXPECT_EQ(twistable, 1U);

    std::vector<TableRowPtr<>> moved;
    root->MoveDescendantsInto(moved);
    EXPECT_EQ(Names(moved), (Names_{"a", "b", "b1", "b2", "c"}));
    EXPECT_EQ(root->ChildCount(), 0);
    for (const auto& row : moved) {
        EXPECT_EQ(row->GetParent(), nullptr);
        // The vector is the only holder left. The rows b1 and b2 were taken from b as well, so
        // clearing the vector ends five rows while the root lives on.
        EXPECT_EQ(row->GetReferenceCount(), 1);
    }
    moved.clear();
    EXPECT_EQ(gone.size(), 5U);
}

TEST_F(TableRowsTest, ReplacingAndTakingChildrenIsSafe) {
    auto root = Tree();
    QVTableRow* a = root->ChildAt(0);
    // Dangerous if done in the wrong order: letting go of the old child first would destroy the
    // row about to be put back.
    root->ReplaceChildAt(0, a);
    EXPECT_EQ(root->ChildAt(0), a) << "replacing a child by itself keeps it";
    EXPECT_EQ(a->GetParent(), root.get());
    EXPECT_TRUE(gone.empty());

    // Without this holder the row a would end when z takes its place, and the checks on it would
    // read freed memory.
    TableRowPtr<> old(a);
    auto* z = Plain("z");
    root->ReplaceChild(a, z);
    EXPECT_EQ(root->ChildAt(0), z);
    EXPECT_EQ(z->GetParent(), root.get());
    EXPECT_EQ(old->GetParent(), nullptr) << "a replaced child loses its parent";
    EXPECT_EQ(old->GetReferenceCount(), 1);

    // The temporary pointer holds "never" until the end of the statement. As the old row is no
    // longer a child, nothing else takes hold and the new row ends there.
    root->ReplaceChild(old.get(), TableRowPtr<>(Plain("never")).get());
    EXPECT_EQ(gone, Names_{"never"}) << "not a child: the table takes nothing";
    EXPECT_EQ(root->ChildCount(), 3);

    root->TakeChildrenOf(*root);
    EXPECT_EQ(root->ChildCount(), 3) << "taking its own children changes nothing";

    TableRowPtr<NamedTwistableRow> other(Twistable("other"));
    other->TakeChildrenOf(*root);
    EXPECT_EQ(Names(other->GetChildren()), (Names_{"z", "b", "c"}));
    EXPECT_EQ(root->ChildCount(), 0);
    for (const QVTableRow* child : other->GetChildren()) {
        EXPECT_EQ(child->GetParent(), other.get());
        // A count of 1 shows that the old parent gave up its reference when the new one took over.
        EXPECT_EQ(child->GetReferenceCount(), 1);
    }
}

TEST_F(TableRowsTest, ExpansionSettlesUpwardAndAncestorsDecideWhatShows) {
    auto root = Tree();
    auto* b = static_cast<QVTwistableTableRow*>(root->ChildAt(1));
    auto* inner = Twistable("inner");
    b->AppendChild(inner);
    // Only the rows above count, not the row's own state.
    EXPECT_TRUE(root->AreAncestorsExpanded()) << "a top-level row, closed itself";
    EXPECT_FALSE(inner->AreAncestorsExpanded());

    root->SetExpansionState(ExpansionState::Closed);
    b->SetExpansionState(ExpansionState::OpenPending);
    inner->SetExpansionState(ExpansionState::OpenPending);
    // Turns pending states to open from this row upward: inner and b become Open, while the closed
    // root is left as it is and still hides them.
    inner->SettleExpansionUpward();
    EXPECT_EQ(inner->GetExpansionState(), ExpansionState::Open);
    EXPECT_EQ(b->GetExpansionState(), ExpansionState::Open);
    EXPECT_EQ(root->GetExpansionState(), ExpansionState::Closed);
    EXPECT_FALSE(inner->AreAncestorsExpanded());
    root->SetExpansionState(ExpansionState::Open);
    EXPECT_TRUE(inner->AreAncestorsExpanded());
}

class TableControlTest : public TableRowsTest {
protected:
    TableControlTest()
        : host_(environment_,
                HostOptions{{std::filesystem::path(QUORVEL_BINARY_DIR) / "plugins"}, std::nullopt}) {}

    TestEnvironment environment_;
    HostApplication host_;
};

TEST_F(TableControlTest, HoldsColumnsAndCountedRows) {
    auto table = CreateObject<IQVTableView>(kQVTableWidgetBoss);
    ASSERT_TRUE(table);
    // Two columns and three rows, so column 7 and row 5 used below are out of range.
    table->SetTableSize(2, 3);
    table->SetColumnTitle(0, "id", 100);
    table->SetColumnTitle(1, "", 64);
    table->SetColumnKeyMark(0, true);
    // Out of range is ignored without an error; the titles set before stay as they were.
    table->SetColumnTitle(7, "out of range", 1);
    EXPECT_EQ(table->GetColumnTitle(0).ToUTF8(), "id");
    EXPECT_EQ(table->GetColumnWidth(1), 64);
    EXPECT_TRUE(table->GetColumnKeyMark(0));
    EXPECT_FALSE(table->GetColumnKeyMark(1));

    for (int32 index = 0; index < 3; ++index)
        EXPECT_TRUE(table->SetRow(index, Plain(("r" + std::to_string(index)).c_str())));
    {
        TableRowPtr<> lost(Plain("lost"));
        EXPECT_FALSE(table->SetRow(5, lost.get()));
    }
    EXPECT_EQ(gone, Names_{"lost"}) << "the table took no reference";
    table->SetRow(1, Plain("r1b"));
    EXPECT_EQ(gone, (Names_{"lost", "r1"})) << "a replaced row is released";
    EXPECT_EQ(table->GetRowCount(), 3);

    // Rows and columns are chosen separately: neither call clears the other's choice.
    table->SelectRow(2);
    table->SelectColumn(1);
    EXPECT_EQ(table->GetSelectedRowIndexes(), std::vector<int32>{2});
    EXPECT_EQ(Names(table->GetSelectedRows()), Names_{"r2"});
    EXPECT_EQ(table->GetSelection(), std::vector<int32>{1});
    table->ResetSelection();
    EXPECT_TRUE(table->GetSelectedRows().empty());
    EXPECT_TRUE(table->GetSelection().empty());

    // Shrinking to no rows releases them from the first to the last: r0, r1b, r2.
    table->SetTableSize(1, 0);
    EXPECT_EQ(gone, (Names_{"lost", "r1", "r0", "r1b", "r2"}));
    EXPECT_EQ(table->GetRowCount(), 0);
}

TEST_F(TableControlTest, ShowsChildrenOfOpenRowsAndTakesClicks) {
    auto table = CreateObject<IQVTableView>(kQVTableWidgetBoss);
    const InterfacePtr<IQVTableEventHandler> clicks(table);
    const InterfacePtr<IQVTableWidgetData> refresh(table);
    auto root = Tree();
    // The table and the test both hold the root from here on, which decides what ends at
    // RemoveAllRows below.
    table->AddRow(root.get());
    table->AddRow(Plain("last"));
    EXPECT_EQ(Names(table->GetShownRows()), (Names_{"root", "last"}));

    EXPECT_EQ(clicks->ToggleRow(0), InputResult::Done);
    EXPECT_EQ(Names(table->GetShownRows()), (Names_{"root", "a", "b", "c", "last"}));
    // The index counts the rows shown now, not the top-level ones: with the root open, 2 is b, and
    // 1 is the plain row a, which cannot be toggled.
    EXPECT_EQ(clicks->ToggleRow(2), InputResult::Done);
    EXPECT_EQ(Names(table->GetShownRows()), (Names_{"root", "a", "b", "b1", "b2", "c", "last"}));
    EXPECT_EQ(clicks->ToggleRow(1), InputResult::NotSupported);

    EXPECT_EQ(clicks->ClickRow(4, TableClick::Single), InputResult::Done);
    EXPECT_EQ(Names(table->GetSelectedRows()), Names_{"b2"});
    EXPECT_EQ(clicks->ClickRow(40, TableClick::Single), InputResult::Done) << "below the last row";
    EXPECT_TRUE(table->GetSelectedRows().empty());
    EXPECT_EQ(clicks->ClickColumn(0, TableClick::Single), InputResult::Refused) << "no columns";
    // Matches the four inputs answered with Done, two toggles and two row clicks; those answered
    // otherwise add nothing.
    EXPECT_EQ(refresh->GetRefreshCount(), 4);

    InterfacePtr<IWidget>(table)->SetShown(false);
    EXPECT_EQ(clicks->ClickRow(0, TableClick::Single), InputResult::Refused);
    EXPECT_TRUE(table->GetSelectedRows().empty());

    table->RemoveAllRows();
    // Only "last" had no other holder. The root and its five descendants end one line later, which
    // makes seven.
    EXPECT_EQ(gone, Names_{"last"});
    root = {};
    EXPECT_EQ(gone.size(), 7U);
}

/// Notes each row it is asked to draw with its box, and draws one text for it.
class NoteRenderer final : public IQVUITableRenderer {
public:
    // Lives on the test's stack, so references are not counted and the table must be given nullptr
    // before the renderer ends.
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void DrawRow(QVTableRow* row, const IQVTableView&, int32 column, int32, const TableCellRect& cell,
                 IGraphicsPort& port) override {
        // A cell of row b in column 0 from 20 to 38 is noted as "b 0 20-38".
        drawn.push_back(NameOf(row) + " " + std::to_string(column) + " " + std::to_string(cell.top) + "-" +
                        std::to_string(cell.bottom));
        port.ShowText({4, static_cast<PMReal>(cell.bottom) - 6}, PMString(NameOf(row)));
    }
    std::vector<std::string> drawn;
};

TEST_F(TableControlTest, TheTableDrawsItsShownRowsThroughItsRenderer) {
    auto table = CreateObject<IQVTableView>(kQVTableWidgetBoss);
    const InterfacePtr<IWidgetView> view(table);
    ASSERT_TRUE(view);
    table->SetTableSize(1, 0);
    table->SetColumnTitle(0, "Attributes", 2000);
    for (const char* name : {"a", "b", "c", "d"})
        table->AddRow(Plain(name));
    // Scrolls a out of sight, so b is the first row under the header.
    table->SetFirstShownRow(1);
    table->SelectRow(1);
    // The height is 20 + 45 = 65. Rows are 18 high, so d spans 56 to 74 and is cut by the frame,
    // but it is still drawn.
    const PMRect frame{0, 0, 300, 20 + 18 * 2.5}; // the header and two and a half rows

    // Without a renderer the rows are plain: the selected one in the selection's colour.
    RecordingGraphicsPort plain;
    view->Draw(plain, frame);
    const auto selection =
        QuerySessionInterface<IQVUISessionPrefs>()->GetColor(static_cast<int32>(TableColor::Selected));
    std::vector<PMReal> fills;
    for (const auto& mark : plain.Marks()) {
        if (mark.kind == GraphicsOperation::Kind::FillRect && mark.color == selection)
            fills.push_back(mark.path[0].y);
    }
    // Row index 1 is b, counted from the first row and not from the first visible one. Its cell
    // starts at 20 and the fill one point lower.
    EXPECT_EQ(fills, std::vector<PMReal>{21});
    EXPECT_EQ(plain.Marks()[1].text, PMString("Attributes"));
    // ... and each shows its own texts.
    std::vector<std::string> texts;
    for (const auto& mark : plain.Marks()) {
        if (mark.kind == GraphicsOperation::Kind::Text)
            texts.push_back(mark.text.ToUTF8());
    }
    EXPECT_EQ(texts, (Names_{"Attributes", "b", "c", "d"}));

    NoteRenderer renderer;
    table->SetRenderer(&renderer);
    RecordingGraphicsPort port;
    view->Draw(port, frame);
    EXPECT_EQ(renderer.drawn, (Names_{"b 0 20-38", "c 0 38-56", "d 0 56-74"}));
    // Taken back here because the renderer is destroyed before the table, which was declared
    // earlier.
    table->SetRenderer(nullptr);
}

} // namespace
