#pragma once
// A row of the pagination panel's table: one rule attribute or action, or the "Actions" header.

#include "pagination/api/QVPaginationRuleAction.h"
#include "widgets/api/IQVTableView.h"
#include "widgets/api/QVTableRow.h"

#include <vector>

namespace paginationui {

// Rows are counted: releasing the last reference alone destroys one.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor)
class QVPaginationUIAttributeRow final : public QVTwistableTableRow {
public:
    QVPaginationUIAttributeRow(const QVPaginationRuleAction& record, bool header, int16 indent)
        : record_(record), header_(header), indent_(indent) {}

    const QVPaginationRuleAction& GetRecord() const { return record_; }
    bool IsHeader() const { return header_; }
    int16 GetIndentLevel() const { return indent_; }

    /// The header row: an empty action.
    static QVPaginationUIAttributeRow* MakeHeader() {
        return new QVPaginationUIAttributeRow({static_cast<int16>(RuleActionKind::BringToFront), {}, {}, {}},
                                              true, 0);
    }

private:
    ~QVPaginationUIAttributeRow() override = default;

    QVPaginationRuleAction record_;
    bool header_;
    int16 indent_;
};

/// The row as an attribute row; null for another kind of row.
inline QVPaginationUIAttributeRow* AsAttributeRow(QVTableRow* row) {
    return dynamic_cast<QVPaginationUIAttributeRow*>(row);
}

/// Builds a rule's table again: one "Attributes" column, the rows that `addRows` adds, and the row of the
/// same index selected again when one row alone was selected; then the table is redrawn.
template <typename AddRows> void RebuildRuleTable(IQVTableView& table, AddRows addRows) {
    const std::vector<int32> selected = table.GetSelectedRowIndexes();
    table.SetTableSize(1, 0);
    PMString title("0x92100kQVPaginationAttributesTextKey");
    title.SetTranslatable(true);
    table.SetColumnTitle(0, title.Translate(), 2000);
    addRows(table);
    if (selected.size() == 1)
        table.SelectRow(selected.front());
    if (const InterfacePtr<IQVTableWidgetData> data{&table})
        data->RefreshTable();
}

} // namespace paginationui
