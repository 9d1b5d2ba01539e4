// Statements prepared once and run again and again: what they read and write, and what a write frame
// tells when one of them fails.

#include "core/database.h"
#include "core/statementcache.h"
#include "dbsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

class TestStatementCache : public QObject {
    Q_OBJECT
private slots:
    void init();
    void runsAgainWithNewValues();
    void nestedRunOfTheSameStatement();
    void failureIsToldByTheFrame_data();
    void failureIsToldByTheFrame();
    void framesOnKeptStatements();

private:
    std::unique_ptr<TestDb> t_;
};

void TestStatementCache::init() {
    t_ = std::make_unique<TestDb>();
    QVERIFY(t_->ok());
}

void TestStatementCache::runsAgainWithNewValues() {
    StatementCache cache(t_->db());
    const QString insert = "insert into how (how_no, how_type) values (?, ?)";
    for (const char *code : {"H1", "H2", "H3"})
        QVERIFY(ExecCached(t_->db(), &cache, insert, {code, QString("name ") + code}));
    const QString name = "select how_type from how where how_no = ?";
    QCOMPARE(ValueCached(t_->db(), &cache, name, {"H2"}).toString(), QString("name H2"));
    QCOMPARE(ValueCached(t_->db(), &cache, name, {"H3"}).toString(), QString("name H3"));
    bool ok = false;
    QVERIFY(!ValueCached(t_->db(), &cache, name, {"H9"}, &ok).isValid());
    QVERIFY(ok);
}

// A statement already running (a read whose rows are still being gone through) is not taken from
// under its reader: the second run gets a query of its own.
void TestStatementCache::nestedRunOfTheSameStatement() {
    StatementCache cache(t_->db());
    for (const char *code : {"H1", "H2"})
        QVERIFY(t_->exec("insert into how (how_no, how_type) values (?, ?)", {code, code}));
    const QString sql = "select how_no from how where how_no >= ? order by how_no";
    Statement outer(t_->db(), &cache, sql);
    QVERIFY(outer.exec({"H1"}));
    QVERIFY(outer.next());
    {
        Statement inner(t_->db(), &cache, sql);
        QVERIFY(inner.exec({"H2"}));
        QVERIFY(inner.next());
        QCOMPARE(inner.value(0).toString(), QString("H2"));
    }
    QCOMPARE(outer.value(0).toString(), QString("H1"));
    QVERIFY(outer.next());
    QCOMPARE(outer.value(0).toString(), QString("H2"));
}

void TestStatementCache::failureIsToldByTheFrame_data() {
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("runsBefore");
    QTest::newRow("own query") << false << 0;
    QTest::newRow("cached, first run") << true << 0;
    QTest::newRow("cached, prepared before") << true << 2;
}

// A write the database refuses inside a frame, run to be noticed, is told as what it is, not as another
// workstation's lock.
void TestStatementCache::failureIsToldByTheFrame() {
    QFETCH(bool, cached);
    QFETCH(int, runsBefore);
    QVERIFY(t_->exec("create trigger refuse_x before insert on how when new.how_no = 'X' "
                     "begin select raise(abort, 'how code X refused'); end"));
    StatementCache cache(t_->db());
    StatementCache *used = cached ? &cache : nullptr;
    const QString insert = "insert into how (how_no, how_type) values (?, 'n')";
    for (int i = 0; i < runsBefore; ++i)
        QVERIFY(ExecCached(t_->db(), used, insert, {QString("H%1").arg(i)}));
    Transaction frame(t_->db());
    QVERIFY(frame.begin());
    {
        Statement refused(t_->db(), used, insert);
        QVERIFY(!refused.run({"X"}));
        QVERIFY(refused.query().lastError().text().contains("how code X refused"));
    }
    QCOMPARE(frame.failure(), WriteFailure::Other);
    QVERIFY2(frame.failureMessage("locked by another user").contains("how code X refused"),
             qPrintable(frame.failureMessage("locked by another user")));
    frame.rollback();
    // The statement runs again after its failure.
    QVERIFY(ExecCached(t_->db(), used, insert, {"H7"}));
    QCOMPARE(t_->value("select count(*) from how where how_no = 'H7'").toInt(), 1);
}

// A write frame's own BEGIN, COMMIT and ROLLBACK kept prepared on the connection: frame after frame
// commits or rolls back as ever; a BEGIN refused while another workstation writes and a COMMIT refused
// while another reads are told as the wait they are, and the next frame on the same statements goes
// through.
void TestStatementCache::framesOnKeptStatements() {
    StatementCache cache(t_->db());
    QVERIFY(t_->exec("pragma busy_timeout = 50"));
    const QString insert = "insert into how (how_no, how_type) values (?, 'n')";
    auto count = [this](const char *code) {
        return t_->value("select count(*) from how where how_no = ?", {code}).toInt();
    };
    for (const char *code : {"H1", "H2", "H3"}) {
        Transaction frame(t_->db(), &cache);
        QVERIFY(frame.begin());
        QVERIFY(ExecCached(t_->db(), &cache, insert, {code}));
        QVERIFY(frame.commit());
        QVERIFY(!frame.active());
    }
    {
        Transaction frame(t_->db(), &cache);
        QVERIFY(frame.begin());
        QVERIFY(ExecCached(t_->db(), &cache, insert, {"R1"}));
        frame.rollback();
    }
    {
        Transaction frame(t_->db(), &cache);
        QVERIFY(frame.begin());
        QVERIFY(ExecCached(t_->db(), &cache, insert, {"R2"})); // left without commit: rolled back
    }
    QCOMPARE(count("H3"), 1);
    QCOMPARE(count("R1") + count("R2"), 0);

    DbConnection other("other_workstation", t_->path());
    {
        Transaction writing(other.db());
        QVERIFY(writing.begin());
        Transaction frame(t_->db(), &cache);
        QVERIFY(!frame.begin());
        QCOMPARE(frame.failure(), WriteFailure::Busy);
        QVERIFY(!frame.active());
    }
    {
        QSqlQuery reading(other.db());
        QVERIFY(reading.exec("select how_no from how"));
        QVERIFY(reading.next());
        Transaction frame(t_->db(), &cache);
        QVERIFY(frame.begin());
        QVERIFY(ExecCached(t_->db(), &cache, insert, {"B1"}));
        QVERIFY(!frame.commit());
        QCOMPARE(frame.failure(), WriteFailure::Busy);
        QVERIFY(!frame.active());
    }
    QCOMPARE(count("B1"), 0);
    Transaction frame(t_->db(), &cache);
    QVERIFY(frame.begin());
    QVERIFY(ExecCached(t_->db(), &cache, insert, {"B2"}));
    QVERIFY(frame.commit());
    QCOMPARE(count("B2"), 1);
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
