/*
 * Presents a DataTable to Qt views as a read-only grid. setTable takes over the rows and
 * setColumns picks the fields and titles; they may come in either order, since each rebuilds the
 * column map from whatever the other has left. data() goes from grid column through that map to
 * the stored value, then formats or aligns it by role.
 */
#include "registers/engine/datatablemodel.h"

#include "core/listedrow.h"
#include "core/money.h"

void DataTableModel::setColumns(const QStringList &fields, const QStringList &titles) {
    beginResetModel();
    fields_ = fields;
    titles_ = titles;
    mapColumns();
    endResetModel();
}

void DataTableModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // A title change leaves rows and columns alone, so a header signal is enough and the view
    // needs no reset.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void DataTableModel::setTable(DataTable table) {
    beginResetModel();
    table_ = std::move(table);
    mapColumns();
    endResetModel();
}

void DataTableModel::mapColumns() {
    map_.clear();
    // Without chosen fields the map is the identity: a table of three fields gives 0, 1, 2.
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

QVariant DataTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() >= map_.size() || index.row() >= table_.rowCount())
        return QVariant();
    const int c = map_.at(index.column());
    const QVariantList &row = table_.rows.at(index.row());
    // A field missing from the table (-1) or a row that is too short gives an invalid value, shown
    // as an empty cell.
    const QVariant v = c >= 0 && c < row.size() ? row.at(c) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull())
            return QString();
        return IsNumberValue(v) ? Money::fromVariant(v).toString() : v.toString();
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole:
        return IsNumberValue(v) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A missing or empty title falls back to the field name, so the title list may be shorter than
    // the field list.
    if (section >= 0 && section < titles_.size() && !titles_.at(section).isEmpty())
        return titles_.at(section);
    return fieldAt(section);
}
