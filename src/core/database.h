#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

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
    // Why opening failed, naming the file.
    QString error() const { return error_; }
    QSqlDatabase db() const;
    QString name() const { return name_; }

private:
    QString name_;
    QString error_;
    bool open_ = false;
};

// Opens a connection named name on path (read-write, never creating); on failure returns false and
// fills error with a text naming the file.
bool OpenDatabaseFile(const QString &name, const QString &path, QString *error);

// A write frame: BEGIN IMMEDIATE on begin(), so that a counter read inside it cannot race another
// workstation; rolled back unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begin();
    bool commit();
    void rollback();
    bool active() const { return active_; }
    QString error() const { return error_; }

private:
    QSqlDatabase db_;
    bool active_ = false;
    QString error_;
};

// Prepares sql, binds the values in order and runs it. The query stays positioned before the first row.
bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &binds = {});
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
