#include "reports/engine/grossprofit.h"

#include "core/database.h"
#include "reports/engine/sortedlisting.h"
#include "trade/stockbalance.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// Without a given product or lot every row passes except one whose text is this very one (or NULL).
const QString kMatchAll = QStringLiteral("!f!2%r");

const char *const kLineColumns[] = {
    "auto",       "inv_no",   "of_no",     "inv_ref",   "inv_date", "inv_time",  "cust_no",    "pro_no",
    "pro_name",   "pro_mix",  "attrib",    "attrib2",   "pro_qty",  "pro_sale",  "pro_result", "pro_unit",
    "unit_price", "earn",     "warn_date", "discount",  "v_status", "price",     "s_price",    "fg_bill",
    "p_bill",     "tax_rate", "tax",       "old_total", "total",    "cut_stock", "stk_post",   "type_price"};
constexpr int kLineCount = int(sizeof kLineColumns / sizeof *kLineColumns);
constexpr int kHeadCount = 7;

using i128 = MoneyWide;
constexpr i128 kScale = Money::Scale;
constexpr i128 kHundred = 100 * kScale; // 100 % as a raw percentage

// A figure kept exactly, num / den (den above 0), so that nothing is rounded before it is shown. Beyond what
// 128 bits carry (figures no shop has) it is kept in extended floating point instead.
struct Exact {
    i128 num = 0;
    i128 den = 1;
    bool exact = true;
    long double approx = 0;

    static Exact of(i128 num, i128 den) { return {num, den, true, (long double)num / (long double)den}; }
    static Exact of(Money m) { return of(m.raw(), kScale); }
    friend Exact operator*(const Exact &a, const Exact &b) {
        Exact r;
        r.approx = a.approx * b.approx;
        r.exact = a.exact && b.exact && !__builtin_mul_overflow(a.num, b.num, &r.num) &&
                  !__builtin_mul_overflow(a.den, b.den, &r.den);
        return r;
    }
    friend Exact operator-(const Exact &a, const Exact &b) {
        Exact r;
        r.approx = a.approx - b.approx;
        i128 left = 0, right = 0;
        r.exact = a.exact && b.exact && !__builtin_mul_overflow(a.num, b.den, &left) &&
                  !__builtin_mul_overflow(b.num, a.den, &right) && !__builtin_sub_overflow(left, right, &r.num) &&
                  !__builtin_mul_overflow(a.den, b.den, &r.den);
        return r;
    }
    // To satang once, halves away from zero, as the listing shows it.
    Money shown() const {
        i128 cents = 0;
        if (exact && !__builtin_mul_overflow(num, i128(100), &cents)) {
            const i128 mag = cents < 0 ? -cents : cents;
            // Half a satang or more goes away from zero.
            const i128 whole = mag / den + (2 * (mag % den) >= den ? 1 : 0);
            const i128 raw = (cents < 0 ? -whole : whole) * (kScale / 100);
            if (raw <= i128(Money::MaxRaw) && raw >= -i128(Money::MaxRaw))
                return Money::fromRaw(std::int64_t(raw));
            return Money::invalid();
        }
        const long double c = approx * 100;
        const long double r = c < 0 ? -std::floor(-c + 0.5L) : std::floor(c + 0.5L);
        if (!(std::fabs(r) < 9e16L))
            return Money::invalid();
        return Money::fromRaw(std::int64_t(r) * std::int64_t(kScale / 100));
    }
};

i128 gcdOf(i128 a, i128 b) {
    if (a < 0)
        a = -a;
    while (b != 0) {
        const i128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// A unit cost as an exact fraction of baht: num / den.
struct UnitCost {
    i128 num = 0;
    i128 den = kScale;
};

// Costs by the bytes of their key in one open table. Over a million sold lines the lookups are bound by
// memory: one touches a slot (which carries part of the hash) and, on a likely match, the key beside its
// cost.
class CostTable {
public:
    UnitCost find(std::string_view key) const {
        const std::size_t at = slotOf(key, hashOf(key));
        if (slots_[at] == 0)
            return UnitCost();
        UnitCost cost;
        std::memcpy(&cost, arena_.data() + std::uint32_t(slots_[at]) - 1, sizeof cost);
        return cost;
    }
    void set(std::string_view key, UnitCost cost) {
        const std::uint64_t hash = hashOf(key);
        const std::size_t at = slotOf(key, hash);
        if (slots_[at] != 0) {
            std::memcpy(arena_.data() + std::uint32_t(slots_[at]) - 1, &cost, sizeof cost);
            return;
        }
        const std::uint32_t size = std::uint32_t(key.size());
        slots_[at] = ((hash >> 32) << 32) | (std::uint64_t(arena_.size()) + 1);
        arena_.append(reinterpret_cast<const char *>(&cost), sizeof cost);
        arena_.append(reinterpret_cast<const char *>(&size), sizeof size);
        arena_.append(key);
        if (++count_ * 2 > slots_.size())
            grow();
    }

private:
    static constexpr std::size_t kHead = sizeof(UnitCost) + sizeof(std::uint32_t); // cost, key size
    static std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>()(key); }
    std::string_view keyAt(std::uint64_t slot) const {
        const char *p = arena_.data() + std::uint32_t(slot) - 1;
        std::uint32_t size = 0;
        std::memcpy(&size, p + sizeof(UnitCost), sizeof size);
        return std::string_view(p + kHead, size);
    }
    // The slot of key, or the free slot where it goes.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = std::size_t(hash) & mask;
        while (slots_[at] != 0 && ((slots_[at] >> 32) != (hash >> 32) || keyAt(slots_[at]) != key))
            at = (at + 1) & mask;
        return at;
    }
    void grow() {
        std::vector<std::uint64_t> table(slots_.size() * 2, 0);
        const std::size_t mask = table.size() - 1;
        for (std::uint64_t slot : slots_) {
            if (slot == 0)
                continue;
            std::size_t at = std::size_t(hashOf(keyAt(slot))) & mask;
            while (table[at] != 0)
                at = (at + 1) & mask;
            table[at] = slot;
        }
        slots_.swap(table);
    }

    std::string arena_; // every entry: its cost, its key's size, its key
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(1024, 0); // hash bits 32-63, offset + 1
    std::size_t count_ = 0;
};

// The costs a line may need, read once by two passes over the purchase lines rather than one lookup per
// line, and looked up by the code's and the lot's bytes, so a long listing builds no text per line.
class Costs {
public:
    bool read(const QSqlDatabase &db, QString *error);
    UnitCost unitCost(std::string_view code, std::string_view lot) const {
        buffer_.assign(code);
        if (!lot.empty()) {
            buffer_ += kSeparator;
            buffer_.append(lot);
            return firstLotPrice_.find(buffer_);
        }
        return averageNoLot_.find(buffer_);
    }

private:
    static constexpr char kSeparator = '\x1f';
    CostTable firstLotPrice_; // by code, separator, lot
    CostTable averageNoLot_;  // by code
    mutable std::string buffer_;
};

bool Costs::read(const QSqlDatabase &db, QString *error) {
    // Both costs come from a plain pass over the purchase lines, summed up here: grouped or windowed by
    // product and lot, the database would visit the lines in index order, one table lookup each.

    // A lot costs what its first purchase line, in the order the lines were written, paid for it: the line
    // that received the lot (a receipt refuses a lot already received, so a second line of it comes only
    // from a later change), and the line the document windows take a lot's purchase price from.
    struct First {
        std::int64_t line;
        Money price;
    };
    std::unordered_map<std::string, First> first;
    RowScan q(db, QStringLiteral("select pro_no, attrib, unit_price, auto from order1 where attrib <> ''"));
    std::string key;
    while (q.next()) {
        key.assign(q.utf8(0));
        key += kSeparator;
        key.append(q.utf8(1));
        const std::int64_t line = q.int64(3);
        const auto it = first.find(key);
        if (it == first.end())
            first.emplace(key, First{line, q.money(2)});
        else if (line < it->second.line)
            it->second = First{line, q.money(2)};
    }
    if (!q.ok())
        return *error = q.error(), false;
    for (auto &e : first)
        firstLotPrice_.set(e.first, UnitCost{e.second.price.raw(), kScale});

    // The weighted average without a lot, kept as the fraction it is: the amounts (eight decimals) and the
    // quantities (four) added up exactly.
    struct Sums {
        i128 spent = 0; // sum of quantity x price, raw x raw
        i128 qty = 0;   // sum of quantity, raw
        long double approx = 0, approxQty = 0;
        bool exact = true;
    };
    std::unordered_map<std::string, Sums> sums;
    RowScan a(db, QStringLiteral("select pro_no, pro_qty, unit_price from order1 where attrib = ''"));
    while (a.next()) {
        key.assign(a.utf8(0));
        Sums &sum = sums[key];
        const Money qty = a.money(1), price = a.money(2);
        i128 spent = 0;
        sum.exact = sum.exact && qty.isValid() && price.isValid() &&
                    !__builtin_mul_overflow(i128(qty.raw()), i128(price.raw()), &spent) &&
                    !__builtin_add_overflow(sum.spent, spent, &sum.spent) &&
                    !__builtin_add_overflow(sum.qty, i128(qty.raw()), &sum.qty);
        sum.approx += (long double)qty.toDouble() * price.toDouble();
        sum.approxQty += qty.toDouble();
    }
    if (!a.ok())
        return *error = a.error(), false;
    for (const auto &s : sums) {
        const Sums &sum = s.second;
        // Purchases whose quantities cancel out have no average: the cost is 0, as for no purchase at all.
        if (sum.exact ? sum.qty == 0 : sum.approxQty == 0) {
            averageNoLot_.set(s.first, UnitCost());
        } else if (sum.exact) {
            // spent / 10^8 baht over qty / 10^4 units, in lowest terms
            i128 num = sum.spent, den = sum.qty * kScale;
            if (den < 0)
                num = -num, den = -den;
            const i128 g = gcdOf(num, den);
            averageNoLot_.set(s.first, UnitCost{num / g, den / g});
        } else {
            const i128 den = i128(1'000'000'000'000'000'000LL);
            averageNoLot_.set(s.first, UnitCost{i128(sum.approx / sum.approxQty * 1e18L), den});
        }
    }
    return true;
}

// One line's figures as shown: its unit cost, its cost, its net unit price, its net value and its margin, each
// worked exactly and rounded once, to satang.
struct LineProfit {
    Money unitCost, cost, netUnit, sale, margin;
};
LineProfit profitOf(UnitCost unitCost, Money qty, Money unit, Money disc) {
    const Exact uc = Exact::of(unitCost.num, unitCost.den);
    // unit - unit x disc / 100, a percentage of the unit price
    const Exact netUnit =
        disc > Money() ? Exact::of(i128(unit.raw()) * (kHundred - disc.raw()), kScale * kHundred) : Exact::of(unit);
    const Exact q = Exact::of(qty);
    const Exact cost = q * uc;
    const Exact sale = q * netUnit;
    LineProfit l;
    l.unitCost = uc.shown();
    l.netUnit = netUnit.shown();
    l.cost = cost.shown();
    l.sale = sale.shown();
    l.margin = (sale - cost).shown();
    return l;
}
LineProfit profitOf(const RowScan &scan, int codeAt, int lotAt, int qtyAt, int unitAt, int discAt, const Costs &costs) {
    return profitOf(costs.unitCost(scan.utf8(codeAt), scan.utf8(lotAt)), scan.money(qtyAt), scan.money(unitAt),
                    scan.money(discAt));
}

// The file behind a connection, or nothing for a connection that is not to a file of its own.
QString fileOf(const QSqlDatabase &db) {
    const QString name = db.databaseName();
    const QString path = name.startsWith(QLatin1String("file:")) ? QUrl(name).toLocalFile() : name;
    return QFileInfo(path).isFile() ? path : QString();
}

// The costs read on a connection of their own to the same file, on a thread of their own, while the listing's
// pass reads the lines: the two reads then take the time of the longer one, not of both. The connection is
// opened, used and removed on that thread; the thread is waited for however the listing's open ends.
class CostsReader {
public:
    CostsReader(const QString &path, std::shared_ptr<Costs> costs) {
        thread_ = std::thread([this, path, costs] {
            try {
                DbConnection connection(QStringLiteral("grossprofit-costs"), path);
                if (!connection.isOpen()) {
                    error_ = connection.error();
                } else {
                    // Only read here, whatever the file allows.
                    QSqlQuery(connection.db()).exec(QStringLiteral("pragma query_only = 1"));
                    ok_ = costs->read(connection.db(), &error_);
                }
            } catch (const std::bad_alloc &) {
                // Ends this open, not the program (the connection has gone with the unwinding).
                ok_ = false;
                error_ = QStringLiteral("not enough memory to read the costs");
            }
            done_.store(true, std::memory_order_release);
        });
    }
    ~CostsReader() { join(); }
    CostsReader(const CostsReader &) = delete;
    CostsReader &operator=(const CostsReader &) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the costs; false with the reason when they could not be read.
    bool wait(QString *error) {
        join();
        if (!ok_ && error)
            *error = error_;
        return ok_;
    }

private:
    void join() {
        if (thread_.joinable())
            thread_.join();
    }
    std::thread thread_;
    std::atomic<bool> done_{false};
    bool ok_ = false;
    QString error_;
};

// The lines met before the costs are in: what their figures need, kept until the costs come.
class WaitingLines {
public:
    void add(const RowScan &scan, int codeAt, int lotAt, int qtyAt, int unitAt, int discAt) {
        const std::string_view code = scan.utf8(codeAt), lot = scan.utf8(lotAt);
        lines_.push_back({std::uint32_t(bytes_.size()), std::uint32_t(code.size()), std::uint32_t(lot.size()),
                          scan.money(qtyAt), scan.money(unitAt), scan.money(discAt)});
        bytes_.append(code);
        bytes_.append(lot);
    }
    // Each line's figures, in the order the lines came; the lines are then dropped.
    template <class Use> void drain(const Costs &costs, Use use) {
        const std::string_view all(bytes_);
        for (const Line &l : lines_) {
            const UnitCost unitCost =
                costs.unitCost(all.substr(l.at, l.codeSize), all.substr(l.at + l.codeSize, l.lotSize));
            use(profitOf(unitCost, l.qty, l.unit, l.disc));
        }
        std::vector<Line>().swap(lines_);
        std::string().swap(bytes_);
    }

private:
    struct Line {
        std::uint32_t at, codeSize, lotSize;
        Money qty, unit, disc;
    };
    std::vector<Line> lines_;
    std::string bytes_;
};

} // namespace

QStringList GrossProfitFields() {
    QStringList f{QStringLiteral("munit_price"), QStringLiteral("msum_aver_price_in"), QStringLiteral("msum_total"),
                  QStringLiteral("mbalance"),    QStringLiteral("min_price"),          QStringLiteral("bprice"),
                  QStringLiteral("INV_NO"),      QStringLiteral("INV_DATE"),           QStringLiteral("INV_TIME"),
                  QStringLiteral("CUST_NO"),     QStringLiteral("CUST_DISC"),          QStringLiteral("SALE_NO"),
                  QStringLiteral("SALE_NAME")};
    // The line's own columns that repeat a header column carry the suffix "_1".
    for (const char *c : kLineColumns) {
        QString name = QString::fromLatin1(c).toUpper();
        if (name == QLatin1String("INV_NO") || name == QLatin1String("INV_DATE") || name == QLatin1String("INV_TIME") ||
            name == QLatin1String("CUST_NO"))
            name += QStringLiteral("_1");
        f << name;
    }
    return f;
}

GrossProfitListing OpenGrossProfit(const QSqlDatabase &db, const GrossProfitParams &p) {
    GrossProfitListing r;
    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line.
    QString where = QStringLiteral(" from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no where 1");
    QVariantList binds;
    if (!p.office.isEmpty()) {
        where += QStringLiteral(" and invoice1.of_no = ?");
        binds << p.office;
    }
    where += p.productGiven ? QStringLiteral(" and invoice1.pro_name like ?")
                            : QStringLiteral(" and invoice1.pro_name <> ?");
    binds << (p.productGiven ? p.productName.trimmed() : kMatchAll);
    where += p.lotGiven ? QStringLiteral(" and invoice1.attrib like ?") : QStringLiteral(" and invoice1.attrib <> ?");
    binds << (p.lotGiven ? p.lot.trimmed() + QLatin1Char('%') : kMatchAll);
    where +=
        QStringLiteral(" and ") + DateKeySql(QStringLiteral("invoice.inv_date")) + QStringLiteral(" between ? and ?");
    binds << DateKey(p.beginDate) << DateKey(p.endDate);

    SortedListingPlan plan;
    plan.db = db;
    plan.language = p.language;
    // By document, or by product and then document; a document's lines in their order.
    plan.keyCount = p.orderByProduct ? 2 : 1;
    plan.headerKeys = p.orderByProduct ? QList<bool>{false, true} : QList<bool>{true};
    plan.scanSql =
        QStringLiteral("select invoice1.rowid, invoice.rowid, ") +
        (p.orderByProduct ? QStringLiteral("invoice1.pro_no, invoice.inv_no") : QStringLiteral("invoice.inv_no")) +
        QStringLiteral(", invoice1.pro_no, invoice1.attrib, invoice1.pro_qty, invoice1.unit_price,"
                       " invoice1.discount, invoice.inv_date") +
        where;
    plan.scanBinds = binds;
    auto costs = std::make_shared<Costs>();
    ReportSum cost, sales;
    const int at = 2 + plan.keyCount;
    // The widest of the fields a grid shows as amounts, quantities, dates and codes, kept as the pass reads
    // each line: the figures as the row shows them, once the costs are in.
    auto widest = std::make_shared<ListingWidest>(QStringList{
        QStringLiteral("munit_price"), QStringLiteral("msum_aver_price_in"), QStringLiteral("msum_total"),
        QStringLiteral("mbalance"), QStringLiteral("min_price"), QStringLiteral("PRO_QTY"), QStringLiteral("INV_NO"),
        QStringLiteral("INV_DATE"), QStringLiteral("PRO_NO"), QStringLiteral("ATTRIB")});
    plan.widest = widest;
    auto addLine = [&](const LineProfit &l) {
        cost.add(l.cost);
        sales.add(l.sale);
        widest->addNumber(0, l.netUnit);
        widest->addNumber(1, l.cost);
        widest->addNumber(2, l.sale);
        widest->addNumber(3, l.margin);
        widest->addNumber(4, l.unitCost);
    };
    auto addTexts = [&](const RowScan &scan) {
        widest->addNumber(5, scan.money(at + 2));
        widest->addText(6, scan.utf8(p.orderByProduct ? 3 : 2));
        widest->addText(7, scan.utf8(at + 5));
        widest->addText(8, scan.utf8(at));
        widest->addText(9, scan.utf8(at + 1));
    };
    const QString file = fileOf(db);
    std::unique_ptr<CostsReader> reader;
    bool costsIn = false, anyLine = false;
    WaitingLines waiting;
    // Takes the costs once read, and the figures of the lines that waited for them; false when they could not
    // be read.
    auto takeCosts = [&](QString *error) {
        if (!reader->wait(error))
            return false;
        waiting.drain(*costs, addLine);
        costsIn = true;
        return true;
    };
    if (file.isEmpty()) {
        // No second connection to the same data: the costs are read on this one before the lines come, and
        // only for a listing that has a line (the pass has the connection while they are summed).
        plan.beforeFirstLine = [&](QString *error) { return costsIn = costs->read(db, error); };
    } else {
        reader = std::make_unique<CostsReader>(file, costs);
    }
    plan.addToTotals = [&](const RowScan &scan, QString *error) {
        anyLine = true;
        addTexts(scan);
        if (!costsIn) {
            if (!reader->done()) {
                waiting.add(scan, at, at + 1, at + 2, at + 3, at + 4);
                return true;
            }
            if (!takeCosts(error))
                return false;
        }
        addLine(profitOf(scan, at, at + 1, at + 2, at + 3, at + 4, *costs));
        return true;
    };
    plan.pageSql = QStringLiteral("select invoice.inv_no, invoice.inv_date, invoice.inv_time, invoice.cust_no,"
                                  " invoice.cust_disc, invoice.sale_no, invoice.sale_name");
    for (const char *c : kLineColumns)
        plan.pageSql += QStringLiteral(", invoice1.\"%1\"").arg(QString::fromLatin1(c));
    plan.pageSql += QStringLiteral(", invoice1.rowid, invoice.rowid from invoice1 cross join invoice"
                                   " on invoice.inv_no = invoice1.inv_no where invoice1.rowid in (%1)");
    plan.fields = GrossProfitFields();
    plan.rowOf = [costs = std::shared_ptr<const Costs>(costs)](const RowScan &page) {
        const int proNo = kHeadCount + 7, attrib = kHeadCount + 10, qtyAt = kHeadCount + 12, unitAt = kHeadCount + 16,
                  discAt = kHeadCount + 19;
        const LineProfit l = profitOf(page, proNo, attrib, qtyAt, unitAt, discAt, *costs);
        QVariantList row;
        row.reserve(6 + kHeadCount + kLineCount);
        row << MoneyValue(l.netUnit) << MoneyValue(l.cost) << MoneyValue(l.sale) << MoneyValue(l.margin)
            << MoneyValue(l.unitCost) << QVariant();
        for (int c = 0; c < kHeadCount + kLineCount; ++c)
            row << page.value(c);
        return row;
    };
    SortedListingBuild built = BuildSortedListing(plan);
    if (!built.ok) {
        r.error = built.error;
        return r;
    }
    // A listing without a line needs no costs, as when they were read only once a line came.
    if (anyLine && !costsIn && !takeCosts(&r.error))
        return r;
    r.listing = std::move(built.listing);
    r.totals.cost = cost.total();
    r.totals.sales = sales.total();
    r.totals.margin = r.totals.sales - r.totals.cost;
    r.ok = true;
    return r;
}

GrossProfitResult RunGrossProfit(const QSqlDatabase &db, const GrossProfitParams &p) {
    return ReadWholeReport<GrossProfitResult>(OpenGrossProfit(db, p), GrossProfitFields());
}
