#pragma once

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
    bool isEmpty() const { return rows.isEmpty(); }
    // The position of a field, matched without regard to letter case; -1 for none.
    int column(const QString &field) const;
    // An invalid QVariant for a row or field that is not there.
    QVariant value(int row, const QString &field) const;
    QString text(int row, const QString &field) const { return value(row, field).toString(); }
    // Appends a field to every row (a calculated one), filled with value.
    void addField(const QString &field, const QVariant &value = QVariant());
};

// Runs sql with its values bound and reads every row into out, under the names fields gives in the
// statement's column order (the query's own names where fields is empty). False with the database's
// message in *error when the statement fails; out is then left empty.
bool ReadDataTable(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DataTable *out,
                   QString *error = nullptr, const QStringList &fields = QStringList());
