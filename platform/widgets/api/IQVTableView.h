#pragma once
// The table control: a custom widget (class kQVTableWidgetBoss) whose boss carries the host's widget,
// the model of columns and rows, the refresh and the handler of the person's clicks.

#include "host/api/PMString.h"
#include "widgets/api/IQVUITableRenderer.h"
#include "widgets/api/QVTableRow.h"
#include "widgets/api/WidgetsIDs.h"

#include <vector>

/// What the table shows: titled columns with key marks, and counted rows. Row indexes count the
/// shown rows: top-level rows, and below an open twistable row its children, in order.
class IQVTableView : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVTableViewIID;

    /// Sets the number of columns (titles, widths and key marks start empty) and of row places (empty
    /// until SetRow fills them); releases the rows there were and clears the selection.
    virtual void SetTableSize(int32 columns, int32 rows) = 0;
    virtual int32 GetColumnCount() const = 0;

    virtual void SetColumnTitle(int32 column, const PMString& title, int32 width) = 0;
    virtual PMString GetColumnTitle(int32 column) const = 0;
    virtual int32 GetColumnWidth(int32 column) const = 0;
    virtual void SetColumnKeyMark(int32 column, bool key) = 0;
    virtual bool GetColumnKeyMark(int32 column) const = 0;

    /// Puts a row into a place (the index equal to the count adds a place), taking a reference and
    /// releasing the row that was there; false for an index out of range.
    virtual bool SetRow(int32 index, QVTableRow* row) = 0;
    virtual void AddRow(QVTableRow* row) = 0;
    /// Releases every row and clears the selection.
    virtual void RemoveAllRows() = 0;
    /// The number of top-level places.
    virtual int32 GetRowCount() const = 0;
    virtual std::vector<TableRowPtr<>> GetShownRows() const = 0;

    /// The shown rows that are selected, in order.
    virtual std::vector<TableRowPtr<>> GetSelectedRows() const = 0;
    virtual std::vector<int32> GetSelectedRowIndexes() const = 0;
    /// Selects the shown row alone; -1 or an index out of range selects none.
    virtual void SelectRow(int32 index) = 0;
    /// The selected columns.
    virtual std::vector<int32> GetSelection() const = 0;
    /// Selects the column alone; -1 selects none.
    virtual void SelectColumn(int32 column) = 0;
    /// No row and no column selected, scrolled to the start.
    virtual void ResetSelection() = 0;

    virtual int32 GetFirstShownRow() const = 0;
    virtual void SetFirstShownRow(int32 index) = 0;

    /// The height of a row and of the header strip, in points; the width of the table's scroll.
    virtual int32 GetRowHeight() const = 0;
    virtual int32 GetHeaderHeight() const = 0;
    /// Where the columns start, left of the table's frame (the horizontal scroll): 0 or below, as far
    /// as leaves the columns' last 100 points in view.
    virtual int32 GetColumnsOrigin() const = 0;
    virtual void SetColumnsOrigin(int32 origin) = 0;

    /// The renderer that draws the rows (the table holds a reference); null draws plain rows.
    virtual void SetRenderer(IQVUITableRenderer* renderer) = 0;
    virtual IQVUITableRenderer* GetRenderer() const = 0;
};

/// Asks the window to draw the table again after its model changed.
class IQVTableWidgetData : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVTableWidgetDataIID;

    virtual void RefreshTable() = 0;
    /// How often the table was asked to redraw; the window compares it with what it drew.
    virtual int64 GetRefreshCount() const = 0;
};

/// A right click selects the row under the pointer, then tells the observers, who may pop up a menu.
enum class TableClick { Single, Double, Right };

/// What the person does to the table. The window and the test driver both come through here: a click
/// changes the selection and then tells the table's observers (kQVTableClickChange or
/// kQVTableDoubleClickChange under kQVTableChangeProtocol). Nothing reaches a table that is
/// disabled or hidden.
class IQVTableEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVTableEventHandlerIID;

    /// A click on a shown row; a click below the last row clears the selection.
    virtual InputResult ClickRow(int32 index, TableClick click) = 0;
    /// A click on a column's title.
    virtual InputResult ClickColumn(int32 column, TableClick click) = 0;
    /// Opens or closes a shown twistable row; refused for a plain row.
    virtual InputResult ToggleRow(int32 index) = 0;
    /// A click at a point of the table's own frame goes to the row under it; one on the header strip,
    /// or on a table whose rows have no height, changes nothing.
    virtual InputResult ClickAt(const PMPoint& position, TableClick click) = 0;
    /// A turn of the wheel scrolls by rows down and by points across; false when the table cannot take
    /// input.
    virtual bool Scroll(const PMPoint& wheelDelta) = 0;
};
