/*
 * Checks how the counter row in table que is rebuilt from the numbers stored in the document
 * tables, mostly through the window Tcheck_head and its Button2, and once by calling
 * RewriteCounters directly. Before a test runs, init() fills a new database with documents and
 * with counter values that disagree with them, so a correct rebuild has visible work to do. The
 * tests compare the row before and after the button press, and read the messages from a
 * ScriptedPrompter made before the window. Failures are provoked inside the database, by a trigger
 * that refuses the update or by deleting the row.
 */
#include "app/ccheck_head.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "core/counterrepair.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Rebuilding the running-number counters from the stored documents.
class TestCounters : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowShowsAndWritesHighestNumbers();
    void processTwiceWritesSameValues();
    void changedPrefixEmptiesCounter();
    void messagesByLanguage_data();
    void messagesByLanguage();
    void failedWriteKeepsCounters();
    void missingCounterRowIsNotReportedAsDone();

private:
    // Gives the row as column name to value, so two snapshots can be compared whole and a change
    // in a column no test names still shows.
    QMap<QString, QVariant> counterRow() const { return firstRow(db_->db(), "que"); }
    void addDocument(const QString &table, const QString &number) const;

    std::unique_ptr<TestDb> db_;
};

void TestCounters::init() {
    cglobal::ResetGlobals();
    cglobal::SetStartValues();
    cglobal::Language = ScreenLanguage::Thai;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
    // Sales under two prefixes (the old one before a change), and a quotation prefix with a quote.
    QVERIFY(db_->exec("update prismsys set prefix1 = 'SALE', prefix2 = 'SALE', prefix7 = ?, prefix8 = ?",
                      {"Q'T;", "Q'T;"}));
    // The first four characters are the prefix and the fifth is the series digit. For SALE and
    // digit 1 the highest is SALE1000010, which is neither the last one added nor the highest
    // running number: OLDP1000077 is higher but has the old prefix, so it must not win.
    for (const char *n : {"SALE1000003", "SALE1000010", "SALE1000009", "OLDP1000077", "SALE2000001", "OLDP2000500"})
        addDocument("invoice", n);
    addDocument("order0", "RECN3000002");
    addDocument("order0", "RECV3000009"); // another series' digit under the wrong prefix: not mode 3's
    addDocument("quotation", "Q'T;7000004");
    // These values are wrong on purpose. The rebuild must replace OLDP1000077 with SALE1000010,
    // empty RECV4000001 and PORN5000003 because no stored document supports them, and turn S into
    // 0, while que_ren_n has to come through untouched.
    QVERIFY(db_->exec("update que set que_srv_n = 'S', que_inv_n = 'OLDP1000077', que_ord_v = 'RECV4000001', "
                      "que_quo2_n = 'PORN5000003', que_ren_n = 'R0001'"));
}

void TestCounters::cleanup() {
    db_.reset();
}

// The type is cut from the number itself: mid(4, 1) of "SALE1000003" is "1". The table name goes
// in as text because a placeholder cannot stand for a table. A failed QVERIFY here leaves this
// helper, not init(), though the test is still marked as failed.
void TestCounters::addDocument(const QString &table, const QString &number) const {
    QVERIFY(
        db_->exec(QString("insert into %1 (inv_no, inv_type) values (?, ?)").arg(table), {number, number.mid(4, 1)}));
}

void TestCounters::windowShowsAndWritesHighestNumbers() {
    ScriptedPrompter p;
    Tcheck_head w;
    activate(w);
    const QStringList boxes{"DBEdit3", "DBEdit4", "DBEdit1", "DBEdit2", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8"};
    // Position i belongs to boxes[i], so the two lists must keep the same order. The fourth entry
    // is empty although RECV3000009 is stored: its prefix fits that box, but its digit is 3 and
    // not 4.
    const QStringList expected{"SALE1000010", "SALE2000001", "RECN3000002", "", "", "", "Q'T;7000004", ""};
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(w.findChild<QLineEdit *>(boxes[i])->text(), expected[i]);
    const auto before = counterRow();
    QCOMPARE(before.value("que_inv_n").toString(), QString("OLDP1000077")); // nothing written yet
    QVERIFY(p.log.empty());

    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"ปรับฐานข้อมูลแล้ว..."});
    const auto after = counterRow();
    QCOMPARE(after.value("que_inv_n").toString(), QString("SALE1000010"));
    QCOMPARE(after.value("que_inv_v").toString(), QString("SALE2000001"));
    QCOMPARE(after.value("que_ord_n").toString(), QString("RECN3000002"));
    QCOMPARE(after.value("que_ord_v").toString(), QString(""));
    QVERIFY(!after.value("que_ord_v").isNull()); // an empty series is empty text, not NULL
    QCOMPARE(after.value("que_quo2_n").toString(), QString(""));
    QCOMPARE(after.value("que_quo2_v").toString(), QString(""));
    QCOMPARE(after.value("que_quo_n").toString(), QString("Q'T;7000004"));
    QCOMPARE(after.value("que_quo_v").toString(), QString(""));
    QCOMPARE(after.value("que_srv_n").toString(), QString("0"));
    QCOMPARE(after.value("que_srv_v").toString(), QString("0"));
    // These two columns are not among the counters being rebuilt, so they must equal the earlier
    // snapshot.
    QCOMPARE(after.value("que_ren_n"), before.value("que_ren_n"));
    QCOMPARE(after.value("of_no"), before.value("of_no"));
}

void TestCounters::processTwiceWritesSameValues() {
    ScriptedPrompter p;
    Tcheck_head w;
    activate(w);
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    const auto first = counterRow();
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    // The second run starts from the values written by the first, and the result may depend on the
    // documents alone, so the whole row must be the same.
    QCOMPARE(counterRow(), first);
    QCOMPARE(p.texts(), QStringList({"ปรับฐานข้อมูลแล้ว...", "ปรับฐานข้อมูลแล้ว..."}));
}

// SALE1000010 is still stored as an invoice, but no invoice starts with NEWP, so the first counter
// becomes empty instead of keeping its old value. prefix2 is still SALE, which is why the second
// series holds on to SALE2000001.
void TestCounters::changedPrefixEmptiesCounter() {
    QVERIFY(db_->exec("update prismsys set prefix1 = 'NEWP'"));
    QVERIFY(db_->exec("update que set que_inv_n = 'SALE1000010'"));
    QString error;
    const QVariant id = *CounterRowId(db_->db(), &error);
    const std::optional<LastNumbers> written =
        RewriteCounters(db_->db(), {.queId = id, .service = ServiceCounters::Zero}, &error);
    QVERIFY2(written, qPrintable(error));
    QCOMPARE((*written)[0], QString(""));
    QCOMPARE(db_->value("select que_inv_n from que").toString(), QString(""));
    // The series that did not change keeps its highest number.
    QCOMPARE(db_->value("select que_inv_v from que").toString(), QString("SALE2000001"));
}

void TestCounters::messagesByLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("failed");
    QTest::newRow("Thai") << "0"
                          << "ปรับฐานข้อมูลแล้ว..."
                          << "Cannot process... ไม่สามารถดำเนินการได้...";
    QTest::newRow("English") << "1"
                             << "Command Process..."
                             << "Error..  Cannot process...";
    // An empty text means that no message is expected: in Lao both the successful and the refused
    // run stay silent.
    QTest::newRow("Lao") << "2"
                         << ""
                         << "";
}

void TestCounters::messagesByLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, done);
    QFETCH(QString, failed);
    // Set before the window is made, since its button caption is checked straight after opening.
    // Lao gets the Thai caption here, as English is the one exception.
    cglobal::Language = languageFromSetting(language);
    ScriptedPrompter p;
    Tcheck_head w;
    activate(w);
    QCOMPARE(w.Button2->text(),
             cglobal::Language == ScreenLanguage::English ? QString("&Process") : QString("ปรับปัจจุบัน"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    // Added between the two presses, so the first succeeds and the second fails, and one test sees
    // both messages in order.
    QVERIFY(db_->exec("create trigger refuse before update on que begin select raise(abort, 'refused'); end"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QStringList expected;
    for (const QString &m : {done, failed})
        if (!m.isEmpty())
            expected << m;
    QCOMPARE(p.texts(), expected);
}

void TestCounters::failedWriteKeepsCounters() {
    const auto before = counterRow();
    // The update fails after the scan inside the frame: everything is rolled back.
    QVERIFY(db_->exec("create trigger refuse before update on que begin select raise(abort, 'refused'); end"));
    ScriptedPrompter p;
    Tcheck_head w;
    activate(w);
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"Cannot process... ไม่สามารถดำเนินการได้..."});
    QCOMPARE(counterRow(), before);
    QVERIFY(w.isVisible());
}

// In SQL an update that matches no row is not an error, so success of the statement alone does not
// prove that counters were written. The window must report failure here, and must not add a row of
// its own either.
void TestCounters::missingCounterRowIsNotReportedAsDone() {
    QVERIFY(db_->exec("delete from que"));
    ScriptedPrompter p;
    Tcheck_head w;
    activate(w);
    // Drops whatever opening the window without a counter row may have reported, so that the check
    // below sees the button's message alone.
    p.clear();
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{"Cannot process... ไม่สามารถดำเนินการได้..."});
    QCOMPARE(db_->value("select count(*) from que").toInt(), 0);
}

QTEST_MAIN(TestCounters)
#include "tst_counters.moc"
