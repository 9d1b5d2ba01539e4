#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the line and stock reports share: a result table whose field names are the export's header
// names, the "yyyymmdd" date key that orders the stored "dd/mm/yyyy" texts, and the one summing rule.

// The rows of a report in export order: fields are the header names of the CSV file, in order; each
// row holds one value per field (a NULL value for a field that is never given one).
struct ReportRows {
    QStringList fields;
    QList<QVariantList> rows;

    int count() const { return int(rows.size()); }
    int column(const QString &field) const { return int(fields.indexOf(field)); }
    QVariant value(int row, const QString &field) const;
};

// The key of a "dd/mm/yyyy" text: characters 7-10, 4-5 and 1-2 joined, taken as typed.
QString DateKeyOfText(const QString &date);
// The key of a date, with its Gregorian year (the year the sale and document windows store).
QString DateKeyOf(const QDate &date);
// The same key built by SQLite from a date column; the expression indexes of the headers use this very
// text, so a range on it is an index range.
QString DateKeySql(const QString &column);

// Totals: every value rounded to two decimals (halves away from zero), added exactly. A total that
// leaves Money's range stays invalid (isValid() false) instead of wrapping.
class MoneyTotal {
public:
    void add(Money value) { sum_ += value.round2(); }
    Money value() const { return sum_; }

private:
    Money sum_;
};

// A stored amount as the reports compute with it.
inline Money MoneyOf(const QVariant &value) {
    return Money::fromVariant(value);
}
// A computed amount as a row value; the invalid amount is a NULL value.
QVariant MoneyValue(Money value);

// A listed document line's amount before VAT and its VAT, by the shop's own settings. A shop without VAT
// (haveVat not "1") has no VAT on any line. With VAT, the line's price holds the VAT when the shop's prices
// contain it (typeVat "1"): it is taken out once, so that amount before VAT plus VAT is the price again and
// the report's net agrees with the bills' totals; otherwise the price is before VAT and the VAT comes on top.
struct LineVatSplit {
    Money beforeVat;
    Money vat;
    Money withVat;
};
LineVatSplit SplitLineVat(Money price, Money tax, const QString &haveVat, const QString &typeVat);
