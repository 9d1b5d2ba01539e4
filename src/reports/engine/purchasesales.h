#pragma once

#include "reports/engine/reportrows.h"

// What the shop bought against what it sold over a range of document dates.
struct PurchaseSaleParams {
    QString begin; // "dd/mm/yyyy", both ends included
    QString end;
    QString office;                                    // empty: every office
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
};

struct PurchaseSaleTotals {
    Money sales;      // grand totals of the sale documents (invoice), every kind
    Money purchases;  // grand totals of the goods receipts (order0), every kind
    Money difference; // sales - purchases
};

// Adds up sum_total of every header in the range, each rounded to two decimals. False with the reason
// in *error when a table cannot be read or a total is beyond what an amount holds.
bool ComputePurchaseSaleTotals(const QSqlDatabase &db, const PurchaseSaleParams &params, PurchaseSaleTotals *out,
                               QString *error = nullptr);
