#pragma once

#include "reports/engine/reportrows.h"

// The monthly VAT listing: the documents with VAT of one month, input tax over the goods receipts and
// their suppliers, output tax over the sale documents and their customers.
enum class TaxKind { Input = 0, Output = 1 };

struct TaxReportParams {
    TaxKind kind = TaxKind::Output;
    QString month;  // "01".."12", compared as text with characters 4-5 of the header's date
    QString year;   // four digits, Gregorian, compared with characters 7-10
    QString office; // empty: every office
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
};

struct TaxReportResult {
    // In the CSV's order: mcust_attn, mcust_card, mtax, INV_DATE, INV_NO, REF_ORDER, CUST_NO, TOTAL, TAX,
    // CUST_NAME, CUST_CARD. mcust_attn and mcust_card are the party's branch and tax id, mtax the VAT
    // rounded to two decimals. Ordered by document number.
    DataTable rows;
    Money valueTotal; // TOTAL of every row, each rounded to two decimals
    Money vatTotal;   // TAX likewise
    Money grandTotal; // value + VAT
};

// The header and party tables of a kind: order0 and supply, or invoice and customer.
QString TaxHeaderTable(TaxKind kind);
QString TaxPartyTable(TaxKind kind);

// False with the reason in *error when the tables cannot be read or a total is beyond what an amount holds.
bool BuildTaxReport(const QSqlDatabase &db, const TaxReportParams &params, TaxReportResult *out,
                    QString *error = nullptr);
