/*
 * Reads the bills of one invoice series for a list that is shown a page at a time. ReadBillSeries
 * comes first: it fixes the newest number, the count and the extreme values, and the BillSeries it
 * returns is handed to ReadBillPage and BillListRow. Both reuse its key and newest number as
 * bounds, so pages and positions refer to the same range even when later numbers are added. An
 * empty result means there is nothing to list, while nullopt means a read failed.
 */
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
// The rowid must stay last: ReadBillPage copies the first BillListColumns values into the bill and
// takes the rowid from the index right after them.
const char *const Shown = "select inv_no, inv_date, cust_name, sum_total, cust_cre, due_date, rowid";

// Fills the three placeholders of InSeries in their order: lower bound, upper bound, exact key.
// The bare key serves as lower bound because it sorts before any longer text that starts with it.
// Conditions appended to InSeries must add their binds after these.
QVariantList seriesBinds(const BillSeries &s) {
    return {s.key, s.newest, s.key};
}

void failed(QString *error, const QSqlQuery &q) {
    if (error)
        *error = DatabaseErrorReason(q.lastError());
}

} // namespace

// The key is split into its first four characters and the fifth, to match the series indexes.
// Numbers and dates are ordered by length before text, because plain text order would put "99"
// above "100" although the latter needs the wider column. ReadBillSeries picks the statements by
// position, so their order matters.
QStringList BillSeriesExtremesSql() {
    const QString series = QStringLiteral("from invoice where substr(inv_no,1,4) = ? and substr(inv_no,5,1) = ? ");
    return {QStringLiteral("select sum_total ") + series +
                QStringLiteral("and sum_total is not null order by sum_total limit 1"),
            QStringLiteral("select sum_total ") + series +
                QStringLiteral("and sum_total is not null order by sum_total desc limit 1"),
            QStringLiteral("select inv_no ") + series +
                QStringLiteral("and inv_no is not null order by length(inv_no) desc, inv_no desc limit 1"),
            QStringLiteral("select inv_date ") + series +
                QStringLiteral("and inv_date is not null order by length(inv_date) desc, inv_date desc limit 1")};
}

std::optional<BillSeries> ReadBillSeries(const QSqlDatabase &db, const QString &key, QString *error) {
    BillSeries s;
    s.key = key;
    const std::optional<QString> newest = HighestOfSeries(db, "invoice", key, error);
    if (!newest)
        return std::nullopt;
    s.newest = *newest;
    // A series without bills keeps count 0 and null extremes. The empty newest number is also what
    // makes ReadBillPage and BillListRow return without a query.
    if (s.newest.isEmpty())
        return s;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The count passes over the header index's entries of the series only, never over the bills.
    if (!Exec(q, QStringLiteral("select count(*)") + QLatin1String(InSeries), seriesBinds(s)) || !q.next()) {
        failed(error, q);
        return std::nullopt;
    }
    s.count = q.value(0).toInt();
    // Each extreme is the first entry of a series index (prefix, mode digit, ...) in its order: the
    // longest text is the last in text order among the longest. A series that has bills has a key of
    // five characters.
    const QVariantList series{key.left(4), key.mid(4, 1)};
    // Runs one extreme statement on the shared query and stores its first value, or a null
    // QVariant when no row qualifies, for example when each total of the series is NULL.
    const auto first = [&](const QString &sql, QVariant *out) {
        if (!Exec(q, sql, series)) {
            failed(error, q);
            return false;
        }
        *out = q.next() ? q.value(0) : QVariant();
        // next() returns false both at the end of the rows and on a read error; only lastError
        // tells a missing extreme from a failed read.
        if (q.lastError().isValid()) {
            failed(error, q);
            return false;
        }
        return true;
    };
    const QStringList sql = BillSeriesExtremesSql();
    QVariant number, date;
    if (!first(sql.at(0), &s.lowestTotal) || !first(sql.at(1), &s.highestTotal) || !first(sql.at(2), &number) ||
        !first(sql.at(3), &date))
        return std::nullopt;
    s.longestNumber = number.toString();
    s.longestDate = date.toString();
    return s;
}

std::optional<std::vector<ListedBill>> ReadBillPage(const QSqlDatabase &db, const BillSeries &series, PageFrom from,
                                                    int skip, const ListedBill *anchor, int limit, QString *error) {
    std::vector<ListedBill> rows;
    if (series.newest.isEmpty() || limit <= 0)
        return rows;
    QString sql = QLatin1String(Shown) + QLatin1String(InSeries);
    QVariantList binds = seriesBinds(series);
    // End and Before read in descending order, so that the limit keeps the bills nearest to the
    // end or the anchor. Ascending order would return the oldest bills of the range instead.
    const bool backwards = from == PageFrom::End || from == PageFrom::Before;
    if (from == PageFrom::After || from == PageFrom::Before) {
        if (!anchor || anchor->values.isEmpty())
            return rows;
        const QVariant number = anchor->values.at(0);
        // The rowid breaks ties between headers with the same number. If one number stands at
        // rowids 7 and 9 and the anchor is rowid 7, After still returns rowid 9 and then the
        // higher numbers. A plain "greater than" on the number would skip that second header.
        sql += from == PageFrom::After ? QStringLiteral("and inv_no >= ? and not (inv_no = ? and rowid <= ?) ")
                                       : QStringLiteral("and inv_no <= ? and not (inv_no = ? and rowid >= ?) ");
        binds << number << number << anchor->rowId;
    }
    sql += backwards ? QStringLiteral("order by inv_no desc, rowid desc limit ? offset ?")
                     : QStringLiteral("order by inv_no, rowid limit ? offset ?");
    // With an anchor the offset is 0, whatever skip says; a negative skip counts as 0.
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
    // An error in the middle of the rows discards the page, so a short page is not mistaken for
    // the end of the list.
    if (q.lastError().isValid()) {
        failed(error, q);
        return std::nullopt;
    }
    // Rows read newest first are turned round, so the caller gets ascending order for each
    // PageFrom.
    if (backwards)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// For a number carried by several headers the result is the position of the first of them, since
// only smaller numbers are counted. With three smaller numbers in the series it is 3.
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
    // The number must exist before its position is counted; otherwise an absent number would get
    // the position where it would have been sorted in.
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
