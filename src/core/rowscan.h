#pragma once

#include "core/money.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <map>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Statements kept prepared on one connection for a pass that runs them again and again (a print's pass
// over every page), read through RowScan. They are finalized when the object goes or is cleared, and
// when one is asked for on another connection: keep them no longer than the connection stays open.
class KeptStatements {
public:
    KeptStatements() = default;
    ~KeptStatements() { clear(); }
    KeptStatements(const KeptStatements &) = delete;
    KeptStatements &operator=(const KeptStatements &) = delete;
    void clear();

private:
    friend class RowScan;
    // The statement of sql on db, prepared on first use; null when it cannot be prepared.
    sqlite3_stmt *statement(sqlite3 *db, const QString &sql);
    sqlite3 *db_ = nullptr;
    std::map<QString, sqlite3_stmt *> statements_;
};

// A forward-only read of one statement straight through SQLite, on a QSqlDatabase's own connection (so it
// sees that connection's busy wait and open transaction). For passes over hundreds of thousands of rows,
// where the driver's per-value QVariant costs more than the read itself.
//
// Values are bound in order: NULL, integers, reals, texts (and bytes as a blob). The statement is finalized
// as soon as it has no more rows or fails, and at the latest when the object goes, so no read lock stays.
//
// The readers are virtual: a line copied off the statement (CopiedLine, rowblock.h) is read through the same
// ones and gives the same answers, so the code that reads a line works on either.
class RowScan {
public:
    RowScan(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
    // The same with the statement kept prepared in kept for the next run: finishing resets it instead
    // of finalizing it (the read lock goes all the same).
    RowScan(const QSqlDatabase &db, KeptStatements &kept, const QString &sql, const QVariantList &binds = {});
    virtual ~RowScan();
    RowScan(const RowScan &) = delete;
    RowScan &operator=(const RowScan &) = delete;

    // The next row; false at the end or on a failure (ok() tells which).
    bool next();
    // Prepared, and no step has failed.
    bool ok() const { return error_.type() == QSqlError::NoError; }
    // Why the statement could not be prepared or read, the database's own text first; its native code is
    // SQLite's extended result code, so ClassifyWriteFailure tells a busy file from the rest.
    QSqlError sqlError() const { return error_; }
    // Why the scan failed, in the screen language (DatabaseErrorReason).
    QString error() const;
    // Ends the read now (the read lock goes with it).
    void finish();

    int columnCount() const { return columns_; }

    // Readers of the current row's column c (from 0). The storage class decides, as SQLite converts:
    // a text read as a number gives its leading number, a NULL gives 0 or an empty text.
    virtual bool isNull(int c) const;
    virtual std::int64_t int64(int c) const;
    virtual double real(int c) const;
    // The value's UTF-8 bytes, valid until the next row.
    virtual std::string_view utf8(int c) const;
    virtual QString text(int c) const;
    // The value as Money::fromVariant reads what the driver gives for it: integer, real or text alike.
    virtual Money money(int c) const;
    // The value as the driver gives it: a NULL text, a 64-bit integer, a double, a text or the bytes.
    virtual QVariant value(int c) const;
    // SQLite's storage class of the value (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL).
    virtual int type(int c) const;

protected:
    // A line that is no statement's current row (a copy): the subclass reads its own values.
    explicit RowScan(int columns) : columns_(columns) {}
    void setColumnCount(int columns) { columns_ = columns; }
    // Money of an integer or a real value, as money() reads them.
    static Money moneyOfInteger(std::int64_t v);
    static Money moneyOfReal(double d);

private:
    friend class RowBlock; // copies the current row straight off the statement
    void start(KeptStatements *kept, const QString &sql, const QVariantList &binds);
    void fail(const QString &what, int code);
    sqlite3_value *cell(int c) const;

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
    bool kept_ = false;
    int columns_ = 0;
    QSqlError error_;
};
