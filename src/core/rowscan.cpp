#include "core/rowscan.h"

#include "core/database.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {

int bindOne(sqlite3_stmt *stmt, int at, const QVariant &v) {
    if (v.isNull())
        return sqlite3_bind_null(stmt, at);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, at, v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Beyond a signed 64-bit integer only a real can hold it, as the driver binds it.
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(std::numeric_limits<std::int64_t>::max()))
            return sqlite3_bind_double(stmt, at, double(u));
        return sqlite3_bind_int64(stmt, at, std::int64_t(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, at, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, at, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, at, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

Money RowScan::moneyOfReal(double d) {
    return Money::fromDouble(d);
}

Money RowScan::moneyOfInteger(std::int64_t v) {
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(v, Money::Scale, &raw))
        return Money::invalid();
    return Money::fromRaw(raw);
}

void KeptStatements::clear() {
    for (const auto &[sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
    db_ = nullptr;
}

sqlite3_stmt *KeptStatements::statement(sqlite3 *db, const QString &sql) {
    if (db != db_) {
        clear();
        db_ = db;
    }
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return it->second;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

RowScan::RowScan(const QSqlDatabase &db, const QString &sql, const QVariantList &binds) : db_(SqliteHandle(db)) {
    start(nullptr, sql, binds);
}

RowScan::RowScan(const QSqlDatabase &db, KeptStatements &kept, const QString &sql, const QVariantList &binds)
    : db_(SqliteHandle(db)) {
    start(&kept, sql, binds);
}

void RowScan::start(KeptStatements *kept, const QString &sql, const QVariantList &binds) {
    if (!db_) {
        error_ = QSqlError(QStringLiteral("Driver not loaded"), QStringLiteral("the database is not open"),
                           QSqlError::ConnectionError);
        return;
    }
    // A statement that cannot be kept is prepared here, and a failure told as any other.
    if (kept)
        stmt_ = kept->statement(db_, sql);
    kept_ = stmt_ != nullptr;
    int rc = SQLITE_OK;
    if (!stmt_) {
        const QByteArray text = sql.toUtf8();
        rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK || !stmt_) {
            fail(QStringLiteral("Unable to execute statement"), rc == SQLITE_OK ? SQLITE_MISUSE : rc);
            return;
        }
    }
    if (sqlite3_bind_parameter_count(stmt_) != binds.size()) {
        error_ = QSqlError(
            QStringLiteral("Parameter count mismatch"),
            QStringLiteral("%1 values for %2 parameters").arg(binds.size()).arg(sqlite3_bind_parameter_count(stmt_)),
            QSqlError::StatementError, QString::number(SQLITE_RANGE));
        finish();
        return;
    }
    for (int i = 0; i < binds.size(); ++i) {
        rc = bindOne(stmt_, i + 1, binds.at(i));
        if (rc != SQLITE_OK) {
            fail(QStringLiteral("Unable to bind parameters"), rc);
            return;
        }
    }
    columns_ = sqlite3_column_count(stmt_);
}

RowScan::~RowScan() {
    finish();
}

void RowScan::finish() {
    if (stmt_ && kept_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    } else if (stmt_) {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

void RowScan::fail(const QString &what, int code) {
    const int extended = sqlite3_extended_errcode(db_);
    // The connection's message belongs to this statement's last call, which is the one that failed.
    error_ = QSqlError(what, QString::fromUtf8(sqlite3_errmsg(db_)), QSqlError::StatementError,
                       QString::number(extended != SQLITE_OK ? extended : code));
    finish();
}

QString RowScan::error() const {
    return DatabaseErrorReason(error_);
}

bool RowScan::next() {
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        finish();
    else
        fail(QStringLiteral("Unable to fetch row"), rc);
    return false;
}

// Each reader takes the column's value once and reads it through the value interface: one call into the
// statement per column rather than one per step of the reading (its type, its text, its size). The value
// is used on this thread alone, while the row is current, as the statement itself is.
sqlite3_value *RowScan::cell(int c) const {
    return sqlite3_column_value(stmt_, c);
}

int RowScan::type(int c) const {
    return sqlite3_value_type(cell(c));
}

bool RowScan::isNull(int c) const {
    return type(c) == SQLITE_NULL;
}

std::int64_t RowScan::int64(int c) const {
    return sqlite3_value_int64(cell(c));
}

double RowScan::real(int c) const {
    return sqlite3_value_double(cell(c));
}

std::string_view RowScan::utf8(int c) const {
    sqlite3_value *v = cell(c);
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if (!p)
        return {};
    return std::string_view(p, std::size_t(sqlite3_value_bytes(v)));
}

QString RowScan::text(int c) const {
    // Through SQLite's own UTF-16 text, as the driver reads it, so both give the same QString even for
    // bytes that are not valid UTF-8.
    sqlite3_value *v = cell(c);
    const void *p = sqlite3_value_text16(v);
    if (!p)
        return QString();
    return QString(static_cast<const QChar *>(p), sqlite3_value_bytes16(v) / int(sizeof(QChar)));
}

Money RowScan::money(int c) const {
    sqlite3_value *v = cell(c);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Money();
    case SQLITE_INTEGER:
        return moneyOfInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return moneyOfReal(sqlite3_value_double(v));
    default:
        // Text in a real column is rare (another program wrote it): the same reading as every other value.
        return Money::fromVariant(value(c));
    }
}

QVariant RowScan::value(int c) const {
    sqlite3_value *v = cell(c);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(text(c));
    }
}
