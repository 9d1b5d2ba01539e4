/*
 * Answers the pick lists beside a document and the product lookup of a receipt line with one
 * forward-only query each, copied into plain values before the query goes out of scope. Names of
 * tables and columns cannot be bound, so PartyTable and productColumn supply them, while searched
 * values are bound. A failed read gives nothing, except in the party list, where it looks the same
 * as an empty table.
 */
#include "backoffice/engine/documentlists.h"

#include "backoffice/engine/documentheader.h"
#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace backoffice {

namespace {

// Column names by the list's choice of column: code, name, group.
const char *const kProductColumns[] = {"pro_no", "pro_name", "pro_group"};

// Clamping keeps the index inside the three entries: -1 gives pro_no and 7 gives pro_group.
QLatin1String productColumn(int choice) {
    return QLatin1String(kProductColumns[qBound(0, choice, 2)]);
}

} // namespace

std::vector<std::pair<QString, QString>> PartyCodesAndNames(const QSqlDatabase &db, int mode) {
    std::vector<std::pair<QString, QString>> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Exec(q, QStringLiteral("select cust_no, cust_name from %1 order by cust_name").arg(PartyTable(mode))))
        while (q.next())
            out.emplace_back(q.value(0).toString(), q.value(1).toString());
    return out;
}

std::optional<std::vector<std::array<QString, 5>>> ProductListRows(const QSqlDatabase &db, int order) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select pro_no, pro_name, pro_group, pro_brand, inven_no from product order by %1")
                     .arg(productColumn(order))))
        return std::nullopt;
    std::vector<std::array<QString, 5>> rows;
    while (q.next()) {
        std::array<QString, 5> row;
        // The index follows the select list, so a column moved there changes what callers find at
        // each place.
        for (int i = 0; i < 5; ++i)
            row[std::size_t(i)] = q.value(i).toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<QStringList> ReceivedLots(const QSqlDatabase &db, const QString &proNo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // SQL keeps a null attrib distinct from an empty one, and both become empty texts here, so the
    // list can hold two empty entries.
    if (!Exec(q, QStringLiteral("select distinct attrib from order1 where pro_no = ? order by attrib"), {proNo}))
        return std::nullopt;
    QStringList lots;
    while (q.next())
        lots << q.value(0).toString();
    return lots;
}

std::optional<ReceiptProduct> FindReceiptProduct(const QSqlDatabase &db, int column, const QString &key) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed read and a missing product give the same answer. Without an order by, the database
    // decides which of several matches comes first.
    if (!Exec(q, QStringLiteral("select * from product where %1 = ?").arg(productColumn(column)), {key}) || !q.next())
        return std::nullopt;
    const QSqlRecord p = q.record();
    auto t = [&p](const char *name) { return p.value(QLatin1String(name)).toString(); };
    auto m = [&p](const char *name) { return Money::fromVariant(p.value(QLatin1String(name))); };
    ReceiptProduct r;
    r.proNo = t("pro_no");
    r.proName = t("pro_name");
    r.typePrice = t("type_price");
    r.proUnit = t("pro_unit");
    r.cutStock = t("cut_stock");
    r.taxRate = m("tax_rate");
    r.buyPrice = m("pro_bprice");
    r.salePrices = {m("pro_sprice"), m("pro_sp2"), m("pro_sp3"), m("pro_sp4"), m("pro_sp5")};
    return r;
}

} // namespace backoffice
