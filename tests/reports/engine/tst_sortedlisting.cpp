#include "core/database.h"
#include "dbsupport.h"
#include "reports/engine/sortedlisting.h"
#include "smalldisk.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <sqlite3.h>

// A listing sorted outside the database against SQLite's own ORDER BY of the same values: every storage
// class in one column, ties, runs of any length, and a line that goes while the listing is open.
class TestSortedListing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void orderIsSqlitesOrder_data();
    void orderIsSqlitesOrder();
    void runsMergeInSqlitesOrder_data();
    void runsMergeInSqlitesOrder();
    void aListingThatCannotBeSortedInRunsSaysWhy();
    void aFullTemporaryFolderSaysSo_data();
    void aFullTemporaryFolderSaysSo();
    void carriedRowsReadAsTheDatabaseGivesThem_data();
    void carriedRowsReadAsTheDatabaseGivesThem();
    void carriedRowsOfAnySizeReadBackWhole_data();
    void someCarriedColumnsReadAsTheWholeListingDoes_data();
    void someCarriedColumnsReadAsTheWholeListingDoes();
    void carriedRowsOfAnySizeReadBackWhole();
    void manyDistinctKeysSortLikeSqlite();
    void textsInTheFilesEncoding_data();
    void textsInTheFilesEncoding();
    void tiedRowsInRowidOrderAtEveryWidth_data();
    void tiedRowsInRowidOrderAtEveryWidth();
    void runsOfAnyLengthMakeTheWhole_data();
    void runsOfAnyLengthMakeTheWhole();
    void aLineGoneSinceIsNeverAnEmptyRow();
    void eachHeaderOfARepeatedNumberIsARow();
    void totalsSeeEveryLineOnce();
    void aFailedTotalStopsTheListing();
    void aBadStatementSaysWhy();
    void noReadLockStaysWhileTheListingIsShown();
    void aClosedConnectionFailsToRead();
    void keptStatementsReadTheSameAndHoldNothing();

private:
    // The listing of table's tags by keys; scanTail is appended to the pass (an order to meet the rows in).
    SortedListingPlan plan(const QString &keys, const QString &table = "mixed", const QString &scanTail = {}) const;
    QStringList tags(const ReportListing &listing, int run) const;
    QStringList sqliteOrder(const QString &keys, const QString &table = "mixed") const;
    QStringList visitedTags(const ReportListing &listing, int run) const;

    std::unique_ptr<TestDb> db_;
};

void TestSortedListing::init() {
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // Columns without a declared type keep what was written: integers, reals, texts, blobs and NULLs side by side.
    QVERIFY(db_->exec("create table mixed (k1, k2, k3, tag text)"));
    const QStringList rows{
        "NULL, 'b', 1, 'r01'",
        "2, 'a', NULL, 'r02'",
        "2.0, 'a', 'x', 'r03'",
        "2.5, x'61', 3, 'r04'",
        "-1, '', 2, 'r05'",
        "9007199254740993, 'ab', 2.0, 'r06'",
        "9007199254740992.0, 'a', 1, 'r07'",
        "'', 'abc', NULL, 'r08'",
        "'ab', NULL, 0.5, 'r09'",
        "'a', 'b', 1, 'r10'",
        "'abc', 'ก', -3, 'r11'",
        "'ก', 'Z', 'y', 'r12'",
        "'Z', 2, x'00', 'r13'",
        "x'00', 'a', 1, 'r14'",
        "x'', 'b', 1, 'r15'",
        "'a', 'b', 1, 'r16'",
        "NULL, 'b', 1, 'r17'",
        "2, 'a', NULL, 'r18'",
    };
    for (const QString &r : rows)
        QVERIFY(db_->exec(QStringLiteral("insert into mixed (k1, k2, k3, tag) values (%1)").arg(r)));
}

void TestSortedListing::cleanup() {
    db_.reset();
}

SortedListingPlan TestSortedListing::plan(const QString &keys, const QString &table, const QString &scanTail) const {
    SortedListingPlan p;
    p.db = db_->db();
    p.language = ScreenLanguage::English;
    p.keyCount = keys.isEmpty() ? 0 : int(keys.split(',').size());
    p.scanSql = QStringLiteral("select rowid, rowid") + (keys.isEmpty() ? QString() : ", " + keys) +
                QStringLiteral(" from ") + table + scanTail;
    p.pageSql = QStringLiteral("select tag, rowid, rowid from ") + table + QStringLiteral(" where rowid in (%1)");
    p.fields = QStringList{"TAG"};
    p.rowOf = [](const RowScan &page) { return QVariantList{page.value(0)}; };
    return p;
}

QStringList TestSortedListing::tags(const ReportListing &listing, int run) const {
    QStringList got;
    for (int first = 0; first < listing.rowCount(); first += run) {
        DataTable rows;
        QString error;
        if (!listing.readRows(first, run, &rows, &error))
            return {"failed: " + error};
        for (const QVariantList &row : rows.rows)
            got << row.value(0).toString();
    }
    return got;
}

QStringList TestSortedListing::sqliteOrder(const QString &keys, const QString &table) const {
    QSqlQuery q(db_->db());
    Exec(q, QStringLiteral("select tag from ") + table + QStringLiteral(" order by ") +
                (keys.isEmpty() ? QString() : keys + ", ") + QStringLiteral("rowid"));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    return got;
}

void TestSortedListing::orderIsSqlitesOrder_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("no key: the line order") << "";
    QTest::newRow("NULL, numbers by value, texts, blobs") << "k1";
    QTest::newRow("texts byte by byte, a prefix first") << "k2";
    QTest::newRow("two keys, ties broken by the second") << "k2, k1";
    QTest::newRow("three keys") << "k3, k2, k1";
    QTest::newRow("four keys") << "k2, k3, tag, k1";
}

void TestSortedListing::orderIsSqlitesOrder() {
    QFETCH(QString, keys);
    const SortedListingBuild b = BuildSortedListing(plan(keys));
    QVERIFY2(b.ok, qPrintable(b.error));
    const QStringList expected = sqliteOrder(keys);
    QCOMPARE(expected.size(), 18);
    QCOMPARE(tags(*b.listing, 100), expected);
}

// A listing longer than a run is sorted a run at a time and the runs merged: the same order as one sort,
// equal keys across runs (2 and 2.0, the NULLs, 'a' 'b' 1) in the order the lines were written whatever
// order the pass meets them in, and the same rows through a print's pass.
void TestSortedListing::runsMergeInSqlitesOrder_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("rowsPerRun");
    QTest::addColumn<QString>("scanTail");
    QTest::newRow("runs of one line") << "k1" << 1 << "";
    QTest::newRow("runs of two, read backwards") << "k1" << 2 << " order by rowid desc";
    QTest::newRow("two keys in runs of three") << "k2, k1" << 3 << " order by rowid desc";
    QTest::newRow("three keys in runs of five") << "k3, k2, k1" << 5 << "";
    QTest::newRow("four keys in runs of seven") << "k2, k3, tag, k1" << 7 << " order by k3 desc";
    QTest::newRow("one run and a line") << "k1, k2" << 17 << " order by rowid desc";
    QTest::newRow("no key in runs of four, read backwards") << "" << 4 << " order by rowid desc";
}

void TestSortedListing::runsMergeInSqlitesOrder() {
    QFETCH(QString, keys);
    QFETCH(int, rowsPerRun);
    QFETCH(QString, scanTail);
    DbConnection own("own", db_->path());
    SortedListingPlan p = plan(keys, "mixed", scanTail);
    p.db = own.db();
    p.rowsPerRun = rowsPerRun;
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    const QStringList expected = sqliteOrder(keys);
    QCOMPARE(expected.size(), 18);
    QCOMPARE(b.listing->rowCount(), 18);
    for (int run : {1, 5, 100})
        QCOMPARE(tags(*b.listing, run), expected);
    b.listing->keepStatements(true);
    QCOMPARE(visitedTags(*b.listing, 7), expected);
    b.listing->keepStatements(false);
}

// The runs' temporary file cannot be made (the temporary folder is gone): the listing fails with the
// reason, and a listing that fits one run needs no such file.
void TestSortedListing::aListingThatCannotBeSortedInRunsSaysWhy() {
    const QByteArray before = qgetenv("TMPDIR");
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QDir(db_->folder()).filePath("no_such_folder").toLocal8Bit());
    SortedListingPlan p = plan("k1");
    p.rowsPerRun = 18;
    const SortedListingBuild whole = BuildSortedListing(p);
    p.rowsPerRun = 5;
    const SortedListingBuild inRuns = BuildSortedListing(p);
    if (had)
        qputenv("TMPDIR", before);
    else
        qunsetenv("TMPDIR");
    QVERIFY2(whole.ok, qPrintable(whole.error));
    QCOMPARE(tags(*whole.listing, 100), sqliteOrder("k1"));
    QVERIFY(!inRuns.ok);
    QVERIFY(!inRuns.listing);
    QVERIFY2(inRuns.error.startsWith("(the report's temporary file) ") && inRuns.error.size() > 30,
             qPrintable(inRuns.error));
}

void TestSortedListing::aFullTemporaryFolderSaysSo_data() {
    QTest::addColumn<ScreenLanguage>("language");
    QTest::addColumn<bool>("carried");
    QTest::addColumn<QString>("said"); // %1 the folder
    const QString th = QStringLiteral("(แฟ้มชั่วคราวของรายงาน) ดิสก์ของโฟลเดอร์ชั่วคราว %1 เต็ม");
    const QString en = QStringLiteral("(the report's temporary file) the disk of the temporary folder %1 is full");
    const QString lo = QStringLiteral("(ໄຟລ໌ຊົ່ວຄາວຂອງລາຍງານ) ດິສຂອງໂຟນເດີຊົ່ວຄາວ %1 ເຕັມ");
    QTest::newRow("Thai") << ScreenLanguage::Thai << false << th;
    QTest::newRow("English") << ScreenLanguage::English << false << en;
    QTest::newRow("Lao") << ScreenLanguage::Lao << false << lo;
    QTest::newRow("English, rows carried") << ScreenLanguage::English << true << en;
}

// The temporary folder's disk fills while the runs are written: the listing fails naming the reason in the
// screen language, and leaves nothing on the disk.
void TestSortedListing::aFullTemporaryFolderSaysSo() {
    QFETCH(ScreenLanguage, language);
    QFETCH(bool, carried);
    QFETCH(QString, said);
    QVERIFY2(!smalldisk::Folder().isEmpty(), qPrintable("no small disk: " + smalldisk::Reason()));
    QTemporaryDir temp(QDir(smalldisk::Folder()).filePath("temp-XXXXXX"));
    QVERIFY(temp.isValid());
    // Twenty thousand rows: their runs take some hundreds of KiB, more than the disk holds.
    QVERIFY(db_->exec("create table many (k, tag text)"));
    QVERIFY(db_->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                      "insert into many (k, tag) select i % 977, 'row ' || i from n"));
    SortedListingPlan p = plan("k", "many");
    if (carried) {
        p.scanSql = "select rowid, rowid, k, tag from many";
        p.carriedFrom = 3;
    }
    p.language = language;
    p.rowsPerRun = 1000;
    const QByteArray before = qgetenv("TMPDIR");
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const SortedListingBuild b = BuildSortedListing(p);
    if (had)
        qputenv("TMPDIR", before);
    else
        qunsetenv("TMPDIR");
    QVERIFY(!b.ok);
    QVERIFY(!b.listing);
    QCOMPARE(b.error, said.arg(QDir::toNativeSeparators(temp.path())));
    QVERIFY(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

void TestSortedListing::carriedRowsReadAsTheDatabaseGivesThem_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("rowsPerRun");
    QTest::newRow("one run, kept in memory") << "k1" << 100;
    QTest::newRow("runs of one line") << "k2, k1" << 1;
    QTest::newRow("runs of five") << "k3, k2, k1" << 5;
    QTest::newRow("no key, runs of four") << "" << 4;
}

// A listing that carries its rows through the sort prints them as the database gives them: every storage
// class, NULLs and texts of the file's encoding, in SQLite's order, the same as a listing that reads them
// back from the file.
void TestSortedListing::carriedRowsReadAsTheDatabaseGivesThem() {
    QFETCH(QString, keys);
    QFETCH(int, rowsPerRun);
    SortedListingPlan read = plan(keys);
    read.rowsPerRun = rowsPerRun;
    read.pageSql = "select tag, k1, k2, k3, rowid, rowid from mixed where rowid in (%1)";
    read.fields = QStringList{"TAG", "K1", "K2", "K3"};
    read.rowOf = [](const RowScan &page) {
        return QVariantList{page.value(0), page.value(1), page.value(2), page.value(3)};
    };
    SortedListingPlan carried = read;
    carried.scanSql = QStringLiteral("select rowid, rowid") + (keys.isEmpty() ? QString() : ", " + keys) +
                      QStringLiteral(", tag, k1, k2, k3 from mixed order by rowid desc");
    carried.carriedFrom = 2 + carried.keyCount;
    const SortedListingBuild a = BuildSortedListing(read), b = BuildSortedListing(carried);
    QVERIFY2(a.ok, qPrintable(a.error));
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(b.listing->rowCount(), 18);
    const auto rows = [](const ReportListing &listing, int run) {
        QList<QVariantList> got;
        for (int first = 0; first < listing.rowCount(); first += run) {
            QString error;
            const bool ok = listing.visitRows(
                first, run,
                [&got](const ListedRow &row) {
                    QVariantList values;
                    for (int f = 0; f < 4; ++f)
                        values << (row.isNull(f) ? QVariant() : row.value(f));
                    got << values;
                    return true;
                },
                &error);
            if (!ok)
                return QList<QVariantList>{{"failed: " + error}};
        }
        return got;
    };
    const QList<QVariantList> expected = rows(*a.listing, 100);
    QCOMPARE(expected.size(), 18);
    QStringList tagsInOrder;
    for (const QVariantList &r : expected)
        tagsInOrder << r.value(0).toString();
    QCOMPARE(tagsInOrder, sqliteOrder(keys));
    for (int run : {1, 7, 100}) {
        const QList<QVariantList> got = rows(*b.listing, run);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            for (int f = 0; f < 4; ++f) {
                QCOMPARE(got[i][f].metaType(), expected[i][f].metaType());
                QCOMPARE(got[i][f], expected[i][f]);
            }
        }
    }
}

void TestSortedListing::someCarriedColumnsReadAsTheWholeListingDoes_data() {
    QTest::addColumn<QList<int>>("carriedColumns");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<int>("rowsPerRun");
    QTest::newRow("fields read off the line, one run") << QList<int>{0, 2} << false << 100;
    QTest::newRow("fields read off the line, runs of three") << QList<int>{1, 3} << false << 3;
    QTest::newRow("the last column alone, runs of one line") << QList<int>{3} << false << 1;
    QTest::newRow("fields computed from the columns carried") << QList<int>{0, 3} << true << 100;
    QTest::newRow("fields computed, runs of four") << QList<int>{1, 2} << true << 4;
}

// A listing that carries some of its page's columns (a print carries those it prints) reads each carried
// field as the listing that carries them all, in the same order, whether the field is read off the line or
// computed from it; a field whose column it does not carry is one it does not hold, never another's value.
void TestSortedListing::someCarriedColumnsReadAsTheWholeListingDoes() {
    QFETCH(QList<int>, carriedColumns);
    QFETCH(bool, computed);
    QFETCH(int, rowsPerRun);
    const QStringList columns{"tag", "k1", "k2", "k3"};
    SortedListingPlan whole = plan("k2, k1");
    whole.rowsPerRun = rowsPerRun;
    whole.pageSql = "select tag, k1, k2, k3, rowid, rowid from mixed where rowid in (%1)";
    whole.fields = QStringList{"TAG", "K1", "K2", "K3"};
    // The fields computed: each one a column's value, its class kept, read in the order opposite to the page's.
    whole.rowOf = [](const RowScan &page) {
        QVariantList row(4);
        for (int c = 3; c >= 0; --c)
            row[c] = page.isNull(c) ? QVariant() : page.value(c);
        return row;
    };
    if (!computed)
        whole.pageColumns = {0, 1, 2, 3};
    whole.scanSql = "select rowid, rowid, k2, k1, tag, k1, k2, k3 from mixed order by rowid desc";
    whole.carriedFrom = 4;
    SortedListingPlan some = whole;
    some.scanSql = "select rowid, rowid, k2, k1";
    for (int c : carriedColumns)
        some.scanSql += ", " + columns.at(c);
    some.scanSql += " from mixed order by rowid desc";
    some.carriedColumns = carriedColumns;
    const SortedListingBuild a = BuildSortedListing(whole), b = BuildSortedListing(some);
    QVERIFY2(a.ok, qPrintable(a.error));
    QVERIFY2(b.ok, qPrintable(b.error));
    const auto rows = [](const ReportListing &listing, int run) {
        QList<QList<QVariant>> got;
        for (int first = 0; first < listing.rowCount(); first += run) {
            QString error;
            const bool ok = listing.visitRows(
                first, run,
                [&got](const ListedRow &row) {
                    QList<QVariant> values;
                    for (int f = 0; f < 4; ++f)
                        values << (row.isNull(f) ? QVariant() : row.value(f)) << row.text(f);
                    got << values;
                    return true;
                },
                &error);
            if (!ok)
                return QList<QList<QVariant>>{{"failed: " + error}};
        }
        return got;
    };
    const QList<QList<QVariant>> expected = rows(*a.listing, 100);
    QCOMPARE(expected.size(), 18);
    for (int run : {1, 7, 100}) {
        const QList<QList<QVariant>> got = rows(*b.listing, run);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            for (int f = 0; f < 4; ++f) {
                const QVariant value = got[i][2 * f], text = got[i][2 * f + 1];
                if (carriedColumns.contains(f)) {
                    QCOMPARE(value.metaType(), expected[i][2 * f].metaType());
                    QCOMPARE(value, expected[i][2 * f]);
                    QCOMPARE(text, expected[i][2 * f + 1]);
                } else {
                    QVERIFY2(!value.isValid(), qPrintable(QString("row %1 field %2").arg(i).arg(f)));
                    QCOMPARE(text.toString(), QString());
                }
            }
        }
    }
}

void TestSortedListing::carriedRowsOfAnySizeReadBackWhole_data() {
    QTest::addColumn<int>("rowsPerRun");
    QTest::newRow("one run, kept in memory") << 100;
    QTest::newRow("runs of one line") << 1;
    QTest::newRow("runs of three") << 3;
}

// Rows carried through the sort read back whole in the listing's order, whatever their values' sizes: none,
// a few bytes, more than a read of a run takes at once, more than a megabyte; side by side in one run and
// from runs merged, read a row at a time or many together.
void TestSortedListing::carriedRowsOfAnySizeReadBackWhole() {
    QFETCH(int, rowsPerRun);
    QVERIFY(db_->exec("create table sized (k integer, body)"));
    const QList<int> sizes{5, 0, 70000, 12, 300000, 3, 2100000, 64, 1, 65536, 131072, 9, 40, 1048576};
    for (int i = 0; i < sizes.size(); ++i) {
        // The keys put the rows in another order than the file's: big and small rows alternate in each run.
        QVERIFY(db_->exec(QStringLiteral("insert into sized (k, body) values (?, %1)")
                              .arg(sizes[i] == 0 ? QStringLiteral("''")
                                                 : QStringLiteral("substr(replace(hex(zeroblob(%1)), '00', 'ab') || "
                                                                  "'%2', -%1)")
                                                       .arg(sizes[i])
                                                       .arg(i)),
                          {(i * 7) % sizes.size()}));
    }
    SortedListingPlan p;
    p.db = db_->db();
    p.language = ScreenLanguage::English;
    p.keyCount = 1;
    p.scanSql = QStringLiteral("select rowid, rowid, k, body, k from sized");
    p.carriedFrom = 3;
    p.rowsPerRun = rowsPerRun;
    p.pageSql = QStringLiteral("select body, k, rowid, rowid from sized where rowid in (%1)");
    p.fields = QStringList{"BODY", "K"};
    p.rowOf = [](const RowScan &page) { return QVariantList{page.value(0), page.value(1)}; };
    p.pageColumns = {0, 1};
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    QSqlQuery q(db_->db());
    Exec(q, QStringLiteral("select body, k from sized order by k, rowid"));
    QStringList expected;
    while (q.next())
        expected << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    QCOMPARE(expected.size(), sizes.size());
    for (const int run : {1, 4, 100}) {
        QStringList got;
        for (int first = 0; first < b.listing->rowCount(); first += run) {
            QString error;
            QVERIFY2(b.listing->visitRows(
                         first, run,
                         [&got](const ListedRow &row) {
                             got << row.text(0) + QLatin1Char('|') + row.text(1);
                             return true;
                         },
                         &error),
                     qPrintable(error));
        }
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(
                got[i] == expected[i],
                qPrintable(
                    QStringLiteral("row %1 of %2 bytes, read %3 at a time").arg(i).arg(expected[i].size()).arg(run)));
    }
}

// Four keys of thousands of values each, on thousands of rows: more ranks than one 64-bit number holds
// beside the row's place.
void TestSortedListing::manyDistinctKeysSortLikeSqlite() {
    QVERIFY(db_->exec("create table wide (a, b, c, d, tag text)"));
    QVERIFY(db_->exec("begin"));
    std::uint32_t x = 12345;
    auto next = [&x]() {
        x = x * 1103515245u + 12345u;
        return int(x >> 8);
    };
    for (int i = 0; i < 9000; ++i) {
        QVERIFY(db_->exec("insert into wide values (?, ?, ?, ?, ?)",
                          {next() % 9000, QString::number(next() % 9000), next() % 9000 + 0.5,
                           QString::number(next() % 9000), QStringLiteral("w%1").arg(i)}));
    }
    QVERIFY(db_->exec("commit"));
    const SortedListingBuild b = BuildSortedListing(plan("b, a, d, c", "wide"));
    QVERIFY2(b.ok, qPrintable(b.error));
    const QStringList got = tags(*b.listing, 2000);
    QCOMPARE(got.size(), 9000);
    QCOMPARE(got, sqliteOrder("b, a, d, c", "wide"));
}

// A file may keep its texts in UTF-16, where SQLite orders them by their UTF-16 bytes: Latin, Thai, Lao,
// letters beyond the first 65,536 and the private-use area come in another order than in UTF-8.
void TestSortedListing::textsInTheFilesEncoding_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("rowsPerRun");
    QTest::newRow("UTF-8") << "UTF-8" << (1 << 20);
    QTest::newRow("UTF-16 little-endian") << "UTF-16le" << (1 << 20);
    QTest::newRow("UTF-16 big-endian") << "UTF-16be" << (1 << 20);
    QTest::newRow("UTF-8 in runs") << "UTF-8" << 4;
    QTest::newRow("UTF-16 little-endian in runs") << "UTF-16le" << 4;
    QTest::newRow("UTF-16 big-endian in runs") << "UTF-16be" << 4;
}

void TestSortedListing::textsInTheFilesEncoding() {
    QFETCH(QString, encoding);
    QFETCH(int, rowsPerRun);
    const QString name = QStringLiteral("encoded");
    const QString path = QDir(db_->folder()).filePath("encoded.s3db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("pragma encoding = '" + encoding + "'"));
        QVERIFY(q.exec("create table words (w text, tag text)"));
        QVERIFY(q.exec("pragma encoding"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), encoding);
        // Latin, Latin-1 and Latin Extended, Thai, Lao, Greek, CJK, the private-use area, the replacement
        // character and letters beyond the first 65,536 (two UTF-16 code units each).
        const QStringList words{"A",
                                "a",
                                "Ab",
                                "\u0e01",
                                "\u0e01\u0e32",
                                "\u0e02",
                                "\u0e81",
                                "\u0100",
                                "\u0178",
                                "\u00ff",
                                "\u0101",
                                "\u0250",
                                "\u1f00",
                                "\u4e00",
                                QString(QChar(0xE000)),
                                QString(QChar(0xFFFD)),
                                "\U0001F600",
                                "\U0001F600a",
                                "",
                                "z",
                                "0"};
        for (int i = 0; i < words.size(); ++i) {
            q.prepare("insert into words values (?, ?)");
            q.addBindValue(words.at(i));
            q.addBindValue(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY(q.exec());
        }
        SortedListingPlan p;
        p.db = db;
        p.keyCount = 1;
        p.scanSql = "select rowid, rowid, w from words";
        p.rowsPerRun = rowsPerRun;
        p.pageSql = "select tag, rowid, rowid from words where rowid in (%1)";
        p.fields = QStringList{"TAG"};
        p.rowOf = [](const RowScan &page) { return QVariantList{page.value(0)}; };
        const SortedListingBuild b = BuildSortedListing(p);
        QVERIFY2(b.ok, qPrintable(b.error));
        QStringList expected;
        QVERIFY(q.exec("select tag from words order by w, rowid"));
        while (q.next())
            expected << q.value(0).toString();
        QCOMPARE(expected.size(), 21);
        QCOMPARE(tags(*b.listing, 7), expected);
    }
    QSqlDatabase::removeDatabase(name);
}

// Rows two by two alike in every key, read from the last row back, with ranks that fit beside the row's
// place, that fit 64 bits only without it, and that need more than 64 bits: the tied rows come in rowid
// order whatever order the pass met them in.
void TestSortedListing::tiedRowsInRowidOrderAtEveryWidth_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("spread");
    QTest::addColumn<int>("rowsPerRun");
    QTest::newRow("ranks beside the place") << 4000 << 40 << (1 << 20);
    QTest::newRow("ranks of 64 bits at most") << 20000 << 10000 << (1 << 20);
    QTest::newRow("ranks of more than 64 bits") << 140000 << 70000 << (1 << 20);
    // Sorted in runs: a tied pair split between two runs, met the later line first.
    QTest::newRow("runs of ranks beside the place") << 4000 << 40 << 333;
    QTest::newRow("runs of ranks of 64 bits at most") << 20000 << 10000 << 2999;
    QTest::newRow("a run of ranks of more than 64 bits, then one of fewer") << 140000 << 70000 << 135001;
}

void TestSortedListing::tiedRowsInRowidOrderAtEveryWidth() {
    QFETCH(int, rows);
    QFETCH(int, spread);
    QFETCH(int, rowsPerRun);
    QVERIFY(db_->exec("create table ties (a, b, c, d, tag text)"));
    QVERIFY(db_->exec("with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?)"
                      " insert into ties select (i / 2 * 7919) % (? / 4), cast((i / 2 * 104729) % ? as text),"
                      " (i / 2 * 1299709) % ? + 0.5, (i / 2 * 15485863) % ?, 't' || i from n",
                      {rows, spread, spread, spread, spread}));
    SortedListingPlan p = plan("b, a, d, c", "ties", " order by rowid desc");
    p.rowsPerRun = rowsPerRun;
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    const QStringList got = tags(*b.listing, 2000);
    QCOMPARE(got.size(), rows);
    QCOMPARE(got, sqliteOrder("b, a, d, c", "ties"));
}

void TestSortedListing::runsOfAnyLengthMakeTheWhole_data() {
    QTest::addColumn<int>("run");
    for (int run : {1, 2, 3, 7, 18, 2000})
        QTest::newRow(qPrintable(QStringLiteral("runs of %1").arg(run))) << run;
}

void TestSortedListing::runsOfAnyLengthMakeTheWhole() {
    QFETCH(int, run);
    const SortedListingBuild b = BuildSortedListing(plan("k1, k2"));
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(tags(*b.listing, run), sqliteOrder("k1, k2"));
    DataTable whole;
    QVERIFY(ReadWholeListing(*b.listing, &whole));
    QCOMPARE(whole.rowCount(), 18);
    QCOMPARE(whole.fields, QStringList{"TAG"});

    DataTable tail;
    QVERIFY(b.listing->readRows(16, std::numeric_limits<int>::max(), &tail));
    QCOMPARE(tail.rowCount(), 2);

    DataTable none;
    QVERIFY(b.listing->readRows(18, run, &none));
    QCOMPARE(none.rowCount(), 0);
    QVERIFY(b.listing->readRows(-run, run, &none));
    QCOMPARE(none.rowCount(), 0);
}

// Another workstation deletes a line while the listing is on screen: a run holding it is refused and says
// so, never read with an empty row; runs without it still read.
void TestSortedListing::aLineGoneSinceIsNeverAnEmptyRow() {
    const SortedListingBuild b = BuildSortedListing(plan("tag"));
    QVERIFY2(b.ok, qPrintable(b.error));
    QVERIFY(db_->exec("delete from mixed where tag = 'r05'"));
    QVERIFY(!b.listing->linesGone());
    DataTable rows;
    QString error;
    QVERIFY2(b.listing->readRows(0, 3, &rows, &error), qPrintable(error));
    QCOMPARE(rows.rowCount(), 3);
    QVERIFY(!b.listing->linesGone());
    QVERIFY(!b.listing->readRows(3, 3, &rows, &error));
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(error, ListingChangedText(ScreenLanguage::English));
    QVERIFY(b.listing->linesGone());
    int visited = 0;
    error.clear();
    QVERIFY(!b.listing->visitRows(
        0, 18, [&visited](const ListedRow &) { return ++visited > 0; }, &error));
    QCOMPARE(visited, 0);
    QCOMPARE(error, ListingChangedText(ScreenLanguage::English));
    QCOMPARE(b.listing->rowCount(), 18);
}

// A document number held by two headers joins each of its lines to both: each pair is a row of its own.
void TestSortedListing::eachHeaderOfARepeatedNumberIsARow() {
    QVERIFY(db_->exec("create table head (no text, name text)"));
    QVERIFY(db_->exec("create table line (no text, what text)"));
    QVERIFY(db_->exec("insert into head values ('B1', 'first'), ('B2', 'other'), ('B1', 'second')"));
    QVERIFY(db_->exec("insert into line values ('B1', 'soap'), ('B2', 'rice'), ('B1', 'salt')"));
    SortedListingPlan p;
    p.db = db_->db();
    p.keyCount = 1;
    p.scanSql = "select line.rowid, head.rowid, head.no from head cross join line on line.no = head.no";
    p.pageSql = "select head.name || '/' || line.what, line.rowid, head.rowid from line cross join head"
                " on head.no = line.no where line.rowid in (%1)";
    p.fields = QStringList{"WHAT"};
    p.rowOf = [](const RowScan &page) { return QVariantList{page.value(0)}; };
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(tags(*b.listing, 2),
             (QStringList{"first/soap", "second/soap", "first/salt", "second/salt", "other/rice"}));
}

void TestSortedListing::totalsSeeEveryLineOnce() {
    SortedListingPlan p = plan("k2");
    p.scanSql = "select rowid, rowid, k2, tag from mixed";
    QStringList seen;
    p.addToTotals = [&](const RowScan &scan, QString *) {
        seen << scan.text(3);
        return true;
    };
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    seen.sort();
    QStringList all = sqliteOrder("tag");
    QCOMPARE(seen, all);
}

void TestSortedListing::aFailedTotalStopsTheListing() {
    SortedListingPlan p = plan("k1");
    int calls = 0;
    p.addToTotals = [&](const RowScan &, QString *error) {
        if (++calls < 3)
            return true;
        *error = "the costs could not be read";
        return false;
    };
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY(!b.ok);
    QVERIFY(!b.listing);
    QCOMPARE(b.error, QString("the costs could not be read"));
    QCOMPARE(calls, 3);
}

void TestSortedListing::aBadStatementSaysWhy() {
    SortedListingPlan p = plan("k1");
    p.scanSql = "select rowid, rowid, k1 from no_such_table";
    SortedListingBuild b = BuildSortedListing(p);
    QVERIFY(!b.ok);
    QVERIFY2(b.error.contains("no such table"), qPrintable(b.error));

    p = plan("k1");
    p.pageSql = "select tag, rowid, rowid from no_such_table where rowid in (%1)";
    b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    DataTable rows;
    QString error;
    QVERIFY(!b.listing->readRows(0, 5, &rows, &error));
    QVERIFY2(error.contains("no such table"), qPrintable(error));
    QCOMPARE(rows.rowCount(), 0);
}

void TestSortedListing::noReadLockStaysWhileTheListingIsShown() {
    const SortedListingBuild b = BuildSortedListing(plan("k1"));
    QVERIFY2(b.ok, qPrintable(b.error));
    DataTable rows;
    QVERIFY(b.listing->readRows(0, 5, &rows));
    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    QVERIFY(ExecSql(other.db(), "rollback"));
}

void TestSortedListing::aClosedConnectionFailsToRead() {
    SortedListingBuild b;
    {
        DbConnection own("own", db_->path());
        SortedListingPlan p = plan("k1");
        p.db = own.db();
        b = BuildSortedListing(p);
        QVERIFY2(b.ok, qPrintable(b.error));
    }
    DataTable rows;
    QString error;
    QVERIFY(!b.listing->readRows(0, 5, &rows, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rows.rowCount(), 0);
}

namespace {

int statementsOn(const QSqlDatabase &db) {
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(SqliteHandle(db), nullptr); s; s = sqlite3_next_stmt(SqliteHandle(db), s))
        ++n;
    return n;
}

} // namespace

QStringList TestSortedListing::visitedTags(const ReportListing &listing, int run) const {
    QStringList got;
    for (int first = 0; first < listing.rowCount(); first += run) {
        QString error;
        const bool read = listing.visitRows(
            first, run,
            [&got](const ListedRow &row) {
                got << row.value(0).toString();
                return true;
            },
            &error);
        if (!read)
            return {"failed: " + error};
    }
    return got;
}

// A print's pass keeps the page statements prepared: runs of every length (padded to a few sizes of
// statement) read the same rows, no read lock stays between runs, a line gone is still refused, and
// letting them go leaves nothing prepared on the connection, which can then close.
void TestSortedListing::keptStatementsReadTheSameAndHoldNothing() {
    DbConnection own("own", db_->path());
    SortedListingPlan p = plan("k1, k2");
    p.db = own.db();
    const SortedListingBuild b = BuildSortedListing(p);
    QVERIFY2(b.ok, qPrintable(b.error));
    const int before = statementsOn(own.db());
    b.listing->keepStatements(true);
    for (int run : {1, 7, 16, 17, 2000})
        QCOMPARE(visitedTags(*b.listing, run), sqliteOrder("k1, k2"));
    QVERIFY(statementsOn(own.db()) > before);

    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    QVERIFY(ExecSql(other.db(), "rollback"));

    QVERIFY(ExecSql(other.db(), "delete from mixed where tag = 'r18'"));
    QCOMPARE(visitedTags(*b.listing, 17), QStringList{"failed: " + ListingChangedText(ScreenLanguage::English)});

    b.listing->keepStatements(false);
    QCOMPARE(statementsOn(own.db()), before);
}

KESTROM_SMALL_DISK_GUILESS_MAIN(TestSortedListing)
#include "tst_sortedlisting.moc"
