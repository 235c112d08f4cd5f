#include "desktop/WidgetView.h"

#include "desktop/PainterGraphicsPort.h"
#include "desktop/TableControlView.h"
#include "desktop/Text.h"
#include "host/api/Palettes.h"
#include "widgets/api/IQVTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace desktop {
namespace {

constexpr int kProgressScale = 1000;

bool IsContainer(WidgetKind kind) {
    return kind == WidgetKind::Row || kind == WidgetKind::Column || kind == WidgetKind::Group ||
           kind == WidgetKind::RadioGroup || kind == WidgetKind::Panel;
}

/// A custom widget that draws itself through the host's graphics port.
class OwnerDrawnWidget final : public QWidget {
public:
    explicit OwnerDrawnWidget(IWidget& model) : model_(model) { setMinimumSize(120, 60); }

protected:
    void paintEvent(QPaintEvent*) override {
        const InterfacePtr<IWidgetView> view(&model_);
        if (!view)
            return;
        QPainter painter(this);
        PainterGraphicsPort port(painter);
        view->Draw(port, PMRect{0, 0, static_cast<PMReal>(width()), static_cast<PMReal>(height())});
    }

private:
    IWidget& model_;
};

/// The nine points of a frame, three by three; the picked one is down.
class ReferencePointWidget final : public QWidget {
public:
    explicit ReferencePointWidget(const std::function<void(ReferencePoint)>& pick) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* grid = new QGridLayout(this);
        grid->setSpacing(2);
        grid->setContentsMargins(0, 0, 0, 0);
        // PMRect::Point's order placed on the grid: top middle, left middle, bottom middle, right middle,
        // left top, right top, right bottom, left bottom, centre.
        constexpr int kPlaces[9][2] = {{0, 1}, {1, 0}, {2, 1}, {1, 2}, {0, 0},
                                       {0, 2}, {2, 2}, {2, 0}, {1, 1}};
        for (ReferencePoint point = 0; point < 9; ++point) {
            auto* button = new QToolButton;
            button->setCheckable(true);
            button->setFixedSize(14, 14);
            button->setAccessibleName(QStringLiteral("Reference point %1").arg(point));
            QObject::connect(button, &QToolButton::clicked, button, [pick, point] { pick(point); });
            grid->addWidget(button, kPlaces[point][0], kPlaces[point][1]);
            buttons_.push_back(button);
        }
    }
    void Show(ReferencePoint point) {
        for (std::size_t index = 0; index < buttons_.size(); ++index) {
            const QSignalBlocker blocker(buttons_[index]);
            buttons_[index]->setChecked(static_cast<ReferencePoint>(index) == point);
        }
    }

private:
    std::vector<QToolButton*> buttons_;
};

Qt::CheckState ToQt(CheckState state) {
    switch (state) {
    case CheckState::On:
        return Qt::Checked;
    case CheckState::Mixed:
        return Qt::PartiallyChecked;
    case CheckState::Off:
        break;
    }
    return Qt::Unchecked;
}

/// A row that begins with a labelled field lines up with the fields of its column.
bool StartsWithLabelledField(const IWidget& row) {
    return row.GetKind() == WidgetKind::Row && row.GetChildCount() > 0 && IsLabelledField(*row.GetChild(0));
}

bool OnlyButtons(const IWidget& row) {
    for (int32 index = 0; index < row.GetChildCount(); ++index) {
        if (row.GetChild(index)->GetKind() != WidgetKind::Button)
            return false;
    }
    return row.GetChildCount() > 0;
}

bool Stretches(const IWidget& widget) {
    return widget.GetKind() == WidgetKind::TextEdit || widget.GetKind() == WidgetKind::Custom ||
           widget.GetKind() == WidgetKind::ProgressBar;
}

/// Whether the widget, or one inside it, takes the height it is given: a table or a drawn widget.
bool GrowsDown(const IWidget& widget) {
    if (widget.GetKind() == WidgetKind::Custom)
        return true;
    for (int32 index = 0; index < widget.GetChildCount(); ++index) {
        if (GrowsDown(*widget.GetChild(index)))
            return true;
    }
    return false;
}

} // namespace

/// A column of rows on a grid: labels on the left, right-aligned, and fields on the right, which grow.
/// Not Qt's form layout: that one keeps, for a row whose widgets are all hidden, the place the row had
/// when it was last shown, and once a wrapped text gives the form a height for its width it writes the
/// heights of those rows by their old places, past the end of its list when fewer rows show than then.
/// The grid leaves hidden rows out of every pass.
class ColumnLayout {
public:
    explicit ColumnLayout(QWidget* owner) : grid_(*new QGridLayout(owner)) { grid_.setColumnStretch(1, 1); }

    QGridLayout& Grid() { return grid_; }
    void AddRow(QLabel* label, QWidget* field) {
        grid_.addWidget(label, rows_, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid_.addWidget(field, rows_++, 1);
    }
    /// A field under the fields above it, with no label.
    void AddField(QWidget* field) { grid_.addWidget(field, rows_++, 1); }
    /// A widget across both columns.
    void AddSpanning(QWidget* widget) { grid_.addWidget(widget, rows_++, 0, 1, 2); }
    /// Below the last row, what is left of the height, unless a row takes it.
    void EndRows(bool rowsGrow) {
        if (!rowsGrow)
            grid_.setRowStretch(rows_, 1);
    }

private:
    QGridLayout& grid_;
    int rows_ = 0;
};

QString WidgetObjectName(WidgetID id) {
    return QStringLiteral("widget-0x%1").arg(id.value, 0, 16);
}

bool IsLabelledField(const IWidget& widget) {
    if (widget.GetLabel().empty())
        return false;
    switch (widget.GetKind()) {
    case WidgetKind::TextEdit:
    case WidgetKind::DropDownList:
        return true;
    case WidgetKind::StaticText:
        // A text that code fills in (it has a name) shows under its label; one without is a note.
        return static_cast<bool>(widget.GetWidgetID());
    default:
        return false;
    }
}

WidgetView::WidgetView(IWidget& root, std::function<void()> afterInput) : afterInput_(std::move(afterInput)) {
    top_ = Build(root);
    Refresh();
}

WidgetView::~WidgetView() = default;

QWidget* WidgetView::Build(IWidget& model) {
    return IsContainer(model.GetKind()) ? BuildContainer(model) : BuildLeaf(model);
}

QWidget* WidgetView::BuildContainer(IWidget& model) {
    QWidget* widget = nullptr;
    // A group with neither a title nor widgets would be an empty frame: it holds its place unseen.
    if (model.GetKind() == WidgetKind::Group && (model.GetChildCount() > 0 || !model.GetLabel().empty())) {
        widget = new QGroupBox(Shown(model.GetLabel()));
    } else {
        widget = new QWidget;
    }
    bindings_.push_back({&model, widget, nullptr, {}});

    if (model.GetKind() == WidgetKind::Row) {
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        bool stretches = false;
        if (OnlyButtons(model))
            row->addStretch(1);
        for (int32 index = 0; index < model.GetChildCount(); ++index) {
            AddToRow(*row, *model.GetChild(index));
            stretches = stretches || Stretches(*model.GetChild(index));
        }
        if (!stretches && !OnlyButtons(model))
            row->addStretch(1);
        return widget;
    }
    ColumnLayout column(widget);
    if (model.GetKind() != WidgetKind::Group)
        column.Grid().setContentsMargins(0, 0, 0, 0);
    for (int32 index = 0; index < model.GetChildCount(); ++index)
        AddToColumn(column, *model.GetChild(index));
    column.EndRows(GrowsDown(model));
    AlignAlikeRows(model);
    return widget;
}

void WidgetView::AlignAlikeRows(const IWidget& column) {
    // Rows next to each other that hold the same kinds of widget in the same order line up.
    const auto shape = [](const IWidget& row) {
        std::vector<WidgetKind> kinds;
        if (row.GetKind() == WidgetKind::Row) {
            for (int32 index = 0; index < row.GetChildCount(); ++index)
                kinds.push_back(row.GetChild(index)->GetKind());
        }
        return kinds;
    };
    for (int32 first = 0; first < column.GetChildCount();) {
        const std::vector<WidgetKind> kinds = shape(*column.GetChild(first));
        int32 end = first + 1;
        while (end < column.GetChildCount() && !kinds.empty() && shape(*column.GetChild(end)) == kinds)
            ++end;
        if (end - first > 1)
            AlignLabels(column, first, end);
        first = end;
    }
}

void WidgetView::AlignLabels(const IWidget& column, int32 first, int32 end) {
    // The labels inside the rows take the widest one's width, so that the fields after them start
    // together.
    const auto labels = [this](const IWidget& row) {
        std::vector<QLabel*> found;
        for (int32 index = 1; index < row.GetChildCount(); ++index) {
            if (const Binding* binding = BindingOf(*row.GetChild(index)); binding && binding->label)
                found.push_back(binding->label);
        }
        return found;
    };
    std::vector<int> widths;
    for (int32 row = first; row < end; ++row) {
        const auto found = labels(*column.GetChild(row));
        widths.resize(std::max(widths.size(), found.size()));
        for (std::size_t index = 0; index < found.size(); ++index)
            widths[index] = std::max(widths[index], found[index]->sizeHint().width());
    }
    for (int32 row = first; row < end; ++row) {
        const auto found = labels(*column.GetChild(row));
        for (std::size_t index = 0; index < found.size(); ++index) {
            found[index]->setMinimumWidth(widths[index]);
            found[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

void WidgetView::AddToColumn(ColumnLayout& column, IWidget& child) {
    if (IsLabelledField(child)) {
        QWidget* field = Build(child);
        column.AddRow(LabelFor(child, field), field);
        return;
    }
    if (StartsWithLabelledField(child)) {
        AddLabelledRow(column, child);
        return;
    }
    if (child.GetKind() == WidgetKind::Custom && !child.GetLabel().empty()) {
        // A table with a title: the title above it.
        QWidget* field = Build(child);
        column.AddSpanning(LabelFor(child, field));
        column.AddSpanning(field);
        return;
    }
    if (child.GetKind() == WidgetKind::TextEdit || child.GetKind() == WidgetKind::DropDownList) {
        // A field without a label of its own goes on from the field above: it lines up with the
        // fields, not with the labels.
        column.AddField(Build(child));
        return;
    }
    column.AddSpanning(Build(child));
}

void WidgetView::AddLabelledRow(ColumnLayout& column, IWidget& child) {
    // The first field's label goes into the column of labels; the rest of the row beside it.
    auto* rest = new QWidget;
    bindings_.push_back({&child, rest, nullptr, {}});
    auto* row = new QHBoxLayout(rest);
    row->setContentsMargins(0, 0, 0, 0);
    IWidget& first = *child.GetChild(0);
    QWidget* field = Build(first);
    QLabel* label = LabelFor(first, field);
    row->addWidget(field, Stretches(first) ? 1 : 0);
    bool stretches = Stretches(first);
    // A text that only names the one list or box after it: the pair reads as one labelled field,
    // which takes the column's width as the others do.
    const bool named = child.GetChildCount() == 2 && first.GetKind() == WidgetKind::StaticText &&
                       (child.GetChild(1)->GetKind() == WidgetKind::DropDownList ||
                        child.GetChild(1)->GetKind() == WidgetKind::TextEdit);
    for (int32 index = 1; index < child.GetChildCount(); ++index) {
        AddToRow(*row, *child.GetChild(index), named);
        stretches = stretches || named || Stretches(*child.GetChild(index));
    }
    if (!stretches)
        row->addStretch(1);
    column.AddRow(label, rest);
}

void WidgetView::AddToRow(QLayout& row, IWidget& child, bool stretch) {
    QWidget* field = Build(child);
    if (IsLabelledField(child))
        row.addWidget(LabelFor(child, field));
    auto* box = static_cast<QBoxLayout*>(&row);
    box->addWidget(field, stretch || Stretches(child) ? 1 : 0);
}

QLabel* WidgetView::LabelFor(IWidget& model, QWidget* field) {
    auto* label = new QLabel(Shown(model.GetLabel()));
    label->setBuddy(field);
    if (Binding* binding = BindingOf(model))
        binding->label = label;
    return label;
}

QWidget* WidgetView::BuildLeaf(IWidget& model) {
    QWidget* widget = MakeLeaf(model);
    widget->setObjectName(WidgetObjectName(model.GetWidgetID()));
    if (auto tip = WidgetUtils::GetTipText(model))
        ShowTip(*widget, std::move(*tip));
    bindings_.push_back({&model, widget, nullptr, {}});
    return widget;
}

void WidgetView::ShowTip(QWidget& widget, PMString tip) {
    // Tips are string keys, which the host translates where it shows them.
    tip.SetTranslatable(true);
    widget.setToolTip(Shown(tip));
    // A radio button that a host would draw as an icon has no text: the window has no icons, so its tip
    // names it.
    if (auto* radio = dynamic_cast<QRadioButton*>(&widget); radio && radio->text().isEmpty())
        radio->setText(Shown(tip));
    // So does a button drawn as an icon, for those who cannot see its tip.
    if (auto* button = dynamic_cast<QPushButton*>(&widget); button && button->text().isEmpty())
        button->setAccessibleName(Shown(tip));
}

void WidgetView::PressOnClick(QAbstractButton& button, IWidget& model) {
    IWidget* live = &model;
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [this, live] { Input([live] { return UserInput::Press(*live); }); });
}

QWidget* WidgetView::MakeLeaf(IWidget& model) {
    IWidget* live = &model;
    QWidget* widget = nullptr;
    switch (model.GetKind()) {
    case WidgetKind::StaticText: {
        auto* text = new QLabel;
        text->setWordWrap(!IsLabelledField(model));
        // A wrapped text keeps a reading width: narrower, Qt would stack it a word a line and make
        // the dialog as tall as that.
        if (text->wordWrap())
            text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 24);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        widget = text;
        break;
    }
    case WidgetKind::TextEdit: {
        auto* edit = new QLineEdit;
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, live](const QString& text) {
            Input([live, text] { return UserInput::Type(*live, ToPMString(text)); });
        });
        widget = edit;
        break;
    }
    case WidgetKind::Button: {
        auto* button = new QPushButton(Shown(model.GetLabel()));
        // A button keeps the width of its text, in a column too.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setAutoDefault(false);
        button->setDefault(model.GetWidgetID() == kOKButtonWidgetID);
        PressOnClick(*button, model);
        widget = button;
        break;
    }
    case WidgetKind::CheckBox: {
        auto* box = new QCheckBox(Shown(model.GetLabel()));
        PressOnClick(*box, model);
        widget = box;
        break;
    }
    case WidgetKind::RadioButton: {
        auto* button = new QRadioButton(Shown(model.GetLabel()));
        // The live radio group switches the others off.
        button->setAutoExclusive(false);
        PressOnClick(*button, model);
        widget = button;
        break;
    }
    case WidgetKind::DropDownList: {
        auto* list = new QComboBox;
        // As wide as its entries, and never narrower than a short name: a list still empty (a
        // service's books before the sign-in) lines up with the others.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 18);
        QObject::connect(list, &QComboBox::activated, list, [this, live](int index) {
            Input([live, index] { return UserInput::Pick(*live, index); });
        });
        widget = list;
        break;
    }
    case WidgetKind::ProgressBar: {
        auto* bar = new QProgressBar;
        bar->setRange(0, kProgressScale);
        bar->setTextVisible(false);
        widget = bar;
        break;
    }
    case WidgetKind::Custom:
        if (const InterfacePtr<IQVTableView> table(&model); table) {
            widget = new TableControlView(model, [this] {
                Refresh();
                if (afterInput_)
                    afterInput_();
            });
        } else {
            widget = new OwnerDrawnWidget(model);
        }
        break;
    case WidgetKind::ReferencePoint:
        widget = new ReferencePointWidget([this, live](ReferencePoint point) {
            Input([live, point] { return UserInput::PickReferencePoint(*live, point); });
        });
        break;
    default:
        widget = new QWidget;
        break;
    }
    return widget;
}

void WidgetView::Input(const std::function<InputResult()>& action) {
    if (refreshing_)
        return;
    action();
    // A refused input leaves the live widget as it was, and the redraw shows that.
    Refresh();
    if (afterInput_)
        afterInput_();
}

WidgetView::Binding* WidgetView::BindingOf(const IWidget& model) {
    for (Binding& binding : bindings_) {
        if (binding.model == &model)
            return &binding;
    }
    return nullptr;
}

QWidget* WidgetView::Find(WidgetID id) const {
    for (const Binding& binding : bindings_) {
        if (binding.model->GetWidgetID() == id)
            return binding.widget;
    }
    return nullptr;
}

QWidget* WidgetView::Find(const IWidget& widget) const {
    for (const Binding& binding : bindings_) {
        if (binding.model == &widget)
            return binding.widget;
    }
    return nullptr;
}

bool WidgetView::Refresh() {
    refreshing_ = true;
    bool shownChanged = false;
    for (Binding& binding : bindings_)
        shownChanged = RefreshOne(binding) || shownChanged;
    refreshing_ = false;
    return shownChanged;
}

bool WidgetView::RefreshOne(Binding& binding) {
    IWidget& model = *binding.model;
    QWidget& widget = *binding.widget;
    const QSignalBlocker blocker(&widget);
    // A hidden widget is hidden from its parent, which Qt reads as the person would.
    const bool shownChanged = widget.isHidden() == model.IsShown();
    if (shownChanged)
        widget.setVisible(model.IsShown());
    widget.setEnabled(model.IsEnabled());
    if (binding.label) {
        binding.label->setVisible(model.IsShown());
        binding.label->setEnabled(model.IsEnabled());
    }
    RefreshContent(binding);
    return shownChanged;
}

void WidgetView::RefreshContent(Binding& binding) {
    IWidget& model = *binding.model;
    QWidget& widget = *binding.widget;
    switch (model.GetKind()) {
    case WidgetKind::StaticText: {
        auto& text = static_cast<QLabel&>(widget);
        const QString shown = model.GetText().empty() && !IsLabelledField(model) ? Shown(model.GetLabel())
                                                                                 : Shown(model.GetText());
        if (text.text() != shown)
            text.setText(shown);
        break;
    }
    case WidgetKind::TextEdit: {
        auto& edit = static_cast<QLineEdit&>(widget);
        const QString shown = Shown(model.GetText());
        if (edit.text() != shown)
            edit.setText(shown);
        break;
    }
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton: {
        auto& button = static_cast<QAbstractButton&>(widget);
        if (auto* box = qobject_cast<QCheckBox*>(&button)) {
            box->setTristate(model.GetState() == CheckState::Mixed);
            box->setCheckState(ToQt(model.GetState()));
        } else {
            button.setChecked(model.GetState() == CheckState::On);
        }
        break;
    }
    case WidgetKind::DropDownList:
        RefreshList(binding, static_cast<QComboBox&>(widget));
        break;
    case WidgetKind::ProgressBar:
        static_cast<QProgressBar&>(widget).setValue(static_cast<int>(model.GetValue() * kProgressScale));
        break;
    case WidgetKind::Custom:
        if (auto* table = dynamic_cast<TableControlView*>(&widget)) {
            table->Refresh();
        } else {
            widget.update();
        }
        break;
    case WidgetKind::ReferencePoint:
        if (const InterfacePtr<IReferencePointData> point(&model); point)
            static_cast<ReferencePointWidget&>(widget).Show(point->GetReferencePoint());
        break;
    default:
        break;
    }
}

void WidgetView::RefreshList(Binding& binding, QComboBox& list) {
    const IWidget& model = *binding.model;
    std::vector<QString> entries;
    entries.reserve(static_cast<std::size_t>(model.GetEntryCount()));
    for (int32 index = 0; index < model.GetEntryCount(); ++index)
        entries.push_back(Shown(model.GetEntry(index)));
    // The entries are set again only when they changed, so that the list keeps its state.
    if (entries != binding.entries) {
        list.clear();
        for (const QString& entry : entries)
            list.addItem(entry);
        binding.entries = std::move(entries);
    }
    if (list.currentIndex() != model.GetSelectedIndex())
        list.setCurrentIndex(model.GetSelectedIndex());
}

} // namespace desktop
