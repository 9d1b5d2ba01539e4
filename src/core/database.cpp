/*
 * Opens, creates and backs up SQLite files through Qt's SQL classes, runs statements on them,
 * frames writes in transactions and turns failures into Thai, English or Lao sentences. Prepare
 * and ExecPrepared record a failed statement in a table keyed by the connection's driver.
 * Transaction::begin remembers how many failures stand there, so the frame can later tell its own
 * failure from an older one. ClassifyWriteFailure and DatabaseErrorReason then read SQLite's
 * result code from that error, and the message functions build on them. A connection is found by
 * its name in Qt's registry, and its handles must be gone before the name is removed.
 */
#include "core/database.h"

#include "core/cglobal.h"
#include "core/dbscripts.h"
#include "core/lang.h"
#include "core/statementcache.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>

namespace {

// Number put into the connection names made here ("db#0", "create#1", "backup#2"), so two
// connections open at once never share a name in Qt's registry. It only has to be unique, hence
// the relaxed increment.
QAtomicInt g_connectionCounter;

// The last failed statement of each connection (by its driver), so that a write frame can tell why
// it failed without every statement of every caller handing its error over.
struct StatementFailures {
    // Grows by one with each failure noted and is not reset by a statement that succeeds;
    // Transaction compares it with the value it saw at begin.
    quint64 count = 0;
    QSqlError last;
};
// Guards g_failures, which connections of different threads share. Each helper below holds it only
// for its own access.
QMutex g_failuresLock;
QHash<const QSqlDriver *, StatementFailures> g_failures;

// A query without a driver has no connection to file the failure under, so it is ignored. The
// first failure of a driver creates its entry with count 0 and raises it to 1.
void noteStatementFailure(const QSqlDriver *driver, const QSqlError &error) {
    if (!driver)
        return;
    QMutexLocker lock(&g_failuresLock);
    StatementFailures &f = g_failures[driver];
    ++f.count;
    f.last = error;
}

// Gives a copy, so the caller can read it after the lock is released. A driver with no failure
// noted gives count 0 and an error of type NoError.
StatementFailures statementFailures(const QSqlDriver *driver) {
    QMutexLocker lock(&g_failuresLock);
    return g_failures.value(driver);
}

// ~DbConnection calls this while the driver still exists. The key is a bare pointer, so a later
// driver at the same address would otherwise start with the failures of the old one.
void forgetStatementFailures(const QSqlDriver *driver) {
    QMutexLocker lock(&g_failuresLock);
    g_failures.remove(driver);
}

// SQLite's primary result codes (the low byte of an extended code).
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;
constexpr int kSqliteNoMem = 7;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

QString nothingSaved() {
    return tri(QStringLiteral("ข้อมูลยังไม่ถูกบันทึก"), QStringLiteral("Nothing was saved."), QStringLiteral("ຂໍ້ມູນຍັງບໍ່ຖືກບັນທຶກ"));
}

QString uriFor(const QString &path) {
    // A URI keeps SQLite from creating the file (mode=rw); percent-encoding keeps '?' or '#' in a
    // folder name from being read as URI syntax.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The query part is added after the encoding, so its '?' stays syntax while one in the path
    // has become "%3F". A file "a#b.db" ends as "a%23b.db?mode=rw".
    return url.toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

} // namespace

// Opens the file under the connection name, reusing the connection if the name is already
// registered. On success it is left open; on failure it is closed but may stay registered, so the
// caller removes the name in both cases. The three out parameters may each be null, and error and
// failure are written only on failure.
bool OpenDatabaseFile(const QString &name, const QString &path, QString *error, bool *busy, OpenFailure *failure) {
    if (busy)
        *busy = false;
    auto fail = [&](const OpenFailure &why) {
        if (busy)
            *busy = ClassifyWriteFailure(why.error) == WriteFailure::Busy;
        if (error)
            *error = DatabaseOpenMessage(path, why, cglobal::Language);
        if (failure)
            *failure = why;
        // Closed but not removed: the handle db, and perhaps the probe query, of the enclosing
        // function are still alive here, and Qt wants no handle in use when a name is removed.
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
        }
        return false;
    };
    // A folder or an empty path counts as a missing file too. The failure then carries no SQL
    // error, so it classifies as None and busy stays false.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return fail({true, QSqlError()});

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(uriFor(path));
    // Without the URI option SQLite would take the whole "file:...?mode=rw" text as a plain file
    // name. The timeout makes a statement wait up to 5000 ms for a lock before it fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return fail({false, db.lastError()});
    // Opening is lazy in SQLite: read the schema now, so a file that is not a database fails here.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return fail({false, probe.lastError()});
    return true;
}

// Never throws for a file that cannot be opened: open_ is false then, and busy_ and failure_ keep
// the cause for later questions. An empty path means the program's current cglobal::DatabasePath,
// copied now, so a later change of it does not move this connection.
DbConnection::DbConnection(const QString &base, const QString &path) {
    name_ = QStringLiteral("%1#%2")
                .arg(base.isEmpty() ? QStringLiteral("db") : base)
                .arg(g_connectionCounter.fetchAndAddRelaxed(1));
    path_ = path.isEmpty() ? cglobal::DatabasePath : path;
    open_ = OpenDatabaseFile(name_, path_, nullptr, &busy_, &failure_);
}

// The text is built when asked for, not when the opening failed, so it follows the screen language
// of that moment.
QString DbConnection::error() const {
    return open_ ? QString() : DatabaseOpenMessage(path_, failure_, cglobal::Language);
}

DbConnection::~DbConnection() {
    {
        // The inner block ends the life of this handle before removeDatabase below; Qt warns that
        // a connection is still in use when a handle outlives it. Queries made from db() must be
        // gone by then for the same reason.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        forgetStatementFailures(db.driver());
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

// The false keeps Qt from opening a closed connection by itself, so a connection that failed to
// open is handed out closed.
QSqlDatabase DbConnection::db() const {
    return QSqlDatabase::database(name_, false);
}

// Sorts an error by what the user can do about it: wait, get write permission, or free space. An
// error without a numeric code, such as the nested-frame error Transaction::begin makes itself, is
// Other.
WriteFailure ClassifyWriteFailure(const QSqlError &error) {
    if (error.type() == QSqlError::NoError)
        return WriteFailure::None;
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    if (!isNumber)
        return WriteFailure::Other;
    // The low byte folds extended codes into their primary one: 517 (a busy snapshot) is 2 * 256 +
    // 5, so it is handled as 5, busy.
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return WriteFailure::Busy;
    case kSqliteReadOnly:
    case kSqlitePerm:
        return WriteFailure::ReadOnly;
    case kSqliteFull:
        return WriteFailure::DiskFull;
    default:
        return WriteFailure::Other;
    }
}

QString DatabaseErrorReason(const QSqlError &error) {
    return DatabaseErrorReason(error, cglobal::Language);
}

QString DatabaseErrorReason(const QSqlError &error, ScreenLanguage language) {
    // A reason is never empty: before the screen language is known (at start, in a tool) it is said in English.
    const auto say = [language](const QString &th, const QString &en, const QString &lo) {
        return language == ScreenLanguage::Unknown ? en : tri(language, th, en, lo);
    };
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    // toInt gives 0 for a text that is no number, so -1 stands in and leads to the default branch
    // with the database's own words.
    switch (isNumber ? code : -1) {
    case kSqliteBusy:
    case kSqliteLocked:
        return say(QStringLiteral("เครื่องอื่นกำลังใช้ข้อมูลอยู่ รอสักครู่แล้วลองใหม่อีกครั้ง"),
                   QStringLiteral("another workstation is using the data; wait a moment and try again"),
                   QStringLiteral("ເຄື່ອງອື່ນກຳລັງໃຊ້ຂໍ້ມູນຢູ່ ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"));
    case kSqliteReadOnly:
    case kSqlitePerm:
        return say(QStringLiteral("แฟ้มฐานข้อมูลหรือโฟลเดอร์ของแฟ้มเป็นแบบอ่านอย่างเดียวสำหรับผู้ใช้นี้"),
                   QStringLiteral("the database file or its folder is read-only for this user"),
                   QStringLiteral("ແຟ້ມຖານຂໍ້ມູນ ຫຼື ໂຟນເດີຂອງແຟ້ມ ອ່ານໄດ້ຢ່າງດຽວສຳລັບຜູ້ໃຊ້ນີ້"));
    case kSqliteFull:
        // A read fills a disk too: a long sort spills to the temporary folder.
        return say(QStringLiteral("ดิสก์เต็ม (ของแฟ้มฐานข้อมูลหรือของโฟลเดอร์ชั่วคราว %1) ให้ลบแฟ้มที่ไม่ใช้ออกแล้วลองใหม่"),
                   QStringLiteral("the disk is full (the database file's or the temporary folder's %1); free some "
                                  "space and try again"),
                   QStringLiteral("ດິສເຕັມ (ຂອງແຟ້ມຖານຂໍ້ມູນ ຫຼື ຂອງໂຟນເດີຊົ່ວຄາວ %1) ໃຫ້ລຶບແຟ້ມທີ່ບໍ່ໃຊ້ອອກ ແລ້ວລອງໃໝ່"))
            .arg(QDir::toNativeSeparators(QDir::tempPath()));
    case kSqliteIoErr:
        return say(QStringLiteral("อ่านหรือเขียนดิสก์ไม่ได้ (ดิสก์หรือเครือข่ายขัดข้อง)"),
                   QStringLiteral("the disk cannot be read or written (a disk or network fault)"),
                   QStringLiteral("ອ່ານ ຫຼື ຂຽນດິສບໍ່ໄດ້ (ດິສ ຫຼື ເຄືອຂ່າຍຂັດຂ້ອງ)"));
    case kSqliteNotADb:
        // SQLite cannot tell a file of something else from a database whose first page is damaged.
        return say(QStringLiteral("แฟ้มนี้ไม่ใช่แฟ้มฐานข้อมูล หรือแฟ้มเสียหาย"),
                   QStringLiteral("the file is not a database file, or it is damaged"),
                   QStringLiteral("ແຟ້ມນີ້ບໍ່ແມ່ນແຟ້ມຖານຂໍ້ມູນ ຫຼື ແຟ້ມເສຍຫາຍ"));
    case kSqliteCorrupt:
        return say(QStringLiteral("แฟ้มฐานข้อมูลเสียหาย"), QStringLiteral("the database file is damaged"),
                   QStringLiteral("ແຟ້ມຖານຂໍ້ມູນເສຍຫາຍ"));
    case kSqliteCantOpen:
        return say(QStringLiteral("เปิดแฟ้มฐานข้อมูลหรือแฟ้มชั่วคราวไม่ได้"),
                   QStringLiteral("the database file or a temporary file cannot be opened"),
                   QStringLiteral("ເປີດແຟ້ມຖານຂໍ້ມູນ ຫຼື ແຟ້ມຊົ່ວຄາວບໍ່ໄດ້"));
    case kSqliteNoMem:
        return say(QStringLiteral("หน่วยความจำไม่พอ"), QStringLiteral("out of memory"), QStringLiteral("ໜ່ວຍຄວາມຈຳບໍ່ພໍ"));
    default:
        break;
    }
    // The database's own text is preferred and the combined error text is the fallback. When both
    // are blank the sentence stands without brackets.
    const QString words =
        error.databaseText().trimmed().isEmpty() ? error.text().trimmed() : error.databaseText().trimmed();
    return say(QStringLiteral("ฐานข้อมูลไม่รับคำสั่ง"), QStringLiteral("the database refused"),
               QStringLiteral("ຖານຂໍ້ມູນບໍ່ຮັບຄຳສັ່ງ")) +
           (words.isEmpty() ? QString() : QStringLiteral(" (") + words + QLatin1Char(')'));
}

QString ReadFailedMessage(const QString &reason) {
    return tri(QStringLiteral("ไม่สามารถอ่านข้อมูลได้: "), QStringLiteral("Cannot read the data: "),
               QStringLiteral("ບໍ່ສາມາດອ່ານຂໍ້ມູນໄດ້: ")) +
           reason;
}

// Busy with a busyText returns that text alone, without the closing "Nothing was saved." line. The
// other results end with that line. The detail is used only for None and Other, since the other
// kinds already name their cause.
QString WriteFailureMessage(WriteFailure failure, const QString &busyText, const QString &detail) {
    QString text;
    switch (failure) {
    case WriteFailure::Busy:
        if (!busyText.isEmpty())
            return busyText;
        text = tri(QStringLiteral("เครื่องอื่นกำลังบันทึกข้อมูลอยู่ รอสักครู่แล้วลองใหม่อีกครั้ง"),
                   QStringLiteral("Another workstation is saving data. Wait a moment and try again."),
                   QStringLiteral("ເຄື່ອງອື່ນກຳລັງບັນທຶກຂໍ້ມູນຢູ່ ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ"));
        break;
    case WriteFailure::ReadOnly:
        text = tri(QStringLiteral("บันทึกไม่ได้: แฟ้มฐานข้อมูลหรือโฟลเดอร์ของแฟ้มเป็นแบบอ่านอย่างเดียวสำหรับผู้ใช้นี้ "
                                  "รอไปก็ไม่ช่วย ให้ผู้ดูแลระบบเปิดสิทธิ์เขียน"),
                   QStringLiteral("Cannot save: the database file or its folder is read-only for this user. "
                                  "Waiting will not help; ask the administrator to allow writing."),
                   QStringLiteral("ບັນທຶກບໍ່ໄດ້: ແຟ້ມຖານຂໍ້ມູນ ຫຼື ໂຟນເດີຂອງແຟ້ມ ອ່ານໄດ້ຢ່າງດຽວສຳລັບຜູ້ໃຊ້ນີ້ "
                                  "ລໍຖ້າກໍ່ບໍ່ຊ່ວຍ ໃຫ້ຜູ້ດູແລລະບົບເປີດສິດຂຽນ"));
        break;
    case WriteFailure::DiskFull:
        text = tri(QStringLiteral("บันทึกไม่ได้: ดิสก์เต็ม ให้ลบแฟ้มที่ไม่ใช้ออกแล้วลองใหม่"),
                   QStringLiteral("Cannot save: the disk is full. Free some space and try again."),
                   QStringLiteral("ບັນທຶກບໍ່ໄດ້: ດິສເຕັມ ໃຫ້ລຶບແຟ້ມທີ່ບໍ່ໃຊ້ອອກ ແລ້ວລອງໃໝ່"));
        break;
    case WriteFailure::None:
    case WriteFailure::Other:
        text = tri(QStringLiteral("บันทึกไม่ได้"), QStringLiteral("Cannot save"), QStringLiteral("ບັນທຶກບໍ່ໄດ້"));
        // A blank detail gives "Cannot save."; the detail "out of memory" gives "Cannot save: out
        // of memory".
        text += detail.trimmed().isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detail.trimmed();
        break;
    }
    return text + QLatin1Char('\n') + nothingSaved();
}

// Must be called with no transaction open on the connection, because begin refuses a nested frame.
// When the create fails, the failure is read first and the frame's destructor then rolls back.
WriteFailure ProbeWritable(const QSqlDatabase &db) {
    Transaction frame(db);
    if (!frame.begin())
        return frame.failure();
    // A table made and rolled back writes through the journal as every save does, and leaves
    // nothing behind; no other workstation ever sees it.
    if (!ExecSql(db, QStringLiteral("create table kestrom_write_probe (x integer)")))
        return frame.failure();
    frame.rollback();
    return WriteFailure::None;
}

QString ReadOnlyDatabaseMessage(const QString &path) {
    return tri(QStringLiteral("แฟ้มฐานข้อมูล \"%1\" เขียนไม่ได้: แฟ้มหรือโฟลเดอร์ของแฟ้มเป็นแบบอ่านอย่างเดียวสำหรับผู้ใช้นี้ "
                              "ดูข้อมูลได้ แต่บันทึกอะไรไม่ได้ ให้ผู้ดูแลระบบเปิดสิทธิ์เขียนแฟ้มและโฟลเดอร์"),
               QStringLiteral("The database file \"%1\" cannot be written: the file or its folder is read-only for "
                              "this user. The data can be viewed, but nothing can be saved; ask the administrator to "
                              "allow writing to the file and its folder."),
               QStringLiteral("ແຟ້ມຖານຂໍ້ມູນ \"%1\" ຂຽນບໍ່ໄດ້: ແຟ້ມ ຫຼື ໂຟນເດີຂອງແຟ້ມ ອ່ານໄດ້ຢ່າງດຽວສຳລັບຜູ້ໃຊ້ນີ້ "
                              "ເບິ່ງຂໍ້ມູນໄດ້ ແຕ່ບັນທຶກຫຍັງບໍ່ໄດ້ ໃຫ້ຜູ້ດູແລລະບົບເປີດສິດຂຽນແຟ້ມ ແລະ ໂຟນເດີ"))
        .arg(path);
}

// languageIndex must number the languages in the order of the arrays: Thai, English, Lao. A
// negative index means the language is not known yet, and the message then holds all three, one
// per line.
QString DatabaseBusyMessage(const QString &path, ScreenLanguage language, BusyOpening where) {
    const QString busy[] = {
        QStringLiteral("เปิดแฟ้มฐานข้อมูล \"%1\" ไม่ได้ตอนนี้: เครื่องอื่นกำลังใช้แฟ้มข้อมูลอยู่นาน "),
        QStringLiteral("Cannot open the database file \"%1\" now: another workstation is busy with it. "),
        QStringLiteral("ເປີດແຟ້ມຖານຂໍ້ມູນ \"%1\" ບໍ່ໄດ້ຕອນນີ້: ເຄື່ອງອື່ນກຳລັງໃຊ້ແຟ້ມຂໍ້ມູນຢູ່ດົນ ")};
    const QString atStart[] = {QStringLiteral("รอสักครู่แล้วลองเปิดโปรแกรมใหม่อีกครั้ง"),
                               QStringLiteral("Wait a moment and try again: start the program once more."),
                               QStringLiteral("ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງເປີດໂປຣແກຣມໃໝ່ອີກຄັ້ງ")};
    const QString inWindow[] = {QStringLiteral("รอสักครู่แล้วลองใหม่อีกครั้ง"), QStringLiteral("Wait a moment and try again."),
                                QStringLiteral("ລໍຖ້າຈັກໜ້ອຍ ແລ້ວລອງໃໝ່ອີກຄັ້ງ")};
    const QString *then = where == BusyOpening::AtStart ? atStart : inWindow;
    const int known = languageIndex(language);
    // The two halves are joined before the path is filled in, as only the first half holds the %1.
    if (known >= 0)
        return (busy[known] + then[known]).arg(path);
    QStringList all;
    for (int i = 0; i < 3; ++i)
        all << (busy[i] + then[i]).arg(path);
    return all.join(QLatin1Char('\n'));
}

namespace {

// One sentence of a start-up failure in each language, for while the language is not known; the sentence
// of language alone once it is.
QString inLanguageOrAll(ScreenLanguage language, const std::function<QString(ScreenLanguage)> &sentence) {
    if (languageIndex(language) >= 0)
        return sentence(language);
    QStringList all;
    for (const ScreenLanguage each : {ScreenLanguage::Thai, ScreenLanguage::English, ScreenLanguage::Lao})
        all << sentence(each);
    return all.join(QLatin1Char('\n'));
}

} // namespace

// A busy file gets its own message, since waiting helps there and the advice depends on where the
// file is being opened. A missing file is tested first because its failure carries no SQL error to
// classify.
QString DatabaseOpenMessage(const QString &path, const OpenFailure &failure, ScreenLanguage language,
                            BusyOpening where) {
    if (!failure.missing && ClassifyWriteFailure(failure.error) == WriteFailure::Busy)
        return DatabaseBusyMessage(path, language, where);
    return inLanguageOrAll(language, [&](ScreenLanguage each) {
        const QString reason = failure.missing ? tri(each, QStringLiteral("ไม่พบแฟ้มนี้"),
                                                     QStringLiteral("the file is not there"), QStringLiteral("ບໍ່ພົບແຟ້ມນີ້"))
                                               : DatabaseErrorReason(failure.error, each);
        // Both places are filled in one call, so a "%2" that happens to be in the path is not
        // taken for the place of the reason.
        return tri(each, QStringLiteral("เปิดแฟ้มฐานข้อมูล \"%1\" ไม่ได้: %2"),
                   QStringLiteral("Cannot open the database file \"%1\": %2"),
                   QStringLiteral("ເປີດແຟ້ມຖານຂໍ້ມູນ \"%1\" ບໍ່ໄດ້: %2"))
            .arg(path, reason);
    });
}

// Passing Unknown makes this message come out in all three languages every time; the settings
// could not be read, so the language is not relied on.
QString SettingsUnreadMessage(const QString &path, const QSqlError &error) {
    return inLanguageOrAll(ScreenLanguage::Unknown, [&](ScreenLanguage each) {
        return tri(each, QStringLiteral("อ่านค่าระบบของแฟ้ม \"%1\" ไม่ได้: %2"),
                   QStringLiteral("Cannot read the settings of \"%1\": %2"),
                   QStringLiteral("ອ່ານຄ່າລະບົບຂອງແຟ້ມ \"%1\" ບໍ່ໄດ້: %2"))
            .arg(path, DatabaseErrorReason(error, each));
    });
}

// The failure stays on record after later statements succeed, so this tells what failed last, not
// whether the latest statement failed. Transaction::lastError adds that limit for one frame.
QSqlError LastStatementFailure(const QSqlDatabase &db) {
    return statementFailures(db.driver()).last;
}

// Gives null for a closed connection or a driver other than SQLite. The pointer belongs to the Qt
// driver: use it only while the connection is open and never close it.
sqlite3 *SqliteHandle(const QSqlDatabase &db) {
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The cast below reads the variant's storage as a sqlite3 pointer, which is valid only when
    // the variant holds exactly that type.
    if (!h.isValid() || std::strcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

// Only remembers the connection and the cache; nothing is locked until begin succeeds.
Transaction::Transaction(const QSqlDatabase &db, StatementCache *cache) : db_(db), cache_(cache) {}

// A frame left without a commit, by an early return for instance, is undone here, so a save that
// stops halfway keeps none of its writes.
Transaction::~Transaction() {
    if (active_)
        rollback();
}

// Runs the frame's own BEGIN, COMMIT and ROLLBACK. A failure is kept twice: error_ as a sentence
// in the screen language, failed_ as the error that failure() classifies.
bool Transaction::runOwn(const QString &sql) {
    Statement q(db_, cache_, sql);
    if (q.exec())
        return true;
    error_ = DatabaseErrorReason(q.query().lastError());
    failed_ = q.query().lastError();
    return false;
}

bool Transaction::begin() {
    failed_ = QSqlError();
    // Failures counted up to here belong to earlier work on this connection; lastError looks only
    // at those above the mark.
    mark_ = statementFailures(db_.driver()).count;
    sqlite3 *connection = SqliteHandle(db_);
    // SQLite turns autocommit off while a transaction is open, so this also finds one begun by
    // other code on the connection, not just by this object. Debug builds stop at the assertion;
    // release builds return false and leave the outer transaction alone.
    const bool nested = active_ || (connection && sqlite3_get_autocommit(connection) == 0);
    Q_ASSERT_X(!nested, "Transaction::begin", "a write frame begun inside another on the same connection");
    if (nested) {
        error_ = QStringLiteral("a write frame is already open on this connection");
        failed_ = QSqlError(QString(), error_, QSqlError::TransactionError);
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a busy database is met here, before any work
    // is done, and not at the first write in the middle of a save.
    if (!runOwn(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    active_ = true;
    return true;
}

bool Transaction::commit() {
    if (!active_)
        return false;
    // A COMMIT that fails can leave SQLite's transaction open with the lock held, so it is rolled
    // back at once; the frame is finished either way, and the caller has to begin anew to retry.
    if (!runOwn(QStringLiteral("COMMIT"))) {
        rollback();
        return false;
    }
    active_ = false;
    return true;
}

void Transaction::rollback() {
    if (!active_)
        return;
    // SQLite ends a transaction by itself after some errors, a full disk among them. The ROLLBACK
    // then fails as well and would overwrite the useful error with its own.
    const QSqlError kept = failed_;
    const QString keptText = error_;
    runOwn(QStringLiteral("ROLLBACK"));
    // The frame failed for its first reason, not for the rollback that followed it.
    failed_ = kept;
    error_ = keptText;
    // Cleared even when ROLLBACK failed, so the destructor does not try again.
    active_ = false;
}

// For an error the caller holds itself. It takes precedence over the connection's record in
// lastError, a later call replaces an earlier one, and an error of type NoError leaves the kept
// one in place.
void Transaction::noteFailure(const QSqlError &error) {
    if (error.type() != QSqlError::NoError)
        failed_ = error;
}

QSqlError Transaction::lastError() const {
    if (failed_.type() != QSqlError::NoError)
        return failed_;
    const StatementFailures f = statementFailures(db_.driver());
    // With a mark of 3, a count still at 3 means nothing failed since begin and gives an empty
    // error; a count of 4 gives the newest failure.
    return f.count > mark_ ? f.last : QSqlError();
}

WriteFailure Transaction::failure() const {
    return ClassifyWriteFailure(lastError());
}

QString Transaction::failureMessage(const QString &busyText) const {
    const QSqlError e = lastError();
    const WriteFailure kind = ClassifyWriteFailure(e);
    // When no error is on record the caller's busyText, if there is one, is the whole message.
    if (kind == WriteFailure::None && !busyText.isEmpty())
        return busyText;
    return WriteFailureMessage(kind, busyText, DatabaseErrorReason(e));
}

// The && stops after a failed prepare, so nothing is bound or run then and the failure is recorded
// once.
bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &binds) {
    return Prepare(query, sql) && ExecPrepared(query, binds);
}

bool Prepare(QSqlQuery &query, const QString &sql) {
    if (query.prepare(sql))
        return true;
    noteStatementFailure(query.driver(), query.lastError());
    return false;
}

// Values are bound by position from 0, in the order of the placeholders. After one Prepare this
// can be called again with other values, which saves parsing the statement each time.
bool ExecPrepared(QSqlQuery &query, const QVariantList &binds) {
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    if (query.exec())
        return true;
    noteStatementFailure(query.driver(), query.lastError());
    return false;
}

// Gives the first column of the first row. A failed statement and a result without rows both give
// an invalid QVariant; only ok tells them apart.
QVariant QueryValue(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool *ok) {
    QSqlQuery q(db);
    // Forward-only reading spares Qt from caching rows, as at most one row is read.
    q.setForwardOnly(true);
    const bool ran = Exec(q, sql, binds);
    if (ok)
        *ok = ran;
    if (ran && q.next())
        return q.value(0);
    return QVariant();
}

bool ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, QString *error) {
    QSqlQuery q(db);
    if (Exec(q, sql, binds))
        return true;
    if (error)
        *error = DatabaseErrorReason(q.lastError());
    return false;
}

// Walks the script one character at a time, with state telling whether it is inside quotes or a
// comment. Each semicolon in plain text ends a statement, whatever block it stands in. Comments
// are dropped: "select 1; -- x; y" followed by a line "select 2" gives "select 1" and "select 2".
QStringList SplitSqlScript(const QString &script) {
    QStringList out;
    QString current;
    enum { Plain, Single, Double, Line, Block } state = Plain;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        switch (state) {
        case Plain:
            if (c == QLatin1Char('\''))
                state = Single;
            else if (c == QLatin1Char('"'))
                state = Double;
            else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                state = Line;
                ++i;
                continue;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = Block;
                ++i;
                continue;
            } else if (c == QLatin1Char(';')) {
                // Stray semicolons and pieces holding only comments or blanks give no entry, so no
                // empty statement is run.
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
                continue;
            }
            current += c;
            break;
        case Single:
            current += c;
            if (c == QLatin1Char('\''))
                state = Plain; // a doubled quote re-enters at once
            break;
        case Double:
            current += c;
            if (c == QLatin1Char('"'))
                state = Plain;
            break;
        case Line:
            if (c == QLatin1Char('\n')) {
                state = Plain;
                // The line break survives the comment, so the words before and after it do not run
                // together.
                current += c;
            }
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Plain;
                ++i;
            }
            break;
        }
    }
    // The last statement needs no semicolon after it.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// Builds the database under a temporary name beside path and renames it when complete, so path
// never holds a half-made file. An existing file is refused, not overwritten.
bool CreateDatabaseFile(const QString &path, QString *error) {
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("\"%1\" already exists; it was left as it is.").arg(path));
    const QString temp = path + QStringLiteral(".creating");
    // Clears what an interrupted run may have left; the schema would otherwise be run on a file
    // that already has tables.
    QFile::remove(temp);
    const QString name = QStringLiteral("create#%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    bool ok = true;
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // A plain file name, not uriFor: mode=rw would keep SQLite from creating the file.
        db.setDatabaseName(temp);
        if (!db.open()) {
            ok = false;
            why = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Schema and default rows go into one transaction, which also spares a disk sync for
            // each statement.
            ok = q.exec(QStringLiteral("BEGIN"));
            const QStringList statements =
                SplitSqlScript(QString::fromUtf8(kSchemaSql)) + SplitSqlScript(QString::fromUtf8(kDefaultsSql));
            for (const QString &stmt : statements) {
                if (!ok)
                    break;
                if (!q.exec(stmt)) {
                    ok = false;
                    // Only the first 120 characters of the statement are quoted, to keep the
                    // message readable.
                    why = q.lastError().text() + QStringLiteral(" in: ") + stmt.left(120);
                }
            }
            ok = ok && q.exec(QStringLiteral("COMMIT"));
            // Reached with an empty reason when BEGIN or COMMIT failed, as a failing script
            // statement has set its own.
            if (!ok && why.isEmpty())
                why = q.lastError().text();
            // The file has to be closed before the rename, since Windows does not rename a file
            // that is open.
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot create \"%1\": %2").arg(path, why));
    }
    // QFile::rename never replaces: a file made meanwhile at path is kept.
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return fail(QStringLiteral("Cannot create \"%1\": the file could not be put in place.").arg(path));
    }
    return true;
}

// Copies the database into a ".part" file and renames that to target only when the copy is
// complete, so a failure while copying leaves an earlier backup as it was.
bool BackupDatabaseFile(const QString &source, const QString &target, QString *error) {
    const QString temp = target + QStringLiteral(".part");
    // VACUUM INTO fails when its output file exists and is not empty, so a leftover part file
    // would block each later backup.
    QFile::remove(temp);
    const QString name = QStringLiteral("backup#%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    bool ok = OpenDatabaseFile(name, source, error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        // SQLite writes the copy from one read transaction, so it is consistent even while other
        // workstations save, which a plain file copy would not ensure.
        if (!Exec(q, QStringLiteral("VACUUM INTO ?"), {temp})) {
            ok = false;
            if (error)
                *error = DatabaseErrorReason(q.lastError());
        }
        // Ends the statement before the connection closes, since an unfinished one can keep SQLite
        // from letting go of the file.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // On POSIX systems std::rename replaces an existing target in one step, while QFile::rename
    // refuses when the target exists. Both names are in the same folder, so no copy across disks
    // is needed.
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        if (error)
            *error = QStringLiteral("Cannot replace \"%1\"").arg(target);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}
