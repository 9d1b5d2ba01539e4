#include "core/cglobal.h"
#include "core/database.h"
#include "core/readahead.h"
#include "dbsupport.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QTest>
#include <atomic>
#include <sqlite3.h>

// A pass read by one thread and worked by another: every row once and in order, each value read as the
// statement reads it, and every way it can end leaves no statement open and no thread behind.
class TestReadAhead : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiedLineReadsAsTheStatement_data();
    void copiedLineReadsAsTheStatement();
    void textsReadRowAfterRow_data();
    void textsReadRowAfterRow();
    void everyRowOnceInOrder_data();
    void everyRowOnceInOrder();
    void aFailedStepEndsThePass();
    void aFailedLineStopsTheReader();
    void busyFileIsToldAsBusy();
    void beforeFirstLineOnlyWithALine();

private:
    void fill(int rows);
    // No statement of the pass is left open: another workstation can take the file for writing at once.
    bool fileIsFree() const;

    std::unique_ptr<TestDb> db_;
};

void TestReadAhead::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    QVERIFY(db_->exec("create table scan_values (n integer primary key, v)"));
}

void TestReadAhead::cleanup() {
    db_.reset();
}

void TestReadAhead::fill(int rows) {
    QVERIFY(db_->exec("create table many (n integer primary key, code text, amount real)"));
    QVERIFY(db_->exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?)"
                      " insert into many select i, 'P' || (i * 7919 % 1000), (i % 977) / 4.0 from k",
                      {rows}));
}

bool TestReadAhead::fileIsFree() const {
    DbConnection other("other", db_->path());
    if (!ExecSql(other.db(), "pragma busy_timeout = 50") || !ExecSql(other.db(), "begin exclusive"))
        return false;
    return ExecSql(other.db(), "rollback");
}

void TestReadAhead::copiedLineReadsAsTheStatement_data() {
    QTest::addColumn<QString>("literal"); // the stored value, as SQL writes it
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("integer") << "-120";
    QTest::newRow("integer too large for an amount") << "99999999999999999";
    QTest::newRow("real") << "12.345";
    QTest::newRow("real beyond an amount") << "1e16";
    QTest::newRow("real beyond an integer") << "-1e300";
    QTest::newRow("text amount") << "'12.3456'";
    QTest::newRow("text with blanks") << "' 5.5 '";
    QTest::newRow("text in exponent form") << "'1e3'";
    QTest::newRow("text that is no number") << "'abc'";
    QTest::newRow("empty text") << "''";
    QTest::newRow("Thai text") << "'ราคา 12'";
    QTest::newRow("text with a zero byte") << "cast(x'610062' as text)";
    QTest::newRow("text cut in a character") << "cast(x'e0b8' as text)";
    QTest::newRow("text of stray bytes") << "cast(x'80ff41c0' as text)";
    QTest::newRow("text of an encoded surrogate") << "cast(x'eda080' as text)";
    QTest::newRow("text of a noncharacter") << "cast(x'efbfbf' as text)";
    QTest::newRow("text of a character beyond 16 bits") << "cast(x'f09f9880' as text)";
    QTest::newRow("bytes") << "x'3132'";
    QTest::newRow("bytes that are no text") << "x'00ff80'";
    QTest::newRow("no bytes") << "x''";
}

namespace {

// One reading of column c, written out so that two readings compare whole (a NULL, a type, every byte).
QString readingOf(const RowScan &r, int which, int c = 0) {
    switch (which) {
    case 0:
        return QStringLiteral("type %1 null %2").arg(r.type(c)).arg(r.isNull(c));
    case 1:
        return QString::number(r.int64(c));
    case 2:
        return QString::number(r.real(c), 'g', 17);
    case 3: {
        const std::string_view bytes = r.utf8(c);
        return QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
    }
    case 4: {
        const QString t = r.text(c);
        return QStringLiteral("%1 %2")
            .arg(t.isNull())
            .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2).toHex()));
    }
    case 5: {
        const Money m = r.money(c);
        return QStringLiteral("%1 %2").arg(m.isValid()).arg(m.raw());
    }
    default: {
        const QVariant v = r.value(c);
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        return QStringLiteral("%1 %2 %3").arg(v.typeId()).arg(v.isNull()).arg(QString::fromLatin1(bytes.toHex()));
    }
    }
}

// A line's columns from each column on, as the line encodes them to be carried.
QStringList encodingsOf(const CopiedLine &line) {
    QStringList out;
    for (int from = 0; from <= line.columnCount(); ++from) {
        std::string bytes;
        line.encodeTo(from, &bytes);
        out << QStringLiteral("%1 %2")
                   .arg(line.encodedSize(from))
                   .arg(QString::fromLatin1(QByteArray::fromStdString(bytes).toHex()));
    }
    return out;
}

} // namespace

void TestReadAhead::copiedLineReadsAsTheStatement() {
    QFETCH(QString, literal);
    QVERIFY(db_->exec(QStringLiteral("insert into scan_values (v) values (%1)").arg(literal)));
    // The value alone, and after a text and before a number: a line that keeps its columns from one on
    // as the bytes it carries reads them all the same.
    const QString alone = QStringLiteral("select v from scan_values");
    const QString among = QStringLiteral("select 'ก' || n, v, n * 1.5, v from scan_values");
    const QList<std::pair<QString, int>> columns{{alone, 0}, {among, 1}, {among, 3}};
    for (const auto &[select, c] : columns) {
        const int count = select == alone ? 1 : 4;
        QStringList plainBytes;
        // Each reading on a line of its own, on either side: one reading of a value may change what the
        // statement gives for the next.
        for (int which = 0; which < 7; ++which) {
            QString expected;
            {
                RowScan scan(db_->db(), select);
                QVERIFY(scan.next());
                expected = readingOf(scan, which, c);
            }
            for (int encodedFrom = -1; encodedFrom < count; ++encodedFrom) {
                RowScan scan(db_->db(), select);
                ReadAheadPass pass;
                pass.encodedFrom = encodedFrom;
                QStringList got, bytes;
                pass.perLine = [&](const CopiedLine &line, QString *) {
                    got << readingOf(line, which, c);
                    bytes = encodingsOf(line);
                    return true;
                };
                const ReadAheadResult r = ReadAhead(scan, pass);
                QVERIFY2(r.ok, qPrintable(r.error));
                QCOMPARE(got, QStringList{expected});
                // The bytes it carries from any column on are those of a line that keeps cells alone.
                if (plainBytes.isEmpty())
                    plainBytes = bytes;
                QCOMPARE(bytes, plainBytes);
            }
        }
        // The carried bytes read back into a block, kept as cells or as bytes, are the line again.
        std::string all;
        {
            RowScan scan(db_->db(), select);
            QVERIFY(scan.next());
            RowBlock read;
            read.reset(count, 1);
            read.append(scan);
            CopiedLine line;
            line.moveTo(&read, 0);
            line.encodeTo(0, &all);
        }
        for (int encodedFrom = -1; encodedFrom < count; ++encodedFrom) {
            RowBlock block;
            block.reset(count, 1, encodedFrom);
            QVERIFY(block.appendEncoded(all));
            CopiedLine again;
            again.moveTo(&block, 0);
            QCOMPARE(encodingsOf(again), plainBytes);
            for (int which = 0; which < 7; ++which) {
                RowScan scan(db_->db(), select);
                QVERIFY(scan.next());
                QCOMPARE(readingOf(again, which, c), readingOf(scan, which, c));
            }
        }
    }
}

void TestReadAhead::textsReadRowAfterRow_data() {
    QTest::addColumn<QStringList>("literals"); // a column's stored values, row after row, as SQL writes them
    QTest::newRow("one name on row after row, then another")
        << QStringList{"'น้ำปลาแท้ตราปลาหมึก 700 มล.'", "'น้ำปลาแท้ตราปลาหมึก 700 มล.'", "'น้ำปลาแท้ตราปลาหมึก 700 มล.'",
                       "'ນ້ຳປາແທ້ 700 ມລ.'", "'ນ້ຳປາແທ້ 700 ມລ.'"};
    QTest::newRow("names that differ in their last letter") << QStringList{
        "'ไข่ไก่สดเบอร์ศูนย์'", "'ไข่ไก่สดเบอร์ศูนย'", "'กาแฟเย็น'", "'กาแฟร้อน'", "'กาแฟเย็น'", "'ໄຂ່ໄກ່ສົດ'", "'ໄຂ່ໄກ່ສົດ '"};
    QTest::newRow("a name between plain and empty texts")
        << QStringList{"'COCA-COLA'", "'โค้ก'", "''", "'โค้ก'", "NULL", "'โค้ก'", "'COCA-COLA'", "'โค้ก'"};
    QTest::newRow("the same bytes as text and as bytes")
        << QStringList{"'กาแฟ'", "cast('กาแฟ' as blob)", "'กาแฟ'", "cast('กาแฟ' as blob)"};
    QTest::newRow("a name and its bytes cut in a character")
        << QStringList{"'กาแฟ'", "cast(substr(cast('กาแฟ' as blob), 1, 11) as text)", "'กาแฟ'"};
    QTest::newRow("a number after a name") << QStringList{"'ราคา 12'", "12", "'ราคา 12'", "12.5"};
    QTest::newRow("plain codes row after row, one a prefix of the next") << QStringList{
        "'A00000000000001'", "'A00000000000001'", "'A0000000000000'", "''", "'A00000000000001'", "12", "'12'",
        "'A00000000000001 '"};
}

// A column's text on each line is that line's own, as the statement reads it, whatever the lines before held and
// however the lines fall into blocks.
void TestReadAhead::textsReadRowAfterRow() {
    QFETCH(QStringList, literals);
    for (const QString &literal : literals)
        QVERIFY(db_->exec(QStringLiteral("insert into scan_values (v) values (%1)").arg(literal)));
    const char *const sql = "select v, 'x' || v, v from scan_values order by n";
    QStringList expected;
    {
        RowScan scan(db_->db(), sql);
        while (scan.next())
            expected << scan.text(0) + QLatin1Char('|') + scan.text(1) + QLatin1Char('|') + scan.text(2);
        QVERIFY2(scan.ok(), qPrintable(scan.error()));
    }
    QCOMPARE(expected.size(), literals.size());
    for (const int linesPerBlock : {1, 2, 4096}) {
        RowScan scan(db_->db(), sql);
        ReadAheadPass pass;
        pass.linesPerBlock = linesPerBlock;
        QStringList got;
        pass.perLine = [&](const CopiedLine &line, QString *) {
            got << line.text(0) + QLatin1Char('|') + line.text(1) + QLatin1Char('|') + line.text(2);
            return true;
        };
        const ReadAheadResult r = ReadAhead(scan, pass);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(got, expected);
    }
}

void TestReadAhead::everyRowOnceInOrder_data() {
    QTest::addColumn<int>("linesPerBlock");
    QTest::addColumn<int>("blocksAhead");
    QTest::newRow("a line a block") << 1 << 1;
    QTest::newRow("small blocks, the reader far ahead") << 7 << 3;
    QTest::newRow("blocks that do not divide the rows") << 333 << 2;
    QTest::newRow("one block for all") << 50000 << 3;
}

void TestReadAhead::everyRowOnceInOrder() {
    QFETCH(int, linesPerBlock);
    QFETCH(int, blocksAhead);
    fill(20000);
    QStringList expected;
    double expectedSum = 0;
    {
        RowScan whole(db_->db(), "select code, amount from many order by n");
        while (whole.next()) {
            expected << whole.text(0);
            expectedSum += whole.real(1);
        }
        QVERIFY(whole.ok());
    }
    RowScan scan(db_->db(), "select n, code, amount from many order by n");
    ReadAheadPass pass;
    pass.linesPerBlock = linesPerBlock;
    pass.blocksAhead = blocksAhead;
    QStringList got;
    std::int64_t wantN = 1;
    double sum = 0;
    pass.perLine = [&](const CopiedLine &line, QString *error) {
        if (line.int64(0) != wantN++) {
            *error = QStringLiteral("row %1 out of order").arg(line.int64(0));
            return false;
        }
        const std::string_view code = line.utf8(1);
        got << QString::fromUtf8(code.data(), qsizetype(code.size()));
        sum += line.real(2);
        return true;
    };
    const ReadAheadResult r = ReadAhead(scan, pass);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(got.size(), 20000);
    QCOMPARE(got, expected);
    QCOMPARE(sum, expectedSum);
    QVERIFY(fileIsFree());
}

void TestReadAhead::aFailedStepEndsThePass() {
    fill(20000);
    // The 12,345th row cannot be computed (the absolute value of the least integer): the step fails there.
    RowScan scan(db_->db(), "select n, abs(n - 12345 - 9223372036854775807 - 1) from many order by n");
    ReadAheadPass pass;
    pass.linesPerBlock = 100;
    int lines = 0;
    pass.perLine = [&](const CopiedLine &, QString *) {
        ++lines;
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    const ReadAheadResult r = ReadAhead(scan, pass);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains("integer overflow"), qPrintable(r.error));
    QCOMPARE(ClassifyWriteFailure(r.sqlError), WriteFailure::Other);
    QCOMPARE(lines, 12344);
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(fileIsFree());
}

namespace {

// Counts the rows SQLite has produced: called once a row, on whichever thread steps the statement.
std::atomic<int> g_stepped{0};
void countRow(sqlite3_context *context, int, sqlite3_value **argv) {
    ++g_stepped;
    sqlite3_result_value(context, argv[0]);
}

} // namespace

void TestReadAhead::aFailedLineStopsTheReader() {
    fill(200000);
    const QVariant handle = db_->db().driver()->handle();
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    QCOMPARE(sqlite3_create_function(raw, "counted", 1, SQLITE_UTF8, nullptr, countRow, nullptr, nullptr), SQLITE_OK);
    g_stepped = 0;
    RowScan scan(db_->db(), "select counted(n), code from many order by n");
    ReadAheadPass pass;
    pass.linesPerBlock = 64;
    pass.blocksAhead = 3;
    int lines = 0;
    pass.perLine = [&](const CopiedLine &line, QString *error) {
        if (++lines < 5000)
            return true;
        *error = QStringLiteral("stopped at %1").arg(line.int64(0));
        return false;
    };
    const ReadAheadResult r = ReadAhead(scan, pass);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString("stopped at 5000"));
    QCOMPARE(lines, 5000);
    // The reader stops within the few blocks it may read ahead, not at the end of the 200,000 rows.
    QVERIFY2(g_stepped.load() <= 5000 + (3 + 2) * 64, qPrintable(QString::number(g_stepped.load())));
    QVERIFY(fileIsFree());
}

void TestReadAhead::busyFileIsToldAsBusy() {
    fill(10);
    DbConnection other("holder", db_->path());
    QVERIFY(ExecSql(other.db(), "begin exclusive"));
    QVERIFY(ExecSql(db_->db(), "pragma busy_timeout = 50"));
    RowScan scan(db_->db(), "select n from many");
    ReadAheadPass pass;
    int lines = 0;
    pass.perLine = [&](const CopiedLine &, QString *) { return ++lines > 0; };
    const ReadAheadResult r = ReadAhead(scan, pass);
    QVERIFY(!r.ok);
    QCOMPARE(ClassifyWriteFailure(r.sqlError), WriteFailure::Busy);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(lines, 0);
    QVERIFY(ExecSql(other.db(), "rollback"));
}

void TestReadAhead::beforeFirstLineOnlyWithALine() {
    fill(3000);
    int before = 0, lines = 0;
    ReadAheadPass pass;
    pass.linesPerBlock = 10;
    pass.beforeFirstLine = [&](QString *) {
        // The pass has not started reading ahead: the connection is this thread's and reads as usual.
        RowScan costs(db_->db(), "select count(*) from many");
        if (!costs.next() || costs.int64(0) != 3000 || lines != 0)
            return false;
        ++before;
        return true;
    };
    pass.perLine = [&](const CopiedLine &, QString *) { return ++lines > 0; };
    {
        RowScan none(db_->db(), "select n from many where n < 0");
        QVERIFY(ReadAhead(none, pass).ok);
        QCOMPARE(before, 0);
    }
    RowScan all(db_->db(), "select n from many");
    QVERIFY(ReadAhead(all, pass).ok);
    QCOMPARE(before, 1);
    QCOMPARE(lines, 3000);

    lines = 0;
    pass.beforeFirstLine = [](QString *error) {
        *error = QStringLiteral("the costs could not be read");
        return false;
    };
    RowScan refused(db_->db(), "select n from many");
    const ReadAheadResult r = ReadAhead(refused, pass);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QString("the costs could not be read"));
    QCOMPARE(lines, 0);
    QVERIFY(fileIsFree());
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
