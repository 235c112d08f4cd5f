/*
 * Answers Qt's table queries from the data source's interfaces, keeping only the row and column
 * counts between calls. Those counts are read in Reload, so it must run after records or fields
 * change elsewhere. Cell texts and marks are fetched anew on each query, and edits travel back
 * through setData.
 */
#include "desktop/RecordsModel.h"

#include "core/api/IQVFieldList.h"
#include "core/api/IQVRecordSet.h"
#include "desktop/Text.h"

#include <QFont>

namespace desktop {
namespace {

QString FromView(std::u16string_view text) {
    // The length goes along because a view need not end in a zero.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void RecordsModel::SetDataSource(InterfacePtr<IQVDataSourceState> source) {
    source_ = std::move(source);
    Reload();
}

void RecordsModel::Reload() {
    // The reset makes attached views drop their old indexes. The counts start from 0 within it, so
    // a source lacking either interface leaves no stale size.
    beginResetModel();
    rows_ = 0;
    columns_ = 0;
    if (const InterfacePtr<IQVRecordSet> records(source_.get()); records)
        rows_ = records->GetCount();
    if (const InterfacePtr<IQVFieldList> fields(source_.get()); fields)
        columns_ = fields->GetCount();
    endResetModel();
}

int RecordsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int RecordsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant RecordsModel::data(const QModelIndex& index, int role) const {
    const InterfacePtr<IQVRecordSet> records(source_.get());
    IQVRecord* record = records && index.isValid() ? records->GetRecord(index.row()) : nullptr;
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FromView(record->GetFieldText(index.column()));
    case Qt::TextAlignmentRole: {
        // Numbers line up by their last digit.
        const IQVFieldDefinition* field = record->GetFieldDefinition(index.column());
        return field && field->GetKind() == FieldKind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                              : QVariant();
    }
    case Qt::FontRole:
        // Italics mark a field that the record reports as changed.
        if (record->IsFieldChanged(index.column())) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row titles need no field list: row 0 is titled 1.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const InterfacePtr<IQVFieldList> fields(source_.get());
    const IQVFieldDefinition* field = fields ? fields->GetFieldDefinition(section) : nullptr;
    if (!field)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(field->GetName());
    case Qt::FontRole: {
        QFont font;
        font.setBold(field->GetKeyFlag());
        return font;
    }
    case Qt::ToolTipRole:
        return field->GetKeyFlag() ? QObject::tr("Key field") : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags RecordsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RecordsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const InterfacePtr<IQVRecordSet> records(source_.get());
    // Any role but editing leaves the record null, and the call changes nothing.
    IQVRecord* record =
        records && index.isValid() && role == Qt::EditRole ? records->GetRecord(index.row()) : nullptr;
    if (!record)
        return false;
    const PMString text = ToPMString(value.toString());
    // An editor closed without a change ends here, so the source is not asked to set the same text
    // again.
    if (PMString(record->GetFieldText(index.column())) == text)
        return false;
    // The edit goes to the source, not straight to the record, and a refusal leaves its message
    // for GetLastError.
    if (source_->SetFieldValue(*record, index.column(), text) != kSuccess) {
        lastError_ = QObject::tr("The field could not be changed.");
        return false;
    }
    lastError_.clear();
    // Naming no roles tells views that all may have changed, so the cell's font is asked for again
    // along with its text.
    emit dataChanged(index, index);
    return true;
}

} // namespace desktop
