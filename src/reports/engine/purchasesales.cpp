/*
 * Totals two document tables over one date range and office, sale headers first and then goods
 * receipts, and subtracts the second from the first. Both go through one helper that adds the rows
 * up here rather than in SQL. The first failure ends the run and leaves the caller's result
 * untouched.
 */
#include "reports/engine/purchasesales.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool sumHeaders(const QSqlDatabase &db, const QString &table, const PurchaseSaleParams &p, Money *total,
                QString *error) {
    QString sql = QStringLiteral("select sum_total from %1 where %2 between ? and ?")
                      .arg(table, DateKeySql(QStringLiteral("inv_date")));
    QVariantList binds{DateKey(p.begin), DateKey(p.end)};
    if (!p.office.isEmpty()) {
        sql += QStringLiteral(" and of_no = ?");
        binds << p.office;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    ReportSum sum;
    while (q.next())
        sum.add(q.value(0));
    // The loop also ends when a row cannot be read, so without this check a broken read would pass
    // as a smaller total.
    if (q.lastError().isValid()) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return false;
    }
    if (!sum.ok()) {
        if (error)
            *error = ReportTotalTooLargeText(p.language);
        return false;
    }
    *total = sum.total();
    return true;
}

} // namespace

bool ComputePurchaseSaleTotals(const QSqlDatabase &db, const PurchaseSaleParams &params, PurchaseSaleTotals *out,
                               QString *error) {
    PurchaseSaleTotals t;
    if (!sumHeaders(db, QStringLiteral("invoice"), params, &t.sales, error) ||
        !sumHeaders(db, QStringLiteral("order0"), params, &t.purchases, error))
        return false;
    t.difference = t.sales - t.purchases;
    // Two totals that each fit can still lie too far apart for an amount, for example with
    // opposite signs.
    if (!t.difference.isValid()) {
        if (error)
            *error = ReportTotalTooLargeText(params.language);
        return false;
    }
    *out = t;
    return true;
}
