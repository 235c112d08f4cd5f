#pragma once
// The records of one data source as a Qt table model. The view asks only for the cells it shows, so a
// source of any size costs the rows on screen; an edit goes through the data source, as a person's.

#include "core/api/IQVDataSourceState.h"

#include <QAbstractTableModel>

namespace desktop {

class RecordsModel final : public QAbstractTableModel {
public:
    /// Shows the data source (null: none); reads what it holds now.
    void SetDataSource(InterfacePtr<IQVDataSourceState> source);
    const InterfacePtr<IQVDataSourceState>& GetDataSource() const { return source_; }
    /// Reads the data source again after it changed behind the model.
    void Reload();
    /// The message of the last edit that the data source refused.
    const QString& GetLastError() const { return lastError_; }

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    InterfacePtr<IQVDataSourceState> source_;
    int rows_ = 0;
    int columns_ = 0;
    QString lastError_;
};

} // namespace desktop
