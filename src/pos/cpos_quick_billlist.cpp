/*
 * Feeds a grid with the bills of one series without loading them all. The row count comes from the
 * series read at opening, and the rows are fetched in pages of 200 as data() asks for them. data()
 * goes through page(), which answers from the held pages or lets readPage() fetch the missing one.
 * The held pages and their order of use are mutable, so even const calls change them; open() and
 * clear() empty them inside a model reset.
 */
#include "pos/cpos_quick_billlist.h"

#include <algorithm>

BillListModel::BillListModel(QObject *parent) : QAbstractTableModel(parent) {}

// On failure the series is replaced by an empty one and the reset is still completed, so attached
// views drop the old rows.
bool BillListModel::open(const QSqlDatabase &db, const QString &key, QString *error) {
    beginResetModel();
    pages_.clear();
    recent_.clear();
    db_ = db;
    const std::optional<BillSeries> series = ReadBillSeries(db, key, error);
    series_ = series ? *series : BillSeries();
    endResetModel();
    return series.has_value();
}

void BillListModel::clear() {
    beginResetModel();
    pages_.clear();
    recent_.clear();
    series_ = BillSeries();
    db_ = QSqlDatabase();
    endResetModel();
}

int BillListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : series_.count;
}

int BillListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : BillListColumns;
}

QVariant BillListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Row 450 is on page 2 (450 / 200) at position 50 (450 % 200).
    const std::vector<ListedBill> *rows = page(index.row() / PageRows);
    const std::size_t at = std::size_t(index.row() % PageRows);
    if (!rows || at >= rows->size())
        return QVariant();
    return rows->at(at).values.value(index.column());
}

QVariant BillListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) &&
        captions_.contains(section))
        return captions_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Captions are kept apart from the bills, so they outlast open() and clear().
bool BillListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= BillListColumns ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    captions_.insert(section, value);
    emit headerDataChanged(orientation, section, section);
    return true;
}

int BillListModel::rowOfBill(const QString &number) const {
    if (!db_.isValid())
        return -1;
    return BillListRow(db_, series_, number).value_or(-1);
}

int BillListModel::heldRows() const {
    int rows = 0;
    for (const auto &[number, page] : pages_)
        rows += int(page.size());
    return rows;
}

const std::vector<ListedBill> *BillListModel::page(int number) const {
    auto found = pages_.find(number);
    if (found == pages_.end()) {
        std::optional<std::vector<ListedBill>> rows = readPage(number);
        // An unreadable page shows empty rows; the next paint tries again.
        if (!rows)
            return nullptr;
        // The new page goes to the front before the oldest is dropped from the back, so it is
        // never the one erased. Erasing from a std::map leaves the other entries in place, so the
        // returned pointer holds until its own page is dropped or the list is reset.
        found = pages_.emplace(number, std::move(*rows)).first;
        recent_.push_front(number);
        while (int(recent_.size()) > HeldPages) {
            pages_.erase(recent_.back());
            recent_.pop_back();
        }
    } else if (recent_.front() != number) {
        recent_.remove(number);
        recent_.push_front(number);
    }
    return &found->second;
}

// A page next to one held continues from its edge bill along the index; any other is counted from the
// nearer end of the series.
std::optional<std::vector<ListedBill>> BillListModel::readPage(int number) const {
    if (!db_.isValid())
        return std::nullopt;
    // With 450 bills, page 2 starts at 400 and has 50 rows left; page 3 would have -150 and comes
    // back empty.
    const int first = number * PageRows;
    const int limit = std::min(PageRows, series_.count - first);
    if (limit <= 0)
        return std::vector<ListedBill>();
    const auto next = pages_.find(number + 1);
    if (next != pages_.end() && !next->second.empty())
        return ReadBillPage(db_, series_, PageFrom::Before, 0, &next->second.front(), limit);
    // The previous page serves only when it is full, because only then is its last bill the direct
    // neighbour of this page.
    const auto previous = pages_.find(number - 1);
    if (previous != pages_.end() && int(previous->second.size()) == PageRows)
        return ReadBillPage(db_, series_, PageFrom::After, 0, &previous->second.back(), limit);
    // With 1000 bills, page 4 has first 800 and fromEnd 0, so it is read from the end with nothing
    // to skip; page 1 skips 200 from the start.
    const int fromEnd = series_.count - (first + limit);
    if (first <= fromEnd)
        return ReadBillPage(db_, series_, PageFrom::Start, first, nullptr, limit);
    return ReadBillPage(db_, series_, PageFrom::End, fromEnd, nullptr, limit);
}
