#include "reports/engine/sortedlisting.h"

#include "reports/engine/keydictionary.h"
#include "reports/engine/sortedlistingruns.h"

#include "core/growingcolumn.h"
#include "core/lang.h"
#include "core/radixsort.h"
#include "core/readahead.h"
#include "core/rowblock.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Key = unsigned __int128;
constexpr int kMaxKeys = 4; // four ranks of 32 bits fill the packed key

using namespace listingkeys;
using listingruns::CarriedAt;
using listingruns::CarriedRows;
using listingruns::OrderFiles;
using listingruns::RowPair;
using listingruns::SortedRuns;

// The reason a temporary file of the listing failed, in the screen language.
QString scratchFailureText(ScreenLanguage language, const QString &reason) {
    return tri(language, QStringLiteral("(แฟ้มชั่วคราวของรายงาน) "), QStringLiteral("(the report's temporary file) "),
               QStringLiteral("(ໄຟລ໌ຊົ່ວຄາວຂອງລາຍງານ) ")) +
           reason;
}

// The listing's order: held in memory, or, for a listing sorted in runs or carrying its rows' values, in
// temporary files.
class ListingOrder {
public:
    explicit ListingOrder(GrowingColumn<RowPair> held) : held_(std::move(held)), size_(held_.size()) {}
    ListingOrder(std::unique_ptr<OrderFiles> files, std::size_t size, int carriedColumns)
        : files_(std::move(files)), size_(size), carriedColumns_(carriedColumns) {}
    std::size_t size() const { return size_; }
    bool carried() const { return files_ && files_->carried; }
    // The pairs from .. to - 1 into *out.
    bool read(std::size_t from, std::size_t to, std::vector<RowPair> *out, QString *error) const {
        out->resize(to - from);
        if (!files_) {
            for (std::size_t i = from; i < to; ++i)
                (*out)[i - from] = held_[i];
            return true;
        }
        return files_->pairs.readAt(std::int64_t(from * sizeof(RowPair)), out->data(), out->size() * sizeof(RowPair),
                                    error);
    }
    // The carried values of the rows from .. to - 1, one line of *block each. The rows of a stretch of the order
    // come from a stretch of each run: a read for each, in the file's order.
    bool readCarried(std::size_t from, std::size_t to, RowBlock *block, QString *error) const {
        const std::size_t n = to - from;
        std::vector<CarriedAt> places(n);
        if (!files_->places.readAt(std::int64_t(from * sizeof(CarriedAt)), places.data(), n * sizeof(CarriedAt), error))
            return false;
        std::vector<std::uint32_t> byPlace(n);
        for (std::size_t i = 0; i < n; ++i)
            byPlace[i] = std::uint32_t(i);
        std::sort(byPlace.begin(), byPlace.end(),
                  [&places](std::uint32_t a, std::uint32_t b) { return places[a].at < places[b].at; });
        // Rows whose values lie close together are read at once, with what lies between them.
        constexpr std::int64_t kGap = 64 << 10;
        std::string bytes;
        std::vector<std::size_t> inBytes(n);
        for (std::size_t i = 0; i < n;) {
            const std::int64_t begin = places[byPlace[i]].at;
            std::int64_t end = begin + places[byPlace[i]].size;
            std::size_t j = i + 1;
            while (j < n && places[byPlace[j]].at <= end + kGap) {
                end = std::max(end, places[byPlace[j]].at + places[byPlace[j]].size);
                ++j;
            }
            const std::size_t base = bytes.size();
            bytes.resize(base + std::size_t(end - begin));
            if (!readValues(begin, end, bytes.data() + base, error))
                return false;
            for (std::size_t k = i; k < j; ++k)
                inBytes[byPlace[k]] = base + std::size_t(places[byPlace[k]].at - begin);
            i = j;
        }
        block->reset(carriedColumns_, int(n));
        const std::string_view all(bytes);
        for (std::size_t i = 0; i < n; ++i) {
            if (!block->appendEncoded(all.substr(inBytes[i], std::size_t(places[i].size)))) {
                *error = QStringLiteral("a carried row does not read back whole");
                return false;
            }
        }
        return true;
    }

private:
    // Bytes begin .. end - 1 of the runs' file into to, through windows read ahead of them: a print reads a page
    // of rows at a time, a short stretch of each run, one page after another.
    bool readValues(std::int64_t begin, std::int64_t end, char *to, QString *error) const {
        constexpr std::size_t kWindows = 16;
        constexpr std::int64_t kWindowBytes = 256 << 10;
        std::lock_guard<std::mutex> lock(windows_->mutex);
        std::vector<Window> &windows = windows_->list;
        if (windows.empty())
            windows.resize(kWindows);
        Window *w = nullptr;
        for (Window &x : windows) {
            if (x.at >= 0 && begin >= x.at && end <= x.at + std::int64_t(x.bytes.size())) {
                w = &x;
                break;
            }
        }
        if (!w) {
            w = &*std::min_element(windows.begin(), windows.end(),
                                   [](const Window &a, const Window &b) { return a.used < b.used; });
            const std::int64_t size = std::min(std::max(end - begin, kWindowBytes), files_->values->size() - begin);
            w->at = -1;
            w->bytes.resize(std::size_t(std::max(size, end - begin)));
            if (!files_->values->readAt(begin, w->bytes.data(), w->bytes.size(), error))
                return false;
            w->at = begin;
        }
        w->used = ++windows_->used;
        std::memcpy(to, w->bytes.data() + (begin - w->at), std::size_t(end - begin));
        return true;
    }
    struct Window {
        std::int64_t at = -1; // the file's place of its first byte; -1 for none
        std::string bytes;
        std::uint64_t used = 0;
    };
    struct Windows {
        std::mutex mutex;
        std::vector<Window> list;
        std::uint64_t used = 0;
    };
    std::unique_ptr<Windows> windows_ = std::make_unique<Windows>();

    GrowingColumn<RowPair> held_;
    std::unique_ptr<OrderFiles> files_;
    std::size_t size_;
    int carriedColumns_ = 0;
};

int bitWidth(std::uint32_t distinct) {
    int bits = 0;
    while (distinct > 1 && (std::uint64_t(1) << bits) < distinct)
        ++bits;
    return bits;
}

class SortedListing final : public ReportListing {
public:
    SortedListing(const SortedListingPlan &plan, ListingOrder order)
        : connection_(plan.db.connectionName()), pageSql_(plan.pageSql), fields_(plan.fields), rowOf_(plan.rowOf),
          pageColumns_(plan.pageColumns), language_(plan.language), order_(std::move(order)) {}

    QStringList fields() const override { return fields_; }
    int rowCount() const override { return int(order_.size()); }
    bool readRows(int first, int count, DataTable *out, QString *error = nullptr) const override;
    bool visitRows(int first, int count, const RowVisitor &visit, QString *error = nullptr) const override;
    void keepStatements(bool keep) const override;
    bool linesGone() const override { return linesGone_; }

private:
    struct Wanted {
        RowPair pair;
        int at;
        bool operator<(const Wanted &o) const { return pair < o.pair; }
    };
    // The rows from .. to - 1 sorted by rowid, and the page statement's text and values that read them.
    bool wantedOf(int from, int to, std::vector<Wanted> *wanted, QString *sql, QVariantList *binds,
                  QString *error) const;
    bool readChunk(const QSqlDatabase &db, int from, int to, DataTable *out, QString *error) const;
    bool visitChunk(const QSqlDatabase &db, int from, int to, const RowVisitor &visit, bool *stopped,
                    QString *error) const;
    bool visitCarried(int from, int to, const RowVisitor &visit, QString *error) const;
    QString keptSql(QVariantList *binds) const;

    // The page statements kept prepared during a pass, and their texts by their number of rowids.
    mutable std::optional<KeptStatements> kept_;
    mutable std::map<int, QString> keptSql_;

    // The connection by name: a window closes its connection after dropping its listing, and a listing
    // kept longer by mistake then fails to read rather than holding a removed connection open.
    QString connection_;
    QString pageSql_;
    QStringList fields_;
    std::function<QVariantList(const RowScan &)> rowOf_;
    QList<int> pageColumns_;
    ScreenLanguage language_;
    ListingOrder order_;
    mutable std::atomic<bool> linesGone_{false};

    // Notes lines gone since the listing was made; false with the reason then.
    bool refuseGone(QString *error) const {
        linesGone_ = true;
        if (error)
            *error = ListingChangedText(language_);
        return false;
    }
};

// A row copied off the page statement, its fields read from their columns; a computed field makes the
// row's list once, when first asked.
class CopiedRow final : public ListedRow {
public:
    CopiedRow(const QList<int> &columns, const std::function<QVariantList(const RowScan &)> &rowOf)
        : columns_(columns), rowOf_(rowOf) {}
    void moveTo(const RowBlock *block, int line) {
        line_.moveTo(block, line);
        made_ = false;
    }
    QVariant value(int field) const override {
        const int c = columns_.value(field, -1);
        return c >= 0 ? line_.value(c) : computed().value(field);
    }
    bool isNull(int field) const override {
        const int c = columns_.value(field, -1);
        return c >= 0 ? line_.isNull(c) : ListedRow::isNull(field);
    }
    bool isNumber(int field) const override {
        const int c = columns_.value(field, -1);
        return c >= 0 ? (line_.type(c) == SQLITE_INTEGER || line_.type(c) == SQLITE_FLOAT) : ListedRow::isNumber(field);
    }
    QString text(int field) const override {
        const int c = columns_.value(field, -1);
        return c >= 0 ? line_.text(c) : ListedRow::text(field);
    }
    Money money(int field) const override {
        const int c = columns_.value(field, -1);
        return c >= 0 ? line_.money(c) : ListedRow::money(field);
    }

private:
    const QVariantList &computed() const {
        if (!made_) {
            values_ = rowOf_(line_);
            made_ = true;
        }
        return values_;
    }
    const QList<int> &columns_;
    const std::function<QVariantList(const RowScan &)> &rowOf_;
    CopiedLine line_;
    mutable QVariantList values_;
    mutable bool made_ = false;
};

bool SortedListing::readRows(int first, int count, DataTable *out, QString *error) const {
    // A few hundred bound rowids a statement: well inside what a statement takes, and one page is one read.
    constexpr int kChunk = 500;
    *out = DataTable();
    out->fields = fields_;
    const int from = std::max(0, first);
    const int to = int(std::min<qint64>(rowCount(), qint64(first) + std::max(0, count)));
    if (from >= to)
        return true;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    out->rows.reserve(to - from);
    for (int at = from; at < to; at += kChunk) {
        if (!readChunk(db, at, std::min(to, at + kChunk), out, error)) {
            *out = DataTable();
            out->fields = fields_;
            return false;
        }
    }
    return true;
}

bool SortedListing::wantedOf(int from, int to, std::vector<Wanted> *wanted, QString *sql, QVariantList *binds,
                             QString *error) const {
    std::vector<RowPair> pairs;
    QString reason;
    if (!order_.read(std::size_t(from), std::size_t(to), &pairs, &reason)) {
        if (error)
            *error = scratchFailureText(language_, reason);
        return false;
    }
    wanted->clear();
    wanted->reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        wanted->push_back({pairs[i], int(i)});
    std::sort(wanted->begin(), wanted->end());
    QString marks;
    for (std::size_t i = 0; i < wanted->size(); ++i) {
        if (i > 0 && (*wanted)[i].pair.line == (*wanted)[i - 1].pair.line)
            continue;
        *binds << qlonglong((*wanted)[i].pair.line);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    *sql = pageSql_;
    sql->replace(QLatin1String("%1"), marks);
    return true;
}

bool SortedListing::visitRows(int first, int count, const RowVisitor &visit, QString *error) const {
    constexpr int kChunk = 500;
    const int from = std::max(0, first);
    const int to = int(std::min<qint64>(rowCount(), qint64(first) + std::max(0, count)));
    if (order_.carried())
        return visitCarried(from, to, visit, error);
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    bool stopped = false;
    for (int at = from; at < to && !stopped; at += kChunk) {
        if (!visitChunk(db, at, std::min(to, at + kChunk), visit, &stopped, error))
            return false;
    }
    return true;
}

// The rows as the pass read them, in the listing's order, from the temporary files the sort left them in.
// A listing the screen has found changed prints no more than it shows.
bool SortedListing::visitCarried(int from, int to, const RowVisitor &visit, QString *error) const {
    constexpr int kChunk = 2048;
    if (linesGone_)
        return refuseGone(error);
    RowBlock block;
    CopiedRow row(pageColumns_, rowOf_);
    for (int at = from; at < to; at += kChunk) {
        const int end = std::min(to, at + kChunk);
        QString reason;
        if (!order_.readCarried(std::size_t(at), std::size_t(end), &block, &reason)) {
            if (error)
                *error = scratchFailureText(language_, reason);
            return false;
        }
        for (int line = 0; line < end - at; ++line) {
            row.moveTo(&block, line);
            if (!visit(row))
                return true;
        }
    }
    return true;
}

void SortedListing::keepStatements(bool keep) const {
    if (keep && !kept_)
        kept_.emplace();
    else if (!keep)
        kept_.reset();
}

// The page statement for binds while a pass keeps its statements: the rowids are padded (the last one
// repeated) to one of a few counts, so the pass prepares a handful of statements rather than one a page.
QString SortedListing::keptSql(QVariantList *binds) const {
    qsizetype marks = 16;
    while (marks < binds->size())
        marks *= 2;
    QString &sql = keptSql_[int(marks)];
    if (sql.isEmpty()) {
        QString list = QStringLiteral("?");
        for (qsizetype i = 1; i < marks; ++i)
            list += QStringLiteral(",?");
        sql = pageSql_;
        sql.replace(QLatin1String("%1"), list);
    }
    const QVariant last = binds->last();
    while (binds->size() < marks)
        *binds << last;
    return sql;
}

bool SortedListing::visitChunk(const QSqlDatabase &db, int from, int to, const RowVisitor &visit, bool *stopped,
                               QString *error) const {
    QString sql;
    QVariantList binds;
    std::vector<Wanted> wanted;
    if (!wantedOf(from, to, &wanted, &sql, &binds, error))
        return false;
    // The rows come in rowid order: each is copied as it comes, then handed out in the listing's order.
    std::optional<RowScan> scan;
    if (kept_ && !binds.isEmpty()) {
        const QString padded = keptSql(&binds);
        scan.emplace(db, *kept_, padded, binds);
    } else {
        scan.emplace(db, sql, binds);
    }
    RowScan &page = *scan;
    RowBlock block;
    block.reset(page.columnCount(), to - from);
    std::vector<int> lineOf(std::size_t(to - from), -1);
    const int lineAt = page.columnCount() - 2, headAt = page.columnCount() - 1;
    while (page.next()) {
        const Wanted key{{page.int64(lineAt), page.int64(headAt)}, 0};
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), key);
        if (it != wanted.end() && it->pair == key.pair && lineOf[std::size_t(it->at)] < 0) {
            lineOf[std::size_t(it->at)] = block.lineCount();
            block.append(page);
        }
    }
    if (!page.ok()) {
        if (error)
            *error = page.error();
        return false;
    }
    if (std::find(lineOf.begin(), lineOf.end(), -1) != lineOf.end())
        return refuseGone(error);
    CopiedRow row(pageColumns_, rowOf_);
    for (int line : lineOf) {
        row.moveTo(&block, line);
        if (!visit(row)) {
            *stopped = true;
            break;
        }
    }
    return true;
}

bool SortedListing::readChunk(const QSqlDatabase &db, int from, int to, DataTable *out, QString *error) const {
    QString sql;
    QVariantList binds;
    std::vector<Wanted> wanted;
    if (!wantedOf(from, to, &wanted, &sql, &binds, error))
        return false;

    QList<QVariantList> rows(to - from);
    RowScan page(db, sql, binds);
    const int lineAt = page.columnCount() - 2, headAt = page.columnCount() - 1;
    while (page.next()) {
        const Wanted key{{page.int64(lineAt), page.int64(headAt)}, 0};
        const auto it = std::lower_bound(wanted.begin(), wanted.end(), key);
        if (it != wanted.end() && it->pair == key.pair)
            rows[it->at] = rowOf_(page);
    }
    if (!page.ok()) {
        if (error)
            *error = page.error();
        return false;
    }
    // A line deleted since the listing was made (another workstation removed the bill) cannot be shown as
    // the listing found it, and the row count and totals fixed when it opened no longer hold.
    for (const QVariantList &row : rows) {
        if (row.isEmpty())
            return refuseGone(error);
    }
    out->rows += rows;
    return true;
}

} // namespace

namespace {

template <class T> using Buffer = UnsetBuffer<T>;

// A row's packed ranks beside its place, for ranks too wide to share 64 bits with the place.
struct Narrow {
    std::uint64_t key;
    std::uint32_t row;
    void orIn(Key v) { key |= std::uint64_t(v); }
    std::uint64_t bitsAt(int shift) const { return key >> shift; }
    bool sameKey(const Narrow &o) const { return key == o.key; }
};
struct Wide {
    std::uint64_t low, high;
    std::uint32_t row;
    void orIn(Key v) {
        low |= std::uint64_t(v);
        high |= std::uint64_t(v >> 64);
    }
    std::uint64_t bitsAt(int shift) const {
        if (shift >= 64)
            return high >> (shift - 64);
        return shift == 0 ? low : (low >> shift) | (high << (64 - shift));
    }
    bool sameKey(const Wide &o) const { return low == o.low && high == o.high; }
};

// Puts the pairs from .. end - 1 (rows of equal ranks) in rowid order. The pass mostly gives them so already:
// then nothing is moved.
void sortRun(GrowingColumn<RowPair> &pairs, std::size_t from, std::size_t end, std::vector<RowPair> &run) {
    std::size_t i = from + 1;
    while (i < end && !(pairs[i] < pairs[i - 1]))
        ++i;
    if (i >= end)
        return;
    run.clear();
    run.reserve(end - from);
    for (std::size_t j = from; j < end; ++j)
        run.push_back(pairs[j]);
    std::sort(run.begin(), run.end());
    for (std::size_t j = from; j < end; ++j)
        pairs[j] = run[j - from];
}

// Puts the pairs in the order of the sorted items, each of which names its pair's place by rowOf: in place,
// along the cycles of the order, so that no second column of pairs is written (a placed item is marked by
// setRow with its own place). Then the rows of equal ranks, side by side, go in rowid order among themselves.
template <class Item, class SameKey, class RowOf, class SetRow>
void orderInPlace(GrowingColumn<RowPair> &pairs, Buffer<Item> &items, SameKey same, RowOf rowOf, SetRow setRow) {
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (rowOf(items[i]) == i)
            continue;
        const RowPair first = pairs[i];
        for (std::size_t j = i;;) {
            const std::size_t from = rowOf(items[j]);
            setRow(items[j], j);
            if (from == i) {
                pairs[j] = first;
                break;
            }
            pairs[j] = pairs[from];
            j = from;
        }
    }
    std::vector<RowPair> run;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && same(items[end], items[i]))
            ++end;
        if (end - i > 1)
            sortRun(pairs, i, end, run);
        i = end;
    }
}

// The n rows as items of their keys' ranks, sorted by them; afterColumn(c) runs once column c is taken in.
template <class Item, class AfterColumn>
Buffer<Item> rankSorted(std::size_t n, const std::vector<KeyDictionary> &dictionaries,
                        const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits,
                        AfterColumn afterColumn) {
    Buffer<Item> items(n);
    for (std::size_t r = 0; r < n; ++r) {
        items[r] = Item{};
        items[r].row = std::uint32_t(r);
    }
    for (std::size_t c = 0; c < dictionaries.size(); ++c) {
        const GrowingColumn<std::uint32_t> &ids = dictionaries[c].ids();
        if (shift[c] < 128) {
            for (std::size_t r = 0; r < n; ++r)
                items[r].orIn(Key(ranks[c][ids[r]]) << shift[c]);
        }
        afterColumn(c);
    }
    RadixSort(items, 0, bits, [](const Item &item, int s) { return item.bitsAt(s); });
    return items;
}

template <class Item>
void sortApart(GrowingColumn<RowPair> &pairs, std::vector<KeyDictionary> &dictionaries,
               const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits) {
    // A column's ids go as soon as they are taken in: the sort's peak is the items, not the items and the ids.
    Buffer<Item> items = rankSorted<Item>(pairs.size(), dictionaries, ranks, shift, bits,
                                          [&](std::size_t c) { dictionaries[c].dropIds(); });
    orderInPlace(
        pairs, items, [](const Item &a, const Item &b) { return a.sameKey(b); },
        [](const Item &item) { return std::size_t(item.row); },
        [](Item &item, std::size_t at) { item.row = std::uint32_t(at); });
}

// Puts the rows in listing order: by each key's rank (the first key first), then by the line's and the
// header's rowid. The dictionaries' ids are used up.
void sortPairs(GrowingColumn<RowPair> &pairs, std::vector<KeyDictionary> &dictionaries,
               const std::vector<std::vector<std::uint32_t>> &ranks, const std::vector<int> &shift, int bits) {
    const std::size_t n = pairs.size();
    const int rowBits = bitWidth(std::uint32_t(n));
    if (bits + rowBits > 64) {
        if (bits <= 64)
            sortApart<Narrow>(pairs, dictionaries, ranks, shift, bits);
        else
            sortApart<Wide>(pairs, dictionaries, ranks, shift, bits);
        return;
    }
    if (bits == 0) {
        // No key, or one value of every key: the rows are one run.
        for (KeyDictionary &d : dictionaries)
            d.dropIds();
        std::vector<RowPair> run;
        sortRun(pairs, 0, n, run);
        return;
    }
    // Most listings: the ranks and the row's place packed into one number, so the sort moves 8 bytes a row.
    Buffer<std::uint64_t> packed(n);
    for (std::size_t r = 0; r < n; ++r)
        packed[r] = r;
    for (std::size_t c = 0; c < dictionaries.size(); ++c) {
        const GrowingColumn<std::uint32_t> &ids = dictionaries[c].ids();
        // A key of one value has no bits (and may stand at the very top, where no shift reaches).
        if (shift[c] + rowBits < 64) {
            for (std::size_t r = 0; r < n; ++r)
                packed[r] |= std::uint64_t(ranks[c][ids[r]]) << (shift[c] + rowBits);
        }
        dictionaries[c].dropIds();
    }
    // The places are in order already and the sort keeps the order of equal ranks: only the ranks are sorted.
    RadixSort(packed, rowBits, bits, [](std::uint64_t v, int s) { return v >> s; });
    const std::uint64_t rowMask = rowBits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << rowBits) - 1;
    orderInPlace(
        pairs, packed, [&](std::uint64_t a, std::uint64_t b) { return (a >> rowBits) == (b >> rowBits); },
        [&](std::uint64_t v) { return std::size_t(v & rowMask); },
        [&](std::uint64_t &v, std::size_t at) { v = (v & ~rowMask) | std::uint64_t(at); });
}

// The ranks of every key's values (the dictionaries flushed), each key's place in the packed ranks, the last
// key lowest; returns the bits the ranks take.
int rankKeys(std::vector<KeyDictionary> &dictionaries, TextEncoding encoding,
             std::vector<std::vector<std::uint32_t>> *ranks, std::vector<int> *shift) {
    const std::size_t k = dictionaries.size();
    ranks->assign(k, {});
    shift->assign(k, 0);
    int bits = 0;
    for (std::size_t c = k; c-- > 0;) {
        dictionaries[c].flush();
        std::uint32_t distinct = 0;
        (*ranks)[c] = dictionaries[c].ranks(encoding, &distinct);
        (*shift)[c] = bits;
        bits += bitWidth(distinct);
    }
    return bits;
}

// The values a run's rows carry, by their place in the pass: one buffer, and where each row's begin. The
// buffer is not cleared before it is written: a run's tens of megabytes set to zero first, for every run,
// cost a tenth of the sort.
struct CarriedValues {
    std::unique_ptr<char[]> room;
    std::size_t capacity = 0, used = 0;
    GrowingColumn<std::uint64_t> starts;
    std::size_t size() const { return used; }
    std::string_view of(std::size_t row) const {
        const std::uint64_t end = row + 1 < starts.size() ? starts[row + 1] : used;
        return std::string_view(room.get() + starts[row], end - starts[row]);
    }
    // The next row's values, written at what this returns.
    char *addRow(std::size_t bytes, std::size_t roomFirst) {
        if (used + bytes > capacity) {
            const std::size_t grown = std::max({used + bytes, capacity * 2, roomFirst});
            std::unique_ptr<char[]> more(new char[grown]); // left as it is: every byte used is written
            if (used > 0)
                std::memcpy(more.get(), room.get(), used);
            room = std::move(more);
            capacity = grown;
        }
        starts.push_back(used);
        char *at = room.get() + used;
        used += bytes;
        return at;
    }
    // Empty for the next run, keeping the room taken: touching new memory for every run costs more than
    // filling it.
    void restart() {
        used = 0;
        starts.restart();
    }
    void release() {
        room.reset();
        capacity = used = 0;
        starts.clear();
    }
};

// Sorts a run as sortPairs does and adds it to runs, a group of rows of equal keys at a time with the keys'
// order bytes (and the rows' carried values, when carried is given).
template <class Item>
bool writeRun(const GrowingColumn<RowPair> &pairs, const CarriedValues *carried,
              const std::vector<KeyDictionary> &dictionaries, const std::vector<std::vector<std::uint32_t>> &ranks,
              const std::vector<int> &shift, int bits, TextEncoding encoding, SortedRuns *runs, QString *error) {
    const std::size_t n = pairs.size();
    const Buffer<Item> items = rankSorted<Item>(n, dictionaries, ranks, shift, bits, [](std::size_t) {});
    std::string key;
    std::vector<RowPair> group;
    std::vector<std::uint32_t> places;
    CarriedRows values;
    const auto byPair = [&](std::uint32_t a, std::uint32_t b) { return pairs[a] < pairs[b]; };
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && items[end].sameKey(items[i]))
            ++end;
        key.clear();
        for (const KeyDictionary &d : dictionaries)
            d.appendOrderBytes(d.ids()[items[i].row], encoding, &key);
        places.clear();
        for (std::size_t j = i; j < end; ++j)
            places.push_back(items[j].row);
        if (!std::is_sorted(places.begin(), places.end(), byPair))
            std::sort(places.begin(), places.end(), byPair);
        group.clear();
        values.clear();
        for (const std::uint32_t place : places) {
            group.push_back(pairs[place]);
            if (carried)
                values.push_back(carried->of(place));
        }
        if (!runs->addGroup(key, group, values, error))
            return false;
        i = end;
    }
    runs->endRun();
    return true;
}

// The rows of a pass, sorted in memory when they fit one run; a longer pass is sorted in runs kept in a
// temporary file and merged. A listing that carries its rows' values always goes through runs: one run of
// them is kept in memory.
class RunSorter {
public:
    RunSorter(const SortedListingPlan &plan, TextEncoding encoding)
        : plan_(plan), encoding_(encoding), rowsPerRun_(std::size_t(std::max(1, plan.rowsPerRun))),
          carried_(plan.carriedFrom >= 0), dictionaries_(std::size_t(plan.keyCount)), runs_(plan.language) {}

    bool add(const CopiedLine &line, QString *error) {
        // A full run is sorted away once a line more comes: a listing of one run stays in memory.
        if ((pairs_.size() >= rowsPerRun_ || values_.size() >= kRunBytes) && !spill(&runs_, error))
            return false;
        const RowPair pair{line.int64(0), line.int64(1)};
        const bool sameHeader = !pairs_.empty() && pairs_.back().head == pair.head;
        pairs_.push_back(pair);
        for (std::size_t c = 0; c < dictionaries_.size(); ++c) {
            if (sameHeader && plan_.headerKeys.value(qsizetype(c)))
                dictionaries_[c].repeat();
            else
                dictionaries_[c].add(line, 2 + int(c));
        }
        if (carried_) {
            carriedColumns_ = line.columnCount() - plan_.carriedFrom;
            const std::size_t bytes = line.encodedSize(plan_.carriedFrom);
            char *to = values_.addRow(bytes, kRunBytes + (kRunBytes >> 3));
            line.encodeTo(plan_.carriedFrom, to);
        }
        return true;
    }

    // The listing's order, once every row is added.
    bool finish(std::optional<ListingOrder> *order, QString *error) {
        if (runs_.runCount() == 0 && !carried_) {
            std::vector<std::vector<std::uint32_t>> ranks;
            std::vector<int> shift;
            const int bits = rankKeys(dictionaries_, encoding_, &ranks, &shift);
            sortPairs(pairs_, dictionaries_, ranks, shift, bits);
            order->emplace(std::move(pairs_));
            return true;
        }
        if (runs_.runCount() == 0) {
            SortedRuns inMemory(plan_.language, true);
            if (!spill(&inMemory, error))
                return false;
            pairs_.clear();
            values_.release();
            return merge(inMemory, true, order, error);
        }
        if (!pairs_.empty() && !spill(&runs_, error))
            return false;
        pairs_.clear();
        values_.release();
        return merge(runs_, false, order, error);
    }

private:
    // A run's carried values in memory at most: a few tens of megabytes, whatever the listing's length.
    static constexpr std::size_t kRunBytes = std::size_t(32) << 20;

    bool merge(SortedRuns &runs, bool inMemory, std::optional<ListingOrder> *order, QString *error) {
        auto files = std::make_unique<OrderFiles>(plan_.language, carried_, inMemory);
        if (!runs.merge(files.get(), error))
            return false;
        order->emplace(std::move(files), std::size_t(runs.rowCount()), carriedColumns_);
        return true;
    }

    // Sorts the run the rows since the last one make, into runs.
    bool spill(SortedRuns *runs, QString *error) {
        std::vector<std::vector<std::uint32_t>> ranks;
        std::vector<int> shift;
        const int bits = rankKeys(dictionaries_, encoding_, &ranks, &shift);
        const CarriedValues *carried = carried_ ? &values_ : nullptr;
        const bool written =
            bits <= 64 ? writeRun<Narrow>(pairs_, carried, dictionaries_, ranks, shift, bits, encoding_, runs, error)
                       : writeRun<Wide>(pairs_, carried, dictionaries_, ranks, shift, bits, encoding_, runs, error);
        pairs_.restart();
        values_.restart();
        for (KeyDictionary &d : dictionaries_) {
            if (d.valueCount() <= kKeptValues && d.valueBytes() <= kKeptBytes)
                d.nextRun();
            else
                d = KeyDictionary();
        }
        return written;
    }

    // A key's values kept from one run to the next at most: a shop's product names are a few megabytes, a
    // key of nearly a value a line (a bill's number) starts afresh each run, as its memory would grow with
    // the listing.
    static constexpr std::size_t kKeptValues = std::size_t(1) << 17;
    static constexpr std::size_t kKeptBytes = std::size_t(16) << 20;

    const SortedListingPlan &plan_;
    const TextEncoding encoding_;
    const std::size_t rowsPerRun_;
    const bool carried_;
    int carriedColumns_ = 0;
    GrowingColumn<RowPair> pairs_;
    CarriedValues values_;
    std::vector<KeyDictionary> dictionaries_;
    SortedRuns runs_;
};

} // namespace

SortedListingBuild BuildSortedListing(const SortedListingPlan &plan) {
    SortedListingBuild b;
    if (plan.keyCount < 0 || plan.keyCount > kMaxKeys) {
        b.error = QStringLiteral("a listing sorts by at most %1 keys").arg(kMaxKeys);
        return b;
    }
    RunSorter sorter(plan, textEncodingOf(plan.db));
    QString scratchError;
    {
        // SQLite steps the pass on a thread of its own while the keys and totals are taken here.
        RowScan scan(plan.db, plan.scanSql, plan.scanBinds);
        ReadAheadPass pass;
        pass.beforeFirstLine = plan.beforeFirstLine;
        pass.linesPerBlock = plan.linesPerBlock;
        pass.perLine = [&](const CopiedLine &line, QString *error) {
            if (plan.addToTotals && !plan.addToTotals(line, error))
                return false;
            if (sorter.add(line, &scratchError))
                return true;
            *error = scratchFailureText(plan.language, scratchError);
            return false;
        };
        const ReadAheadResult read = ReadAhead(scan, pass);
        if (!read.ok) {
            b.error = read.error;
            b.sqlError = read.sqlError;
            return b;
        }
    }
    std::optional<ListingOrder> order;
    if (!sorter.finish(&order, &scratchError)) {
        b.error = scratchFailureText(plan.language, scratchError);
        return b;
    }
    b.listing = std::make_shared<SortedListing>(plan, std::move(*order));
    b.ok = true;
    return b;
}
