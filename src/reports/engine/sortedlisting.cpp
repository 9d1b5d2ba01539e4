#include "reports/engine/sortedlisting.h"

#include <QSqlDatabase>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Key = unsigned __int128;
constexpr int kMaxKeys = 4; // four ranks of 32 bits fill the packed key

struct RowPair {
    std::int64_t line;
    std::int64_t head;
    friend bool operator<(const RowPair &a, const RowPair &b) {
        return a.line != b.line ? a.line < b.line : a.head < b.head;
    }
    friend bool operator==(const RowPair &a, const RowPair &b) = default;
};

// SQLite's storage classes in the order ORDER BY puts them.
enum Kind : std::uint8_t { Null, Integer, Real, Text, Blob };

int classOf(Kind k) {
    switch (k) {
    case Null:
        return 0;
    case Integer:
    case Real:
        return 1;
    case Text:
        return 2;
    case Blob:
        break;
    }
    return 3;
}

template <class T> int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The distinct values of one sort key and their order. The same value comes in runs (the lines of one
// bill), so the previous row's value is tried before the table.
class KeyDictionary {
public:
    std::uint32_t intern(const RowScan &scan, int c);
    // The rank of each value by SQLite's ORDER BY (binary collation): NULL, then numbers by value, then
    // texts byte by byte (a prefix first), then blobs; equal values share a rank. *distinct: the ranks used.
    std::vector<std::uint32_t> ranks(std::uint32_t *distinct) const;

private:
    struct Value {
        Kind kind;
        std::int64_t integer; // Integer; Real keeps its bits here
        std::uint32_t offset; // Text and Blob: bytes_[offset, offset + size)
        std::uint32_t size;
    };
    double realOf(const Value &v) const {
        double d;
        std::memcpy(&d, &v.integer, sizeof d);
        return d;
    }
    std::string_view bytesOf(const Value &v) const { return std::string_view(bytes_).substr(v.offset, v.size); }
    bool same(const Value &v, Kind kind, std::int64_t integer, std::string_view bytes) const {
        if (v.kind != kind)
            return false;
        if (kind == Text || kind == Blob)
            return bytesOf(v) == bytes;
        return v.integer == integer;
    }
    int compare(const Value &a, const Value &b) const;
    void grow();

    std::vector<Value> values_;
    std::string bytes_;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0); // id + 1; 0 is free
    std::uint32_t last_ = 0;
};

std::uint32_t KeyDictionary::intern(const RowScan &scan, int c) {
    Kind kind = Null;
    std::int64_t integer = 0;
    std::string_view bytes;
    switch (scan.type(c)) {
    case SQLITE_INTEGER:
        kind = Integer;
        integer = scan.int64(c);
        break;
    case SQLITE_FLOAT: {
        kind = Real;
        const double d = scan.real(c);
        std::memcpy(&integer, &d, sizeof d);
        break;
    }
    case SQLITE_TEXT:
        kind = Text;
        bytes = scan.utf8(c);
        break;
    case SQLITE_BLOB:
        kind = Blob;
        bytes = scan.utf8(c); // a blob's bytes come as they are
        break;
    default:
        break;
    }
    if (!values_.empty() && same(values_[last_], kind, integer, bytes))
        return last_;

    const std::size_t hash =
        (kind == Text || kind == Blob) ? std::hash<std::string_view>()(bytes) : std::hash<std::int64_t>()(integer);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = (hash ^ (std::size_t(kind) * 0x9e3779b97f4a7c15ull)) & mask;
    while (slots_[at] != 0) {
        const std::uint32_t id = slots_[at] - 1;
        if (same(values_[id], kind, integer, bytes))
            return last_ = id;
        at = (at + 1) & mask;
    }
    Value v{kind, integer, std::uint32_t(bytes_.size()), std::uint32_t(bytes.size())};
    bytes_.append(bytes);
    values_.push_back(v);
    last_ = std::uint32_t(values_.size() - 1);
    slots_[at] = last_ + 1;
    if (values_.size() * 2 > slots_.size())
        grow();
    return last_;
}

void KeyDictionary::grow() {
    std::vector<std::uint32_t> table(slots_.size() * 2, 0);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t id = 0; id < values_.size(); ++id) {
        const Value &v = values_[id];
        const std::size_t hash = (v.kind == Text || v.kind == Blob) ? std::hash<std::string_view>()(bytesOf(v))
                                                                    : std::hash<std::int64_t>()(v.integer);
        std::size_t at = (hash ^ (std::size_t(v.kind) * 0x9e3779b97f4a7c15ull)) & mask;
        while (table[at] != 0)
            at = (at + 1) & mask;
        table[at] = id + 1;
    }
    slots_.swap(table);
}

int KeyDictionary::compare(const Value &a, const Value &b) const {
    const int ca = classOf(a.kind), cb = classOf(b.kind);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (a.kind) {
    case Null:
        return 0;
    case Integer:
    case Real:
        // An integer against a real compares exactly: a long double holds every 64-bit integer.
        if (a.kind == Integer && b.kind == Integer)
            return threeWay(a.integer, b.integer);
        return threeWay(a.kind == Integer ? (long double)a.integer : (long double)realOf(a),
                        b.kind == Integer ? (long double)b.integer : (long double)realOf(b));
    case Text:
    case Blob:
        break;
    }
    const std::string_view x = bytesOf(a), y = bytesOf(b);
    const int m = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    if (m != 0)
        return m < 0 ? -1 : 1;
    return threeWay(x.size(), y.size());
}

std::vector<std::uint32_t> KeyDictionary::ranks(std::uint32_t *distinct) const {
    std::vector<std::uint32_t> byOrder(values_.size());
    for (std::uint32_t i = 0; i < byOrder.size(); ++i)
        byOrder[i] = i;
    std::sort(byOrder.begin(), byOrder.end(),
              [this](std::uint32_t a, std::uint32_t b) { return compare(values_[a], values_[b]) < 0; });
    std::vector<std::uint32_t> rank(values_.size(), 0);
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < byOrder.size(); ++i) {
        if (i > 0 && compare(values_[byOrder[i - 1]], values_[byOrder[i]]) < 0)
            ++r;
        rank[byOrder[i]] = r;
    }
    *distinct = values_.empty() ? 0 : r + 1;
    return rank;
}

int bitWidth(std::uint32_t distinct) {
    int bits = 0;
    while (distinct > 1 && (std::uint64_t(1) << bits) < distinct)
        ++bits;
    return bits;
}

class SortedListing final : public ReportListing {
public:
    SortedListing(const SortedListingPlan &plan, std::vector<RowPair> order)
        : connection_(plan.db.connectionName()), pageSql_(plan.pageSql), fields_(plan.fields), rowOf_(plan.rowOf),
          order_(std::move(order)) {}

    QStringList fields() const override { return fields_; }
    int rowCount() const override { return int(order_.size()); }
    bool readRows(int first, int count, ReportRows *out, QString *error = nullptr) const override;

private:
    bool readChunk(const QSqlDatabase &db, int from, int to, ReportRows *out, QString *error) const;

    // The connection by name: a window closes its connection after dropping its listing, and a listing
    // kept longer by mistake then fails to read rather than holding a removed connection open.
    QString connection_;
    QString pageSql_;
    QStringList fields_;
    std::function<QVariantList(const RowScan &)> rowOf_;
    std::vector<RowPair> order_;
};

bool SortedListing::readRows(int first, int count, ReportRows *out, QString *error) const {
    // A few hundred bound rowids a statement: well inside what a statement takes, and one page is one read.
    constexpr int kChunk = 500;
    *out = ReportRows();
    out->fields = fields_;
    const int from = std::max(0, first), to = std::min(rowCount(), first + std::max(0, count));
    if (from >= to)
        return true;
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    out->rows.reserve(to - from);
    for (int at = from; at < to; at += kChunk) {
        if (!readChunk(db, at, std::min(to, at + kChunk), out, error)) {
            *out = ReportRows();
            out->fields = fields_;
            return false;
        }
    }
    return true;
}

bool SortedListing::readChunk(const QSqlDatabase &db, int from, int to, ReportRows *out, QString *error) const {
    struct Wanted {
        RowPair pair;
        int at;
        bool operator<(const Wanted &o) const { return pair < o.pair; }
    };
    std::vector<Wanted> wanted;
    wanted.reserve(std::size_t(to - from));
    for (int i = from; i < to; ++i)
        wanted.push_back({order_[std::size_t(i)], i - from});
    std::sort(wanted.begin(), wanted.end());
    QVariantList binds;
    QString marks;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i > 0 && wanted[i].pair.line == wanted[i - 1].pair.line)
            continue;
        binds << qlonglong(wanted[i].pair.line);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    QString sql = pageSql_;
    sql.replace(QLatin1String("%1"), marks);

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
    // A line deleted since the listing was made (another workstation removed the bill) keeps its place as
    // an empty row: the row count and the totals were fixed when the listing opened, and closing the gap
    // would shift every row the grid has already shown.
    for (QVariantList &row : rows) {
        if (row.isEmpty())
            row = QVariantList(fields_.size());
    }
    out->rows += rows;
    return true;
}

} // namespace

SortedListingBuild BuildSortedListing(const SortedListingPlan &plan) {
    SortedListingBuild b;
    const int k = plan.keyCount;
    if (k < 0 || k > kMaxKeys) {
        b.error = QStringLiteral("a listing sorts by at most %1 keys").arg(kMaxKeys);
        return b;
    }
    struct SortRow {
        Key key;
        RowPair pair;
    };
    std::vector<SortRow> rows;
    std::vector<std::uint32_t> ids; // k per row: each key's value in its dictionary
    std::vector<KeyDictionary> dictionaries(static_cast<std::size_t>(k));
    {
        RowScan scan(plan.db, plan.scanSql, plan.scanBinds);
        while (scan.next()) {
            rows.push_back({0, {scan.int64(0), scan.int64(1)}});
            for (int c = 0; c < k; ++c)
                ids.push_back(dictionaries[std::size_t(c)].intern(scan, 2 + c));
            if (plan.addToTotals && !plan.addToTotals(scan, &b.error))
                return b;
        }
        if (!scan.ok()) {
            b.error = scan.error();
            return b;
        }
    }

    // Each key's rank packed into one wide key, the first key in the highest bits.
    std::vector<std::vector<std::uint32_t>> ranks(static_cast<std::size_t>(k));
    std::vector<int> shift(static_cast<std::size_t>(k), 0);
    int used = 0;
    for (int c = k - 1; c >= 0; --c) {
        std::uint32_t distinct = 0;
        ranks[std::size_t(c)] = dictionaries[std::size_t(c)].ranks(&distinct);
        shift[std::size_t(c)] = used;
        used += bitWidth(distinct);
    }
    dictionaries.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Key key = 0;
        for (int c = 0; c < k; ++c)
            key |= Key(ranks[std::size_t(c)][ids[r * std::size_t(k) + std::size_t(c)]]) << shift[std::size_t(c)];
        rows[r].key = key;
    }
    std::vector<std::uint32_t>().swap(ids);
    ranks.clear();
    std::sort(rows.begin(), rows.end(),
              [](const SortRow &a, const SortRow &b) { return a.key != b.key ? a.key < b.key : a.pair < b.pair; });
    std::vector<RowPair> order;
    order.reserve(rows.size());
    for (const SortRow &r : rows)
        order.push_back(r.pair);
    std::vector<SortRow>().swap(rows);

    b.listing = std::make_shared<SortedListing>(plan, std::move(order));
    b.ok = true;
    return b;
}
