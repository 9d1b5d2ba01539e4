/*
 * Runs the read queries behind the sale windows. Grid queries go through fillModel, which loads
 * the whole result into the caller's model; single rows go through firstRecord, which takes the
 * first row of the result. Bill and customer codes are bound to placeholders rather than joined
 * into the SQL. StoredBillTotals runs no query: it converts a header row that was read before.
 */
#include "pos/engine/salelists.h"

#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {

bool fillModel(QSqlQueryModel *model, const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
               QString *error) {
    QSqlQuery q(db);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        model->clear();
        return false;
    }
    model->setQuery(std::move(q));
    // With a driver that cannot report the size of a result, the model holds just a first batch of
    // rows after setQuery and rowCount counts no more than those.
    while (model->canFetchMore())
        model->fetchMore();
    return true;
}

std::optional<QSqlRecord> firstRecord(const QSqlDatabase &db, const QString &sql, const QVariantList &binds,
                                      QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        if (error)
            *error = DatabaseErrorReason(q.lastError());
        return std::nullopt;
    }
    // Callers test the optional first and then isEmpty() on the record: a query that ran but found
    // no row is not a failure.
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace

bool ReadSaleBillLines(QSqlQueryModel *model, const QSqlDatabase &db, const QString &billNo, QString *error) {
    return fillModel(
        model, db,
        QStringLiteral("select \"auto\", pro_no, pro_name, pro_qty, pro_unit, unit_price, discount, price, "
                       "total from invoice1 where inv_no = ? order by \"auto\""),
        {billNo}, error);
}

bool ReadSaleCustomerList(QSqlQueryModel *model, const QSqlDatabase &db, CustomerListOrder order, QString *error) {
    // A placeholder cannot stand for a column name, so the order is picked from fixed strings;
    // Code falls through to cust_no.
    const char *by = order == CustomerListOrder::Name        ? " order by cust_name "
                     : order == CustomerListOrder::Telephone ? " order by cust_tel "
                                                             : " order by cust_no ";
    return fillModel(model, db, QStringLiteral("select cust_no, cust_name, cust_tel from customer") + QLatin1String(by),
                     {}, error);
}

std::optional<QSqlRecord> ReadSaleBillHeader(const QSqlDatabase &db, const QString &billNo, QString *error) {
    return firstRecord(db, QStringLiteral("select * from invoice where inv_no = ? order by inv_no"), {billNo}, error);
}

BillTotals StoredBillTotals(const QSqlRecord &header) {
    BillTotals t;
    t.total = Money::fromVariant(header.value(QStringLiteral("total")));
    t.discount = Money::fromVariant(header.value(QStringLiteral("discount")));
    t.tax = Money::fromVariant(header.value(QStringLiteral("tax")));
    t.sumTotal = Money::fromVariant(header.value(QStringLiteral("sum_total")));
    return t;
}

std::optional<QSqlRecord> ReadSaleCustomer(const QSqlDatabase &db, const QString &custNo, QString *error) {
    return firstRecord(db, QStringLiteral("select * from customer where cust_no = ?"), {custNo}, error);
}

std::optional<int> CountSaleBillLines(const QSqlDatabase &db, const QString &billNo) {
    bool ok = false;
    const int lines =
        QueryValue(db, QStringLiteral("select count(*) from invoice1 where inv_no = ?"), {billNo}, &ok).toInt();
    // A bill without lines counts 0, so a failed read is told by ok and not by the number.
    if (!ok)
        return std::nullopt;
    return lines;
}
