#pragma once

#include "core/datatable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// A read-only grid over some fields of a data table. Numbers are shown in their shortest decimal form
// and right-aligned; the edit role gives the stored value.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows fields (all of the table's when empty) under titles (the field names where none is given).
    void setColumns(const QStringList &fields, const QStringList &titles = QStringList());
    void setTitles(const QStringList &titles);
    void setTable(DataTable table);
    const DataTable &table() const { return table_; }
    // The field a grid column shows.
    QString fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapColumns();

    DataTable table_;
    QStringList fields_;
    QStringList titles_;
    QList<int> map_; // grid column -> table column (-1: not in the table)
};
