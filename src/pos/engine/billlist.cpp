#include "pos/engine/billlist.h"

#include "core/counterrepair.h"
#include "core/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The series by an inv_no range, which the header index serves; the substr test keeps the match exact
// for numbers of another length that sort inside the range.
const char *const InSeries = " from invoice where inv_no >= ? and inv_no <= ? and substr(inv_no,1,5) = ? ";
const char *const Shown = "select inv_no, inv_date, cust_name, sum_total, cust_cre, due_date, rowid";

QVariantList seriesBinds(const BillSeries &s) {
    return {s.key, s.newest, s.key};
}

void failed(QString *error, const QSqlQuery &q) {
    if (error)
        *error = DatabaseErrorReason(q.lastError());
}

} // namespace

std::optional<BillSeries> ReadBillSeries(const QSqlDatabase &db, const QString &key, QString *error) {
    BillSeries s;
    s.key = key;
    const std::optional<QString> newest = HighestOfSeries(db, "invoice", key, error);
    if (!newest)
        return std::nullopt;
    s.newest = *newest;
    if (s.newest.isEmpty())
        return s;
    // One pass over the series: each longest text is found as the greatest of its length (zero-padded,
    // so that text order is length order) followed by the text itself.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q,
              QStringLiteral("select count(*), min(sum_total), max(sum_total), "
                             "max(printf('%010d', length(inv_no)) || inv_no), "
                             "max(printf('%010d', length(inv_date)) || inv_date)") +
                  QLatin1String(InSeries),
              seriesBinds(s)) ||
        !q.next()) {
        failed(error, q);
        return std::nullopt;
    }
    s.count = q.value(0).toInt();
    s.lowestTotal = q.value(1);
    s.highestTotal = q.value(2);
    s.longestNumber = q.value(3).toString().mid(10);
    s.longestDate = q.value(4).toString().mid(10);
    return s;
}

std::optional<std::vector<ListedBill>> ReadBillPage(const QSqlDatabase &db, const BillSeries &series, PageFrom from,
                                                    int skip, const ListedBill *anchor, int limit, QString *error) {
    std::vector<ListedBill> rows;
    if (series.newest.isEmpty() || limit <= 0)
        return rows;
    QString sql = QLatin1String(Shown) + QLatin1String(InSeries);
    QVariantList binds = seriesBinds(series);
    const bool backwards = from == PageFrom::End || from == PageFrom::Before;
    if (from == PageFrom::After || from == PageFrom::Before) {
        if (!anchor || anchor->values.isEmpty())
            return rows;
        const QVariant number = anchor->values.at(0);
        sql += from == PageFrom::After ? QStringLiteral("and inv_no >= ? and not (inv_no = ? and rowid <= ?) ")
                                       : QStringLiteral("and inv_no <= ? and not (inv_no = ? and rowid >= ?) ");
        binds << number << number << anchor->rowId;
    }
    sql += backwards ? QStringLiteral("order by inv_no desc, rowid desc limit ? offset ?")
                     : QStringLiteral("order by inv_no, rowid limit ? offset ?");
    const bool skips = from == PageFrom::Start || from == PageFrom::End;
    binds << limit << (skips ? std::max(0, skip) : 0);

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, sql, binds)) {
        failed(error, q);
        return std::nullopt;
    }
    while (q.next()) {
        ListedBill bill;
        for (int c = 0; c < BillListColumns; ++c)
            bill.values << q.value(c);
        bill.rowId = q.value(BillListColumns).toLongLong();
        rows.push_back(std::move(bill));
    }
    if (q.lastError().isValid()) {
        failed(error, q);
        return std::nullopt;
    }
    if (backwards)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

std::optional<int> BillListRow(const QSqlDatabase &db, const BillSeries &series, const QString &number,
                               QString *error) {
    if (series.newest.isEmpty() || number.isEmpty())
        return -1;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(q, QStringLiteral("select count(*)") + QLatin1String(InSeries) + QStringLiteral("and inv_no = ?"),
              seriesBinds(series) << number) ||
        !q.next()) {
        failed(error, q);
        return std::nullopt;
    }
    if (q.value(0).toInt() == 0)
        return -1;
    // Its position is the number of bills before it, counted over the index from the series' start.
    if (!Exec(q, QStringLiteral("select count(*)") + QLatin1String(InSeries) + QStringLiteral("and inv_no < ?"),
              seriesBinds(series) << number) ||
        !q.next()) {
        failed(error, q);
        return std::nullopt;
    }
    return q.value(0).toInt();
}
