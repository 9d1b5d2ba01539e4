#include "backoffice/engine/documentproduct.h"

#include "core/cutil.h"
#include "core/database.h"
#include "core/statementcache.h"

#include <QSqlQuery>

namespace backoffice {

std::optional<LineProduct> FindLineProduct(const QSqlDatabase &db, const QString &code, StatementCache *cache) {
    // The product row read once: what a sale line takes of it, then the cost, warranty term and group.
    static const QString sql =
        QStringLiteral("select %1, pro_bprice, warn_term, pro_group from product where pro_no = ? limit 1")
            .arg(SaleProductColumns());
    Statement q(db, cache, sql);
    if (!q.run({code}) || !q.next())
        return std::nullopt;
    const int at = SaleProductColumnCount;
    LineProduct p;
    p.sale = SaleProductOfRow(q);
    p.costPrice = Money::fromVariant(q.value(at));
    if (p.costPrice < Money())
        p.costPrice = Money();
    p.warnTerm = q.value(at + 1).toString();
    p.group = q.value(at + 2).toString();
    return p;
}

std::optional<LevelPrices> LinePrices(const QSqlDatabase &db, const LineProduct &product, const QString &lot,
                                      StatementCache *cache) {
    if (product.sale.cutStock != QLatin1String("1"))
        return product.sale.prices;
    const QString order = lot.isEmpty() ? QStringLiteral("desc") : QStringLiteral("asc");
    Statement q(db, cache,
                QStringLiteral("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1"
                               " where pro_no = ? and attrib = ? order by \"auto\" %1 limit 1")
                    .arg(order));
    if (!q.run({product.sale.proNo, lot.isNull() ? QStringLiteral("") : lot}))
        return std::nullopt;
    if (!q.next())
        return product.sale.prices;
    // A receipt may save a level at 0 (the clerk passed over its box): that is no price of the lot, and
    // the register's price of the level stands in for it.
    LevelPrices prices = product.sale.prices;
    for (int i = 0; i < 5; ++i) {
        const Money lotPrice = Money::fromVariant(q.value(i));
        if (lotPrice > Money())
            prices.price[std::size_t(i)] = lotPrice;
    }
    return prices;
}

Money DocumentLinePrice(const LevelPrices &prices, const LineProduct &product, Money qty, const QString &grade,
                        const std::array<Money, 5> &thresholds) {
    return SaleUnitPrice(prices, product.sale.typePrice, qty, grade, thresholds);
}

QString LineWarrantyEnd(const QString &dateText, const QString &warnTerm) {
    return PeriodEndDate(dateText, warnTerm);
}

} // namespace backoffice
