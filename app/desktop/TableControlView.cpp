#include "desktop/TableControlView.h"

#include "desktop/PainterGraphicsPort.h"
#include "desktop/Text.h"
#include "widgets/api/IQVTableView.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

namespace desktop {
namespace {

/// The widest a column grows to show its texts, in pixels.
constexpr int kWidestColumn = 240;

} // namespace

/// The titles, the number of rows and the rows' own texts as Qt asks for them; where the control has a
/// renderer, the renderer draws each row over the grid instead.
class TableControlModel final : public QAbstractTableModel {
public:
    explicit TableControlModel(IWidget& control) : control_(control) {}

    void Reload() {
        beginResetModel();
        titles_.clear();
        keys_.clear();
        rows_ = 0;
        shown_.clear();
        if (const auto table = InterfacePtr<IQVTableView>(&control_)) {
            for (int32 column = 0; column < table->GetColumnCount(); ++column) {
                titles_.push_back(Shown(table->GetColumnTitle(column)));
                keys_.push_back(table->GetColumnKeyMark(column));
            }
            shown_ = table->GetRenderer() ? std::vector<TableRowPtr<>>() : table->GetShownRows();
            rows_ = static_cast<int>(table->GetShownRows().size());
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(titles_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= static_cast<int>(shown_.size()))
            return {};
        return Shown(shown_[static_cast<std::size_t>(index.row())]->GetText(index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
        if (section < 0 || static_cast<std::size_t>(section) >= titles_.size())
            return {};
        const bool key = keys_[static_cast<std::size_t>(section)];
        switch (role) {
        case Qt::DisplayRole:
            return titles_[static_cast<std::size_t>(section)];
        case Qt::FontRole: {
            QFont font;
            font.setBold(key);
            font.setUnderline(std::find(selectedColumns_.begin(), selectedColumns_.end(), section) !=
                              selectedColumns_.end());
            return font;
        }
        case Qt::ToolTipRole:
            return key ? QObject::tr("Key field") : QVariant();
        default:
            return {};
        }
    }

    const std::vector<QString>& Titles() const { return titles_; }

    void SetSelectedColumns(std::vector<int32> columns) {
        if (columns == selectedColumns_)
            return;
        selectedColumns_ = std::move(columns);
        if (!titles_.empty())
            emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(titles_.size()) - 1);
    }

private:
    IWidget& control_;
    std::vector<int32> selectedColumns_;
    std::vector<QString> titles_;
    std::vector<bool> keys_;
    int rows_ = 0;
    /// The rows whose texts the model shows; none where the control has a renderer.
    std::vector<TableRowPtr<>> shown_;
};

TableControlView::TableControlView(IWidget& control, const std::function<void()>& afterInput, QWidget* parent)
    : QTableView(parent), control_(control), model_(std::make_unique<TableControlModel>(control)) {
    setModel(model_.get());
    // The control keeps the selection: Qt only shows it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setResizeContentsPrecision(100);
    setMinimumHeight(160);

    const auto handle = [this, afterInput](auto click) {
        if (const auto handler = InterfacePtr<IQVTableEventHandler>(&control_))
            click(*handler);
        afterInput();
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [handle](int column) {
        handle([column](IQVTableEventHandler& handler) { handler.ClickColumn(column, TableClick::Single); });
    });
    connect(this, &QTableView::clicked, this, [handle](const QModelIndex& index) {
        handle(
            [&index](IQVTableEventHandler& handler) { handler.ClickRow(index.row(), TableClick::Single); });
    });
    connect(this, &QTableView::doubleClicked, this, [handle](const QModelIndex& index) {
        handle(
            [&index](IQVTableEventHandler& handler) { handler.ClickRow(index.row(), TableClick::Double); });
    });
    rightClick_ = [handle](int row) {
        handle([row](IQVTableEventHandler& handler) { handler.ClickRow(row, TableClick::Right); });
    };
    Refresh();
}

TableControlView::~TableControlView() {
    setModel(nullptr);
}

void TableControlView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // A right press on a row selects it, and the control's owner shows the row's menu at the pointer.
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        rightClick_(index.row());
}

void TableControlView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const InterfacePtr<IQVTableView> table(&control_);
    IQVUITableRenderer* renderer = table ? table->GetRenderer() : nullptr;
    const int columns = model_->columnCount({});
    if (!renderer || columns == 0)
        return;
    // The plug-in that fills the table knows what its rows show: it draws each row on the grid.
    const std::vector<TableRowPtr<>> rows = table->GetShownRows();
    QPainter painter(viewport());
    PainterGraphicsPort port(painter);
    const int first = std::max(rowAt(0), 0);
    const int last = rowAt(viewport()->height() - 1) < 0 ? static_cast<int>(rows.size()) - 1
                                                         : rowAt(viewport()->height() - 1);
    // The model's rows, which the next refresh brings up to date with the control's.
    const int count = std::min(static_cast<int>(rows.size()), model_->rowCount({}));
    for (int row = first; row <= last && row < count; ++row) {
        const QRect box =
            visualRect(model_->index(row, 0)).united(visualRect(model_->index(row, columns - 1)));
        renderer->DrawRow(rows[static_cast<std::size_t>(row)].get(), *table, 0, -horizontalOffset(),
                          {box.left(), box.top(), box.right() + 1, box.bottom() + 1}, port);
    }
}

void TableControlView::Refresh() {
    const InterfacePtr<IQVTableWidgetData> widgetData(&control_);
    const int64 asked = widgetData ? widgetData->GetRefreshCount() : 0;
    const bool reload = asked != drawnRefresh_;
    if (reload) {
        drawnRefresh_ = asked;
        model_->Reload();
        // Rows that the plug-in draws are lines of its own, not numbered records.
        const InterfacePtr<IQVTableView> table(&control_);
        const bool drawn = table && table->GetRenderer();
        verticalHeader()->setVisible(!drawn);
        if (!drawn && model_->Titles() != sizedTitles_) {
            // Other columns are as wide as the first rows' texts, within reason; a long text keeps its
            // ellipsis. The same columns keep the widths the person gave them.
            sizedTitles_ = model_->Titles();
            resizeColumnsToContents();
            for (int column = 0; column < model_->columnCount({}); ++column)
                setColumnWidth(column, std::min(columnWidth(column), kWidestColumn));
        }
    }
    ShowSelection(reload);
}

void TableControlView::ShowSelection(bool reloaded) {
    const InterfacePtr<IQVTableView> table(&control_);
    if (!table)
        return;
    // Shown again only when it changed: the window refreshes its panels often.
    std::pair<std::vector<int32>, std::vector<int32>> now{table->GetSelectedRowIndexes(),
                                                          table->GetSelection()};
    if (!reloaded && now == shownSelection_)
        return;
    shownSelection_ = std::move(now);
    QItemSelection selection;
    const int columns = model_->columnCount({});
    const int rows = model_->rowCount({});
    for (const int32 row : table->GetSelectedRowIndexes()) {
        if (row < rows && columns > 0)
            selection.select(model_->index(row, 0), model_->index(row, columns - 1));
    }
    for (const int32 column : table->GetSelection()) {
        if (column < columns && rows > 0)
            selection.select(model_->index(0, column), model_->index(rows - 1, column));
    }
    const QSignalBlocker blocker(selectionModel());
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // A selected column shows in its title too, for a table without rows.
    model_->SetSelectedColumns(table->GetSelection());
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

} // namespace desktop
