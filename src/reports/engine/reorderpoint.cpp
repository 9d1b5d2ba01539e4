/*
 * Rebuilds the scratch table tmp_pro_point and reads the list back from it in one transaction. The
 * steps run as delete, fill, select and commit, and the result is marked ok only after the commit.
 * A failure after the transaction has begun leaves through one exit that records the reason and
 * drops the rows read so far.
 */
#include "reports/engine/reorderpoint.h"

#include "core/database.h"
#include "trade/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

// Both parts of the quantity are whole ten-thousandths when added: a pro_total of 2.5 becomes
// 25000, a balance of 15000 makes it 40000, and the stored quantity is 4.0. The left join keeps
// products without a balance, which counts as 0.
QString ReorderPointFillSql() {
    // Amounts in ten-thousandths as the stock rules take them; an empty or unreadable re-order point is 0.
    return QStringLiteral("insert into tmp_pro_point (pro_no, pro_name, mpro_total, mpro_rorder)"
                          " select p.pro_no, p.pro_name,"
                          " (round(coalesce(p.pro_total, 0) * 10000) + coalesce(b.q, 0)) / 10000.0,"
                          " round(coalesce(p.pro_rorder, 0) * 10000) / 10000.0"
                          " from product p left join (") +
           ProductStockBalancesSql() + QStringLiteral(") b on b.pro_no = p.pro_no");
}

ReorderResult RunReorderPoint(const QSqlDatabase &db, const ReorderParams &p) {
    ReorderResult r;
    r.rows.fields = {QStringLiteral("PRO_NO"), QStringLiteral("PRO_NAME"), QStringLiteral("MPRO_TOTAL"),
                     QStringLiteral("MPRO_RORDER")};
    const QString order = p.byName ? QStringLiteral(" order by pro_name, pro_no") : QStringLiteral(" order by pro_no");

    Transaction frame(db);
    if (!frame.begin()) {
        r.error = frame.failureMessage();
        return r;
    }
    // Takes the query that failed, or null when the commit failed and no query holds the error.
    auto fail = [&](const QSqlQuery *q) {
        if (q)
            frame.noteFailure(q->lastError());
        r.error = frame.failureMessage();
        r.rows.rows.clear();
        return r;
    };
    QSqlQuery del(db);
    if (!Exec(del, QStringLiteral("delete from tmp_pro_point")))
        return fail(&del);
    QSqlQuery fill(db);
    if (!Exec(fill, ReorderPointFillSql()))
        return fail(&fill);

    QSqlQuery back(db);
    back.setForwardOnly(true);
    QString sql = QStringLiteral("select pro_no, pro_name, mpro_total, mpro_rorder from tmp_pro_point");
    if (p.onlyAtPoint)
        sql += QStringLiteral(" where mpro_total <= mpro_rorder");
    if (!Exec(back, sql + order))
        return fail(&back);
    while (back.next())
        r.rows.rows.push_back({back.value(0), back.value(1), back.value(2), back.value(3)});
    if (back.lastError().type() != QSqlError::NoError)
        return fail(&back);
    // Releases the select, so that no statement is still reading when the transaction ends.
    back.finish();
    if (!frame.commit())
        return fail(nullptr);
    r.ok = true;
    return r;
}
