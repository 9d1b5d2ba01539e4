#pragma once

#include "trade/saleproduct.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// A product as the line entry of a document window loads it.
namespace backoffice {

struct LineProduct {
    SaleProduct sale; // code, name, unit, default lot, stock flag, price type, tax rate, level prices
    Money costPrice;  // pro_bprice, never below 0
    QString warnTerm; // the warranty term, a period label such as "3 ว." or "1 ป."
    QString group;
};
// The product with exactly this code; nothing when there is none or the read failed.
// A cache (the window's) keeps the lookups' statements prepared from line to line, here and below.
std::optional<LineProduct> FindLineProduct(const QSqlDatabase &db, const QString &code,
                                           StatementCache *cache = nullptr);

// The five level prices a document line is priced from: a stock-controlled product's come from the
// purchase line of the lot (the first such line; for the empty lot the last one), any other product's
// from the register. A lot never received falls back to the register's prices, and so does each level
// the lot's line left at 0.
std::optional<LevelPrices> LinePrices(const QSqlDatabase &db, const LineProduct &product, const QString &lot,
                                      StatementCache *cache = nullptr);

// The unit price of the line at its level (by quantity or by the customer's grade).
Money DocumentLinePrice(const LevelPrices &prices, const LineProduct &product, Money qty, const QString &grade,
                        const std::array<Money, 5> &thresholds);

// The warranty end of a line sold on dateText ("dd/mm/yyyy") under the product's warranty term.
QString LineWarrantyEnd(const QString &dateText, const QString &warnTerm);

} // namespace backoffice
