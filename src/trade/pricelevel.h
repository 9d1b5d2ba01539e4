#pragma once

#include "core/money.h"

#include <QString>
#include <array>
#include <optional>

// Price-level thresholds are the quantities scale1 .. scale5 of table scale (ReadLevelThresholds),
// level i applying from thresholds[i - 1] upwards.

// The price a line takes at a level (1 .. N) of a list of level prices. A level whose price was never set
// (left at 0) is no price: the line takes the nearest lower level that has one, so that a product is
// never sold at 0 because a clerk left a level empty, and a higher level (more bought) never costs
// more a unit than the one below it. With no price up to the level asked, the first level's value as it
// stands, so that the line's own checks see a negative one. Every pick of a price among levels goes
// through here.
template <std::size_t N> Money PriceAtLevel(const std::array<Money, N> &prices, int level) {
    for (int at = level; at > 1; --at) {
        const Money price = prices[std::size_t(at - 1)];
        if (price > Money())
            return price;
    }
    return prices[0];
}

// The five sale prices of a product: level 1 is pro_sprice, levels 2 to 5 pro_sp2 .. pro_sp5.
struct LevelPrices {
    std::array<Money, 5> price{};
    Money of(int level) const { return PriceAtLevel(price, level); }
};

// The price level (1 .. 5) of a line. typePrice "0": by the line's quantity against the thresholds,
// the highest level whose threshold the quantity reaches; "1": by the customer's grade "A" .. "E"
// (blanks around it ignored, letter case counts). Nothing when no level applies.
std::optional<int> PriceLevel(const QString &typePrice, Money qty, const QString &grade,
                              const std::array<Money, 5> &thresholds);

// The unit price of a sale line: the price of its level (PriceAtLevel: an unset level takes the
// nearest lower level's price). Where no level applies (a quantity below the first threshold, a grade
// outside A .. E, an unknown price type) the line is sold at the level-1 price, the product's ordinary price,
// rather than at whatever price an earlier line happened to have.
Money SaleUnitPrice(const LevelPrices &prices, const QString &typePrice, Money qty, const QString &grade,
                    const std::array<Money, 5> &thresholds);
