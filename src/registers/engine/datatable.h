#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A query result read whole, so that no read lock stays open while the user looks at a grid: field
// names in the query's order and one list of values per row.
struct DataTable {
    QStringList fields;
    QList<QVariantList> rows;

    int rowCount() const { return int(rows.size()); }
    // The position of a field, matched without regard to letter case; -1 for none.
    int column(const QString &field) const;
    // An invalid QVariant for a row or field that is not there.
    QVariant value(int row, const QString &field) const;
    QString text(int row, const QString &field) const { return value(row, field).toString(); }
    // Appends a field to every row (a calculated one), filled with value.
    void addField(const QString &field, const QVariant &value = QVariant());
};

// Runs sql with its values bound and reads every row into out (field names as the query gives
// them). False with the database's message in *error when the statement fails.
bool ReadDataTable(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DataTable *out,
                   QString *error = nullptr);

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
