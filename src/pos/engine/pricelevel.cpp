/*
 * Works out the unit price of a sale line. ReadScaleThresholds loads five quantity thresholds,
 * PriceLevel turns a quantity or a grade letter into a level from 1 to 5, and SaleUnitPrice takes
 * the price of that level. When no level applies, the price of level 1 is used.
 */
#include "pos/engine/pricelevel.h"

#include "core/database.h"

#include <QSqlQuery>

std::optional<std::array<Money, 5>> ReadScaleThresholds(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select scale1, scale2, scale3, scale4, scale5 from scale order by \"auto\" limit 1")) ||
        !q.next())
        return std::nullopt;
    std::array<Money, 5> t;
    for (int i = 0; i < 5; ++i)
        t[std::size_t(i)] = Money::fromVariant(q.value(i));
    return t;
}

std::optional<int> PriceLevel(const QString &typePrice, Money qty, const QString &grade,
                              const std::array<Money, 5> &thresholds) {
    if (typePrice == QLatin1String("0")) {
        // Tested from level 5 down, so the highest threshold reached wins: with 1, 10, 20, 50, 100
        // a quantity of 25 fails 100 and 50 and gives level 3.
        for (int level = 5; level >= 1; --level) {
            if (qty >= thresholds[std::size_t(level - 1)])
                return level;
        }
        return std::nullopt;
    }
    if (typePrice == QLatin1String("1")) {
        static const QString grades = QStringLiteral("ABCDE");
        const QString g = grade.trimmed();
        // The size test must stay first, because at(0) needs a non-empty string. "C" has index 2
        // and gives level 3; a lower case "c" gives no level.
        if (g.size() == 1 && grades.contains(g.at(0)))
            return int(grades.indexOf(g.at(0))) + 1;
    }
    return std::nullopt;
}

Money SaleUnitPrice(const LevelPrices &prices, const QString &typePrice, Money qty, const QString &grade,
                    const std::array<Money, 5> &thresholds) {
    return prices.of(PriceLevel(typePrice, qty, grade, thresholds).value_or(1));
}
