/*
 * Makes a real SQLite file refuse a write, a read or an open, and checks which cause is reported
 * and in which words. Every test works on the database that init makes anew in db_, and a second
 * connection to the same file plays the other workstation or the restricted user. A failing
 * statement runs inside a Transaction, which keeps the cause for failure() and failureMessage().
 * Other tests skip the database and hand a language, code or path straight to the message
 * functions. The texts follow the global cglobal::Language, so a test sets it before it asks for
 * one.
 */
#include "core/cglobal.h"
#include "core/database.h"
#include "core/rowscan.h"
#include "dbsupport.h"
#include "readonlyaccess.h"
#include "smalldisk.h"
#include "unopenable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>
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
    void refusalsInTheScreenLanguage_data();
    void refusalsInTheScreenLanguage();
    void aReadThatFillsTheTemporaryDiskSaysSo_data();
    void aReadThatFillsTheTemporaryDiskSaysSo();
    void aFileThatCannotBeOpenedSaysWhy_data();
    void aFileThatCannotBeOpenedSaysWhy();

private:
    std::unique_ptr<TestDb> db_;
};

// Globals are reset first, then the language is set, since the tests that set no language of their
// own compare with English words. If the database is not ready, the failed check here keeps QtTest
// from running the test itself.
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
    // The holder keeps its lock to the end of the test, so waiting longer than 50 milliseconds
    // would change nothing but the running time.
    QVERIFY(ExecSql(other.db(), "pragma busy_timeout = 50"));
    Transaction frame(other.db());
    QVERIFY(!frame.begin());
    QCOMPARE(frame.failure(), WriteFailure::Busy);
    // For a busy file the caller's own sentence is taken as it stands; without one the general
    // text is used, which asks to try again. The other causes with a message of their own, such as
    // a full disk, do not give way to the caller's text.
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
    // The same file must be writable first, so that the ReadOnly found below can come only from
    // the access taken away next.
    QCOMPARE(ProbeWritable(db_->db()), WriteFailure::None);
    ReadOnlyAccess readOnly({folder ? db_->folder() : db_->path()});
    QVERIFY(readOnly.ok());
    // A file already open keeps the rights it was opened with, so the check needs a connection
    // opened after the change; db_ has been open since init.
    DbConnection conn("reader", db_->path());
    QVERIFY2(conn.isOpen(), qPrintable(conn.error()));
    QCOMPARE(ProbeWritable(conn.db()), WriteFailure::ReadOnly);

    Transaction frame(conn.db());
    QVERIFY(frame.begin()); // SQLite takes the write lock; the first write is refused
    // In the folder row the database file itself was not made read-only, but SQLite also needs to
    // make its journal beside it, so the write fails there too.
    QVERIFY(!ExecSql(conn.db(), "insert into sale (sale_no, sale_name) values (?, ?)", {"S9", "new"}));
    frame.rollback();
    // The cause is asked for after the rollback: ending the frame must not wipe it.
    QCOMPARE(frame.failure(), WriteFailure::ReadOnly);
    // The text passed in speaks of a lock, which would be wrong here; the message must give the
    // real cause instead.
    const QString message = frame.failureMessage("another user is locking the data");
    QVERIFY2(message.contains("read-only") && message.contains("Nothing was saved."), qPrintable(message));
    QCOMPARE(QueryValue(conn.db(), "select count(*) from sale").toInt(), before);
}

void TestWriteFailure::fullDiskSaysSo() {
    const int before = db_->value("select count(*) from sale").toInt();
    const qlonglong pages = db_->value("pragma page_count").toLongLong();
    // With the limit set to the pages the file has now, it cannot grow, and SQLite reports a full
    // database as it would on a full disk. The limit belongs to this connection, so the frame must
    // use the same one.
    QVERIFY(db_->exec(QString("pragma max_page_count = %1").arg(pages)));
    Transaction frame(db_->db());
    QVERIFY(frame.begin());
    bool written = true;
    // The first rows may still fit into free room in the existing pages, so rows are added until
    // one is refused. Two hundred rows of 200 characters are 40,000 characters, and the loop ends
    // at the first refusal.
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
    // The frame began after the failed insert and had no failure of its own, so its cause is None
    // and the caller's text is given unchanged.
    QCOMPARE(frame.failure(), WriteFailure::None);
    QCOMPARE(frame.failureMessage("lock text"), QString("lock text"));

    Transaction other(db_->db());
    QVERIFY(other.begin());
    QVERIFY(!ExecSql(db_->db(), "insert into no_such_table values (1)"));
    // This time the insert fails inside the open frame, and the cause can be read before any
    // rollback. Other is a cause without a fixed name, so SQLite's own words appear in the message
    // in place of the caller's text.
    QCOMPARE(other.failure(), WriteFailure::Other);
    QVERIFY(other.failureMessage("lock text").contains("no such table"));
}

namespace {
// What holds the connection when the inner begin comes. The data table carries it as an int, and
// the test casts it back.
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
    // In this case frame is never begun: the transaction is opened by plain SQL, so the refusal
    // has to come from the state of the connection, not from another Transaction object.
    if (Outer(outer) == Outer::PlainBegin)
        QVERIFY(db_->exec("begin"));
    else
        QVERIFY(frame.begin());
    // The one row written by the outer transaction; the count at the end must be exactly one
    // higher, which shows that the refused begin neither undid nor lost it.
    QVERIFY(ExecSql(db_->db(), "insert into sale (sale_no, sale_name) values (?, ?)", {"N1", "outer"}));
#ifdef QT_NO_DEBUG
    {
        // The block ends second before the outer commit, so its destructor has run by then too and
        // must have left the outer transaction alone.
        Transaction second(db_->db());
        Transaction &inner = Outer(outer) == Outer::SameFrame ? frame : second;
        QVERIFY(!inner.begin());
        QCOMPARE(inner.failure(), WriteFailure::Other);
        const QString message = inner.failureMessage("lock text");
        QVERIFY2(message.contains("already open") && message.contains("Nothing was saved."), qPrintable(message));
    }
    // The outer transaction is ended the way it was begun: by SQL when no frame owns it, else by
    // the frame, which must still count itself active after the refusal.
    if (Outer(outer) == Outer::PlainBegin) {
        QVERIFY(db_->exec("commit"));
    } else {
        QVERIFY(frame.active());
        QVERIFY(frame.commit());
    }
    QCOMPARE(db_->value("select count(*) from sale").toInt(), before + 1);
#else
    // The stop would end the whole test program, so the inner begin runs in a forked child and the
    // parent looks at how that child died.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The stop is wanted here: not as the test runner's failure or crash report.
        qInstallMessageHandler(nullptr);
        std::signal(SIGABRT, SIG_DFL);
        Transaction second(db_->db());
        Transaction &inner = Outer(outer) == Outer::SameFrame ? frame : second;
        inner.begin();
        // Reached only if begin returned. The parent then sees a normal exit instead of SIGABRT
        // and the test fails. _exit also skips destructors and exit handlers, which belong to the
        // parent's copy of the test.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    Q_UNUSED(before);
#endif
}

void TestWriteFailure::messagesInEveryLanguage_data() {
    // The language is given as the text of the setting: 0 for Thai, 1 for English, 2 for Lao.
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
    // A translated message must not carry parts of the English one, neither its opening nor its
    // closing words.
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
    // The spaces, Thai letters and apostrophe must come through unchanged, since the path is
    // searched for as it stands. It holds none of the words listed in unsaid, so it cannot fail
    // that check by itself.
    const QString path = "/srv/shop/ร้าน's data.s3db";
    const QString text = DatabaseBusyMessage(path, languageFromSetting(language),
                                             inWindow ? BusyOpening::InWindow : BusyOpening::AtStart);
    // One language names the file once; all three together name it three times.
    QCOMPARE(text.count(path), language.isEmpty() ? 3 : 1);
    for (const QString &words : said)
        QVERIFY2(text.contains(words), qPrintable(text));
    for (const QString &words : unsaid)
        QVERIFY2(!text.contains(words), qPrintable(text));
}

void TestWriteFailure::refusalsInTheScreenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code"); // SQLite's extended result code
    QTest::addColumn<QString>("words");
    struct Kind {
        const char *name;
        const char *code;
        QString th, en, lo;
    };
    // An extended code holds the primary code in its low byte: 262 is 256 + 6, a locked table, and
    // 266 is 256 + 10, an input or output error. The reason must therefore be found for extended
    // codes as well as for plain ones such as 5 or 13.
    const QList<Kind> kinds = {
        {"disk full", "13", QStringLiteral("ดิสก์เต็ม"), QStringLiteral("the disk is full"), QStringLiteral("ດິສເຕັມ")},
        {"busy", "5", QStringLiteral("เครื่องอื่นกำลังใช้ข้อมูลอยู่"), QStringLiteral("another workstation is using the data"),
         QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ຂໍ້ມູນຢູ່")},
        {"locked table", "262", QStringLiteral("เครื่องอื่นกำลังใช้ข้อมูลอยู่"),
         QStringLiteral("another workstation is using the data"), QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ຂໍ້ມູນຢູ່")},
        {"read-only", "8", QStringLiteral("อ่านอย่างเดียว"), QStringLiteral("read-only"), QStringLiteral("ອ່ານໄດ້ຢ່າງດຽວ")},
        {"disk fault", "266", QStringLiteral("อ่านหรือเขียนดิสก์ไม่ได้"), QStringLiteral("cannot be read or written"),
         QStringLiteral("ອ່ານ ຫຼື ຂຽນດິສບໍ່ໄດ້")},
        {"damaged file", "11", QStringLiteral("เสียหาย"), QStringLiteral("damaged"), QStringLiteral("ເສຍຫາຍ")},
        {"not a database", "26", QStringLiteral("เสียหาย"), QStringLiteral("damaged"), QStringLiteral("ເສຍຫາຍ")},
        {"other", "1", QStringLiteral("ฐานข้อมูลไม่รับคำสั่ง (no such table: x)"),
         QStringLiteral("the database refused (no such table: x)"), QStringLiteral("ຖານຂໍ້ມູນບໍ່ຮັບຄຳສັ່ງ (no such table: x)")},
    };
    // Eight kinds in three languages make 24 rows. The codes and language settings are plain C
    // strings here; QtTest stores them as QString, which is what the columns expect.
    for (const Kind &k : kinds) {
        QTest::addRow("%s, Thai", k.name) << "0" << k.code << k.th;
        QTest::addRow("%s, English", k.name) << "1" << k.code << k.en;
        QTest::addRow("%s, Lao", k.name) << "2" << k.code << k.lo;
    }
}

// A refusal of the database is told by its reason in the screen language; the database's own English words
// only follow a reason without a name.
void TestWriteFailure::refusalsInTheScreenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, code);
    QFETCH(QString, words);
    cglobal::Language = languageFromSetting(language);
    // Each code but 1 comes with the same words about a full disk, even where they do not fit, as
    // with 5 or 8. A reason that is right all the same was chosen by the code and not by the text.
    const QString english =
        code == "1" ? QStringLiteral("no such table: x") : QStringLiteral("database or disk is full");
    const QSqlError error(QStringLiteral("Unable to fetch row"), english, QSqlError::StatementError, code);
    const QString reason = DatabaseErrorReason(error);
    QVERIFY2(reason.contains(words), qPrintable(reason));
    QVERIFY2(!reason.contains("Unable to fetch row"), qPrintable(reason));
    if (code != "1")
        QVERIFY2(!reason.contains(english), qPrintable(reason));
    // The message for a failed read puts words of its own in front and ends with the reason
    // unchanged.
    const QString read = ReadFailedMessage(reason);
    QVERIFY2(read.endsWith(reason) && read.size() > reason.size(), qPrintable(read));
}

void TestWriteFailure::aReadThatFillsTheTemporaryDiskSaysSo_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("said"); // %1 the temporary folder
    QTest::newRow("Thai") << "0"
                          << QStringLiteral("ดิสก์เต็ม (ของแฟ้มฐานข้อมูลหรือของโฟลเดอร์ชั่วคราว %1) ให้ลบแฟ้มที่ไม่ใช้ออกแล้วลองใหม่");
    QTest::newRow("English") << "1"
                             << QStringLiteral("the disk is full (the database file's or the temporary folder's %1); "
                                               "free some space and try again");
    QTest::newRow("Lao") << "2" << QStringLiteral("ດິສເຕັມ (ຂອງແຟ້ມຖານຂໍ້ມູນ ຫຼື ຂອງໂຟນເດີຊົ່ວຄາວ %1) ໃຫ້ລຶບແຟ້ມທີ່ບໍ່ໃຊ້ອອກ ແລ້ວລອງໃໝ່");
}

// A long sort spills to the temporary folder; when its disk is full the read says so in the screen language,
// never "database or disk is full Unable to fetch row".
void TestWriteFailure::aReadThatFillsTheTemporaryDiskSaysSo() {
    QFETCH(QString, language);
    QFETCH(QString, said);
    cglobal::Language = languageFromSetting(language);
    QVERIFY2(!smalldisk::Folder().isEmpty(), qPrintable("no small disk: " + smalldisk::Reason()));
    // A folder of its own on the small disk for each row, removed with its files when temp goes
    // out of scope.
    QTemporaryDir temp(QDir(smalldisk::Folder()).filePath("temp-XXXXXX"));
    QVERIFY(temp.isValid());
    QVERIFY(db_->exec("create table many (k, tag text)"));
    // Twenty thousand tags of 200 digits are about 4 million bytes, some forty times the 96k disk
    // that the launcher mounts. The keys are scattered and do not repeat: i = 1, 2, 3 give 7919,
    // 15838 and 3746. The table is filled before the temporary files are sent to the small disk.
    QVERIFY(db_->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                      "insert into many (k, tag) select (i * 7919) % 20011, printf('%0200d', i) from n"));
    // The sort goes to files in the small disk's folder, a few pages of cache before it spills.
    QVERIFY(db_->exec(QStringLiteral("pragma temp_store_directory = '%1'").arg(temp.path())));
    // Kept in memory, the sort would never touch the small disk and the read would succeed.
    QVERIFY(db_->exec("pragma temp_store = file"));
    QVERIFY(db_->exec("pragma cache_size = 8"));
    const QByteArray before = qgetenv("TMPDIR");
    // qgetenv gives an empty value both for a variable that is unset and for one set to nothing,
    // so whether it was there is kept apart.
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    // SQLite and Qt both look at TMPDIR for the temporary folder, and the expected message names
    // that folder. No QVERIFY may stand between here and the restoring below: a failed one returns
    // at once and would leave the variable changed for the following tests.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QString error;
    {
        RowScan scan(db_->db(), QStringLiteral("select k, tag from many order by tag desc, k"));
        // next() gives false at the end of the rows and on a failure alike; ok() tells them apart
        // afterwards. A scan that succeeds leaves error empty and so fails the comparison at the
        // end.
        while (scan.next()) {
        }
        error = scan.ok() ? QString() : scan.error();
    }
    if (had)
        qputenv("TMPDIR", before);
    else
        qunsetenv("TMPDIR");
    // SQLite keeps this setting for the whole process, not for the connection, so it is cleared
    // before temp is deleted and before the comparison, which may return early.
    QVERIFY(db_->exec("pragma temp_store_directory = ''"));
    QCOMPARE(error, said.arg(QDir::toNativeSeparators(temp.path())));
}

void TestWriteFailure::aFileThatCannotBeOpenedSaysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("said");
    // The file text is both the row's name and the kind handed to MakeUnopenableFile, and the test
    // compares it to find the held file, so a changed wording has to be changed there as well.
    const struct {
        const char *file;
        QStringList th, en, lo;
    } files[] = {
        {"not a database",
         {"แฟ้มนี้ไม่ใช่แฟ้มฐานข้อมูล หรือแฟ้มเสียหาย"},
         {"the file is not a database file, or it is damaged"},
         {"ແຟ້ມນີ້ບໍ່ແມ່ນແຟ້ມຖານຂໍ້ມູນ ຫຼື ແຟ້ມເສຍຫາຍ"}},
        {"damaged", {"แฟ้มฐานข้อมูลเสียหาย"}, {"the database file is damaged"}, {"ແຟ້ມຖານຂໍ້ມູນເສຍຫາຍ"}},
        {"missing", {"ไม่พบแฟ้มนี้"}, {"the file is not there"}, {"ບໍ່ພົບແຟ້ມນີ້"}},
        {"held by another workstation",
         {"เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่", "ลองใหม่อีกครั้ง"},
         {"another workstation is busy with it", "try again"},
         {"ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່", "ລອງໃໝ່ອີກຄັ້ງ"}},
    };
    for (const auto &f : files) {
        QTest::addRow("%s, Thai", f.file) << f.file << "0" << f.th;
        QTest::addRow("%s, English", f.file) << f.file << "1" << f.en;
        QTest::addRow("%s, Lao", f.file) << f.file << "2" << f.lo;
    }
}

// A file that cannot be opened as the program's database is said in the screen language, naming the file,
// with why: never the driver's "file is not a database Unable to execute statement" or "database disk image is
// malformed". The Thai and Lao sentences hold no English but the file's name.
void TestWriteFailure::aFileThatCannotBeOpenedSaysWhy() {
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(QStringList, said);
    cglobal::Language = languageFromSetting(language);
    const QString path = db_->folder() + "/shop data.s3db";
    QVERIFY(MakeUnopenableFile(file, db_->path(), path));
    const bool held = file == "held by another workstation";
    std::unique_ptr<DbConnection> holder;
    if (held) {
        // The lock must be taken before the window's connection opens. It is exclusive because an
        // ordinary write lock may still let another connection read the file.
        holder = std::make_unique<DbConnection>("other workstation", path);
        QVERIFY(ExecSql(holder->db(), "begin exclusive"));
    }
    DbConnection connection("window", path);
    QVERIFY(!connection.isOpen());
    // Only the held file counts as busy, the one case where trying again later can help; a missing
    // or damaged file must not be taken for it.
    QCOMPARE(connection.busy(), held);
    const QString text = connection.error();
    QVERIFY2(text.contains("\"" + path + "\""), qPrintable(text));
    for (const QString &words : said)
        QVERIFY2(text.contains(words), qPrintable(text));
    for (const char *driver : {"not a database Unable", "malformed", "Unable to", "locked"})
        QVERIFY2(!text.contains(QLatin1String(driver)), qPrintable(text));
    // The path has Latin letters of its own, so it is taken out before the Thai and Lao texts are
    // searched for any.
    QString words = text;
    words.remove(path);
    if (language != "1")
        QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]")), qPrintable(text));
    // The text is made when it is shown: a screen whose language changed meanwhile says it in the new one.
    cglobal::Language = ScreenLanguage::English;
    const QString english = connection.error();
    // A held file gives the quoted path followed by "now"; the others give the quoted path, a
    // colon and then the reason.
    QVERIFY2(english.startsWith("Cannot open the database file \"" + path + (held ? "\" now" : "\": ")),
             qPrintable(english));
    if (holder)
        QVERIFY(ExecSql(holder->db(), "rollback"));
}

// Only aReadThatFillsTheTemporaryDiskSaysSo needs the small disk; without one it fails with
// smalldisk::Reason(), while the other tests do not ask for it.
KESTROM_SMALL_DISK_GUILESS_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
