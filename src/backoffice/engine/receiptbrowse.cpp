/*
 * Finds a supplier by full name in two steps, name to code and code to party row, and words the
 * message for when there is none.
 */
#include "backoffice/engine/receiptbrowse.h"

#include "core/database.h"

#include <QSqlQuery>

namespace backoffice {

PartyRead FindSupplierByName(const QSqlDatabase &db, int mode, const QString &name) {
    bool ok = false;
    const QVariant code = QueryValue(
        db, QStringLiteral("select cust_no from supply where lower(cust_name) = lower(?) order by rowid limit 1"),
        {name}, &ok);
    if (!ok)
        return PartyRead{};
    // No match is an answer, not a fault: ok is true with an empty party, whereas a failed query
    // returns ok false.
    if (!code.isValid() || code.isNull()) {
        PartyRead none;
        none.ok = true;
        return none;
    }
    return FindPartyByCode(db, mode, code.toString());
}

QString SupplierNotFoundMessage(ScreenLanguage language) {
    if (language == ScreenLanguage::Thai)
        return QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
    if (language == ScreenLanguage::English)
        return QStringLiteral("Cannot find Data..");
    return QString();
}

} // namespace backoffice
