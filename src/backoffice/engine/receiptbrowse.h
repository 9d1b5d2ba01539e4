#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Finding, deleting and guarding goods receipts (order0): the search page, the receipt deletion with
// the counters that follow it, and the supervisor who allows lines of saved receipts to change.
namespace backoffice {

enum class ReceiptSearchBy { Number = 0, Date = 1, Supplier = 2 };

struct ReceiptListRow {
    QString invNo;
    QString invDate;
    QString custName;
};

// The receipts of the series (key: prefix and mode digit) whose column starts with text (every
// receipt of the series for an empty text), ordered by that column. The text is a bound value: a
// quote in it is a quote, while '%' and '_' keep their LIKE meaning.
std::optional<QList<ReceiptListRow>> SearchReceipts(const QSqlDatabase &db, const QString &seriesKey,
                                                    ReceiptSearchBy by, const QString &text);

// True when a user of that name and password exists whose ac1 is 3 or less; both are bound and
// compared whole. Nothing when the read failed.
std::optional<bool> SupervisorAllowsEdit(const QSqlDatabase &db, const QString &user, const QString &password);

enum class ReceiptDeletion { Deleted, HasLines, Failed };
// Deletes the receipt's header when it has no lines left, in one write frame.
ReceiptDeletion DeleteReceiptHeader(const QSqlDatabase &db, const QString &number);
// Every counter back to the highest stored number of its series (the service counters emptied).
bool RebuildCountersAfterDeletion(const QSqlDatabase &db);

QString ReceiptHasLinesMessage();
QString CounterRebuildFailedMessage();

} // namespace backoffice
