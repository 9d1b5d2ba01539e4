/*
 * Feeds the product grid from a small cache of row pages. data asks rowAt, which finds the page in
 * pages_ or reads it and drops the page unused for longest. open fixes the connection name, order
 * and row count that the later reads and locate depend on, so it has to succeed first. The cache
 * and the failure flag are mutable because painting reaches them through const methods.
 */
#include "pos/productlistmodel.h"

#include <QSqlDatabase>
#include <QTimer>

namespace {

constexpr int kPageRows = 200;
// A screen of the grid with a page before and after it, whichever way it scrolls.
constexpr std::size_t kPagesKept = 4;

// The order is tied to the switch in data, and the length is the column count: a new column needs
// a change in both places.
const QStringList kColumnNames = {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_brand"),
                                  QStringLiteral("inven_no")};

} // namespace

ProductListModel::ProductListModel(QObject *parent) : QAbstractTableModel(parent), headers_(kColumnNames) {}

bool ProductListModel::open(const QString &connection, ProductLookupOrder order, QString *error) {
    beginResetModel();
    connection_ = connection;
    order_ = order;
    // Cached pages are numbered by position in the old order, so they would show wrong rows under
    // the new one.
    pages_.clear();
    failing_ = false;
    // The false keeps Qt from opening a closed connection by itself. An empty product table still
    // counts as open, with 0 rows and its columns shown.
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    const std::optional<int> count = CountProductList(db, error);
    open_ = count.has_value();
    count_ = count.value_or(0);
    if (!open_)
        connection_.clear();
    endResetModel();
    return open_;
}

void ProductListModel::clear() {
    beginResetModel();
    connection_.clear();
    open_ = false;
    count_ = 0;
    pages_.clear();
    failing_ = false;
    headers_ = kColumnNames;
    endResetModel();
}

int ProductListModel::locate(ProductLookupOrder column, const QString &text, QString *error) {
    if (!open_)
        return -1;
    const std::optional<int> row =
        LocateInProductList(QSqlDatabase::database(connection_, false), order_, column, text, error);
    // A product written since the list was counted may stand past its end.
    return row && *row < count_ ? *row : -1;
}

const ProductListRow *ProductListModel::rowAt(int row) const {
    // Row 450 is in page 2, which starts at row 400, at position 50.
    const int number = row / kPageRows;
    for (auto it = pages_.begin(); it != pages_.end(); ++it) {
        if (it->number != number)
            continue;
        if (it != pages_.begin()) {
            // Taken out before the erase, which ends the iterator; the page then goes to the front
            // as the latest used.
            Page used = std::move(*it);
            pages_.erase(it);
            pages_.push_front(std::move(used));
        }
        const std::vector<ProductListRow> &rows = pages_.front().rows;
        const std::size_t at = std::size_t(row - number * kPageRows);
        // A page can be shorter than the count promised when products were removed since. The
        // pointer leads into the cache, so data copies from it at once.
        return at < rows.size() ? &rows[at] : nullptr;
    }
    QString error;
    std::optional<std::vector<ProductListRow>> rows =
        ReadProductListPage(QSqlDatabase::database(connection_, false), order_, number * kPageRows, kPageRows, &error);
    if (!rows) {
        if (!failing_) {
            failing_ = true;
            // Told after the paint that asked for the rows, not inside it.
            auto *self = const_cast<ProductListModel *>(this);
            QTimer::singleShot(0, self, [self, error] { emit self->readFailed(error); });
        }
        // Nothing is cached for a failed page, so the next request for its rows reads again.
        return nullptr;
    }
    failing_ = false;
    pages_.push_front({number, std::move(*rows)});
    if (pages_.size() > kPagesKept)
        pages_.pop_back();
    const std::size_t at = std::size_t(row - number * kPageRows);
    return at < pages_.front().rows.size() ? &pages_.front().rows[at] : nullptr;
}

int ProductListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count_;
}

int ProductListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !open_ ? 0 : int(kColumnNames.size());
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const ProductListRow *r = rowAt(index.row());
    if (!r)
        return QVariant();
    switch (index.column()) {
    case 0:
        return r->code;
    case 1:
        return r->name;
    case 2:
        return r->brand;
    case 3:
        return r->place;
    default:
        return QVariant();
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 &&
        section < headers_.size())
        return headers_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ProductListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= headers_.size())
        return false;
    // Changes the caption alone; open keeps it, while clear puts the column names back.
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
