#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "readonlyaccess.h"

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
    void backupNamedByDayAndMonth();
    void closeWritesBackupAndReplacesSameDay();
    void backupDuringOpenWriteIsConsistent();
    void missingBackupFolderStillEnds();
    void createDbRefusesExistingFile();

private:
    QString backupPath() const { return QDir::homePath() + "/kestrom5/backup/" + BackupFileName(QDate::currentDate()); }

    std::unique_ptr<RunFolder> db_;
};

void TestStartup::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<RunFolder>();
    QVERIFY(db_->ok());
}

void TestStartup::cleanup() {
    db_.reset();
}

void TestStartup::startsWithPathMessagesAndSettings() {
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
    QCOMPARE(cglobal::ShopAddressWord, QString("12"));
    QCOMPARE(cglobal::Language, ScreenLanguage::English);
    QCOMPARE(cglobal::BillLanguage, ScreenLanguage::Lao);
    QCOMPARE(cglobal::HaveVat, QString("1"));
    QCOMPARE(cglobal::TypeVat, QString("1"));
    QCOMPARE(cglobal::OfficeNo, QString("000"));
    QCOMPARE(cglobal::DatabaseKind, QString("3"));
    QCOMPARE(cglobal::UserType, 1);
    QCOMPARE(cglobal::PrintView1, QString("0"));
    QCOMPARE(cglobal::VatRate, Money(7));
    QCOMPARE(cglobal::ThaiDateSettings.shortDateFormat, QString("DD/MM/yyyy"));
    QCOMPARE(w.pos(), QPoint(1, 1));
    QCOMPARE(w.width(), 1007);
}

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
        Tmain w;
        QVERIFY(!w.startedOk());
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
    QCOMPARE(p.log.size(), std::size_t(3));
    QCOMPARE(p.log[2].kind, QString("warning"));
    QVERIFY(p.log[2].text.contains(nowhere));
    QVERIFY(!QFile::exists(nowhere));
}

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
    QVERIFY(db_->exec("update prismsys set langque = ? where of_id = '1'", {language}));
    ScriptedPrompter p;
    {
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
    QVERIFY(db_->exec("update prismsys set langque = '1' where of_id = '1'"));
    ScriptedPrompter p;
    {
        DbConnection other("other workstation", db_->path());
        QVERIFY(ExecSql(other.db(), "begin exclusive"));
        QElapsedTimer clock;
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
    QVERIFY2(!said.contains("locked"), qPrintable(said));
    p.clear();
    Tmain again;
    QVERIFY(again.startedOk());
    QCOMPARE(p.log.size(), std::size_t(2));
}

void TestStartup::backupNamedByDayAndMonth() {
    QCOMPARE(BackupFileName(QDate(2024, 3, 7)), QString("data0703.s3db"));
    QCOMPARE(BackupFileName(QDate(2025, 5, 1)), BackupFileName(QDate(2026, 5, 1)));
    QCOMPARE(BackupFileName(QDate(2026, 12, 31)), QString("data3112.s3db"));
}

static QString backupShopName(const QString &path) {
    DbConnection c("check", path);
    return QueryValue(c.db(), "select of_name from prismsys").toString();
}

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
    const QString binary = qEnvironmentVariable("KESTROM_BINARY");
    QVERIFY2(QFile::exists(binary), "KESTROM_BINARY must name build/kestrom");
    const QString fresh = db_->folder() + "/fresh.s3db";
    QProcess first;
    first.start(binary, {"--create-db", fresh});
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
    const QByteArray before = [&] {
        QFile f(fresh);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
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

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
