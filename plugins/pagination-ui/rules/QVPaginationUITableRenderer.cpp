// Draws the rows of the pagination panel's table: attributes in a label and a value cell, the
// "Actions" header, and actions as sentences.
#include "host/api/Registration.h"
#include "host/api/Session.h"
#include "pagination-ui/api/PaginationUIIDs.h"
#include "rules/AttributeRow.h"
#include "rules/RuleTexts.h"
#include "widgets/api/IQVTableView.h"

namespace paginationui {
namespace {

/// The value column begins this far right of the cell's left edge.
constexpr int32 kValueOffset = 265;
/// Nested attributes' labels move right by this much per level.
constexpr int32 kIndentStep = 16;

// Keeps no state between rows: each call builds a Painter around the port and hands it to one of
// two drawing methods. Within a row the order matters, as fills cover what was drawn before; the
// closing bottom line therefore comes after them.
class QVPaginationUITableRenderer final : public CPMUnknown<IQVUITableRenderer> {
public:
    using CPMUnknown::CPMUnknown;

    void DrawRow(QVTableRow* row, const IQVTableView& table, int32 column, int32 xOffset,
                 const TableCellRect& cell, IGraphicsPort& port) override {
        // Rows of another type give null and are left undrawn.
        QVPaginationUIAttributeRow* rule = AsAttributeRow(row);
        if (!rule)
            return;
        Painter painter{port};
        if (rule->GetRecord().IsAttribute()) {
            DrawAttributeRow(*rule, table, column, xOffset, cell, painter);
        } else {
            DrawActionRow(*rule, cell, painter);
        }
    }

private:
    // Bundles the port with the session's colours and fonts for one row. It only refers to the
    // port, so it must not outlive the DrawRow call.
    struct Painter {
        IGraphicsPort& port;
        InterfacePtr<IQVUISessionPrefs> colors = QuerySessionInterface<IQVUISessionPrefs>();
        InterfacePtr<IQVUIFontProvider> fonts = QuerySessionInterface<IQVUIFontProvider>();

        void Color(TableColor color) {
            // Without the session's preferences a default colour is used, so the row is still
            // drawn.
            port.SetColor(colors ? colors->GetColor(static_cast<int32>(color)) : RGBColor());
        }
        // Takes a width and a height, while the port wants the right and bottom edges.
        void Fill(TableColor color, PMReal left, PMReal top, PMReal width, PMReal height) {
            Color(color);
            port.FillRect({left, top, left + width, top + height});
        }
        // Strokes one connected path through the points in the given order: three points give two
        // joined segments, which is how a column's right and bottom edges are drawn in one call.
        void Line(std::initializer_list<PMPoint> points, TableColor color = TableColor::Grid) {
            Color(color);
            port.SetLineWidth(1.0);
            port.NewPath();
            bool first = true;
            for (const PMPoint& point : points) {
                if (first) {
                    port.MoveTo(point);
                } else {
                    port.LineTo(point);
                }
                first = false;
            }
            port.Stroke();
        }
        void Text(PMPoint at, const PMString& text, InterfaceFont font) {
            const InterfaceFontInfo info = fonts ? fonts->GetInterfaceFont(font) : InterfaceFontInfo();
            // Resets the colour, because the preceding Fill or Line left its own on the port.
            port.SetColor(RGBColor());
            port.SetFont(info.name, info.size);
            port.SetFontWeight(info.weight);
            port.ShowText(at, text);
        }
    };

    static PMString HeaderText() {
        PMString key("0x92100kQVPaginationActionsTextKey");
        // The key has to be marked translatable before Translate is called.
        key.SetTranslatable(true);
        return key.Translate();
    }

    static void DrawActionRow(const QVPaginationUIAttributeRow& row, const TableCellRect& cell,
                              Painter& painter) {
        const PMReal left = cell.left;
        const PMReal bottom = cell.bottom;
        // Being a header wins over being selected, so a selected header keeps the header colour.
        const TableColor background = row.IsHeader()     ? TableColor::Header
                                      : row.IsSelected() ? TableColor::Selected
                                                         : TableColor::Background;
        // Starts 1 below the top but keeps the full height, so it ends 1 below the bottom: a cell
        // from 0 to 20 is filled from 1 to 21. The line at 20 must be drawn afterwards to stay
        // visible.
        painter.Fill(background, left, cell.top + 1, cell.right - cell.left, cell.bottom - cell.top);
        painter.Line({{left, bottom}, {PMReal(cell.right), bottom}});
        const PMPoint at{left + 4, bottom - 6};
        if (row.IsHeader()) {
            painter.Text(at, HeaderText(), InterfaceFont::Bold);
        } else {
            painter.Text(at, ActionText(row.GetRecord()),
                         row.IsSelected() ? InterfaceFont::Bold : InterfaceFont::Regular);
        }
    }

    // Draws the label and the value in one call, taking column for the label and column + 1 for
    // the value.
    static void DrawAttributeRow(const QVPaginationUIAttributeRow& row, const IQVTableView& table,
                                 int32 column, int32 xOffset, const TableCellRect& cell, Painter& painter) {
        const TableColor label = row.IsSelected() ? TableColor::Selected : TableColor::Header;
        const TableColor value = row.IsHeader()     ? TableColor::Header
                                 : row.IsSelected() ? TableColor::Selected
                                                    : TableColor::Background;
        const PMReal top = cell.top + 1;
        const PMReal bottom = cell.bottom;
        const PMReal height = cell.bottom - cell.top;
        // Covers the whole width in the label's colour; the value's background is painted over it
        // further down, so the two fills cannot be swapped.
        painter.Fill(row.IsHeader() ? TableColor::Header : label, cell.left, top, cell.right - cell.left,
                     height);
        // Used for the column lines only; backgrounds and texts are placed from cell.left.
        const PMReal origin = cell.left + table.GetColumnsOrigin() + xOffset;
        const PMReal first = table.GetColumnWidth(column);
        const PMReal second = table.GetColumnWidth(column + 1);
        // Runs down the right edge of the label column and back along its bottom.
        painter.Line({{origin + first, top}, {origin + first, bottom}, {origin, bottom}});
        painter.Fill(value, cell.left + kValueOffset, top, first - 1, height);
        if (row.IsHeader()) {
            painter.Text({cell.left + 4.0, bottom - 6}, HeaderText(), InterfaceFont::Regular);
        } else {
            const QVPaginationRuleAction& record = row.GetRecord();
            // Level 0 starts 4 right of the cell's edge, level 2 at 4 + 2 * 16 = 36.
            const PMReal x = cell.left + 4 + kIndentStep * row.GetIndentLevel();
            if (!record.fieldName.empty()) {
                painter.Text({x, bottom - 6}, AttributeLabel(record), InterfaceFont::Bold);
                if (row.GetIndentLevel() > 0) {
                    // A dash 5 long at half height just before the label. At level 1 the label
                    // starts at 20, so the dash lies between 12 and 17.
                    painter.Line({{x - 3.0, top + height * 0.5}, {x - 8.0, top + height * 0.5}},
                                 TableColor::IndentMark);
                }
            }
            // Name and value are tested separately, so a record with only one of them still shows
            // that one.
            if (!record.conditionKey.empty()) {
                painter.Text({cell.left + 4.0 + kValueOffset, bottom - 6}, AttributeValueText(record),
                             InterfaceFont::Regular);
            }
        }
        const PMReal valueOrigin = origin + kValueOffset;
        // The same shape as for the label column, moved right by the value offset: with an origin
        // of 0 and a width of 100 the vertical line is at 365.
        painter.Line({{valueOrigin + second, top}, {valueOrigin + second, bottom}, {valueOrigin, bottom}});
        // Closes the row across its full width, also where the column lines do not reach.
        painter.Line({{PMReal(cell.left), bottom}, {PMReal(cell.right), bottom}});
    }
};

QV_REGISTER_IMPLEMENTATION(QVPaginationUITableRenderer, IQVUITableRenderer, kTableRendererImpl)

} // namespace
} // namespace paginationui
