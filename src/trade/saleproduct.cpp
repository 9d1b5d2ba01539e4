/*
 * Reads products and their purchase costs for sale lines, passing the optional statement cache to
 * each lookup. FindSaleProduct selects the SaleProductColumns list and SaleProductOfRow unpacks it
 * by position, so the two must change together. LastPurchasePrice works from purchase lines and
 * ProductCostPrice from the product row; both return nothing when their query fails to run.
 */
#include "trade/saleproduct.h"

#include "core/database.h"
#include "core/statementcache.h"
#include "trade/billtotals.h"
#include "trade/rowreads.h"

#include <QSqlQuery>

using rowreads::text;

const QString &SaleProductColumns() {
    static const QString columns = QStringLiteral("pro_no, pro_name, pro_mix, pro_unit, lot_default, cut_stock, "
                                                  "type_price, tax_rate, pro_total, pro_sprice, pro_sp2, pro_sp3, "
                                                  "pro_sp4, pro_sp5");
    return columns;
}

SaleProduct SaleProductOfRow(const Statement &q) {
    SaleProduct p;
    p.proNo = text(q.value(0));
    p.proName = text(q.value(1));
    p.proMix = text(q.value(2));
    p.proUnit = text(q.value(3));
    p.lotDefault = text(q.value(4));
    p.cutStock = text(q.value(5));
    p.typePrice = text(q.value(6));
    p.taxRate = Money::fromVariant(q.value(7));
    p.proTotal = Money::fromVariant(q.value(8));
    // Columns 9 to 13 run from pro_sprice to pro_sp5, so index i holds level i + 1.
    for (int i = 0; i < 5; ++i)
        p.prices.price[std::size_t(i)] = Money::fromVariant(q.value(9 + i));
    return p;
}

std::optional<SaleProduct> FindSaleProduct(const QSqlDatabase &db, const QString &code, bool *readFailed,
                                           StatementCache *cache) {
    static const QString sql =
        QStringLiteral("select %1 from product where pro_no = ? limit 1").arg(SaleProductColumns());
    Statement q(db, cache, sql);
    const bool ran = q.exec({code});
    // Written on success too, so the caller's flag needs no starting value.
    if (readFailed)
        *readFailed = !ran;
    if (!ran || !q.next())
        return std::nullopt;
    return SaleProductOfRow(q);
}

std::optional<Money> LastPurchasePrice(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                       StatementCache *cache) {
    // A null QString would bind as NULL, and attrib = NULL matches no row.
    const QString l = lot.isNull() ? QStringLiteral("") : lot;
    if (!l.isEmpty()) {
        Statement q(db, cache,
                    QStringLiteral("select unit_price, discount from order1 where pro_no = ? and attrib = ? "
                                   "and stk_post = 2 order by \"auto\" limit 1"));
        if (!q.exec({proNo, l}))
            return std::nullopt;
        // The query ran but found no posted purchase line: a cost of 0, not a failure.
        if (!q.next())
            return Money();
        return NetOfPercent(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
    }
    // Each line's net price brought to four decimals as Money brings it (halves to even), the average of
    // them too; lines of one price and discount are read as one row with their count.
    Statement q(db, cache,
                QStringLiteral("select unit_price, discount, count(*) from order1 "
                               "where pro_no = ? and attrib = ? and stk_post = 2 group by unit_price, discount"));
    if (!q.exec({proNo, l}))
        return std::nullopt;
    MoneyWide sum = 0;
    qlonglong rows = 0;
    while (q.next()) {
        const Money net = NetOfPercent(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
        if (!net.isValid())
            return Money(); // a price beyond any amount is no cost to go by
        const qlonglong count = q.value(2).toLongLong();
        // Each grouped row weighs as many times as it has lines: 3 lines at 10.0000 and 1 at
        // 12.0000 sum to raw 420000 over 4 rows, an average of 10.5000.
        sum += MoneyWide(net.raw()) * count;
        rows += count;
    }
    // Without this test the division below would be by zero.
    if (rows == 0)
        return Money();
    return Money::fromRaw(DivHalfEven(sum, rows));
}

std::optional<Money> ProductCostPrice(const QSqlDatabase &db, const QString &proNo, StatementCache *cache) {
    bool ok = false;
    const QVariant v =
        ValueCached(db, cache, QStringLiteral("select pro_bprice from product where pro_no = ? limit 1"), {proNo}, &ok);
    // An empty optional marks the failed read, which a cost of 0 would hide.
    if (!ok)
        return std::nullopt;
    return Money::fromVariant(v);
}
