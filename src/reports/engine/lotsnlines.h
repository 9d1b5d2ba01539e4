#pragma once

#include "reports/engine/linereportsupport.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Purchase or sale lines by lot or serial number: the lines of the goods receipts or of the sale documents
// dated in a range of days, with their lot and details texts, and the totals of the list.

enum class LotSnKind { Purchases = 0, Sales = 1 };

struct LotSnParams {
    LotSnKind kind = LotSnKind::Purchases;
    QDate beginDate;
    QDate endDate;
    QString details; // purchases: details beginning with it; sales: details containing it; empty: any
    QString office;  // empty: every office
    QString haveVat; // the shop's own settings: the document kind listed and the VAT of a line
    QString typeVat;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
};

struct LotSnTotals {
    Money amount;        // the listed lines' prices (total_price), with their VAT when prices hold it
    Money discount;      // every header of the range, office and document kind
    Money afterDiscount; // amount - discount
    Money vat;           // the listed lines' VAT
    Money net;           // after discount, plus the VAT when it is not in the prices already
};

struct LotSnResult {
    bool ok = false;
    QString error;
    DataTable rows;
    LotSnTotals totals;
};

// The listing opened: its totals known, its rows read a run at a time.
struct LotSnListing {
    bool ok = false;
    QString error;
    ReportListingPtr listing;
    LotSnTotals totals;
};

QStringList LotSnFields();
// The totals and the listing's order from one pass over the lines; the rows are read when shown.
LotSnListing OpenLotSnReport(const QSqlDatabase &db, const LotSnParams &p);
// Every row at once, for a print or a test.
LotSnResult RunLotSnReport(const QSqlDatabase &db, const LotSnParams &p);
