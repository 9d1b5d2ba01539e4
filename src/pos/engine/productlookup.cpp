/*
 * Reads the whole product table into memory with the posted stock of each product's default lot,
 * then finds rows in that copy by the beginning of a code or name. LocateProductRow works on the
 * rows LoadProductLookup returned and needs no database. Two smaller functions build a product's
 * picture path and read one customer's name and note.
 */
#include "pos/engine/productlookup.h"

#include "core/database.h"
#include "trade/stockbalance.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The same rule as LotPostedBalance, for every product at once: a missing default lot is the empty lot.
#define KLOT "coalesce(p.lot_default, '')"
// Each quantity is rounded to a whole number of ten-thousandths before it is added, so 1.5 counts
// as 15000 and binary fractions don't pile up in the sum. total() gives 0.0 over no rows where
// sum() would give null, so a product without purchases or sales still gets a balance.
#define KSUM "total(round(pro_qty * 10000))"

QString lookupSql(ProductLookupOrder order) {
    return QStringLiteral(
               "select p.pro_no, p.pro_name, p.lot_default,"
               " (select " KSUM " from order1 where pro_no = p.pro_no and attrib = " KLOT " and stk_post = 2)"
               " - (select " KSUM " from invoice1 where pro_no = p.pro_no and attrib = " KLOT " and stk_post = 1)"
               " from product p order by ") +
           (order == ProductLookupOrder::ByName ? QStringLiteral("p.pro_name") : QStringLiteral("p.pro_no"));
}

} // namespace

std::optional<std::vector<ProductLookupRow>> LoadProductLookup(const QSqlDatabase &db, ProductLookupOrder order,
                                                               QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, lookupSql(order))) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    std::vector<ProductLookupRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        MoneyFromRawSum(q.value(3).toDouble())});
    // next() returns false at the end of the rows and also when a step fails; without this test a
    // list cut short would pass for the whole one.
    if (q.lastError().type() != QSqlError::NoError) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    return rows;
}

int LocateProductRow(const std::vector<ProductLookupRow> &rows, ProductLookupOrder column, const QString &text) {
    if (text.isEmpty())
        return -1;
    // Scans from the front, so column may differ from the order the rows were loaded in; the match
    // nearest the top is returned.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString &value = column == ProductLookupOrder::ByName ? rows[i].name : rows[i].code;
        if (value.startsWith(text, Qt::CaseSensitive))
            return int(i);
    }
    return -1;
}

QString ProductPictureFile(const QString &code) {
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) ||
        code.startsWith(QLatin1Char('.')))
        return QString();
    return QStringLiteral("picture/") + code + QStringLiteral(".jpg");
}

std::optional<CustomerFavourite> ReadCustomerFavourite(const QSqlDatabase &db, const QString &custNo, QString *error) {
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("select cust_name, cust_favorite from customer where cust_no = ?"), {custNo})) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    // An unknown customer is a successful read with both texts empty, which the caller can tell
    // from the nullopt of a failed one.
    if (!q.next())
        return CustomerFavourite{};
    return CustomerFavourite{q.value(0).toString(), q.value(1).toString()};
}
