#include "core/database.h"
#include "dbsupport.h"
#include "pos/engine/billlist.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

// The extremes of a sale series that the reprint list sizes its columns from: found whichever bill holds
// them, among bills of other series with larger values, and read from indexes, never by passing over the
// series' bills.
class TstBillList : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> tdb;

    static QString number(const char *key, int n) {
        return QLatin1String(key) + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    }
    void storeBills(const char *key, int count, double total) {
        QVERIFY(tdb->exec(QStringLiteral("begin")));
        for (int n = 1; n <= count; ++n)
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, inv_date, cust_name, sum_total) "
                                             "values (?, '5/3/2024', 'ลูกค้าเงินสด', ?)"),
                              {number(key, n), total}));
        QVERIFY(tdb->exec(QStringLiteral("commit")));
    }

private slots:
    void init() {
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
    }
    void cleanup() { tdb.reset(); }

    void extremesOfTheWholeSeries_data() {
        QTest::addColumn<int>("bills");
        QTest::addColumn<int>("largeRow");   // the highest total, a kip-sized one
        QTest::addColumn<int>("smallRow");   // the lowest total
        QTest::addColumn<int>("longNumber"); // a number with more digits, sorting inside the series
        QTest::addColumn<int>("longDate");   // a date written whole among short ones
        QTest::newRow("after the 200th bill") << 600 << 450 << 230 << 301 << 599;
        QTest::newRow("the oldest bills") << 300 << 1 << 2 << 1 << 1;
        QTest::newRow("the newest bill") << 250 << 250 << 249 << 250 << 250;
    }
    void extremesOfTheWholeSeries() {
        QFETCH(int, bills);
        QFETCH(int, largeRow);
        QFETCH(int, smallRow);
        QFETCH(int, longNumber);
        QFETCH(int, longDate);
        storeBills("INVN1", bills, 30);
        // Other series hold larger, smaller and longer values: none of them counts.
        storeBills("INVV2", 5, 9999999999.99);
        storeBills("INVN2", 5, 0.01);
        QVERIFY(tdb->exec(QStringLiteral("update invoice set inv_date = '25/12/2024 10:30' where inv_no = ?"),
                          {number("INVV2", 1)}));
        QVERIFY(tdb->exec(QStringLiteral("update invoice set inv_no = inv_no || '9999999' where inv_no = ?"),
                          {number("INVN2", 1)}));

        QVERIFY(tdb->exec(QStringLiteral("update invoice set sum_total = 987654321.99 where inv_no = ?"),
                          {number("INVN1", largeRow)}));
        QVERIFY(tdb->exec(QStringLiteral("update invoice set sum_total = 0.25 where inv_no = ?"),
                          {number("INVN1", smallRow)}));
        QVERIFY(tdb->exec(QStringLiteral("update invoice set inv_date = '15/11/2024' where inv_no = ?"),
                          {number("INVN1", longDate)}));
        const QString longNo = number("INVN1", longNumber) + QStringLiteral("99");
        QVERIFY(tdb->exec(QStringLiteral("update invoice set inv_no = ? where inv_no = ?"),
                          {longNo, number("INVN1", longNumber)}));

        QString error;
        const std::optional<BillSeries> s = ReadBillSeries(tdb->db(), QStringLiteral("INVN1"), &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->count, bills);
        QCOMPARE(s->highestTotal.toDouble(), 987654321.99);
        QCOMPARE(s->lowestTotal.toDouble(), 0.25);
        QCOMPARE(s->longestNumber, longNo);
        QCOMPARE(s->longestDate, QStringLiteral("15/11/2024"));
    }

    void emptySeries() {
        storeBills("INVV2", 3, 100);
        const std::optional<BillSeries> s = ReadBillSeries(tdb->db(), QStringLiteral("INVN1"));
        QVERIFY(s);
        QCOMPARE(s->count, 0);
        QVERIFY(s->newest.isEmpty());
        QVERIFY(s->longestNumber.isEmpty());
        QVERIFY(s->highestTotal.isNull());
    }

    // Each extreme is the first entry of an index in its order: no bill of the series is passed over and
    // nothing is sorted, however many years of bills the series holds.
    void extremesAreReadFromIndexes() {
        for (const QString &sql : BillSeriesExtremesSql()) {
            QSqlQuery q(tdb->db());
            QVERIFY(
                Exec(q, QStringLiteral("explain query plan ") + sql, {QStringLiteral("INVN"), QStringLiteral("1")}));
            QStringList plan;
            while (q.next())
                plan << q.value(3).toString();
            const QString text = sql + QLatin1Char('\n') + plan.join(QLatin1Char('\n'));
            QCOMPARE(plan.size(), 1);
            QVERIFY2(
                plan.first().contains(QRegularExpression(QStringLiteral(
                    "^SEARCH invoice USING (COVERING )?INDEX idx_invoice_series_\\w+ \\(<expr>=\\? AND <expr>=\\?"))),
                qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TstBillList)
#include "tst_billlist.moc"
