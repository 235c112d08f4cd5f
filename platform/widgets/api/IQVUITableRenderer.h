#pragma once
// Drawing the table control. The table draws its header and grid itself and hands each shown row to
// a renderer when one is set: the plug-in that owns the rows knows what they show. Colours and the
// interface font come from the session, so that every table of the product looks alike.

#include "host/api/GraphicsPort.h"
#include "widgets/api/QVTableRow.h"
#include "widgets/api/WidgetsIDs.h"

class IQVTableView;

/// The box of one row as the table draws it: left, top, right, bottom in the table's own points.
struct TableCellRect {
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;
};

/// Draws one row of a table; on a boss of the plug-in that fills the table.
class IQVUITableRenderer : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVUITableRendererIID;

    /// column is the row's first column; xOffset moves the column separators (the table's horizontal
    /// scroll). Nothing is drawn for a null row.
    virtual void DrawRow(QVTableRow* row, const IQVTableView& table, int32 column, int32 xOffset,
                         const TableCellRect& cell, IGraphicsPort& port) = 0;
};

/// The colours of the product's tables, by index.
enum class TableColor : int32 {
    Background = 0,
    Grid = 2,
    Header = 10,
    Selected = 13,
    IndentMark = 16,
};

/// On the session: the product's interface colours.
class IQVUISessionPrefs : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVUISessionPrefsIID;

    /// The colour of an index; black for an index the product does not use.
    virtual RGBColor GetColor(int32 index) const = 0;
};

enum class InterfaceFont { Regular, Bold };

struct InterfaceFontInfo {
    /// Empty for the window's own interface font.
    PMString name;
    /// 0 for the size the window's panels draw their texts in.
    PMReal size = 0;
    FontWeight weight = FontWeight::Regular;
};

/// On the session: the interface font, as tables and labels draw their texts.
class IQVUIFontProvider : public IPMUnknown {
public:
    static constexpr PMIID kIID = kQVUIFontProviderIID;

    virtual InterfaceFontInfo GetInterfaceFont(InterfaceFont font) const = 0;
};
