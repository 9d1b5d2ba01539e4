#pragma once

#include "core/money.h"
#include "trade/pricelevel.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class Statement;
class StatementCache;

// A product as a sale line needs it (one row of table product).
struct SaleProduct {
    QString proNo;
    QString proName;
    QString proMix;
    QString proUnit;
    QString lotDefault;
    QString cutStock;
    QString typePrice;
    Money taxRate;
    Money proTotal;
    LevelPrices prices;
};

// The product columns a SaleProduct is read from, in the order SaleProductOfRow takes them, for a statement
// that reads more of the product row after them.
const QString &SaleProductColumns();
constexpr int SaleProductColumnCount = 14;
// The SaleProduct of the current row of a statement that begins with SaleProductColumns().
SaleProduct SaleProductOfRow(const Statement &q);

// The product with exactly this code; nothing when there is none or the read failed (*readFailed tells).
std::optional<SaleProduct> FindSaleProduct(const QSqlDatabase &db, const QString &code, bool *readFailed = nullptr,
                                           StatementCache *cache = nullptr);

// Net purchase price of a lot: the first purchase line's unit price less its discount percent; for the
// empty lot the average of the net prices of all its purchase lines; 0 when the lot was never received.
std::optional<Money> LastPurchasePrice(const QSqlDatabase &db, const QString &proNo, const QString &lot,
                                       StatementCache *cache = nullptr);
// The product's cost price pro_bprice; 0 when the product is missing.
std::optional<Money> ProductCostPrice(const QSqlDatabase &db, const QString &proNo, StatementCache *cache = nullptr);
