/*
 * Answers narrow questions about one product, lot or mixed-sale group straight from the database,
 * and keeps nothing between calls. Receipt lines in order1 are taken in the order of "auto", so
 * the first or last line is the one with the lowest or highest number. The readers that return a
 * list, an amount or steps give the same empty or zero answer for a failed query as for no rows.
 */
#include "registers/engine/productdata.h"

#include "core/database.h"

#include <QSqlQuery>

namespace {

// Lines without a lot carry the empty text, never NULL.
QString lotText(const QString &lot) {
    // A null QString is bound as SQL NULL, and "attrib = NULL" is true for no row, so the lines
    // without a lot would not be found.
    return lot.isNull() ? QStringLiteral("") : lot;
}

} // namespace

QStringList ProductLots(const QSqlDatabase &db, const QString &proNo) {
    QStringList lots;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // distinct folds several receipts of one lot into a single entry.
    if (!Exec(q, QStringLiteral(" select distinct(attrib) from order1 where pro_no = ? order by attrib "), {proNo}))
        return lots;
    while (q.next())
        lots << q.value(0).toString();
    return lots;
}

Money LotPurchasePrice(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    return Money::fromVariant(QueryValue(
        db, QStringLiteral(" select unit_price from order1 where pro_no = ? and attrib = ? order by \"auto\" limit 1 "),
        {proNo, lotText(lot)}));
}

Money LastPurchasePriceNoLot(const QSqlDatabase &db, const QString &proNo) {
    return Money::fromVariant(QueryValue(
        db,
        QStringLiteral(
            " select unit_price from order1 where pro_no = ? and attrib = '' order by \"auto\" desc limit 1 "),
        {proNo}));
}

Money AveragePurchaseCost(const QSqlDatabase &db, const QString &proNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral(" select pro_qty, unit_price from order1 where pro_no = ? and attrib = '' "), {proNo}))
        return Money();
    Money quantity;
    Money cost;
    while (q.next()) {
        // Receipts of 10 at 5 and 30 at 7 give quantity 40 and cost 50 + 210 = 260, so the average
        // is 6.5.
        const Money qty = Money::fromVariant(q.value(0));
        quantity += qty;
        cost += qty * Money::fromVariant(q.value(1));
    }
    // Negative quantities can cancel positive ones, so the sum is tested before dividing, not the
    // number of rows.
    return quantity.isZero() ? Money() : cost / quantity;
}

std::optional<std::array<Money, 5>> LotSalePrices(const QSqlDatabase &db, const QString &proNo, const QString &lot) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral(" select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from order1 "
                             " where pro_no = ? and attrib = ? order by \"auto\" limit 1 "),
              {proNo, lotText(lot)}) ||
        !q.next())
        return std::nullopt;
    std::array<Money, 5> prices{};
    for (int i = 0; i < 5; ++i)
        prices[std::size_t(i)] = Money::fromVariant(q.value(i));
    return prices;
}

MixGroupSteps LoadMixGroup(const QSqlDatabase &db, const QString &group) {
    MixGroupSteps steps;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral(" select pro_qty1, pro_qty2, pro_qty3, pro_price1, pro_price2, pro_price3 "
                             " from scale_mix where pro_mix = ? "),
              {group}) ||
        !q.next())
        return steps;
    for (int i = 0; i < 3; ++i) {
        // Quantities are columns 0 to 2 and prices 3 to 5: step i = 1 takes pro_qty2 from 1 and
        // pro_price2 from 4.
        steps.qty[std::size_t(i)] = Money::fromVariant(q.value(i));
        steps.price[std::size_t(i)] = Money::fromVariant(q.value(i + 3));
    }
    return steps;
}

QStringList MixGroupCodes(const QSqlDatabase &db) {
    QStringList codes;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" select pro_mix from scale_mix order by pro_mix ")))
        return codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

bool TaxRateAccepted(const QString &text) {
    static const QStringList rates = {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("8"),
                                      QStringLiteral("9"), QStringLiteral("10")};
    // The text is compared, not the number: "7" passes, "7.0" and "07" do not.
    return rates.contains(text);
}

std::optional<LabelProduct> ReadLabelProduct(const QSqlDatabase &db, const QString &proNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select pro_no, pro_name, pro_sprice from product where pro_no = ?"), {proNo}) ||
        !q.next())
        return std::nullopt;
    return LabelProduct{q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2))};
}
