// The table control's model, its refresh and the handler of clicks, all on the table widget's boss.
#include "host/api/CPMUnknown.h"
#include "host/api/Events.h"
#include "host/api/GlobalError.h"
#include "host/api/Palettes.h"
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "widgets/api/IQVTableView.h"

#include <array>

namespace widgets {
namespace {

// Keeps a table's columns, rows, selection and scroll position, draws them, and turns mouse input
// into changes to them. A mouse event passes from TableMouseHandler to TableEventHandler, which
// checks that the widget takes input, changes TableView, counts a refresh in TableWidgetData and,
// for a click, notifies the subject; TableWidgetView reads the model when it draws. Row indexes
// for selection, scrolling and clicks count the shown rows, including children of expanded rows,
// while SetRow and GetRowCount count top-level rows.
struct Column {
    PMString title;
    int32 width = 0;
    bool key = false;
};

// A column index outside the table is ignored by the setters, and the getters answer an empty
// title, width 0 or no key mark. The model never asks for a refresh itself; that is left to
// whoever changes it.
class TableView final : public CPMUnknown<IQVTableView> {
public:
    using CPMUnknown::CPMUnknown;

    // Drops the old columns and rows, and treats a negative size as zero. New rows are null slots:
    // after a size of 3 columns and 5 rows GetRowCount answers 5, yet GetShownRows is empty until
    // SetRow fills the slots.
    void SetTableSize(int32 columns, int32 rows) override {
        columns_.assign(static_cast<std::size_t>(std::max(columns, 0)), Column{});
        rows_.assign(static_cast<std::size_t>(std::max(rows, 0)), TableRowPtr<>());
        ResetSelection();
    }
    int32 GetColumnCount() const override { return static_cast<int32>(columns_.size()); }

    void SetColumnTitle(int32 column, const PMString& title, int32 width) override {
        if (Column* found = At(column)) {
            found->title = title;
            found->width = width;
        }
    }
    PMString GetColumnTitle(int32 column) const override {
        const Column* found = At(column);
        return found ? found->title : PMString();
    }
    int32 GetColumnWidth(int32 column) const override {
        const Column* found = At(column);
        return found ? found->width : 0;
    }
    void SetColumnKeyMark(int32 column, bool key) override {
        if (Column* found = At(column))
            found->key = key;
    }
    bool GetColumnKeyMark(int32 column) const override {
        const Column* found = At(column);
        return found && found->key;
    }

    // An index equal to the row count appends, so a table can be filled in order from 0. With 3
    // rows, index 3 appends, while 4 or -1 answers false and changes nothing.
    bool SetRow(int32 index, QVTableRow* row) override {
        if (index < 0 || index > GetRowCount())
            return false;
        if (index == GetRowCount()) {
            rows_.emplace_back(row);
        } else {
            rows_[static_cast<std::size_t>(index)] = TableRowPtr<>(row);
        }
        return true;
    }
    void AddRow(QVTableRow* row) override { rows_.emplace_back(row); }
    // The columns stay, but the column selection and both scroll positions go back to their start.
    void RemoveAllRows() override {
        rows_.clear();
        ResetSelection();
    }
    int32 GetRowCount() const override { return static_cast<int32>(rows_.size()); }

    // Flattens the row tree depth first, each expanded row directly followed by its children. With
    // A expanded over B and C, then D, the list is A, B, C, D and D has index 3; once A is closed,
    // D has index 1. The list is built anew on each call, so an index should not be kept across a
    // toggle or a change of rows.
    std::vector<TableRowPtr<>> GetShownRows() const override {
        std::vector<TableRowPtr<>> shown;
        for (const auto& row : rows_)
            AddShown(row.get(), shown);
        return shown;
    }

    // Looks through shown rows only, so a selected row under a closed parent is left out.
    std::vector<TableRowPtr<>> GetSelectedRows() const override {
        std::vector<TableRowPtr<>> selected;
        for (auto& row : GetShownRows()) {
            if (row->IsSelected())
                selected.push_back(row);
        }
        return selected;
    }
    std::vector<int32> GetSelectedRowIndexes() const override {
        std::vector<int32> selected;
        const auto shown = GetShownRows();
        for (std::size_t index = 0; index < shown.size(); ++index) {
            if (shown[index]->IsSelected())
                selected.push_back(static_cast<int32>(index));
        }
        return selected;
    }
    // Sets the flag of each shown row by comparing positions, so at most one of them ends up
    // selected. An index that no shown row has, such as -1, clears them all.
    void SelectRow(int32 index) override {
        const auto shown = GetShownRows();
        for (std::size_t each = 0; each < shown.size(); ++each)
            shown[each]->SetSelected(static_cast<int32>(each) == index);
    }
    // Answers the column selection alone, as a list of one index or none; selected rows are read
    // through GetSelectedRows or GetSelectedRowIndexes.
    std::vector<int32> GetSelection() const override {
        return selectedColumn_ >= 0 ? std::vector<int32>{selectedColumn_} : std::vector<int32>{};
    }
    void SelectColumn(int32 column) override { selectedColumn_ = At(column) ? column : -1; }
    // Goes beyond the selection: the table also scrolls back to its first row and its left edge.
    void ResetSelection() override {
        SelectRow(-1);
        selectedColumn_ = -1;
        firstShownRow_ = 0;
        columnsOrigin_ = 0;
    }

    int32 GetFirstShownRow() const override { return firstShownRow_; }
    // The last shown row may be scrolled to the top, but no further: with 10 shown rows, 12
    // becomes 9. The inner max keeps the upper bound at 0 for an empty table, because std::clamp
    // needs a low bound that is not above the high one.
    void SetFirstShownRow(int32 index) override {
        firstShownRow_ = std::clamp(index, 0, std::max(0, static_cast<int32>(GetShownRows().size()) - 1));
    }

    int32 GetRowHeight() const override { return kRowHeight; }
    int32 GetHeaderHeight() const override { return kHeaderHeight; }
    int32 GetColumnsOrigin() const override { return columnsOrigin_; }
    // The origin is zero or negative and tells how far the columns are shifted to the left. Widths
    // that add up to 300 allow -200 to 0, so -250 becomes -200; a total of 80 allows only 0.
    void SetColumnsOrigin(int32 origin) override {
        int32 total = 0;
        for (const Column& column : columns_)
            total += column.width;
        columnsOrigin_ = std::clamp(origin, -std::max(0, total - kShownWidth), 0);
    }

    void SetRenderer(IQVUITableRenderer* renderer) override {
        renderer_ = InterfacePtr<IQVUITableRenderer>::Share(renderer);
    }
    IQVUITableRenderer* GetRenderer() const override { return renderer_.get(); }

    static constexpr int32 kRowHeight = 18;
    static constexpr int32 kHeaderHeight = 20;
    /// How much of the columns a horizontal scroll leaves in view, at the least.
    static constexpr int32 kShownWidth = 100;

private:
    // Skips null slots and stops at a closed row, which hides everything beneath it, even
    // descendants that are expanded themselves.
    static void AddShown(QVTableRow* row, std::vector<TableRowPtr<>>& shown) {
        if (!row)
            return;
        shown.emplace_back(row);
        if (!row->IsTwistable())
            return;
        // The static_cast checks nothing at run time. It relies on the IsTwistable test above, so
        // a row class that answers true there must derive from QVTwistableTableRow.
        const auto* twistable = static_cast<const QVTwistableTableRow*>(row);
        if (twistable->IsExpanded()) {
            for (QVTableRow* child : twistable->GetChildren())
                AddShown(child, shown);
        }
    }

    const Column* At(int32 column) const {
        return column >= 0 && column < GetColumnCount() ? &columns_[static_cast<std::size_t>(column)]
                                                        : nullptr;
    }
    // Reuses the range check of the const overload. Casting const away is allowed here because
    // this overload runs only on a non-const table.
    Column* At(int32 column) { return const_cast<Column*>(std::as_const(*this).At(column)); }

    std::vector<Column> columns_;
    std::vector<TableRowPtr<>> rows_;
    // Holds -1 when no column is selected. Row selection is not kept here but as a flag on each
    // row.
    int32 selectedColumn_ = -1;
    int32 firstShownRow_ = 0;
    int32 columnsOrigin_ = 0;
    // While this is null, Draw paints the rows with DrawPlainRow.
    InterfacePtr<IQVUITableRenderer> renderer_;
};

// The colour crosses the interface as a plain number, which UISessionPrefs casts back to
// TableColor. Without the preferences the result is a default RGBColor.
RGBColor ColorOf(TableColor color) {
    const InterfacePtr<IQVUISessionPrefs> prefs = QuerySessionInterface<IQVUISessionPrefs>();
    return prefs ? prefs->GetColor(static_cast<int32>(color)) : RGBColor{};
}

// Sets name, size and weight together, so nothing of the font used before it remains, such as the
// header's bold when the rows follow.
void UseFont(IGraphicsPort& port, InterfaceFont font) {
    const InterfacePtr<IQVUIFontProvider> fonts = QuerySessionInterface<IQVUIFontProvider>();
    const InterfaceFontInfo info = fonts ? fonts->GetInterfaceFont(font) : InterfaceFontInfo{};
    port.SetFont(info.name, info.size);
    port.SetFontWeight(info.weight);
}

/// Draws the header with the column titles, then the shown rows from the first one down to the frame's
/// bottom: each through the renderer when the table has one, else as a plain row.
class TableWidgetView final : public CPMUnknown<IWidgetView> {
public:
    using CPMUnknown::CPMUnknown;

    // Uses only the width and height of the frame, so the coordinates start at 0, 0 in the table's
    // upper left corner.
    void Draw(IGraphicsPort& port, const PMRect& frame) override {
        const InterfacePtr<IQVTableView> table(Boss());
        if (!table)
            return;
        const PMReal width = frame.Width();
        port.SetColor(ColorOf(TableColor::Header));
        port.FillRect({0, 0, width, static_cast<PMReal>(table->GetHeaderHeight())});
        UseFont(port, InterfaceFont::Bold);
        port.SetColor({0, 0, 0});
        // Starts at the origin, which is zero or negative, so titles scroll sideways together with
        // the cells.
        PMReal x = table->GetColumnsOrigin();
        for (int32 column = 0; column < table->GetColumnCount(); ++column) {
            port.ShowText({x + 4, static_cast<PMReal>(table->GetHeaderHeight()) - 6},
                          table->GetColumnTitle(column));
            x += table->GetColumnWidth(column);
        }
        const auto rows = table->GetShownRows();
        const int32 height = table->GetRowHeight();
        int32 top = table->GetHeaderHeight();
        for (auto index = static_cast<std::size_t>(table->GetFirstShownRow()); index < rows.size(); ++index) {
            // Tests the top edge, so a row that is only partly in view is still drawn. With a
            // frame height of 100, rows start at 20, 38, 56, 74 and 92, and the one due at 110
            // ends the loop.
            if (top >= frame.Height())
                break;
            const TableCellRect cell{0, top, static_cast<int32>(width), top + height};
            if (IQVUITableRenderer* renderer = table->GetRenderer()) {
                renderer->DrawRow(rows[index].get(), *table, 0, table->GetColumnsOrigin(), cell, port);
            } else {
                DrawPlainRow(*rows[index], *table, cell, port);
            }
            top += height;
        }
    }

private:
    static void DrawPlainRow(const QVTableRow& row, const IQVTableView& table, const TableCellRect& cell,
                             IGraphicsPort& port) {
        port.SetColor(ColorOf(row.IsSelected() ? TableColor::Selected : TableColor::Background));
        // The fill begins one unit below the cell's top because the row above drew its grid line
        // there. A row from 20 to 38 has its line at 38, and the next fill starts at 39; starting
        // at 38 would paint over the line.
        port.FillRect({static_cast<PMReal>(cell.left), static_cast<PMReal>(cell.top) + 1,
                       static_cast<PMReal>(cell.right), static_cast<PMReal>(cell.bottom)});
        port.SetColor(ColorOf(TableColor::Grid));
        port.SetLineWidth(1);
        port.NewPath();
        port.MoveTo({static_cast<PMReal>(cell.left), static_cast<PMReal>(cell.bottom)});
        port.LineTo({static_cast<PMReal>(cell.right), static_cast<PMReal>(cell.bottom)});
        port.Stroke();
        UseFont(port, InterfaceFont::Regular);
        port.SetColor({0, 0, 0});
        PMReal x = table.GetColumnsOrigin();
        for (int32 column = 0; column < table.GetColumnCount(); ++column) {
            const PMString text = row.GetText(column);
            if (!text.empty())
                port.ShowText({x + 4, static_cast<PMReal>(cell.bottom) - 5}, text);
            // Advances for an empty cell too, which keeps later cells under their titles.
            x += table.GetColumnWidth(column);
        }
    }
};

/// The product's interface colours: white rows, grey header and grid, a blue selection.
class UISessionPrefs final : public CPMUnknown<IQVUISessionPrefs> {
public:
    using CPMUnknown::CPMUnknown;

    RGBColor GetColor(int32 index) const override {
        // A number that matches no enumerator passes through the switch and gets the default
        // colour below.
        switch (static_cast<TableColor>(index)) {
        case TableColor::Background:
            return {1, 1, 1};
        case TableColor::Grid:
            return {0.8, 0.8, 0.8};
        case TableColor::Header:
            return {0.92, 0.92, 0.92};
        case TableColor::Selected:
            return {0.75, 0.85, 1};
        case TableColor::IndentMark:
            return {0.5, 0.5, 0.5};
        }
        return {};
    }
};

class UIFontProvider final : public CPMUnknown<IQVUIFontProvider> {
public:
    using CPMUnknown::CPMUnknown;

    InterfaceFontInfo GetInterfaceFont(InterfaceFont font) const override {
        // The window's panel font at its own size, so that drawn rows match the window's other texts;
        // bold for headers and selections.
        return {{}, 0, font == InterfaceFont::Bold ? FontWeight::Bold : FontWeight::Regular};
    }
};

class TableWidgetData final : public CPMUnknown<IQVTableWidgetData> {
public:
    using CPMUnknown::CPMUnknown;

    // A request only raises the counter, which is never reset, so a reader can compare it with the
    // value it last saw to learn that the table has changed.
    void RefreshTable() override { ++refreshes_; }
    int64 GetRefreshCount() const override { return refreshes_; }

private:
    int64 refreshes_ = 0;
};

// Each public method calls Reach first, so a table that cannot take input is left unchanged.
class TableEventHandler final : public CPMUnknown<IQVTableEventHandler> {
public:
    using CPMUnknown::CPMUnknown;

    // The index is not checked against the rows, unlike the column in ClickColumn. A click below
    // the last row therefore clears the selection of the shown rows and is still announced.
    InputResult ClickRow(int32 index, TableClick click) override {
        InterfacePtr<IQVTableView> table;
        if (const InputResult refused = Reach(table); refused != InputResult::Done)
            return refused;
        table->SelectRow(index);
        return Tell(click);
    }
    InputResult ClickColumn(int32 column, TableClick click) override {
        InterfacePtr<IQVTableView> table;
        if (const InputResult refused = Reach(table); refused != InputResult::Done)
            return refused;
        if (column < 0 || column >= table->GetColumnCount())
            return InputResult::Refused;
        table->SelectColumn(column);
        return Tell(click);
    }
    // Opens or closes a row by its shown index. It counts a refresh but sends no change to the
    // subject, so observers of clicks hear nothing of it.
    InputResult ToggleRow(int32 index) override {
        InterfacePtr<IQVTableView> table;
        if (const InputResult refused = Reach(table); refused != InputResult::Done)
            return refused;
        const auto shown = table->GetShownRows();
        if (index < 0 || index >= static_cast<int32>(shown.size()))
            return InputResult::Refused;
        QVTableRow* row = shown[static_cast<std::size_t>(index)].get();
        if (!row->IsTwistable())
            return InputResult::NotSupported;
        auto* twistable = static_cast<QVTwistableTableRow*>(row);
        twistable->SetExpansionState(twistable->IsExpanded() ? ExpansionState::Closed : ExpansionState::Open);
        if (const InterfacePtr<IQVTableWidgetData> refresh{Boss()})
            refresh->RefreshTable();
        return InputResult::Done;
    }

    // Only the vertical position decides the row; a click in the header answers Done without
    // selecting a column or telling anyone.
    InputResult ClickAt(const PMPoint& position, TableClick click) override {
        InterfacePtr<IQVTableView> table;
        if (const InputResult refused = Reach(table); refused != InputResult::Done)
            return refused;
        const auto y = static_cast<int32>(position.y) - table->GetHeaderHeight();
        // The header reaches down to its height, its lower edge included; a table whose rows have no
        // height has no row under the pointer.
        if (y <= 0 || table->GetRowHeight() < 1)
            return InputResult::Done;
        // With a header of 20, rows of 18 and first shown row 3, a click at 60 gives 40 / 18 = 2,
        // and so row 5. The arithmetic has to agree with the way Draw places the rows.
        return ClickRow(y / table->GetRowHeight() + table->GetFirstShownRow(), click);
    }

    // Reads the vertical delta as whole rows and the horizontal one as lines of 16 points,
    // dropping fractions. A delta of 1.5 across and 2 down moves the first row from 4 to 6 and the
    // origin from 0 to -24, if the table's limits allow it.
    bool Scroll(const PMPoint& wheelDelta) override {
        InterfacePtr<IQVTableView> table;
        if (Reach(table) != InputResult::Done)
            return false;
        const auto rows = static_cast<int32>(wheelDelta.y);
        const auto points = static_cast<int32>(wheelDelta.x * kPointsPerLine);
        const int32 first = table->GetFirstShownRow();
        const int32 origin = table->GetColumnsOrigin();
        table->SetFirstShownRow(first + rows);
        table->SetColumnsOrigin(origin - points);
        // Compares what the model kept after clamping, so turning the wheel at the end of the
        // table causes no refresh. The event still counts as handled.
        if (table->GetFirstShownRow() != first || table->GetColumnsOrigin() != origin) {
            if (const InterfacePtr<IQVTableWidgetData> refresh{Boss()})
                refresh->RefreshTable();
        }
        return true;
    }

private:
    static constexpr double kPointsPerLine = 16.0;

    // Fills in the table for the caller, who may use it only when the answer is Done. A boss
    // lacking the widget or the table gives NotSupported; a widget that takes no input at the
    // moment gives Refused.
    InputResult Reach(InterfacePtr<IQVTableView>& table) const {
        const InterfacePtr<IWidget> widget(Boss());
        table = InterfacePtr<IQVTableView>(Boss());
        if (!widget || !table)
            return InputResult::NotSupported;
        return widget->CanTakeInput() ? InputResult::Done : InputResult::Refused;
    }
    // The selection is already changed and the refresh counted before the subject is told, so an
    // observer that reads the table finds the new state. The error report comes last.
    InputResult Tell(TableClick click) const {
        if (const InterfacePtr<IQVTableWidgetData> refresh{Boss()})
            refresh->RefreshTable();
        const ClassID change = click == TableClick::Double  ? kQVTableDoubleClickChange
                               : click == TableClick::Right ? kQVTableRightClickChange
                                                            : kQVTableClickChange;
        if (const InterfacePtr<ISubject> subject{Boss()})
            subject->Change(change, kQVTableChangeProtocol);
        ErrorUtils::ReportGlobalError();
        return InputResult::Done;
    }
};

/// The host's mouse events on the table, handed to the table's own click and wheel handling.
class TableMouseHandler final : public CEventHandler {
public:
    using CEventHandler::CEventHandler;

    bool LButtonDn(const Event& event) override { return Click(event, TableClick::Single); }
    bool RButtonDn(const Event& event) override { return Click(event, TableClick::Right); }
    bool ButtonDblClk(const Event& event) override { return Click(event, TableClick::Double); }
    bool MouseWheel(const Event& event) override {
        const InterfacePtr<IQVTableEventHandler> handler(Boss());
        return handler && handler->Scroll(event.wheelDelta);
    }

private:
    // Only NotSupported lets the event go unhandled, so a click on a table that refuses input is
    // still consumed. The wheel differs: Scroll answers false in that case as well.
    bool Click(const Event& event, TableClick click) const {
        const InterfacePtr<IQVTableEventHandler> handler(Boss());
        return handler && handler->ClickAt(event.position, click) != InputResult::NotSupported;
    }
};

// These IDs must be the ones listed in kBosses and kAddIns, which is how a boss's interface leads
// to its class.
QV_REGISTER_IMPLEMENTATION(TableView, IQVTableView, kQVTableViewImpl)
QV_REGISTER_IMPLEMENTATION(TableMouseHandler, IEventHandler, kQVTableMouseHandlerImpl)
QV_REGISTER_IMPLEMENTATION(TableWidgetData, IQVTableWidgetData, kQVTableWidgetDataImpl)
QV_REGISTER_IMPLEMENTATION(TableEventHandler, IQVTableEventHandler, kQVTableEventHandlerImpl)
QV_REGISTER_IMPLEMENTATION(TableWidgetView, IWidgetView, kQVTableWidgetViewImpl)
QV_REGISTER_IMPLEMENTATION(UISessionPrefs, IQVUISessionPrefs, kQVUISessionPrefsImpl)
QV_REGISTER_IMPLEMENTATION(UIFontProvider, IQVUIFontProvider, kQVUIFontProviderImpl)

} // namespace
} // namespace widgets
