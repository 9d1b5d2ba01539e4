#include "core/cglobal.h"
#include "core/database.h"
#include "dbsupport.h"
#include "readonlyaccess.h"

#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Why a write frame failed, from real failures of a real file: a lock held by a second connection,
// a file or folder this user cannot write, and a full disk.
class TestWriteFailure : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void busyFileSaysWaitAndRetry();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void fullDiskSaysSo();
    void callersOwnStopIsNoDatabaseFailure();
    void frameInsideFrameRefused_data();
    void frameInsideFrameRefused();
    void messagesInEveryLanguage_data();
    void messagesInEveryLanguage();
    void busyAtStartInItsLanguageOrAll_data();
    void busyAtStartInItsLanguageOrAll();

private:
    std::unique_ptr<TestDb> db_;
};

void TestWriteFailure::init() {
    cglobal::ResetGlobals();
    cglobal::Language = ScreenLanguage::English;
    db_ = std::make_unique<TestDb>();
    QVERIFY(db_->ok());
}

void TestWriteFailure::cleanup() {
    db_.reset();
}

void TestWriteFailure::busyFileSaysWaitAndRetry() {
    Transaction holder(db_->db());
    QVERIFY(holder.begin());
    DbConnection other("other", db_->path());
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    Transaction frame(other.db());
    QVERIFY(!frame.begin());
    QCOMPARE(frame.failure(), WriteFailure::Busy);
    QCOMPARE(frame.failureMessage("the window's lock text"), QString("the window's lock text"));
    QVERIFY(frame.failureMessage().contains("try again"));
    QCOMPARE(ProbeWritable(other.db()), WriteFailure::Busy);
}

void TestWriteFailure::readOnlyFileOrFolder_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestWriteFailure::readOnlyFileOrFolder() {
    QFETCH(bool, folder);
    const int before = db_->value("select count(*) from sale").toInt();
    QCOMPARE(ProbeWritable(db_->db()), WriteFailure::None);
    ReadOnlyAccess readOnly({folder ? db_->folder() : db_->path()});
    QVERIFY(readOnly.ok());
    DbConnection conn("reader", db_->path());
    QVERIFY2(conn.isOpen(), qPrintable(conn.error()));
    QCOMPARE(ProbeWritable(conn.db()), WriteFailure::ReadOnly);

    Transaction frame(conn.db());
    QVERIFY(frame.begin()); // SQLite takes the write lock; the first write is refused
    QVERIFY(!ExecSql(conn.db(), "insert into sale (sale_no, sale_name) values (?, ?)", {"S9", "new"}));
    frame.rollback();
    QCOMPARE(frame.failure(), WriteFailure::ReadOnly);
    const QString message = frame.failureMessage("another user is locking the data");
    QVERIFY2(message.contains("read-only") && message.contains("Nothing was saved."), qPrintable(message));
    QCOMPARE(QueryValue(conn.db(), "select count(*) from sale").toInt(), before);
}

void TestWriteFailure::fullDiskSaysSo() {
    const int before = db_->value("select count(*) from sale").toInt();
    const qlonglong pages = db_->value("pragma page_count").toLongLong();
    QVERIFY(db_->exec(QString("pragma max_page_count = %1").arg(pages)));
    Transaction frame(db_->db());
    QVERIFY(frame.begin());
    bool written = true;
    for (int i = 0; i < 200 && written; ++i)
        written = ExecSql(db_->db(), "insert into sale (sale_no, sale_rem) values (?, ?)",
                          {QString("F%1").arg(i), QString(200, QChar('x'))});
    QVERIFY(!written);
    frame.rollback();
    QCOMPARE(frame.failure(), WriteFailure::DiskFull);
    QVERIFY(frame.failureMessage("lock text").contains("disk is full"));
    QCOMPARE(db_->value("select count(*) from sale").toInt(), before);
}

void TestWriteFailure::callersOwnStopIsNoDatabaseFailure() {
    // A statement that failed before the frame began is not the frame's failure.
    QVERIFY(!ExecSql(db_->db(), "insert into no_such_table values (1)"));
    Transaction frame(db_->db());
    QVERIFY(frame.begin());
    frame.rollback();
    QCOMPARE(frame.failure(), WriteFailure::None);
    QCOMPARE(frame.failureMessage("lock text"), QString("lock text"));

    Transaction other(db_->db());
    QVERIFY(other.begin());
    QVERIFY(!ExecSql(db_->db(), "insert into no_such_table values (1)"));
    QCOMPARE(other.failure(), WriteFailure::Other);
    QVERIFY(other.failureMessage("lock text").contains("no such table"));
}

namespace {
enum class Outer { Frame, SameFrame, PlainBegin };
}

void TestWriteFailure::frameInsideFrameRefused_data() {
    QTest::addColumn<int>("outer");
    QTest::newRow("a second frame on the connection") << int(Outer::Frame);
    QTest::newRow("the open frame begun again") << int(Outer::SameFrame);
    QTest::newRow("a transaction begun without a frame") << int(Outer::PlainBegin);
}

// The inner frame neither nests nor touches the outer one: in a debug build it stops the program, in
// any other it fails with the cause and the outer frame's writes commit as they would have.
void TestWriteFailure::frameInsideFrameRefused() {
    QFETCH(int, outer);
    const int before = db_->value("select count(*) from sale").toInt();
    Transaction frame(db_->db());
    if (Outer(outer) == Outer::PlainBegin)
        QVERIFY(db_->exec("begin"));
    else
        QVERIFY(frame.begin());
    QVERIFY(ExecSql(db_->db(), "insert into sale (sale_no, sale_name) values (?, ?)", {"N1", "outer"}));
#ifdef QT_NO_DEBUG
    {
        Transaction second(db_->db());
        Transaction &inner = Outer(outer) == Outer::SameFrame ? frame : second;
        QVERIFY(!inner.begin());
        QCOMPARE(inner.failure(), WriteFailure::Other);
        const QString message = inner.failureMessage("lock text");
        QVERIFY2(message.contains("already open") && message.contains("Nothing was saved."), qPrintable(message));
    }
    if (Outer(outer) == Outer::PlainBegin) {
        QVERIFY(db_->exec("commit"));
    } else {
        QVERIFY(frame.active());
        QVERIFY(frame.commit());
    }
    QCOMPARE(db_->value("select count(*) from sale").toInt(), before + 1);
#else
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The stop is wanted here: not as the test runner's failure or crash report.
        qInstallMessageHandler(nullptr);
        std::signal(SIGABRT, SIG_DFL);
        Transaction second(db_->db());
        Transaction &inner = Outer(outer) == Outer::SameFrame ? frame : second;
        inner.begin();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    Q_UNUSED(before);
#endif
}

void TestWriteFailure::messagesInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("Thai read-only") << "0" << int(WriteFailure::ReadOnly) << "อ่านอย่างเดียว";
    QTest::newRow("Lao read-only") << "2" << int(WriteFailure::ReadOnly) << "ອ່ານໄດ້ຢ່າງດຽວ";
    QTest::newRow("Thai disk full") << "0" << int(WriteFailure::DiskFull) << "ดิสก์เต็ม";
    QTest::newRow("Lao disk full") << "2" << int(WriteFailure::DiskFull) << "ດິສເຕັມ";
    QTest::newRow("Thai busy") << "0" << int(WriteFailure::Busy) << "รอสักครู่";
    QTest::newRow("Lao busy") << "2" << int(WriteFailure::Busy) << "ລໍຖ້າຈັກໜ້ອຍ";
}

void TestWriteFailure::messagesInEveryLanguage() {
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, words);
    cglobal::Language = languageFromSetting(language);
    const QString text = WriteFailureMessage(WriteFailure(kind));
    QVERIFY2(text.contains(words), qPrintable(text));
    QVERIFY(!text.contains("Cannot save") && !text.contains("Nothing was saved"));
}

void TestWriteFailure::busyAtStartInItsLanguageOrAll_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    QTest::addColumn<bool>("inWindow");
    const QString thai = "เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่";
    const QString english = "another workstation is busy";
    const QString lao = "ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່";
    QTest::newRow("Thai") << "0" << QStringList{thai, "ลองเปิดโปรแกรมใหม่"} << QStringList{english, lao} << false;
    QTest::newRow("English") << "1" << QStringList{english, "try again"} << QStringList{thai, lao} << false;
    QTest::newRow("Lao") << "2" << QStringList{lao, "ລອງເປີດໂປຣແກຣມໃໝ່"} << QStringList{thai, english} << false;
    QTest::newRow("not known yet") << "" << QStringList{thai, english, lao} << QStringList{} << false;
    // A window that opens its connection later tries again; the program need not start anew.
    QTest::newRow("Thai, in a window") << "0" << QStringList{thai, "ลองใหม่อีกครั้ง"}
                                       << QStringList{english, lao, "โปรแกรม"} << true;
    QTest::newRow("English, in a window")
        << "1" << QStringList{english, "try again"} << QStringList{thai, lao, "program"} << true;
    QTest::newRow("Lao, in a window") << "2" << QStringList{lao, "ລອງໃໝ່ອີກຄັ້ງ"} << QStringList{thai, english, "ໂປຣແກຣມ"}
                                      << true;
}

// A file held elsewhere when the program starts: the language of the settings when it is known, else
// all three, one under another; the file is named in each.
void TestWriteFailure::busyAtStartInItsLanguageOrAll() {
    QFETCH(QString, language);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    QFETCH(bool, inWindow);
    const QString path = "/srv/shop/ร้าน's data.s3db";
    const QString text = DatabaseBusyMessage(path, languageFromSetting(language),
                                             inWindow ? BusyOpening::InWindow : BusyOpening::AtStart);
    QCOMPARE(text.count(path), language.isEmpty() ? 3 : 1);
    for (const QString &words : said)
        QVERIFY2(text.contains(words), qPrintable(text));
    for (const QString &words : unsaid)
        QVERIFY2(!text.contains(words), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
