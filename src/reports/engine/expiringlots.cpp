/*
 * Finds lots by expiry date and reports what is left of each. ExpiringLotsSql selects the lots
 * from order1, wraps them in the remainder statement and appends the sort, filling the bind list
 * in placeholder order as it goes. RunExpiringLots executes that pair and ends with either ok set
 * or an error text.
 */
#include "reports/engine/expiringlots.h"

#include "core/database.h"
#include "trade/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString orderOf(ExpiryOrder order) {
    const QString key = DateKeySql(QStringLiteral("lots.exp_date"));
    switch (order) {
    case ExpiryOrder::Name:
        return QStringLiteral("lots.pro_name, lots.pro_no, ") + key;
    case ExpiryOrder::Code:
        return QStringLiteral("lots.pro_no, ") + key;
    case ExpiryOrder::ExpiryDate:
        break;
    }
    return key + QStringLiteral(", lots.pro_no");
}

} // namespace

QString ExpiringLotsSql(const ExpiringLotsParams &p, QVariantList *binds) {
    // Distinct folds receipt lines equal in all six columns into one lot.
    QString lots = QStringLiteral("select distinct pro_no, pro_name, attrib, pro_unit, exp_date, inv_no from order1"
                                  " where exp_date <> '' and ") +
                   DateKeySql(QStringLiteral("exp_date")) + QStringLiteral(" <= ?");
    *binds = {DateKey(p.limitDate)};
    // Indexed by ExpirySearch, so the order must follow its values: Code is 1 and picks pro_no.
    // All is 3, past the end, hence the check before indexing.
    const char *searched[] = {"pro_name", "pro_no", "exp_date"};
    if (p.search != ExpirySearch::All) {
        lots += QStringLiteral(" and %1 like ?").arg(QLatin1String(searched[int(p.search)]));
        *binds << p.searchText;
    }
    if (!p.office.isEmpty()) {
        lots += QStringLiteral(" and of_no = ?");
        *binds << p.office;
    }
    // Binding is positional: the remainder statement takes the office twice more, after the values
    // of the lots.
    if (!p.office.isEmpty())
        *binds << p.office << p.office;
    return ReceiptLotRemaindersSql(lots, !p.office.isEmpty()) + QStringLiteral(" order by ") + orderOf(p.order) +
           QStringLiteral(", lots.inv_no, lots.attrib");
}

ExpiringLotsResult RunExpiringLots(const QSqlDatabase &db, const ExpiringLotsParams &p) {
    ExpiringLotsResult r;
    r.rows.fields = {QStringLiteral("mtotal"), QStringLiteral("PRO_NO"),   QStringLiteral("PRO_NAME"),
                     QStringLiteral("ATTRIB"), QStringLiteral("PRO_UNIT"), QStringLiteral("EXP_DATE"),
                     QStringLiteral("INV_NO")};
    QVariantList binds;
    const QString sql = ExpiringLotsSql(p, &binds);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        r.error = DatabaseErrorReason(q.lastError());
        return r;
    }
    while (q.next()) {
        // The remainder is selected last, as column 6, but goes first, as mtotal.
        r.rows.rows.push_back({MoneyValue(MoneyFromRawSum(q.value(6).toDouble())), q.value(0), q.value(1), q.value(2),
                               q.value(3), q.value(4), q.value(5)});
    }
    // next() also returns false on a failure, so a partial list is dropped here.
    if (q.lastError().type() != QSqlError::NoError) {
        r.error = DatabaseErrorReason(q.lastError());
        r.rows.rows.clear();
        return r;
    }
    r.ok = true;
    return r;
}
