#include "trade/stockbalance.h"

#include "core/database.h"
#include "core/documentmode.h"
#include "core/statementcache.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {

// Each quantity is brought to ten-thousandths before it is added, so the sum is exact whatever the
// number of lines. total() adds in floating point, where whole numbers stay exact up to 2^53 (some
// 900,000,000,000 units); sum() over integers would instead stop the whole query with "integer
// overflow" on a line of an absurd quantity, and the product could then be sold nowhere.
#define KSUM_QTY "total(round(pro_qty * 10000))"

std::optional<Money> queryRaw(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                              StatementCache *cache = nullptr) {
    Statement q(db, cache, sql);
    if (!q.exec(binds) || !q.next())
        return std::nullopt;
    return MoneyFromRawSum(q.value(0).toDouble());
}

const QString &postedLotSql() {
    static const QString sql =
        QStringLiteral("select (select " KSUM_QTY " from order1 where pro_no = ? and attrib = ? and stk_post = 2)"
                       " - (select " KSUM_QTY " from invoice1 where pro_no = ? and attrib = ? and stk_post = 1)");
    return sql;
}

} // namespace

Money MoneyFromRawSum(double rawSum) {
    // A balance beyond what Money holds comes only from absurd stored lines; it is shown at the end
    // of the range rather than refused, so that the product stays sellable where stock is not tested.
    constexpr double top = 9223372036854774784.0; // the largest double below 2^63
    if (!(rawSum == rawSum))
        return Money();
    if (rawSum >= top)
        return Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    if (rawSum <= -top)
        return Money::fromRaw(-std::numeric_limits<std::int64_t>::max());
    return Money::fromRaw(std::llround(rawSum));
}

std::optional<Money> LotStockBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    // A missing lot is the empty lot: the lines without a lot carry the empty text, never NULL.
    const QString l = lot.isNull() ? QStringLiteral("") : lot;
    return queryRaw(db, postedLotSql(), {proNo, l, proNo, l});
}

std::optional<Money> LotPostedBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    return LotStockBalance(db, proNo, lot);
}

std::optional<Money> ProductPostedBalance(const QSqlDatabase &db, const QString &proNo) {
    static const QString sql =
        QStringLiteral("select (select " KSUM_QTY " from order1 where pro_no = ? and stk_post = 2)"
                       " - (select " KSUM_QTY " from invoice1 where pro_no = ? and stk_post = 1)");
    return queryRaw(db, sql, {proNo, proNo});
}

std::optional<Money> SaleStockBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                      StatementCache *cache) {
    static const QString sql = QStringLiteral(
        "select coalesce((select round(pro_total * 10000) from product where pro_no = ?"
        " limit 1), 0) + (select " KSUM_QTY " from order1 where pro_no = ? and attrib = ? and stk_post = 2)"
        " - (select " KSUM_QTY " from invoice1 where pro_no = ? and attrib = ? and stk_post = 1)");
    const QString l = lot.isNull() ? QStringLiteral("") : lot;
    return queryRaw(db, sql, {proNo, proNo, l, proNo, l}, cache);
}

std::optional<Money> ProductStockBalance(const QSqlDatabase &db, const QString &proNo) {
    static const QString sql = QStringLiteral("select (select " KSUM_QTY " from order1 where pro_no = ?)"
                                              " - (select " KSUM_QTY " from invoice1 where pro_no = ?)");
    return queryRaw(db, sql, {proNo, proNo});
}

std::optional<Money> RegisterLotBalance(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    static const QString sql = QStringLiteral("select (select " KSUM_QTY " from order1 where pro_no = ? and attrib = ?)"
                                              " - (select " KSUM_QTY " from invoice1 where pro_no = ? and attrib = ?)");
    const QString l = lot.isNull() ? QStringLiteral("") : lot;
    return queryRaw(db, sql, {proNo, l, proNo, l});
}

namespace {

// Reads the sums of a grouped statement (first column the key, second the raw sum). Rows whose key is
// NULL are left out: the per-row rules match a missing lot as the empty text, never as NULL. Both line
// tables are read in one statement, so that a sale written meanwhile is counted on both sides or not at all.
std::optional<QHash<QString, Money>> readGroups(const QSqlDatabase &db, const QString &sql, const QVariantList &binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds))
        return std::nullopt;
    QHash<QString, Money> sums;
    while (q.next()) {
        if (!q.isNull(0))
            sums.insert(q.value(0).toString(), Money::fromRaw(q.value(1).toLongLong()));
    }
    if (q.lastError().type() != QSqlError::NoError)
        return std::nullopt;
    return sums;
}

} // namespace

std::optional<QHash<QString, Money>> ProductStockBalances(const QSqlDatabase &db) {
    static const QString sql = ProductStockBalancesSql();
    return readGroups(db, sql, {});
}

std::optional<QHash<QString, Money>> LotPostedBalances(const QSqlDatabase &db, const QString &proNo) {
    static const QString sql = QStringLiteral(
        "select attrib, sum(q) from (select attrib, " KSUM_QTY " as q from order1 where pro_no = ? and stk_post = 2"
        " group by attrib union all select attrib, -" KSUM_QTY " from invoice1 where pro_no = ? and stk_post = 1"
        " group by attrib) group by attrib");
    return readGroups(db, sql, {proNo, proNo});
}

QString ProductStockBalancesSql() {
    return QStringLiteral("select pro_no, sum(q) as q from (select pro_no, " KSUM_QTY
                          " as q from order1 group by pro_no"
                          " union all select pro_no, -" KSUM_QTY " from invoice1 group by pro_no) group by pro_no");
}

int StockCardDirection(const QString &invNo) {
    const QString kind = DocumentMode(invNo);
    if (kind == QLatin1String("3") || kind == QLatin1String("4"))
        return 1;
    if (kind == QLatin1String("1") || kind == QLatin1String("2"))
        return -1;
    return 0;
}

std::optional<Money> StockCardBroughtForward(const QSqlDatabase &db, const QString &proNo, const QString &beforeKey) {
    // Each line signed by StockCardDirection of its header's number, dated by its header.
    static const QString part =
        QStringLiteral("(select total(case when substr(h.inv_no,5,1) in ('3','4') then round(l.pro_qty * 10000)"
                       " when substr(h.inv_no,5,1) in ('1','2') then -round(l.pro_qty * 10000) else 0 end)"
                       " from %1 l join %2 h on h.inv_no = l.inv_no where l.pro_no = ?"
                       " and (substr(h.inv_date,7,4)||substr(h.inv_date,4,2)||substr(h.inv_date,1,2)) < ?)");
    static const QString sql = QStringLiteral("select ") +
                               part.arg(QStringLiteral("order1"), QStringLiteral("order0")) + QStringLiteral(" + ") +
                               part.arg(QStringLiteral("invoice1"), QStringLiteral("invoice"));
    return queryRaw(db, sql, {proNo, beforeKey, proNo, beforeKey});
}

QString ReceiptLotRemaindersSql(const QString &lotsSql, bool oneOffice) {
    // Each receipt's lot and each product's lot is summed once, however many rows share it; the lots drive
    // the line indexes (cross join keeps them the outer loop).
    const QString boughtOffice = oneOffice ? QStringLiteral(" where b.of_no = ?") : QString();
    const QString soldOffice = oneOffice ? QStringLiteral(" where s.of_no = ?") : QString();
    return QStringLiteral("with lots as materialized (%1),"
                          " bought as (select b.pro_no, b.inv_no, b.attrib, " KSUM_QTY " as q from"
                          " (select distinct pro_no, inv_no, attrib from lots) k cross join order1 b"
                          " on b.pro_no = k.pro_no and b.attrib = k.attrib and b.inv_no = k.inv_no%2"
                          " group by b.pro_no, b.inv_no, b.attrib),"
                          " sold as (select s.pro_no, s.attrib, " KSUM_QTY " as q from"
                          " (select distinct pro_no, attrib from lots) k cross join invoice1 s"
                          " on s.pro_no = k.pro_no and s.attrib = k.attrib%3 group by s.pro_no, s.attrib)"
                          " select lots.*, coalesce(bought.q, 0) - coalesce(sold.q, 0) from lots"
                          " left join bought on bought.pro_no = lots.pro_no and bought.inv_no = lots.inv_no"
                          " and bought.attrib = lots.attrib"
                          " left join sold on sold.pro_no = lots.pro_no and sold.attrib = lots.attrib")
        .arg(lotsSql, boughtOffice, soldOffice);
}
