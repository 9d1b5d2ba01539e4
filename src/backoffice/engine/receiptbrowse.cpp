#include "backoffice/engine/receiptbrowse.h"

#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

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

QString ReceiptHasLinesMessage() {
    return QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
}

QString CounterRebuildFailedMessage() {
    return QStringLiteral("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
}

} // namespace backoffice
