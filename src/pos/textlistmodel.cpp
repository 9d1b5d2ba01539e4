/*
 * Serves rows of text to Qt views as a flat, display-only table. The captions fix the column count
 * and the rows are replaced as a whole; data() reads cells through text(), which answers
 * out-of-range positions with an empty string.
 */
#include "pos/textlistmodel.h"

TextListModel::TextListModel(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), captions_(captions) {}

void TextListModel::setCaptions(const QStringList &captions) {
    captions_ = captions;
    // Only the header texts are announced as changed, so a new list should have as many captions
    // as the old one.
    emit headerDataChanged(Qt::Horizontal, 0, int(captions_.size()) - 1);
}

void TextListModel::setRows(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const QString &TextListModel::text(int row, int column) const {
    static const QString none;
    // A row may be shorter than the captions; its lacking cells read as empty.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= rows_[row].size())
        return none;
    return rows_[row][column];
}

int TextListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant TextListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return text(index.row(), index.column());
}

QVariant TextListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= captions_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_[section];
}
