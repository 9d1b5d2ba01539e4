#include "reports/engine/grossprofit.h"

#include "core/database.h"
#include "pos/engine/stockbalance.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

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

QString lotKey(const QString &proNo, const QString &lot) {
    return proNo + QChar(0x1f) + lot;
}

struct Costs {
    QHash<QString, Money> firstLotPrice; // by lotKey
    QHash<QString, Money> averageNoLot;  // by product
};

// Every cost a row may need, in two grouped statements rather than one lookup per row.
bool readCosts(const QSqlDatabase &db, Costs *costs, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The earliest purchase of a lot: the earliest goods-receipt date, then the line written first.
    const QString first =
        QStringLiteral(
            "select pro_no, attrib, unit_price from (select l.pro_no, l.attrib, l.unit_price, row_number() over"
            " (partition by l.pro_no, l.attrib order by ") +
        DateKeySql(QStringLiteral("h.inv_date")) +
        QStringLiteral(", l.auto) as n from order1 l left join order0 h on h.inv_no = l.inv_no"
                       " where l.attrib <> '') where n = 1");
    if (!Exec(q, first))
        return *error = q.lastError().text(), false;
    while (q.next())
        costs->firstLotPrice.insert(lotKey(q.value(0).toString(), q.value(1).toString()), MoneyOf(q.value(2)));
    if (q.lastError().type() != QSqlError::NoError)
        return *error = q.lastError().text(), false;

    QSqlQuery a(db);
    a.setForwardOnly(true);
    if (!Exec(a, QStringLiteral("select pro_no, total(round(pro_qty * unit_price * 10000)),"
                                " total(round(pro_qty * 10000)) from order1 where attrib = '' group by pro_no")))
        return *error = a.lastError().text(), false;
    while (a.next()) {
        const Money spent = MoneyFromRawSum(a.value(1).toDouble()), qty = MoneyFromRawSum(a.value(2).toDouble());
        // Purchases whose quantities cancel out have no average: the cost is 0, as for no purchase at all.
        costs->averageNoLot.insert(a.value(0).toString(), qty.isZero() ? Money() : spent / qty);
    }
    if (a.lastError().type() != QSqlError::NoError)
        return *error = a.lastError().text(), false;
    return true;
}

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

GrossProfitResult RunGrossProfit(const QSqlDatabase &db, const GrossProfitParams &p) {
    GrossProfitResult r;
    r.rows.fields = GrossProfitFields();

    QString sql = QStringLiteral("select invoice.inv_no, invoice.inv_date, invoice.inv_time, invoice.cust_no,"
                                 " invoice.cust_disc, invoice.sale_no, invoice.sale_name");
    for (const char *c : kLineColumns)
        sql += QStringLiteral(", invoice1.\"%1\"").arg(QString::fromLatin1(c));
    // The headers lead (cross join): with the dates bound the planner cannot see how few headers a range
    // holds and would otherwise walk every line.
    sql += QStringLiteral(" from invoice cross join invoice1 on invoice.inv_no = invoice1.inv_no where 1");
    QVariantList binds;
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and invoice1.of_no = ?");
        binds << p.office;
    }
    sql += p.productGiven ? QStringLiteral(" and invoice1.pro_name like ?")
                          : QStringLiteral(" and invoice1.pro_name <> ?");
    binds << (p.productGiven ? p.productName.trimmed() : kMatchAll);
    sql += p.lotGiven ? QStringLiteral(" and invoice1.attrib like ?") : QStringLiteral(" and invoice1.attrib <> ?");
    binds << (p.lotGiven ? p.lot.trimmed() + QLatin1Char('%') : kMatchAll);
    sql +=
        QStringLiteral(" and ") + DateKeySql(QStringLiteral("invoice.inv_date")) + QStringLiteral(" between ? and ?");
    binds << DateKey(p.beginDate) << DateKey(p.endDate);
    sql += p.orderByProduct ? QStringLiteral(" order by invoice1.pro_no, invoice.inv_no, invoice1.auto")
                            : QStringLiteral(" order by invoice.inv_no, invoice1.auto");

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        r.error = q.lastError().text();
        return r;
    }
    Costs costs;
    bool costsRead = false;
    ReportSum cost, sales;
    const int proNo = kHeadCount + 7, attrib = kHeadCount + 10, qtyAt = kHeadCount + 12, unitAt = kHeadCount + 16,
              discAt = kHeadCount + 19;
    while (q.next()) {
        if (!costsRead) {
            if (!readCosts(db, &costs, &r.error))
                return r;
            costsRead = true;
        }
        const QString code = q.value(proNo).toString(), lot = q.value(attrib).toString();
        const Money unitCost =
            lot.isEmpty() ? costs.averageNoLot.value(code) : costs.firstLotPrice.value(lotKey(code, lot));
        const Money qty = MoneyOf(q.value(qtyAt)), unit = MoneyOf(q.value(unitAt)), disc = MoneyOf(q.value(discAt));
        const Money netUnit = disc > Money() ? unit - unit * disc / Money(100) : unit;
        const Money lineCost = unitCost * qty, lineSale = qty * netUnit;
        QVariantList row;
        row.reserve(6 + kHeadCount + kLineCount);
        row << MoneyValue(netUnit) << MoneyValue(lineCost) << MoneyValue(lineSale) << MoneyValue(lineSale - lineCost)
            << MoneyValue(unitCost) << QVariant();
        for (int c = 0; c < kHeadCount + kLineCount; ++c)
            row << q.value(c);
        cost.add(lineCost);
        sales.add(lineSale);
        r.rows.rows.push_back(std::move(row));
    }
    if (q.lastError().type() != QSqlError::NoError) {
        r.error = q.lastError().text();
        r.rows.rows.clear();
        return r;
    }
    r.totals.cost = cost.total();
    r.totals.sales = sales.total();
    r.totals.margin = r.totals.sales - r.totals.cost;
    r.ok = true;
    return r;
}
