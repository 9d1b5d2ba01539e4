#pragma once

#include "core/lang.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
class StatementCache;

// What kept a database file from opening: nothing at its path (missing), else what the database said.
struct OpenFailure {
    bool missing = false;
    QSqlError error;
};

// One named connection to the database file of cglobal::DatabasePath (or a given file). The file is
// opened read-write and never created: a path to nothing is an error, not a new empty database.
// Waits up to 5 s on a busy file. The connection is closed and removed when the object goes.
class DbConnection {
public:
    // base names the owner (a window's objectName); a counter makes the name unique.
    explicit DbConnection(const QString &base, const QString &path = QString());
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    bool isOpen() const { return open_; }
    // Why opening failed, naming the file, in the screen language as it is when asked.
    QString error() const;
    // What failed, for a message said elsewhere (at start-up).
    const OpenFailure &failure() const { return failure_; }
    // Opening failed because another workstation held the file for longer than the wait.
    bool busy() const { return busy_; }
    QSqlDatabase db() const;
    QString name() const { return name_; }

private:
    QString name_;
    QString path_;
    OpenFailure failure_;
    bool open_ = false;
    bool busy_ = false;
};

// The SQLite connection under db; null for a closed connection or one of another driver.
sqlite3 *SqliteHandle(const QSqlDatabase &db);

// Opens a connection named name on path (read-write, never creating); on failure returns false and
// fills error with DatabaseOpenMessage's text in the screen language, *busy with whether another
// workstation held the file, and *failure with what failed.
bool OpenDatabaseFile(const QString &name, const QString &path, QString *error, bool *busy = nullptr,
                      OpenFailure *failure = nullptr);

// Why a write could not be done, told apart so that the user hears whether waiting helps.
enum class WriteFailure {
    None,
    Busy,     // another workstation holds the file: wait and try again
    ReadOnly, // the file or its folder cannot be written by this user: waiting cannot help
    DiskFull, // no room left for the file or its journal
    Other,
};

// The kind of a failed statement, from SQLite's extended result code.
WriteFailure ClassifyWriteFailure(const QSqlError &error);
// Why the database refused a read or a write, in the screen language, for a message: a full disk (the
// file's, or the temporary folder's a sort spills to), another workstation holding the file, a file this
// user cannot write, a damaged file, a disk that fails. Every message that tells a refusal of the database
// takes its reason from here: the database's own English words come only after the screen language's word
// for a refusal without a name here.
QString DatabaseErrorReason(const QSqlError &error);
// The same in a given language; Unknown says it in English (a tool, before the language is read).
QString DatabaseErrorReason(const QSqlError &error, ScreenLanguage language);
// A read the database refused, as the user is told it in the screen language: that the data cannot be read,
// and reason (DatabaseErrorReason's).
QString ReadFailedMessage(const QString &reason);
// What the user is told, in the screen language; it always says that nothing was saved. busyText,
// when given, is the window's own text for a busy file; detail (the database's message) is added
// where the kind alone says too little.
QString WriteFailureMessage(WriteFailure failure, const QString &busyText = QString(),
                            const QString &detail = QString());

// Tries a write that changes nothing and is rolled back: None when the file can be written, else
// why not. A file that is busy for longer than the wait answers Busy, which says nothing about
// whether it could be written.
WriteFailure ProbeWritable(const QSqlDatabase &db);
// The start-up warning for a file this user cannot write, naming it, in the screen language.
QString ReadOnlyDatabaseMessage(const QString &path);
// Where a file held elsewhere for longer than the wait was to be opened: at start-up the program is
// started again; a window that opens its own connection later only tries again.
enum class BusyOpening { AtStart, InWindow };
// The warning for a file another workstation held for longer than the wait, naming it: in language,
// or in Thai, English and Lao one under another while the language is not known yet.
QString DatabaseBusyMessage(const QString &path, ScreenLanguage language, BusyOpening where = BusyOpening::AtStart);
// Why the database file at path could not be opened, naming it, with its reason (not there, not a database,
// damaged, not readable by this user, ...) in language; a file held elsewhere is DatabaseBusyMessage's. While
// the language is not known yet (at start-up, before the settings are read) it is said in Thai, English and
// Lao, one under another, each with its reason.
QString DatabaseOpenMessage(const QString &path, const OpenFailure &failure, ScreenLanguage language,
                            BusyOpening where = BusyOpening::InWindow);
// Why the settings of the file at path could not be read at start-up, with the reason error gives, in Thai,
// English and Lao one under another (the language is in the settings that could not be read).
QString SettingsUnreadMessage(const QString &path, const QSqlError &error);
// The last statement that failed on db's connection (run through Exec, ExecSql or QueryValue); none when none did.
QSqlError LastStatementFailure(const QSqlDatabase &db);

// A write frame: BEGIN IMMEDIATE on begin(), so that a counter read inside it cannot race another
// workstation; rolled back unless commit() succeeded.
//
// One frame at a time on a connection: a frame begun while another (or any transaction) is open on
// the same connection would have its commit or rollback act on the outer frame's writes, so it is a
// fault of its caller. A debug build stops there; otherwise begin() fails, naming the cause, and the
// outer frame carries on untouched.
//
// The frame remembers why it failed: its own BEGIN or COMMIT, or the last statement that failed on
// its connection after begin() (every statement run through Exec, ExecSql or QueryValue is
// noticed; others are handed in with noteFailure). failureMessage() is then the text to show.
class Transaction {
public:
    // With the connection's statement cache, BEGIN IMMEDIATE, COMMIT and ROLLBACK are prepared once for
    // the connection's life rather than once per frame (a frame for every line of a sale or a document).
    explicit Transaction(const QSqlDatabase &db, StatementCache *cache = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begin();
    bool commit();
    void rollback();
    bool active() const { return active_; }
    QString error() const { return error_; }

    // A statement of the frame that was not run through Exec failed.
    void noteFailure(const QSqlError &error);
    // The kind of the failure; None while nothing has failed.
    WriteFailure failure() const;
    // The message for failure(); a frame stopped for a reason of its caller's (nothing failed in the
    // database) answers busyText, or the other-failure text without one.
    QString failureMessage(const QString &busyText = QString()) const;

private:
    QSqlError lastError() const;

    // Runs one of the frame's own statements; false on failure, which is then the frame's.
    bool runOwn(const QString &sql);

    QSqlDatabase db_;
    StatementCache *cache_ = nullptr;
    bool active_ = false;
    QString error_;
    QSqlError failed_; // BEGIN, COMMIT or a noted statement
    quint64 mark_ = 0; // the connection's failure count at begin()
};

// Prepares sql, binds the values in order and runs it. The query stays positioned before the first row.
bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &binds = {});
// Exec in two steps, for a statement prepared once and run many times; failures are noticed alike.
bool Prepare(QSqlQuery &query, const QString &sql);
bool ExecPrepared(QSqlQuery &query, const QVariantList &binds = {});
// The first column of the first row, or an invalid QVariant when there is none or the statement failed.
QVariant QueryValue(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {}, bool *ok = nullptr);
// Runs a statement without a result; false on failure (error text in *error when given).
bool ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {}, QString *error = nullptr);

// Splits a script into statements at semicolons outside quotes and comments.
QStringList SplitSqlScript(const QString &script);

// The creation step: a new file at path with every table and the rows needed before first use.
// Refuses an existing file. The file appears only once complete.
bool CreateDatabaseFile(const QString &path, QString *error);

// Copies the database consistently (through SQLite, so a write in progress elsewhere is not half
// copied) to target, replacing an existing file only once the copy is complete.
bool BackupDatabaseFile(const QString &source, const QString &target, QString *error);
