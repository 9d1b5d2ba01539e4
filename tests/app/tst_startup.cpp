/*
 * Runs the main window, Tmain, against a database in a fresh folder and checks what it says and
 * leaves on disk at start and at close. init() and cleanup() surround each test with a new
 * RunFolder. A test prepares files and rows first, then creates a ScriptedPrompter, and then
 * constructs Tmain, because start-up happens inside that constructor and its messages land in the
 * prompter's log. Once both path files have been read the log holds two path messages, so a
 * warning about the database itself is entry 2. Backup tests close the window and then open the
 * copy. The last test runs the built program as a separate process.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "readonlyaccess.h"
#include "unopenable.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

// Start-up and shut-down of the main window in a temporary run folder.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWithPathMessagesAndSettings();
    void missingPathFileStops_data();
    void missingPathFileStops();
    void pathToNothingCreatesNothing();
    void readOnlyDatabaseIsSaid_data();
    void readOnlyDatabaseIsSaid();
    void databaseHeldElsewhereIsSaid();
    void unusableFileSaidWithWhyAtStart_data();
    void unusableFileSaidWithWhyAtStart();
    void unusableFileSaidWithWhyInAWindow_data();
    void unusableFileSaidWithWhyInAWindow();
    void backupNamedByDayAndMonth();
    void closeWritesBackupAndReplacesSameDay();
    void backupDuringOpenWriteIsConsistent();
    void missingBackupFolderStillEnds();
    void createDbRefusesExistingFile();

private:
    // The name is worked out again at each call from today's day and month, so on 7 March it ends
    // in data0703.s3db.
    QString backupPath() const { return QDir::homePath() + "/kestrom5/backup/" + BackupFileName(QDate::currentDate()); }

    std::unique_ptr<RunFolder> db_;
};

// The globals belong to the process and outlive a window, so a DatabasePath changed by one test
// would reach the next without the reset. When a check fails here, Qt Test does not run the test
// function.
void TestStartup::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<RunFolder>();
    QVERIFY(db_->ok());
}

// Releases the old folder before the next init() builds another; assigning over it there would
// construct the new one while the old still existed.
void TestStartup::cleanup() {
    db_.reset();
}

void TestStartup::startsWithPathMessagesAndSettings() {
    // The shop name and the telephone number both carry outer blanks: the name is expected back
    // trimmed, the number exactly as stored. Screen and bill get different languages, 1 and 2, so
    // that swapping them would show.
    QVERIFY(db_->exec("update prismsys set of_name = ?, of_add1 = ?, of_tel = ?, langque = '1', lang_bill = '2', "
                      "have_vat = '1', type_vat = '1' where of_id = '1'",
                      {"  ร้านทดสอบ  ", "12 ถนนสุขุมวิท", " 02-123 4567 "}));
    writeFile("app_provider.txt", db_->path().toUtf8() + "\n");
    ScriptedPrompter p;
    Tmain w;
    QVERIFY(w.startedOk());
    // The two path messages come first, before anything else; the line break is not part of the path.
    QCOMPARE(p.texts(), QStringList({db_->path(), "/opt/sqlite/lib"}));
    QCOMPARE(cglobal::DatabasePath, db_->path());
    QCOMPARE(cglobal::ShopName, QString("ร้านทดสอบ"));
    QCOMPARE(cglobal::ShopTel, QString(" 02-123 4567 "));
    // This global holds the address up to its first blank: "12 ถนนสุขุมวิท" gives "12".
    QCOMPARE(cglobal::ShopAddressWord, QString("12"));
    QCOMPARE(cglobal::Language, ScreenLanguage::English);
    QCOMPARE(cglobal::BillLanguage, ScreenLanguage::Lao);
    QCOMPARE(cglobal::HaveVat, QString("1"));
    QCOMPARE(cglobal::TypeVat, QString("1"));
    // From here on the expected values are ones the update above did not set.
    QCOMPARE(cglobal::OfficeNo, QString("000"));
    QCOMPARE(cglobal::DatabaseKind, QString("3"));
    QCOMPARE(cglobal::UserType, 1);
    QCOMPARE(cglobal::PrintView1, QString("0"));
    QCOMPARE(cglobal::VatRate, Money(7));
    QCOMPARE(cglobal::ThaiDateSettings.shortDateFormat, QString("DD/MM/yyyy"));
    QCOMPARE(w.pos(), QPoint(1, 1));
    QCOMPARE(w.width(), 1007);
}

// Each row takes away one of the two path files and leaves the other in place.
void TestStartup::missingPathFileStops_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("library path") << "app_path.txt";
    QTest::newRow("database path") << "app_provider.txt";
}

void TestStartup::missingPathFileStops() {
    QFETCH(QString, file);
    QVERIFY(QFile::remove(file));
    ScriptedPrompter p;
    {
        // The window gets its own block so that its close and its destruction are both over when
        // the log is counted again below.
        Tmain w;
        QVERIFY(!w.startedOk());
        // A single entry means that no path message was said either, whichever of the two files is
        // gone.
        QCOMPARE(p.log.size(), std::size_t(1));
        QCOMPARE(p.log[0].kind, QString("warning"));
        QVERIFY2(p.log[0].text.contains(file), qPrintable(p.log[0].text));
        w.close();
    }
    // Nothing to back up when start-up stopped.
    QCOMPARE(p.log.size(), std::size_t(1));
    QVERIFY(!QFile::exists(backupPath()));
}

void TestStartup::pathToNothingCreatesNothing() {
    const QString nowhere = db_->folder() + "/missing.s3db";
    writeFile("app_provider.txt", nowhere.toUtf8());
    ScriptedPrompter p;
    Tmain w;
    QVERIFY(!w.startedOk());
    // Both path files can be read here, so the two path messages come first and the warning is the
    // third entry.
    QCOMPARE(p.log.size(), std::size_t(3));
    QCOMPARE(p.log[2].kind, QString("warning"));
    QVERIFY(p.log[2].text.contains(nowhere));
    // SQLite by default creates a file that it is asked to open and cannot find, which would leave
    // an empty database where the path was merely wrong.
    QVERIFY(!QFile::exists(nowhere));
}

// With folder false the database file itself is made read-only, with true the folder around it.
// The folder matters because SQLite writes its journal beside the database.
void TestStartup::readOnlyDatabaseIsSaid_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("words");
    QTest::newRow("read-only file, English") << false << "1"
                                             << "cannot be written";
    QTest::newRow("read-only folder, Thai") << true << "0"
                                            << "เขียนไม่ได้";
    QTest::newRow("read-only file, Lao") << false << "2"
                                         << "ຂຽນບໍ່ໄດ້";
}

void TestStartup::readOnlyDatabaseIsSaid() {
    QFETCH(bool, folder);
    QFETCH(QString, language);
    QFETCH(QString, words);
    // The language has to be stored while the file can still be written. Since the file stays
    // readable, the warning is expected in this language.
    QVERIFY(db_->exec("update prismsys set langque = ? where of_id = '1'", {language}));
    ScriptedPrompter p;
    {
        // Declared before the window, so it is destroyed after it and the window meets read-only
        // files for its whole life.
        ReadOnlyAccess readOnly({folder ? db_->folder() : db_->path()});
        QVERIFY(readOnly.ok());
        Tmain w;
        // The data can still be read, so the program starts, but not without saying why nothing saves.
        QVERIFY(w.startedOk());
        QCOMPARE(p.log.size(), std::size_t(3));
        QCOMPARE(p.log[2].kind, QString("warning"));
        QVERIFY2(p.log[2].text.contains(words) && p.log[2].text.contains(db_->path()), qPrintable(p.log[2].text));
    }
}

// Another workstation holds the file for longer than the wait: the clerk hears, in every language since
// the settings that name one cannot be read, that another workstation is busy and to try again; the
// next start, once the file is free, goes through.
void TestStartup::databaseHeldElsewhereIsSaid() {
    // English is stored, yet the message is expected for ScreenLanguage::Unknown: the locked file
    // cannot be asked for its language.
    QVERIFY(db_->exec("update prismsys set langque = '1' where of_id = '1'"));
    ScriptedPrompter p;
    {
        DbConnection other("other workstation", db_->path());
        // An exclusive transaction keeps other connections from reading as well as writing, unless
        // the database is in write-ahead mode.
        QVERIFY(ExecSql(other.db(), "begin exclusive"));
        QElapsedTimer clock;
        // The wait for the lock is spent inside the Tmain constructor, so the clock must start
        // before it. Start-up has to give up in under 7000 ms altogether.
        clock.start();
        Tmain w;
        QVERIFY(!w.startedOk());
        QVERIFY2(clock.elapsed() < 7000, qPrintable(QString::number(clock.elapsed())));
        ExecSql(other.db(), "rollback");
    }
    QCOMPARE(p.log.size(), std::size_t(3));
    QCOMPARE(p.log[2].kind, QString("warning"));
    const QString said = p.log[2].text;
    QCOMPARE(said, DatabaseBusyMessage(db_->path(), ScreenLanguage::Unknown));
    for (const QString &words :
         {QStringLiteral("เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่"), QStringLiteral("another workstation is busy"),
          QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່"), QStringLiteral("try again"), db_->path()})
        QVERIFY2(said.contains(words), qPrintable(said));
    // SQLite's own wording for this case is "database is locked", which must not reach the clerk.
    QVERIFY2(!said.contains("locked"), qPrintable(said));
    p.clear();
    Tmain again;
    QVERIFY(again.startedOk());
    // Just the two path messages this time, with no warning after them.
    QCOMPARE(p.log.size(), std::size_t(2));
}

// Why a file cannot be used, as each screen language says it (Thai, English, Lao).
static const QMap<QString, QStringList> &reasons() {
    static const QMap<QString, QStringList> all = {
        {"not a database",
         {"แฟ้มนี้ไม่ใช่แฟ้มฐานข้อมูล หรือแฟ้มเสียหาย", "the file is not a database file, or it is damaged",
          "ແຟ້ມນີ້ບໍ່ແມ່ນແຟ້ມຖານຂໍ້ມູນ ຫຼື ແຟ້ມເສຍຫາຍ"}},
        {"damaged", {"แฟ้มฐานข้อมูลเสียหาย", "the database file is damaged", "ແຟ້ມຖານຂໍ້ມູນເສຍຫາຍ"}},
        {"damaged settings", {"แฟ้มฐานข้อมูลเสียหาย", "the database file is damaged", "ແຟ້ມຖານຂໍ້ມູນເສຍຫາຍ"}},
        {"missing", {"ไม่พบแฟ้มนี้", "the file is not there", "ບໍ່ພົບແຟ້ມນີ້"}},
        {"held by another workstation",
         {"เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่นาน รอสักครู่แล้วลองใหม่อีกครั้ง",
          "another workstation is busy with it. Wait a moment and try again.",
          "ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່ດົນ ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"}},
    };
    return all;
}

// What a text of the screen language must not hold: the database driver's English, or, in Thai and Lao, any
// English word beside the file's name.
static QString foreignWords(const QString &text, const QString &path, int language) {
    // The first phrase runs on into "Unable" because the English reason rightly says "not a
    // database file"; the shorter "not a database" would reject it.
    for (const char *driver : {"not a database Unable", "malformed", "Unable to", "locked", "Cannot read the database"})
        if (text.contains(QLatin1String(driver)))
            return QLatin1String(driver);
    QString words = text;
    // The path is spelled in Latin letters, so it has to go before the search, or "shop" from
    // "shop data.s3db" would count as an English word in a Thai message.
    words.remove(path);
    const QRegularExpressionMatch latin = QRegularExpression("[A-Za-z]+").match(words);
    return language != 1 && latin.hasMatch() ? latin.captured() : QString();
}

void TestStartup::unusableFileSaidWithWhyAtStart_data() {
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"not a database", "damaged", "damaged settings", "missing"})
        QTest::newRow(kind) << kind;
}

// The file app_provider.txt names cannot be used: start-up stops, saying so with why in Thai, English and Lao,
// one under another (the screen language is in the file), each without the database's own English.
void TestStartup::unusableFileSaidWithWhyAtStart() {
    QFETCH(QString, kind);
    // The blank in the file name shows that the path is read from app_provider.txt and quoted in
    // the message as a whole.
    const QString path = db_->folder() + "/shop data.s3db";
    QVERIFY(MakeUnopenableFile(kind, db_->path(), path));
    writeFile("app_provider.txt", path.toUtf8());
    ScriptedPrompter p;
    {
        Tmain w;
        QVERIFY(!w.startedOk());
    }
    QCOMPARE(p.log.size(), std::size_t(3));
    QCOMPARE(p.log[2].kind, QString("warning"));
    const QStringList lines = p.log[2].text.split('\n');
    QCOMPARE(lines.size(), 3);
    for (int language = 0; language < 3; ++language) {
        const QString &line = lines.at(language);
        // Matching the end of the line, not just its content, also rules out driver text added
        // after the reason.
        QVERIFY2(line.contains("\"" + path + "\"") && line.endsWith(": " + reasons()[kind].at(language)),
                 qPrintable(line));
        const QString foreign = foreignWords(line, path, language);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign + " in " + line));
    }
    QVERIFY(!QFile::exists(backupPath()));
}

// Crosses four kinds, three languages and three windows, which makes 36 rows.
void TestStartup::unusableFileSaidWithWhyInAWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    for (const char *kind : {"not a database", "damaged", "missing", "held by another workstation"})
        for (const char *language : {"0", "1", "2"})
            // A register's connection, a window that opens its own when it reads, and the member card's read.
            for (const char *window : {"mmref_customer", "mmref_office", "member card"})
                QTest::addRow("%s, %s, %s", kind, language, window) << kind << language << window;
}

// The file becomes unusable after the start (app_provider.txt changed under a running program, another
// workstation holding the file): a window opening its own connection says why, in the screen language.
void TestStartup::unusableFileSaidWithWhyInAWindow() {
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, window);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    ScriptedPrompter p;
    std::unique_ptr<Tmain> main = startLoggedIn(p);
    QVERIFY(main);
    const bool card = window == "member card";
    // The customer window has to be open before the file goes bad, since the member card is
    // printed from a button in it.
    if (card)
        main->findChild<QAction *>("mmref_customer")->trigger();
    const QString path = db_->folder() + "/shop data.s3db";
    QVERIFY(MakeUnopenableFile(kind, db_->path(), path));
    std::unique_ptr<DbConnection> holder;
    // The lock is taken on the new file, after it was made and before the program is pointed at
    // it.
    if (kind == "held by another workstation") {
        holder = std::make_unique<DbConnection>("other workstation", path);
        QVERIFY(ExecSql(holder->db(), "begin exclusive"));
    }
    // Changing the global is enough to send connections opened from now on to the bad file;
    // app_provider.txt itself stays as it was.
    cglobal::DatabasePath = path;
    p.clear();
    if (card) {
        QPushButton *print = nullptr;
        // These are guarded pointers that turn null when their window is deleted, hence the test
        // of w before its use.
        for (const QPointer<QWidget> &w : windowsBeside(main.get()))
            if (w && w->objectName() == "Ref_Cust_Sql")
                print = w->findChild<QPushButton *>("SpeedButton9");
        QVERIFY(print);
        print->click();
    } else {
        main->findChild<QAction *>(window)->trigger();
    }
    // The lock is held until the click or trigger has returned, so the reading done within that
    // call meets it.
    if (holder)
        QVERIFY(ExecSql(holder->db(), "rollback"));
    const int index = language.toInt();
    // The office window shows where it reads its data from before it reads: the warning is the one that counts.
    const auto warned =
        std::find_if(p.log.begin(), p.log.end(), [](const ScriptedPrompter::Entry &e) { return e.kind == "warning"; });
    QVERIFY2(warned != p.log.end(), "no warning was said");
    const QString &said = warned->text;
    QVERIFY2(said.contains("\"" + path + "\"") && said.contains(reasons()[kind].at(index)), qPrintable(said));
    for (const ScriptedPrompter::Entry &each : p.log) {
        if (each.kind != "warning") // the office window's note of its paths says no words
            continue;
        const QString foreign = foreignWords(each.text, path, index);
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign + " in " + each.text));
    }
    closeEveryWindow();
}

void TestStartup::backupNamedByDayAndMonth() {
    QCOMPARE(BackupFileName(QDate(2024, 3, 7)), QString("data0703.s3db"));
    // The year is not part of the name, so a copy made on 1 May 2026 takes the place of the one
    // from 1 May 2025.
    QCOMPARE(BackupFileName(QDate(2025, 5, 1)), BackupFileName(QDate(2026, 5, 1)));
    QCOMPARE(BackupFileName(QDate(2026, 12, 31)), QString("data3112.s3db"));
}

static QString backupShopName(const QString &path) {
    DbConnection c("check", path);
    return QueryValue(c.db(), "select of_name from prismsys").toString();
}

// Closes two windows on the same day with a different shop name stored before each. The copy must
// hold the later name, and the folder must still contain one file.
void TestStartup::closeWritesBackupAndReplacesSameDay() {
    ScriptedPrompter p;
    QVERIFY(db_->exec("update prismsys set of_name = 'morning' where of_id = '1'"));
    {
        Tmain w;
        QVERIFY(w.startedOk());
        p.clear();
        w.close();
        QCOMPARE(p.log.size(), std::size_t(1));
        QVERIFY(p.last().startsWith("*** การ  Backup ข้้อมูล\rระบบได้ทำการ Backup"));
        QVERIFY(p.last().contains(QDir::homePath() + "/kestrom5/backup/"));
    }
    QCOMPARE(backupShopName(backupPath()), QString("morning"));
    QVERIFY(db_->exec("update prismsys set of_name = 'evening' where of_id = '1'"));
    {
        Tmain w;
        w.close();
    }
    QCOMPARE(backupShopName(backupPath()), QString("evening"));
    QVERIFY(QDir(QDir::homePath() + "/kestrom5/backup").entryList(QDir::Files).size() == 1);
}

// Another connection has an insert pending while the window closes. The copy must open, pass
// SQLite's integrity check and lack the pending sale row, while the 28 rows of declare_product
// show that committed data came across.
void TestStartup::backupDuringOpenWriteIsConsistent() {
    ScriptedPrompter p;
    DbConnection other("writer", db_->path());
    Transaction t(other.db());
    QVERIFY(t.begin());
    QVERIFY(ExecSql(other.db(), "insert into sale (sale_no, sale_name) values ('X1', 'uncommitted')"));
    {
        Tmain w;
        w.close();
    }
    t.rollback();
    QVERIFY(p.last().contains("ระบบได้ทำการ Backup"));
    DbConnection copy("copy", backupPath());
    QVERIFY(copy.isOpen());
    QCOMPARE(QueryValue(copy.db(), "pragma integrity_check").toString(), QString("ok"));
    QCOMPARE(QueryValue(copy.db(), "select count(*) from sale where sale_no = 'X1'").toInt(), 0);
    QCOMPARE(QueryValue(copy.db(), "select count(*) from declare_product").toInt(), 28);
}

// With no folder to write to, closing still hides the window and says one message, whose second
// line differs from that of a successful backup. The folder is not made anew.
void TestStartup::missingBackupFolderStillEnds() {
    QVERIFY(QDir(db_->home() + "/kestrom5/backup").removeRecursively());
    ScriptedPrompter p;
    Tmain w;
    QVERIFY(w.startedOk());
    p.clear();
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(p.log.size(), std::size_t(1));
    QVERIFY(p.last().startsWith("*** การ  Backup ข้้อมูล\rหลังจากปิดโปรแกรมแล้ว"));
    QVERIFY(!QDir(db_->home() + "/kestrom5/backup").exists());
}

void TestStartup::createDbRefusesExistingFile() {
    // The path of the program comes from the environment; without it the name is empty and the
    // test stops with the text below.
    const QString binary = qEnvironmentVariable("KESTROM_BINARY");
    QVERIFY2(QFile::exists(binary), "KESTROM_BINARY must name build/kestrom");
    const QString fresh = db_->folder() + "/fresh.s3db";
    QProcess first;
    first.start(binary, {"--create-db", fresh});
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
    // Keeps the bytes of the first run's file for comparison; the lambda's QFile closes on return,
    // before the second process starts.
    const QByteArray before = [&] {
        QFile f(fresh);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Two empty files would also compare equal, so the first run must really have written
    // something.
    QVERIFY(!before.isEmpty());

    QProcess second;
    second.start(binary, {"--create-db", fresh});
    QVERIFY(second.waitForFinished(30000));
    QVERIFY(second.exitCode() != 0);
    QVERIFY(second.readAllStandardError().contains("already exists"));
    QFile f(fresh);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// Supplies main() with a QApplication. The .moc file is included because a class with Q_OBJECT is
// declared in this source file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
