#include "core/database.h"

#include "core/cglobal.h"
#include "core/dbscripts.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <cstdio>

namespace {

QAtomicInt g_connectionCounter;

QString uriFor(const QString &path) {
    // A URI keeps SQLite from creating the file (mode=rw); percent-encoding keeps '?' or '#' in a
    // folder name from being read as URI syntax.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return url.toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
}

} // namespace

bool OpenDatabaseFile(const QString &name, const QString &path, QString *error) {
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
        }
        return false;
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return fail(QStringLiteral("Database file not found: \"%1\"").arg(path));

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(uriFor(path));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return fail(QStringLiteral("Cannot open the database file \"%1\": %2").arg(path, db.lastError().text()));
    // Opening is lazy in SQLite: read the schema now, so a file that is not a database fails here.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
        return fail(QStringLiteral("Cannot read the database file \"%1\": %2").arg(path, probe.lastError().text()));
    return true;
}

DbConnection::DbConnection(const QString &base, const QString &path) {
    name_ = QStringLiteral("%1#%2").arg(base.isEmpty() ? QStringLiteral("db") : base).arg(g_connectionCounter.fetchAndAddRelaxed(1));
    open_ = OpenDatabaseFile(name_, path.isEmpty() ? cglobal::DatabasePath : path, &error_);
}

DbConnection::~DbConnection() {
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase DbConnection::db() const { return QSqlDatabase::database(name_, false); }

Transaction::Transaction(const QSqlDatabase &db) : db_(db) {}

Transaction::~Transaction() {
    if (active_)
        rollback();
}

bool Transaction::begin() {
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        error_ = q.lastError().text();
        return false;
    }
    active_ = true;
    return true;
}

bool Transaction::commit() {
    if (!active_)
        return false;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        error_ = q.lastError().text();
        rollback();
        return false;
    }
    active_ = false;
    return true;
}

void Transaction::rollback() {
    if (!active_)
        return;
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    active_ = false;
}

bool Exec(QSqlQuery &query, const QString &sql, const QVariantList &binds) {
    if (!query.prepare(sql))
        return false;
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    return query.exec();
}

QVariant QueryValue(const QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool *ok) {
    QSqlQuery q(db);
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
        *error = q.lastError().text();
    return false;
}

QStringList SplitSqlScript(const QString &script) {
    QStringList out;
    QString current;
    enum { Plain, Single, Double, Line, Block } state = Plain;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        switch (state) {
        case Plain:
            if (c == QLatin1Char('\'')) state = Single;
            else if (c == QLatin1Char('"')) state = Double;
            else if (c == QLatin1Char('-') && next == QLatin1Char('-')) { state = Line; ++i; continue; }
            else if (c == QLatin1Char('/') && next == QLatin1Char('*')) { state = Block; ++i; continue; }
            else if (c == QLatin1Char(';')) {
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
                continue;
            }
            current += c;
            break;
        case Single:
            current += c;
            if (c == QLatin1Char('\'')) state = Plain; // a doubled quote re-enters at once
            break;
        case Double:
            current += c;
            if (c == QLatin1Char('"')) state = Plain;
            break;
        case Line:
            if (c == QLatin1Char('\n')) { state = Plain; current += c; }
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) { state = Plain; ++i; }
            break;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool CreateDatabaseFile(const QString &path, QString *error) {
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("\"%1\" already exists; it was left as it is.").arg(path));
    const QString temp = path + QStringLiteral(".creating");
    QFile::remove(temp);
    const QString name = QStringLiteral("create#%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    bool ok = true;
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open()) {
            ok = false;
            why = db.lastError().text();
        } else {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("BEGIN"));
            const QStringList statements =
                SplitSqlScript(QString::fromUtf8(kSchemaSql)) + SplitSqlScript(QString::fromUtf8(kDefaultsSql));
            for (const QString &stmt : statements) {
                if (!ok)
                    break;
                if (!q.exec(stmt)) {
                    ok = false;
                    why = q.lastError().text() + QStringLiteral(" in: ") + stmt.left(120);
                }
            }
            ok = ok && q.exec(QStringLiteral("COMMIT"));
            if (!ok && why.isEmpty())
                why = q.lastError().text();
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

bool BackupDatabaseFile(const QString &source, const QString &target, QString *error) {
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    const QString name = QStringLiteral("backup#%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    bool ok = OpenDatabaseFile(name, source, error);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery q(db);
        if (!Exec(q, QStringLiteral("VACUUM INTO ?"), {temp})) {
            ok = false;
            if (error)
                *error = q.lastError().text();
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        if (error)
            *error = QStringLiteral("Cannot replace \"%1\"").arg(target);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}
