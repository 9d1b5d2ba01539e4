#pragma once

#include "core/database.h"
#include "core/money.h"
#include "reports/engine/reportlisting.h"
#include "reports/engine/reportrows.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// What the line and stock reports share beyond the report rows: the date key of a picked date, amounts
// read and written as row values, and the split of a line's price into its amount before VAT and its VAT.

// The key (yyyymmdd) of a picked date, with its Gregorian year (the year the sale and document windows
// store in the headers).
QString DateKeyOf(const QDate &date);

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
// The price and the VAT count to satang, as the bill counted them, whatever the line stored.
struct LineVatSplit {
    Money beforeVat;
    Money vat;
    Money withVat;
};
LineVatSplit SplitLineVat(Money price, Money tax, const QString &haveVat, const QString &typeVat);
// The same with the settings read once: vatShop for haveVat "1", pricesHoldVat for typeVat "1".
LineVatSplit SplitLineVat(Money price, Money tax, bool vatShop, bool pricesHoldVat);

// A listing whose read stopped with an error keeps no rows and says why; true then.
template <class Result> bool TakeReadFailure(Result &r, const QSqlQuery &q) {
    if (q.lastError().type() == QSqlError::NoError)
        return false;
    r.error = DatabaseErrorReason(q.lastError());
    r.rows.rows.clear();
    return true;
}

// The five totals of a listing of document lines from the sums of its amounts, VAT and discounts. When the
// amounts are prices that contain their VAT (vatInsideAmount), the net is the amount after discount: the VAT
// is already in it and is shown beside it, never added a second time.
template <class Result>
void FinishListedTotals(Result &r, const ReportSum &amount, const ReportSum &vat, const ReportSum &discount,
                        bool vatInsideAmount) {
    r.totals.amount = amount.total();
    r.totals.vat = vat.total();
    r.totals.discount = discount.total();
    r.totals.afterDiscount = r.totals.amount - r.totals.discount;
    r.totals.net = vatInsideAmount ? r.totals.afterDiscount : r.totals.afterDiscount + r.totals.vat;
    r.ok = true;
}

// A report read whole from its opened listing: every row under fields, the totals of the listing.
template <class Result, class Opened> Result ReadWholeReport(const Opened &opened, const QStringList &fields) {
    Result r;
    r.rows.fields = fields;
    if (!opened.ok) {
        r.error = opened.error;
        return r;
    }
    if (!ReadWholeListing(*opened.listing, &r.rows, &r.error)) {
        r.rows = DataTable();
        r.rows.fields = fields;
        return r;
    }
    r.totals = opened.totals;
    r.ok = true;
    return r;
}
