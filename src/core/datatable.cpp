/*
 * Runs a statement to its end and copies each row into memory, so that the values can be looked up
 * afterwards without the query. Names and values correspond by position alone, which is why a
 * calculated field is appended to the names and to each row together. A lookup by name scans the
 * field list again on each call.
 */
#include "core/datatable.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

int DataTable::column(const QString &field) const {
    // Where two names differ only in letter case, the first one wins.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataTable::value(int row, const QString &field) const {
    const int c = column(field);
    if (row < 0 || row >= rows.size() || c < 0)
        return QVariant();
    // Unlike at(), value() gives an invalid QVariant when the row holds fewer values than there
    // are fields.
    return rows.at(row).value(c);
}

void DataTable::addField(const QString &field, const QVariant &value) {
    fields << field;
    for (QVariantList &row : rows)
        row << value;
}

bool ReadDataTable(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DataTable *out,
                   QString *error, const QStringList &fields) {
    *out = DataTable();
    QSqlQuery q(db);
    // Has to be set before the statement runs; the driver then need not cache rows already passed.
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    const QSqlRecord record = q.record();
    const int columns = record.count();
    if (fields.isEmpty()) {
        for (int c = 0; c < columns; ++c)
            out->fields << record.fieldName(c);
    } else {
        out->fields = fields;
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        out->rows << std::move(row);
    }
    // next() answers false both after the last row and on an error; only lastError() tells them
    // apart.
    if (q.lastError().isValid()) {
        // A read that stopped half-way (a busy or damaged file) must not pass for a short result.
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        *out = DataTable();
        return false;
    }
    return true;
}
