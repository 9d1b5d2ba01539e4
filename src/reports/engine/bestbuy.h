#pragma once

#include "reports/engine/reportrows.h"

// Products ranked by what was bought (goods-receipt lines) or sold (sale lines) in a range of dates.
enum class BestKind { MostBought = 0, BestSelling = 1 };
enum class BestOrder { Quantity = 0, Amount = 1 };

struct BestBuyParams {
    BestKind kind = BestKind::MostBought;
    BestOrder order = BestOrder::Quantity;
    QString begin; // "dd/mm/yyyy", both ends included, compared with the document's (header's) date
    QString end;
    // The shop's own VAT setting: "0" ranks only the documents without VAT, "1" only those with VAT, any
    // other value every document of the kind.
    QString haveVat;
    ScreenLanguage language = ScreenLanguage::Unknown; // the language of the failure texts
};

// One row per product code and name, in the CSV's order: mcount_pro_no (empty), msum_pro_qty,
// msum_total, PRO_NO, PRO_NAME, sqty, st. sqty and msum_pro_qty are the quantity sum, st and msum_total
// the amount sum (each line's amount rounded to two decimals). Highest first by the chosen order; equal
// sums by product code, then name, so that the ranking is the same on every run.
bool BuildBestBuyRanking(const QSqlDatabase &db, const BestBuyParams &params, DataTable *out, QString *error = nullptr);
