#pragma once
// A declared view as Qt widgets. The host's live widgets stay the one truth: what the person does goes
// in through UserInput, exactly as the test driver's input does, and afterwards every Qt widget is
// drawn again from its live widget, since changes from code are quiet and tell nobody.

#include "host/api/Widgets.h"

#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLayout;

namespace desktop {

class ColumnLayout;
class TableControlView;

class WidgetView {
public:
    /// Builds the Qt widgets of the tree under the root; afterInput runs after each thing the person
    /// did, once the view has been drawn again.
    WidgetView(IWidget& root, std::function<void()> afterInput);
    WidgetView(const WidgetView&) = delete;
    WidgetView& operator=(const WidgetView&) = delete;
    ~WidgetView();

    /// The top widget; the caller puts it into a window, which then owns it.
    QWidget* TakeWidget() { return top_; }
    /// Draws every Qt widget again from its live widget; answers whether one came or went.
    bool Refresh();
    /// The Qt widget that shows a live widget, or null.
    QWidget* Find(WidgetID id) const;
    QWidget* Find(const IWidget& widget) const;

private:
    struct Binding {
        IWidget* model;
        QWidget* widget;
        QLabel* label = nullptr; ///< the label beside it, shown and enabled with it
        std::vector<QString> entries;
    };

    QWidget* Build(IWidget& model);
    QWidget* BuildContainer(IWidget& model);
    QWidget* BuildLeaf(IWidget& model);
    /// The Qt widget of a leaf's kind, wired to hand the person's input to the live widget.
    QWidget* MakeLeaf(IWidget& model);
    void ShowTip(QWidget& widget, PMString tip);
    void PressOnClick(QAbstractButton& button, IWidget& model);
    void AddToColumn(ColumnLayout& column, IWidget& child);
    /// A row that starts with a labelled field: the label in the column of labels, the row beside it.
    void AddLabelledRow(ColumnLayout& column, IWidget& child);
    void AddToRow(QLayout& row, IWidget& child, bool stretch = false);
    void AlignAlikeRows(const IWidget& column);
    /// Gives the labels of the column's rows from first to end one width, place by place.
    void AlignLabels(const IWidget& column, int32 first, int32 end);
    QLabel* LabelFor(IWidget& model, QWidget* field);
    void Input(const std::function<InputResult()>& action);
    bool RefreshOne(Binding& binding);
    /// Shows what the live widget holds: its text, state, entries or value.
    void RefreshContent(Binding& binding);
    void RefreshList(Binding& binding, QComboBox& list);
    Binding* BindingOf(const IWidget& model);

    std::function<void()> afterInput_;
    std::vector<Binding> bindings_;
    QWidget* top_ = nullptr;
    bool refreshing_ = false;
};

/// The object name of the Qt widget that shows a live widget with that ID: "widget-0xd9f01".
QString WidgetObjectName(WidgetID id);

/// Whether the person reads the widget as a labelled field: its label stands beside it.
bool IsLabelledField(const IWidget& widget);

} // namespace desktop
