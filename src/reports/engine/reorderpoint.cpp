#include "reports/engine/reorderpoint.h"

#include "core/database.h"
#include "pos/engine/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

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
    auto fail = [&](const QSqlQuery *q) {
        if (q)
            frame.noteFailure(q->lastError());
        r.error = frame.failureMessage();
        r.rows.rows.clear();
        return r;
    };
    const std::optional<QHash<QString, Money>> posted = RegisterLotBalancesOfLot(db, QStringLiteral(""));
    if (!posted)
        return fail(nullptr);
    QSqlQuery del(db);
    if (!Exec(del, QStringLiteral("delete from tmp_pro_point")))
        return fail(&del);

    QSqlQuery products(db);
    products.setForwardOnly(true);
    if (!Exec(products, QStringLiteral("select pro_no, pro_name, pro_total, pro_rorder from product") + order))
        return fail(&products);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into tmp_pro_point (pro_no, pro_name, mpro_total, mpro_rorder)"
                               " values (?, ?, ?, ?)"));
    while (products.next()) {
        const QString code = products.value(0).toString();
        const Money onHand = MoneyOf(products.value(2)) + posted->value(code);
        ins.bindValue(0, products.value(0));
        ins.bindValue(1, products.value(1));
        ins.bindValue(2, MoneyValue(onHand));
        // An empty or unreadable re-order point is 0.
        ins.bindValue(3, MoneyValue(MoneyOf(products.value(3))));
        if (!ins.exec())
            return fail(&ins);
    }
    if (products.lastError().type() != QSqlError::NoError)
        return fail(&products);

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
    back.finish();
    if (!frame.commit())
        return fail(nullptr);
    r.ok = true;
    return r;
}
