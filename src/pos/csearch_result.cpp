/*
 * Feeds search hits to a grid one page at a time. open() keeps the connection name and the search
 * boxes and reads the first page; the view then pulls the rest through canFetchMore() and
 * fetchMore(). Each read passes the rowId of the last row held, so rows_ is both the data shown
 * and the reading position. more_ tells whether another page may follow.
 */
#include "pos/csearch_result.h"

#include <QSqlDatabase>
#include <iterator>

ProductSearchModel::ProductSearchModel(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), captions_(captions) {}

void ProductSearchModel::setCaptions(const QStringList &captions) {
    captions_ = captions;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool ProductSearchModel::open(const QString &connection, const ProductSearchBoxes &boxes, QString *error) {
    beginResetModel();
    connection_ = connection;
    boxes_ = boxes;
    // Emptied before the read: readPage() takes its start from the last row held, so old rows
    // would make the new search begin in the middle.
    rows_.clear();
    more_ = false;
    failing_ = false;
    std::optional<std::vector<ProductHit>> first = readPage(error);
    if (first) {
        // A full page means there may be more; a short one ends the list. When the hits fill the
        // last page exactly, one further read comes back empty and ends it.
        more_ = int(first->size()) == ProductSearchPageRows;
        rows_ = std::move(*first);
    } else {
        connection_.clear();
    }
    endResetModel();
    return first.has_value();
}

void ProductSearchModel::clear() {
    beginResetModel();
    connection_.clear();
    boxes_ = {};
    rows_.clear();
    more_ = false;
    failing_ = false;
    endResetModel();
}

const ProductHit *ProductSearchModel::hit(int row) const {
    if (row < 0 || row >= int(rows_.size()))
        return nullptr;
    return &rows_[std::size_t(row)];
}

int ProductSearchModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ProductSearchModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ProductSearchModel::data(const QModelIndex &index, int role) const {
    const ProductHit *h = index.isValid() ? hit(index.row()) : nullptr;
    if (!h || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return index.column() == 0 ? h->code : h->name;
}

QVariant ProductSearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions_.size())
        return captions_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ProductSearchModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && more_;
}

void ProductSearchModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    QString error;
    std::optional<std::vector<ProductHit>> page = readPage(&error);
    // more_ stays true after a failure, so the next scroll tries again.
    if (!page) {
        if (!failing_) {
            failing_ = true;
            emit readFailed(error);
        }
        return;
    }
    failing_ = false;
    more_ = int(page->size()) == ProductSearchPageRows;
    if (page->empty())
        return;
    const int first = int(rows_.size());
    // The last row is inclusive: with 50 rows held and 20 read, the new rows are 50 to 69.
    beginInsertRows(QModelIndex(), first, first + int(page->size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
    endInsertRows();
}

std::optional<std::vector<ProductHit>> ProductSearchModel::readPage(QString *error) const {
    // The false keeps Qt from opening a closed connection by itself.
    const QSqlDatabase db = connection_.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connection_, false);
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database connection is closed.");
        return std::nullopt;
    }
    return SearchProductPage(db, boxes_, rows_.empty() ? 0 : rows_.back().rowId, ProductSearchPageRows, error);
}
