#pragma once
// The table control of the widgets plug-in as a Qt table: its titles, key marks, rows and selection
// come from the control's model, and the person's clicks go to its event handler.

#include "host/api/Widgets.h"

#include <QString>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desktop {

class TableControlModel;

class TableControlView final : public QTableView {
public:
    TableControlView(IWidget& control, const std::function<void()>& afterInput, QWidget* parent = nullptr);
    ~TableControlView() override;

    /// Draws the control again when its model asked for it since the last time.
    void Refresh();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Shows the control's selected rows and column; after a reload, whether or not they changed.
    void ShowSelection(bool reloaded);

    IWidget& control_;
    std::unique_ptr<TableControlModel> model_;
    std::function<void(int row)> rightClick_;
    int64 drawnRefresh_ = -1;
    std::pair<std::vector<int32>, std::vector<int32>> shownSelection_;
    /// The titles of the columns when they were last sized.
    std::vector<QString> sizedTitles_;
};

} // namespace desktop
