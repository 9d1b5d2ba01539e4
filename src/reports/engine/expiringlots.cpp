#include "reports/engine/expiringlots.h"

#include "core/database.h"
#include "pos/engine/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

ExpiringLotsResult RunExpiringLots(const QSqlDatabase &db, const ExpiringLotsParams &p) {
    ExpiringLotsResult r;
    r.rows.fields = {QStringLiteral("mtotal"), QStringLiteral("PRO_NO"),   QStringLiteral("PRO_NAME"),
                     QStringLiteral("ATTRIB"), QStringLiteral("PRO_UNIT"), QStringLiteral("EXP_DATE"),
                     QStringLiteral("INV_NO")};
    const QString key = DateKeySql(QStringLiteral("exp_date"));
    // Every office is the empty text, never NULL, for the remainder's office test.
    const QString office = p.office.isNull() ? QStringLiteral("") : p.office;
    QVariantList binds{office, office, office, office};
    QString inner = QStringLiteral("select distinct pro_no, pro_name, attrib, pro_unit, exp_date, inv_no from order1"
                                   " where exp_date <> '' and ") +
                    key + QStringLiteral(" <= ?");
    binds << DateKeyOfText(p.limitDate);
    switch (p.search) {
    case ExpirySearch::Name:
        inner += QStringLiteral(" and pro_name like ?");
        binds << p.searchText;
        break;
    case ExpirySearch::Code:
        inner += QStringLiteral(" and pro_no like ?");
        binds << p.searchText;
        break;
    case ExpirySearch::ExpiryDate:
        inner += QStringLiteral(" and exp_date like ?");
        binds << p.searchText;
        break;
    case ExpirySearch::All:
        break;
    }
    if (!p.office.isEmpty()) {
        inner += QStringLiteral(" and of_no = ?");
        binds << p.office;
    }
    const QString dKey = DateKeySql(QStringLiteral("d.exp_date"));
    QString order;
    switch (p.order) {
    case ExpiryOrder::Name:
        order = QStringLiteral("d.pro_name, d.pro_no, ") + dKey;
        break;
    case ExpiryOrder::Code:
        order = QStringLiteral("d.pro_no, ") + dKey;
        break;
    case ExpiryOrder::ExpiryDate:
        order = dKey + QStringLiteral(", d.pro_no");
        break;
    }
    const QString sql =
        QStringLiteral("select ") +
        ReceiptLotRemainderSql(QStringLiteral("d.pro_no"), QStringLiteral("d.inv_no"), QStringLiteral("d.attrib")) +
        QStringLiteral(", d.pro_no, d.pro_name, d.attrib, d.pro_unit, d.exp_date, d.inv_no from (") + inner +
        QStringLiteral(") d order by ") + order + QStringLiteral(", d.inv_no, d.attrib");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        r.error = q.lastError().text();
        return r;
    }
    while (q.next()) {
        r.rows.rows.push_back({MoneyValue(MoneyFromRawSum(q.value(0).toDouble())), q.value(1), q.value(2), q.value(3),
                               q.value(4), q.value(5), q.value(6)});
    }
    if (q.lastError().type() != QSqlError::NoError) {
        r.error = q.lastError().text();
        r.rows.rows.clear();
        return r;
    }
    r.ok = true;
    return r;
}
