#pragma once

#include "reports/engine/linereportsupport.h"
#include "reports/engine/reportlisting.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Sales by date and time: the sale lines of the bills whose date and time fall in a range, narrowed to
// a staff member, a customer or a product, with the totals of what is listed.

enum class SalesSearchKind { Staff = 0, Customer = 1, Product = 2 };
enum class SalesSearchBy { Code = 0, Name = 1, All = 2 };

struct SalesByDateTimeParams {
    QDate beginDate;
    QDate endDate;
    QString beginTime = QStringLiteral("00:00:00"); // joined to the first day as typed
    QString endTime = QStringLiteral("23:59:59");   // joined to the last day as typed
    QString office;                                 // empty: every office
    SalesSearchKind kind = SalesSearchKind::Customer;
    SalesSearchBy by = SalesSearchBy::All;
    QString filterText; // a code as typed, or the beginning of a name
    int order = 6;      // bill, date, time, staff, customer, product code, product name
    QString haveVat;    // the shop's own settings
    QString typeVat;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
    // The fields a job that reads every row in the listing's order takes off them (a print, those it prints):
    // the columns they come from then go through the sort with the rows, and the listing holds those fields
    // only. Empty for the screen, whose listing reads its pages from the database, as the export reads them.
    QStringList carried;
};

struct SalesByDateTimeTotals {
    Money amount;        // the listed lines' prices as the grid shows them (with their VAT when prices hold it)
    Money discount;      // every header of the range, by the header's office, VAT kind and party
    Money afterDiscount; // amount - discount
    Money vat;           // the listed lines' VAT
    Money net;           // after discount, plus the VAT when it is not in the prices already
};

struct SalesByDateTimeResult {
    bool ok = false;
    QString error;
    DataTable rows;
    SalesByDateTimeTotals totals;
};

// The listing opened: its totals known, its rows read a run at a time.
struct SalesByDateTimeListing {
    bool ok = false;
    QString error;
    ReportListingPtr listing;
    SalesByDateTimeTotals totals;
};

// The export's header names, in order.
QStringList SalesByDateTimeFields();
// The totals and the listing's order from one pass over the lines; the rows are read when shown.
SalesByDateTimeListing OpenSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p);
// Every row at once, for a test.
SalesByDateTimeResult RunSalesByDateTime(const QSqlDatabase &db, const SalesByDateTimeParams &p);
