#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

// The reprint list of one sale series, read a page at a time through the header index on inv_no, so
// that a series of years of bills opens as quickly as one of a day and only the rows on show are held.
// Every read is one short statement, finished before it returns: no read lock stays on the file.

// The columns of a listed bill, in this order: inv_no, inv_date, cust_name, sum_total, cust_cre, due_date.
constexpr int BillListColumns = 6;

struct ListedBill {
    QVariantList values; // BillListColumns values
    qint64 rowId = 0;    // tells apart two headers that carry one number
};

// The series as it stands when the list is opened: its newest number and how many bills lead up to it.
// Bills numbered later are not part of the list until it is opened again.
struct BillSeries {
    QString key;    // prefix and mode digit
    QString newest; // empty for a series without bills
    int count = 0;
    // The extremes of the shown columns over the whole series, so that the list's columns take the
    // width of their widest value without reading every row: the longest number and date (the last of
    // them in text order among equally long ones) and the lowest and highest total.
    QString longestNumber;
    QString longestDate;
    QVariant lowestTotal;
    QVariant highestTotal;
};
std::optional<BillSeries> ReadBillSeries(const QSqlDatabase &db, const QString &key, QString *error = nullptr);
// The statements that read the extremes, each binding the series' prefix and mode digit: the lowest and the
// highest total, the longest number, the longest date. Each reads the first entry of a series index.
QStringList BillSeriesExtremesSql();

// Where a page of the list starts.
enum class PageFrom {
    Start, // skip bills from the oldest on
    End,   // skip bills from the newest back
    After, // the bills after an anchor
    Before // the bills before an anchor
};
// Up to limit bills in number order (oldest first). skip applies to Start and End; the anchor (a listed
// bill) to After and Before.
std::optional<std::vector<ListedBill>> ReadBillPage(const QSqlDatabase &db, const BillSeries &series, PageFrom from,
                                                    int skip, const ListedBill *anchor, int limit,
                                                    QString *error = nullptr);

// The position of a bill in the list (0 for the oldest); -1 when it is not listed; nothing when the
// read fails.
std::optional<int> BillListRow(const QSqlDatabase &db, const BillSeries &series, const QString &number,
                               QString *error = nullptr);
