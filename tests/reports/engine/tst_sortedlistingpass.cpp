/*
 * Builds sorted listings over a generated join of 20,106 rows and checks them against a plain
 * ordered query on the same data. init() fills a fresh database for each test and data row, plan()
 * describes the scan, the sort keys and the page query, and each test adapts that plan before
 * handing it to BuildSortedListing. The totals callback runs during the build, so the tests use it
 * to count rows and, in one case, to stop the build. Each test ends with fileIsFree(), after its
 * own queries are finished.
 */
#include "core/database.h"
#include "dbsupport.h"
#include "reports/engine/sortedlisting.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

// A listing whose pass comes in many blocks from the reading thread: the same order and totals as one
// read, and a pass that fails half-way leaves no listing, no open statement and no waiting thread.
class TestSortedListingPass : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void manyBlocksGiveTheOrderAndTotals_data();
    void manyBlocksGiveTheOrderAndTotals();
    void aFailedStepMidPassEndsTheListing();
    void aFailedTotalMidPassEndsTheListing();

private:
    SortedListingPlan plan(int linesPerBlock) const;
    bool fileIsFree() const;

    std::unique_ptr<TestDb> db_;
};

void TestSortedListingPass::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // 4,000 bills of five lines: the bill's number repeats on two headers now and then, codes and amounts
    // repeat across bills.
    QVERIFY(db_->exec("create table head (no text, day text)"));
    QVERIFY(db_->exec("create table line (no text, code text, amount real, tag text)"));
    // 37 and 3989 share no factor, so numbers repeat only after 3,989 headers: headers 3990 to
    // 4000 take the numbers of headers 1 to 11.
    QVERIFY(db_->exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < 4000)"
                      " insert into head select 'B' || (i * 37 % 3989), '2024' || (i % 12) from k"));
    QVERIFY(db_->exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < 20000)"
                      " insert into line select 'B' || (i / 5 * 37 % 3989), 'P' || (i * 7919 % 613),"
                      " (i % 977) / 8.0, 't' || i from k"));
    QVERIFY(db_->exec("create index line_no on line (no)"));
    QVERIFY(db_->exec("create index head_no on head (no)"));
}

void TestSortedListingPass::cleanup() {
    db_.reset();
}

SortedListingPlan TestSortedListingPass::plan(int linesPerBlock) const {
    SortedListingPlan p;
    p.db = db_->db();
    // The scan gives two rowids, then the three keys, then the amount, so the first key is column
    // 2 and the amount is column 5. headerKeys follows the key order: day and no come from head,
    // code from line.
    p.keyCount = 3;
    p.headerKeys = {true, false, true};
    // SQLite keeps the written table order of a cross join, so head is the outer loop here and
    // line is the outer loop in pageSql.
    p.scanSql = "select line.rowid, head.rowid, head.day, line.code, head.no, line.amount"
                " from head cross join line on line.no = head.no";
    p.pageSql = "select line.tag || '/' || head.rowid, line.rowid, head.rowid from line cross join head"
                " on head.no = line.no where line.rowid in (%1)";
    p.fields = QStringList{"TAG"};
    p.rowOf = [](const RowScan &page) { return QVariantList{page.value(0)}; };
    p.linesPerBlock = linesPerBlock;
    return p;
}

// Tries to take an exclusive transaction from a second connection, which fails while a conflicting
// lock is held elsewhere. The 50 ms timeout keeps a refusal short, and the rollback gives the lock
// back.
bool TestSortedListingPass::fileIsFree() const {
    DbConnection other("other", db_->path());
    if (!ExecSql(other.db(), "pragma busy_timeout = 50") || !ExecSql(other.db(), "begin exclusive"))
        return false;
    return ExecSql(other.db(), "rollback");
}

void TestSortedListingPass::manyBlocksGiveTheOrderAndTotals_data() {
    QTest::addColumn<int>("linesPerBlock");
    QTest::addColumn<int>("rowsPerRun");
    // 1 << 20 is 1,048,576, more than the 20,106 joined rows, so the first three cases never reach
    // the run limit.
    QTest::newRow("blocks of 7 lines") << 7 << (1 << 20);
    QTest::newRow("blocks of 1000 lines") << 1000 << (1 << 20);
    QTest::newRow("one block") << 100000 << (1 << 20);
    // A run ends inside a bill's lines: the next run starts on a header key read again, not repeated.
    QTest::newRow("blocks of 7 lines in runs of 333") << 7 << 333;
    QTest::newRow("blocks of 1000 lines in runs of 4999") << 1000 << 4999;
    QTest::newRow("one block in runs of 3") << 100000 << 3;
}

void TestSortedListingPass::manyBlocksGiveTheOrderAndTotals() {
    QFETCH(int, linesPerBlock);
    QFETCH(int, rowsPerRun);
    SortedListingPlan p = plan(linesPerBlock);
    p.rowsPerRun = rowsPerRun;
    Money total;
    int lines = 0;
    p.addToTotals = [&](const RowScan &scan, QString *) {
        total = total + scan.money(5);
        ++lines;
        return true;
    };
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));

    QSqlQuery q(db_->db());
    // Day, code and number can all be equal for several rows, so the two rowids settle the ties
    // and make the expected order exact.
    QVERIFY(Exec(q, "select line.tag || '/' || head.rowid, line.amount from head cross join line on line.no = head.no"
                    " order by head.day, line.code, head.no, line.rowid, head.rowid"));
    QStringList expected;
    Money expectedTotal;
    while (q.next()) {
        expected << q.value(0).toString();
        expectedTotal = expectedTotal + Money::fromVariant(q.value(1));
    }
    // An unfinished select would keep its own read lock and could make fileIsFree() fail at the
    // end.
    q.finish();
    QVERIFY(expected.size() > 20000); // the repeated numbers join some lines twice

    DataTable whole;
    QVERIFY(ReadWholeListing(*b.listing, &whole));
    QStringList got;
    for (const QVariantList &row : whole.rows)
        got << row.value(0).toString();
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got, expected);
    QCOMPARE(lines, int(expected.size()));
    QCOMPARE(total.raw(), expectedTotal.raw());
    QVERIFY(fileIsFree());
}

void TestSortedListingPass::aFailedStepMidPassEndsTheListing() {
    SortedListingPlan p = plan(64);
    // The line whose number is 12,345 cannot be computed (the absolute value of the least integer).
    p.scanSql = "select line.rowid, head.rowid, head.day, line.code, head.no,"
                " abs(line.rowid - 12345 - 9223372036854775807 - 1)"
                " from head cross join line on line.no = head.no";
    int lines = 0;
    p.addToTotals = [&](const RowScan &, QString *) {
        ++lines;
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY(!b.ok);
    QVERIFY(!b.listing);
    QVERIFY2(b.error.contains("integer overflow"), qPrintable(b.error));
    QCOMPARE(ClassifyWriteFailure(b.sqlError), WriteFailure::Other);
    QVERIFY2(lines > 1000, qPrintable(QString::number(lines))); // the pass failed half-way, not at its start
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(fileIsFree());
}

void TestSortedListingPass::aFailedTotalMidPassEndsTheListing() {
    SortedListingPlan p = plan(64);
    int lines = 0;
    // Calls 1 to 9,999 accept the row and call 10,000 refuses it. The count checked below must
    // stay at exactly 10,000, so no row may be offered after the refusal.
    p.addToTotals = [&](const RowScan &, QString *error) {
        if (++lines < 10000)
            return true;
        *error = "the costs could not be read";
        return false;
    };
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY(!b.ok);
    QVERIFY(!b.listing);
    QCOMPARE(b.error, QString("the costs could not be read"));
    QCOMPARE(lines, 10000);
    QVERIFY(fileIsFree());
}

QTEST_GUILESS_MAIN(TestSortedListingPass)
#include "tst_sortedlistingpass.moc"
