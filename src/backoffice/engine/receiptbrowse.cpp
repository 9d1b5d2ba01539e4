#include "backoffice/engine/receiptbrowse.h"

#include "core/counterrepair.h"
#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

std::optional<QList<ReceiptListRow>> SearchReceipts(const QSqlDatabase &db, const QString &seriesKey,
                                                    ReceiptSearchBy by, const QString &text) {
    static const char *const columns[] = {"inv_no", "inv_date", "cust_name"};
    const QLatin1String column(columns[int(by)]);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select inv_no, inv_date, cust_name from order0 where substr(inv_no, 1, 5) = ? "
                             "and %1 like ? order by %1")
                  .arg(column),
              {seriesKey, text + QLatin1Char('%')}))
        return std::nullopt;
    QList<ReceiptListRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

std::optional<bool> SupervisorAllowsEdit(const QSqlDatabase &db, const QString &user, const QString &password) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // '=' compares whole texts, so neither a pattern nor a quote in a box can widen the match.
    if (!Exec(q, QStringLiteral("select ac1 from market where usrname = ? and passwd = ?"), {user, password}))
        return std::nullopt;
    while (q.next()) {
        bool whole = false;
        const int level = q.value(0).toString().trimmed().toInt(&whole);
        if (whole && level <= 3)
            return true;
    }
    return false;
}

ReceiptDeletion DeleteReceiptHeader(const QSqlDatabase &db, const QString &number) {
    Transaction frame(db);
    if (!frame.begin())
        return ReceiptDeletion::Failed;
    bool ok = false;
    const QVariant lines =
        QueryValue(db, QStringLiteral("select count(*) from order1 where inv_no = ?"), {number}, &ok);
    if (ok && lines.toInt() > 0) {
        frame.rollback();
        return ReceiptDeletion::HasLines;
    }
    if (ok && ExecSql(db, QStringLiteral("delete from order0 where inv_no = ?"), {number}) && frame.commit())
        return ReceiptDeletion::Deleted;
    frame.rollback();
    return ReceiptDeletion::Failed;
}

bool RebuildCountersAfterDeletion(const QSqlDatabase &db) {
    CounterRewrite how;
    how.service = ServiceCounters::Null;
    QString error;
    return RewriteCounters(db, how, &error).has_value();
}

QString ReceiptHasLinesMessage() {
    return QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
}

QString CounterRebuildFailedMessage() {
    return QStringLiteral("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
}

} // namespace backoffice
