/*
 * Reads rows so that null text becomes empty text and a select that fails stays apart from one
 * without rows.
 */
#include "trade/rowreads.h"

#include "core/database.h"

namespace rowreads {

QString text(const QVariant &v) {
    const QString s = v.toString();
    return s.isNull() ? QStringLiteral("") : s;
}

QVariant num(Money m) {
    return m.toDouble();
}

RowRead firstRow(QSqlQuery &q, const QString &sql, const QVariantList &binds) {
    // Must be set before the statement runs to take effect.
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds))
        return RowRead::Failed;
    return q.next() ? RowRead::Found : RowRead::Missing;
}

} // namespace rowreads
