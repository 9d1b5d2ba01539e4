#pragma once

#include "core/money.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// How the trading rules and the sale engine read rows and bind amounts.
namespace rowreads {

// A NULL text column reads as the empty text; a null QString would be bound as NULL again.
QString text(const QVariant &v);
// An amount as the real columns store it.
QVariant num(Money m);

enum class RowRead { Found, Missing, Failed };
// Runs a select on q (forward only) and steps to its first row; q.lastError() tells why it Failed.
RowRead firstRow(QSqlQuery &q, const QString &sql, const QVariantList &binds = {});

} // namespace rowreads
