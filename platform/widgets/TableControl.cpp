// The table control's model, its refresh and the handler of clicks, all on the table widget's boss.
#include "host/api/CPMUnknown.h"
#include "host/api/Registration.h"
#include "widgets/api/IQVTableView.h"

namespace widgets {
namespace {

struct Column {
    PMString title;
    int32 width = 0;
    bool key = false;
};

class TableView final : public CPMUnknown<IQVTableView> {
public:
    using CPMUnknown::CPMUnknown;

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
    void RemoveAllRows() override {
        rows_.clear();
        ResetSelection();
    }
    int32 GetRowCount() const override { return static_cast<int32>(rows_.size()); }
    QVTableRow* GetRow(int32 index) const override {
        return index >= 0 && index < GetRowCount() ? rows_[static_cast<std::size_t>(index)].get() : nullptr;
    }

    std::vector<TableRowPtr<>> GetShownRows() const override {
        std::vector<TableRowPtr<>> shown;
        for (const auto& row : rows_)
            AddShown(row.get(), shown);
        return shown;
    }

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
    void SelectRow(int32 index) override {
        const auto shown = GetShownRows();
        for (std::size_t each = 0; each < shown.size(); ++each)
            shown[each]->SetSelected(static_cast<int32>(each) == index);
    }
    std::vector<int32> GetSelection() const override {
        return selectedColumn_ >= 0 ? std::vector<int32>{selectedColumn_} : std::vector<int32>{};
    }
    void SelectColumn(int32 column) override { selectedColumn_ = At(column) ? column : -1; }
    void ResetSelection() override {
        SelectRow(-1);
        selectedColumn_ = -1;
        firstShownRow_ = 0;
    }

    int32 GetFirstShownRow() const override { return firstShownRow_; }
    void SetFirstShownRow(int32 index) override { firstShownRow_ = std::max(index, 0); }

private:
    static void AddShown(QVTableRow* row, std::vector<TableRowPtr<>>& shown) {
        if (!row)
            return;
        shown.emplace_back(row);
        if (!row->IsTwistable())
            return;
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
    Column* At(int32 column) { return const_cast<Column*>(std::as_const(*this).At(column)); }

    std::vector<Column> columns_;
    std::vector<TableRowPtr<>> rows_;
    int32 selectedColumn_ = -1;
    int32 firstShownRow_ = 0;
};

class TableWidgetData final : public CPMUnknown<IQVTableWidgetData> {
public:
    using CPMUnknown::CPMUnknown;

    void RefreshTable() override { ++refreshes_; }
    int64 GetRefreshCount() const override { return refreshes_; }

private:
    int64 refreshes_ = 0;
};

class TableEventHandler final : public CPMUnknown<IQVTableEventHandler> {
public:
    using CPMUnknown::CPMUnknown;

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

private:
    InputResult Reach(InterfacePtr<IQVTableView>& table) const {
        const InterfacePtr<IWidget> widget(Boss());
        table = InterfacePtr<IQVTableView>(Boss());
        if (!widget || !table)
            return InputResult::NotSupported;
        return widget->CanTakeInput() ? InputResult::Done : InputResult::Refused;
    }
    InputResult Tell(TableClick click) const {
        if (const InterfacePtr<IQVTableWidgetData> refresh{Boss()})
            refresh->RefreshTable();
        const ClassID change = click == TableClick::Double ? kQVTableDoubleClickChange : kQVTableClickChange;
        if (const InterfacePtr<ISubject> subject{Boss()})
            subject->Change(change, kQVTableChangeProtocol);
        return InputResult::Done;
    }
};

QV_REGISTER_IMPLEMENTATION(TableView, IQVTableView, kQVTableViewImpl)
QV_REGISTER_IMPLEMENTATION(TableWidgetData, IQVTableWidgetData, kQVTableWidgetDataImpl)
QV_REGISTER_IMPLEMENTATION(TableEventHandler, IQVTableEventHandler, kQVTableEventHandlerImpl)

} // namespace
} // namespace widgets
