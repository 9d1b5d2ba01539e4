#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// Finding documents of a series, the supervisor's approval and a product's earlier prices: the
// look-ups the document windows share. Typed texts are bound, never pasted into a statement: a quote
// or a LIKE wildcard typed by the user is searched for as the character it is.
namespace backoffice {

// The column a search compares and orders by.
// NameStart: a name that starts with the text (the goods receipts' search).
enum class SearchBy { Number = 0, Name = 1, Date = 2, Time = 3, Amount = 4, NameStart = 5 };

struct SearchRow {
    QString invNo;
    QString custName;
    QString invDate;
    QString invTime;
    Money sumTotal;
};

// Every document of the series (the mode's header table) ordered by the column of by.
std::optional<std::vector<SearchRow>> OpenSearchList(const QSqlDatabase &db, int mode, const QString &seriesKey,
                                                     SearchBy by);
// The documents of the series that match text, ordered by the column of by: a number, date or time
// that starts with the text, a name that contains it, an amount equal to the number typed.
std::optional<std::vector<SearchRow>> SearchSeriesDocuments(const QSqlDatabase &db, int mode, const QString &seriesKey,
                                                            SearchBy by, const QString &text);

// The right that makes a user a supervisor: the sales documents ask for ac9 1, the goods receipts for
// an ac1 of 3 or less.
enum class SupervisorRight { Ac9IsOne, Ac1AtMostThree };

// Whether the user named user with exactly this password may approve changes: the first matching row
// of market holds the right. Nothing when the read failed.
std::optional<bool> SupervisorApproves(const QSqlDatabase &db, const QString &user, const QString &password,
                                       SupervisorRight right = SupervisorRight::Ac9IsOne);

// The unit prices at which proNo was already sold to custNo in the mode's line table, each once, in
// the order of the lines that first carry it.
std::optional<std::vector<Money>> PreviousPrices(const QSqlDatabase &db, int mode, const QString &proNo,
                                                 const QString &custNo);

} // namespace backoffice
