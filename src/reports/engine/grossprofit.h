#pragma once

#include "reports/engine/linereportsupport.h"

#include <QSqlDatabase>
#include <QString>

// Gross profit per sold line: each sale line of a range with the purchase cost of what was sold, its net
// sale value and its margin, before VAT. The cost of a line with a lot is the price its lot was first
// bought at (the lot's purchase line written first); without a lot, the quantity-weighted average price
// of the product's purchases without a lot. Every figure of a line is worked exactly and rounded once,
// to satang, as it is shown; the totals add up the figures as shown.

struct GrossProfitParams {
    QString beginDate; // "dd/mm/yyyy" as typed, compared with the bill header's date
    QString endDate;
    bool productGiven = false;
    QString productName; // the whole name (letters A-Z in either case)
    bool lotGiven = false;
    QString lot; // lots beginning with it
    bool orderByProduct = false;
    QString office;                                    // empty: every office
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
};

struct GrossProfitTotals {
    Money cost;
    Money sales;
    Money margin;
};

struct GrossProfitResult {
    bool ok = false;
    QString error;
    DataTable rows;
    GrossProfitTotals totals;
};

// The listing opened: its totals known, its rows read a run at a time.
struct GrossProfitListing {
    bool ok = false;
    QString error;
    ReportListingPtr listing;
    GrossProfitTotals totals;
};

QStringList GrossProfitFields();
// The totals and the listing's order from one pass over the lines; the rows are read when shown.
GrossProfitListing OpenGrossProfit(const QSqlDatabase &db, const GrossProfitParams &p);
// Every row at once, for a print or a test.
GrossProfitResult RunGrossProfit(const QSqlDatabase &db, const GrossProfitParams &p);
