/*
 * Reads a query result whole into memory and presents it to Qt views as a read-only grid.
 * ReadDataTable fills a DataTable; setTable moves such a table into the model, and setColumns
 * picks the fields and titles to show, before or after the table arrives. Both rebuild the map
 * from grid column to table column inside a model reset, and data() and fieldAt() find their
 * column through that map.
 */
#include "registers/engine/datatable.h"

#include "core/database.h"
#include "core/money.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The first match wins, so a later field whose name differs only in case can't be reached by name.
int DataTable::column(const QString &field) const {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant DataTable::value(int row, const QString &field) const {
    const int c = column(field);
    // The last test covers a row with fewer values than there are fields; both lists are public
    // and can be filled separately.
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows.at(row).size())
        return QVariant();
    return rows.at(row).at(c);
}

void DataTable::addField(const QString &field, const QVariant &value) {
    fields << field;
    for (QVariantList &row : rows)
        row << value;
}

bool ReadDataTable(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, DataTable *out,
                   QString *error) {
    *out = DataTable();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    const QSqlRecord record = q.record();
    const int n = record.count();
    for (int c = 0; c < n; ++c)
        out->fields << record.fieldName(c);
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << q.value(c);
        out->rows << std::move(row);
    }
    // next() returns false at the end of the rows and also on a failed fetch, and only the error
    // tells them apart. The rows read so far are dropped, so a caller can't take part of a result
    // for the whole.
    if (q.lastError().type() != QSqlError::NoError) {
        if (error)
            *error = q.lastError().text();
        *out = DataTable();
        return false;
    }
    return true;
}

void DataTableModel::setColumns(const QStringList &fields, const QStringList &titles) {
    beginResetModel();
    fields_ = fields;
    titles_ = titles;
    mapColumns();
    endResetModel();
}

void DataTableModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // With no columns the last section would be -1, so nothing is announced.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DataTableModel::setTable(DataTable table) {
    beginResetModel();
    table_ = std::move(table);
    mapColumns();
    endResetModel();
}

// Has to run inside a model reset whenever fields_ or table_ changes, or map_ would point at
// columns of the old table. With fields b and x over a table holding a and b, map_ becomes 1, -1:
// x keeps its grid column but its cells stay empty.
void DataTableModel::mapColumns() {
    map_.clear();
    if (fields_.isEmpty()) {
        for (int c = 0; c < table_.fields.size(); ++c)
            map_ << c;
        return;
    }
    for (const QString &f : fields_)
        map_ << table_.column(f);
}

QString DataTableModel::fieldAt(int column) const {
    if (column < 0 || column >= map_.size())
        return QString();
    return fields_.isEmpty() ? table_.fields.value(map_.at(column)) : fields_.at(column);
}

int DataTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : table_.rowCount();
}

int DataTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(map_.size());
}

namespace {

bool isNumber(const QVariant &v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong;
}

} // namespace

QVariant DataTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() >= map_.size() || index.row() >= table_.rowCount())
        return QVariant();
    const int c = map_.at(index.column());
    const QVariantList &row = table_.rows.at(index.row());
    const QVariant v = c >= 0 && c < row.size() ? row.at(c) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // A null value can still report a numeric type, so it is caught before the conversion to
        // Money.
        if (v.isNull())
            return QString();
        return isNumber(v) ? Money::fromVariant(v).toString() : v.toString();
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        return isNumber(v) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && section < titles_.size() && !titles_.at(section).isEmpty())
        return titles_.at(section);
    return fieldAt(section);
}
