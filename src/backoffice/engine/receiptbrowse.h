#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the goods-receipt window does its own way when it guards and deletes receipts.
namespace backoffice {

QString ReceiptHasLinesMessage();
QString CounterRebuildFailedMessage();

} // namespace backoffice
