/*
 * Checks RowScan, a forward-only read of a SQLite statement, against the Qt driver and the Money
 * conversions on the same stored values. Rows go into one untyped table that is built afresh for
 * every data row of every test, so no case sees another's values. A scan is built from a
 * connection, a statement and its bound values, then stepped with next(), which gives false both
 * at the end and on failure, so ok() has to be asked afterwards to tell the two apart. The locking
 * tests open a second connection to the same file and use an exclusive transaction as the probe.
 */
#include "core/cglobal.h"
#include "core/database.h"
#include "core/rowscan.h"
#include "dbsupport.h"

#include <QSqlQuery>
#include <QTest>
#include <cmath>
#include <random>

// The direct read of long listings: what it binds, what it reads against what the driver reads from the
// same stored values, and how it fails.
class TestRowScan : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void boundTextIsJustText_data();
    void boundTextIsJustText();
    void boundValuesKeepTheirKind_data();
    void boundValuesKeepTheirKind();
    void readsAsTheDriverReads_data();
    void readsAsTheDriverReads();
    void realsReadAsStoredAmounts_data();
    void realsReadAsStoredAmounts();
    void badStatementSaysWhy();
    void busyFileIsToldAsBusy();
    void noReadLockStaysOnceTheScanGoes();

private:
    std::unique_ptr<TestDb> db_;
};

void TestRowScan::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // A column without a declared type keeps each value as it was written: integer, real, text or NULL.
    QVERIFY(db_->exec("create table scan_values (n integer primary key, v)"));
}

// Runs after each data row, failed ones too. The scans are locals of the test bodies, so they are
// gone before the database is closed here.
void TestRowScan::cleanup() {
    db_.reset();
}

void TestRowScan::boundTextIsJustText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");
    QTest::newRow("a quote in the name") << "O'Neil" << 1;
    // Pasted into the statement, this text would make the condition true for both stored rows;
    // bound as a value it equals neither, hence 0.
    QTest::newRow("a quote that would end the text") << "x' or '1'='1" << 0;
    QTest::newRow("Thai text") << "สมชาย" << 1;
}

void TestRowScan::boundTextIsJustText() {
    QFETCH(QString, name);
    QFETCH(int, found);
    QVERIFY(db_->exec("insert into scan_values (v) values (?)", {QString("O'Neil")}));
    QVERIFY(db_->exec("insert into scan_values (v) values (?)", {QString("สมชาย")}));
    RowScan scan(db_->db(), "select v from scan_values where v = ?", {name});
    QVERIFY2(scan.ok(), qPrintable(scan.error()));
    int rows = 0;
    while (scan.next()) {
        QCOMPARE(scan.text(0), name);
        // The bytes come as a view with a length, so the size is passed on rather than relying on
        // a closing zero byte.
        QCOMPARE(QString::fromUtf8(scan.utf8(0).data(), qsizetype(scan.utf8(0).size())), name);
        ++rows;
    }
    QVERIFY2(scan.ok(), qPrintable(scan.error()));
    QCOMPARE(rows, found);
}

void TestRowScan::boundValuesKeepTheirKind_data() {
    QTest::addColumn<QVariant>("bound");
    QTest::addColumn<QString>("storedAs");
    QTest::newRow("null") << QVariant() << "null";
    // 2^40 does not fit in 32 bits, so a bind that narrowed the number would show up when the
    // value is read back.
    QTest::newRow("integer") << QVariant(qlonglong(1) << 40) << "integer";
    QTest::newRow("int") << QVariant(-7) << "integer";
    QTest::newRow("real") << QVariant(2.5) << "real";
    QTest::newRow("text that reads as a number") << QVariant(QString("12")) << "text";
}

void TestRowScan::boundValuesKeepTheirKind() {
    QFETCH(QVariant, bound);
    QFETCH(QString, storedAs);
    // The value is bound twice: typeof tells the kind SQLite received, and the second column is
    // compared with what the driver reads for the same bind.
    RowScan scan(db_->db(), "select typeof(?), ?", {bound, bound});
    QVERIFY(scan.next());
    QCOMPARE(scan.text(0), storedAs);
    QSqlQuery q(db_->db());
    QVERIFY(Exec(q, "select ?", {bound}));
    QVERIFY(q.next());
    QCOMPARE(scan.value(1), q.value(0));
}

void TestRowScan::readsAsTheDriverReads_data() {
    QTest::addColumn<QString>("literal"); // the stored value, as SQL writes it
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("integer") << "7";
    QTest::newRow("negative integer") << "-120";
    QTest::newRow("integer too large for an amount") << "99999999999999999";
    QTest::newRow("real") << "12.345";
    QTest::newRow("real with a fifth decimal, halves to even") << "1.00005";
    QTest::newRow("real beyond an amount") << "1e16";
    QTest::newRow("text amount") << "'12.3456'";
    QTest::newRow("text with a fifth decimal") << "'0.12345'";
    QTest::newRow("text with blanks") << "' 5.5 '";
    QTest::newRow("text in exponent form") << "'1e3'";
    QTest::newRow("text that is no number") << "'abc'";
    QTest::newRow("empty text") << "''";
    QTest::newRow("Thai text") << "'ราคา'";
    QTest::newRow("bytes") << "x'3132'";
}

// Money from either read of the same stored value is the same amount, and the values are equal as the
// report rows hold them.
void TestRowScan::readsAsTheDriverReads() {
    QFETCH(QString, literal);
    QVERIFY(db_->exec(QStringLiteral("insert into scan_values (v) values (%1)").arg(literal)));
    QSqlQuery q(db_->db());
    QVERIFY(Exec(q, "select v from scan_values"));
    QVERIFY(q.next());
    const QVariant driver = q.value(0);
    // The driver's value is already held in its own QVariant, so its statement can be let go
    // before the scan opens.
    q.finish();

    RowScan scan(db_->db(), "select v from scan_values");
    QVERIFY(scan.next());
    const Money expected = Money::fromVariant(driver);
    QCOMPARE(scan.money(0).isValid(), expected.isValid());
    QCOMPARE(scan.money(0).raw(), expected.raw());
    const QVariant mine = scan.value(0);
    QCOMPARE(mine.isNull(), driver.isNull());
    // QVariant compares numbers across types, so an integer 7 and a real 7.0 would pass as equal;
    // the type is therefore checked by itself.
    QCOMPARE(mine.typeId(), driver.typeId());
    QCOMPARE(mine, driver);
    QCOMPARE(scan.isNull(0), driver.isNull());
    QVERIFY(!scan.next());
    QVERIFY(scan.ok());
}

void TestRowScan::realsReadAsStoredAmounts_data() {
    QTest::addColumn<int>("family");
    QTest::newRow("whole ten-thousandths, as amounts are stored") << 0;
    QTest::newRow("more decimals than an amount holds") << 1;
    QTest::newRow("halves of the fourth decimal") << 2;
    QTest::newRow("around 2^31 and up to the largest amount") << 3;
}

// The amount of a stored real is the amount Money::fromDouble reads, for every kind of real a file holds.
void TestRowScan::realsReadAsStoredAmounts() {
    QFETCH(int, family);
    // A fixed seed gives the same values on each run, so a failure can be repeated, and each
    // family has its own sequence.
    std::mt19937_64 random(42 + family);
    QList<double> values;
    for (int i = 0; i < 4000; ++i) {
        const double sign = (i % 2) ? -1.0 : 1.0;
        // Drawn for every family though only one divides by it; moving it into that case would
        // change the numbers the others test.
        const double scale = std::pow(10.0, double(random() % 10));
        switch (family) {
        case 0:
            values << sign * double(qint64(random() % 100000000000ull)) / 10000.0;
            break;
        case 1:
            values << sign * double(random() % 1000000) / 3.0 / scale;
            break;
        case 2:
            // With 3 drawn this is 0.00035, half-way between 3 and 4 ten-thousandths, where a
            // different way of rounding shows.
            values << sign * (double(random() % 100000000) + 0.5) / 10000.0;
            break;
        default:
            // Adds four values a turn. The first lies within a million of 2^31, or every third
            // turn is divided by 10000, near 214748.3648, so that its count of ten-thousandths is
            // what lies near 2^31. 9e14 is 9e18 ten-thousandths, close under the 64-bit limit of
            // about 9.22e18.
            values << sign * (2147483648.0 + double(qint64(random() % 2000000)) - 1000000.0) / ((i % 3) ? 1.0 : 10000.0)
                   << sign * (double(random() % 900000000000000ull) + double(random() % 10000) / 10000.0) << sign * 9e14
                   << sign * 9.1e14;
            break;
        }
    }
    // One transaction for all the inserts; otherwise SQLite would commit each of the thousands of
    // rows separately.
    QVERIFY(db_->exec("begin"));
    for (double v : values)
        QVERIFY(db_->exec("insert into scan_values (v) values (?)", {v}));
    QVERIFY(db_->exec("commit"));
    // The key grows in the order of insertion, so ordering by it keeps row and list index in step.
    RowScan scan(db_->db(), "select v from scan_values order by n");
    int at = 0;
    while (scan.next()) {
        const Money expected = Money::fromDouble(values.at(at));
        const Money got = scan.money(0);
        if (got.raw() != expected.raw())
            QFAIL(qPrintable(QStringLiteral("%1: %2 against %3")
                                 .arg(values.at(at), 0, 'g', 17)
                                 .arg(got.toString(), expected.toString())));
        ++at;
    }
    QVERIFY(scan.ok());
    QCOMPARE(at, values.size());
}

void TestRowScan::badStatementSaysWhy() {
    RowScan scan(db_->db(), "select v from no_such_table where v = ?", {1});
    QVERIFY(!scan.ok());
    QVERIFY(!scan.next());
    QVERIFY2(scan.error().contains("no such table"), qPrintable(scan.error()));
    QCOMPARE(ClassifyWriteFailure(scan.sqlError()), WriteFailure::Other);

    // Two placeholders and one value must be refused: SQLite reads an unbound parameter as NULL,
    // and the scan would otherwise look like one that found no rows.
    RowScan missing(db_->db(), "select v from scan_values where v = ? and n = ?", {1});
    QVERIFY(!missing.ok());
    QVERIFY(!missing.next());

    // A default QSqlDatabase has no connection behind it; the scan must report failure rather than
    // use it.
    RowScan closed(QSqlDatabase(), "select 1");
    QVERIFY(!closed.ok());
    QVERIFY(!closed.next());
}

void TestRowScan::busyFileIsToldAsBusy() {
    QVERIFY(db_->exec("insert into scan_values (v) values (1)"));
    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    // Waits at most 50 milliseconds for the lock, so the refusal comes quickly.
    QVERIFY(ExecSql(db_->db(), "pragma busy_timeout = 50"));
    RowScan scan(db_->db(), "select v from scan_values");
    // Nothing is asked of the scan before this, so the test holds whether the lock is met while
    // preparing or at the first step.
    QVERIFY(!scan.next());
    QVERIFY(!scan.ok());
    QCOMPARE(ClassifyWriteFailure(scan.sqlError()), WriteFailure::Busy);
    QVERIFY(ExecSql(other.db(), "rollback"));
}

void TestRowScan::noReadLockStaysOnceTheScanGoes() {
    for (int i = 0; i < 3; ++i)
        QVERIFY(db_->exec("insert into scan_values (v) values (?)", {i}));
    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    {
        // Three rows are stored and one is read, so the statement is still open when the block
        // ends and only the scan's destruction can release the file.
        RowScan scan(db_->db(), "select v from scan_values");
        QVERIFY(scan.next());
        // Half-way through its rows the scan holds the file for reading: no other workstation can write.
        QVERIFY(!ExecSql(other.db(), "begin exclusive"));
    }
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    QVERIFY(ExecSql(other.db(), "rollback"));

    // A scan read to its end lets go at once, before it goes.
    RowScan whole(db_->db(), "select v from scan_values");
    while (whole.next()) {
    }
    QVERIFY(whole.ok());
    // The finished scan is still in scope here, so the lock must have gone when next() reached the
    // end.
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    QVERIFY(ExecSql(other.db(), "rollback"));
}

QTEST_GUILESS_MAIN(TestRowScan)
#include "tst_rowscan.moc"
