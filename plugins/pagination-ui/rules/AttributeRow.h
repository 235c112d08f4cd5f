#pragma once
// A row of the pagination panel's table: one rule attribute or action, or the "Actions" header.

#include "pagination/api/QVPaginationRuleAction.h"
#include "widgets/api/QVTableRow.h"

namespace paginationui {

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

} // namespace paginationui
