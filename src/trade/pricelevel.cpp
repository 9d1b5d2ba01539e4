/*
 * Picks a sale line's price level from its quantity or customer grade, then the unit price at that
 * level.
 */
#include "trade/pricelevel.h"

std::optional<int> PriceLevel(const QString &typePrice, Money qty, const QString &grade,
                              const std::array<Money, 5> &thresholds) {
    if (typePrice == QLatin1String("0")) {
        // From the top down, the first hit is the highest level reached: with thresholds 1, 10,
        // 50, 100, 500 a quantity of 60 stops at level 3.
        for (int level = 5; level >= 1; --level) {
            if (qty >= thresholds[std::size_t(level - 1)])
                return level;
        }
        return std::nullopt;
    }
    if (typePrice == QLatin1String("1")) {
        static const QString grades = QStringLiteral("ABCDE");
        const QString g = grade.trimmed();
        // The size test keeps at(0) off an empty grade.
        if (g.size() == 1 && grades.contains(g.at(0)))
            return int(grades.indexOf(g.at(0))) + 1;
    }
    return std::nullopt;
}

Money SaleUnitPrice(const LevelPrices &prices, const QString &typePrice, Money qty, const QString &grade,
                    const std::array<Money, 5> &thresholds) {
    return prices.of(PriceLevel(typePrice, qty, grade, thresholds).value_or(1));
}
