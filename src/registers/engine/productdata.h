#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What the product register reads beside the product row: the lots received, purchase prices and
// the sale prices of a lot from the goods-receipt lines (order1), the mixed-sale groups. Balances
// are the trading rules' (trade/stockbalance.h), so that the register and the sale windows
// count stock by one rule.

// Every lot or serial number ever received for the product, in order; the empty text when it has
// receipt lines without a lot.
QStringList ProductLots(const QSqlDatabase &db, const QString &proNo);

// unit_price of the first receipt line of the product and lot; 0 when there is none.
Money LotPurchasePrice(const QSqlDatabase &db, const QString &proNo, const QString &lot);
// unit_price of the last receipt line of the product without a lot; 0 when there is none.
Money LastPurchasePriceNoLot(const QSqlDatabase &db, const QString &proNo);
// The quantity-weighted average unit_price over the receipt lines without a lot; 0 when there are
// none or their quantities add up to nothing.
Money AveragePurchaseCost(const QSqlDatabase &db, const QString &proNo);

// The five sale prices of the first receipt line of the product and lot; nothing when the lot has
// no receipt line.
std::optional<std::array<Money, 5>> LotSalePrices(const QSqlDatabase &db, const QString &proNo, const QString &lot);

// The code, name and first sale price of a product as a label sheet prints it; nothing when there is no
// such product or it cannot be read.
struct LabelProduct {
    QString code;
    QString name;
    Money price;
};
std::optional<LabelProduct> ReadLabelProduct(const QSqlDatabase &db, const QString &proNo);

// The quantity steps and prices of a mixed-sale group; zeros for a group that does not exist.
struct MixGroupSteps {
    std::array<Money, 3> qty{};
    std::array<Money, 3> price{};
};
MixGroupSteps LoadMixGroup(const QSqlDatabase &db, const QString &group);
// The group codes of scale_mix, in order.
QStringList MixGroupCodes(const QSqlDatabase &db);

// The tax rates a product may carry, as typed: "0", "7", "8", "9" or "10" exactly.
bool TaxRateAccepted(const QString &text);
