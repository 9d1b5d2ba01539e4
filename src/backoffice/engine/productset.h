#pragma once

#include "backoffice/engine/documentlines.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Putting a whole product set (suit, suit1) into a sales document at once.
namespace backoffice {

// Every set code in code order; nothing on a read error.
std::optional<QStringList> ProductSetCodes(const QSqlDatabase &db);

// One line of a set as it goes into a document: the set's values, the product's default lot and its
// purchase price.
std::optional<std::vector<DocumentLine>> ProductSetLines(const QSqlDatabase &db, const QString &setNo);

// The refusal of a set line whose product lacks stock.
QString SetShortStockMessage(const QString &proNo);

// Where the set's lines go and what they carry from the document.
struct SetInsertion {
    QString number; // the document
    QString setNo;
    QString officeNo;
    QString custNo;
    QString date; // the lines' date and time
    QString time;
    Money billDiscount;
    Money deposit;
};
// Tests every stock-controlled line of the set alone against its product's posted balance, then
// inserts all the lines (amounts by the rules, as a typed line's) and re-totals the header: one
// write frame, so either every line and the new totals are written or nothing is.
LineWriteResult InsertProductSet(const QSqlDatabase &db, const DocumentRules &rules, const SetInsertion &in);

} // namespace backoffice
