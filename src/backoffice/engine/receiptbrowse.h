#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the goods-receipt window does its own way when it guards and deletes receipts.
namespace backoffice {

// True when a user of that name and password exists whose ac1 is 3 or less (the goods receipt's
// supervisor); both are bound and compared whole. Nothing when the read failed.
std::optional<bool> SupervisorAllowsEdit(const QSqlDatabase &db, const QString &user, const QString &password);

QString ReceiptHasLinesMessage();
QString CounterRebuildFailedMessage();

} // namespace backoffice
