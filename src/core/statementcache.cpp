#include "core/statementcache.h"

#include "core/database.h"

#include <QSqlError>

Statement::Statement(const QSqlDatabase &db, StatementCache *cache, const QString &sql) : sql_(sql) {
    if (cache) {
        std::unique_ptr<StatementCache::Entry> &slot = cache->entries_[sql];
        if (!slot) {
            slot = std::make_unique<StatementCache::Entry>();
            slot->query = std::make_unique<QSqlQuery>(cache->db());
            slot->query->setForwardOnly(true);
        }
        if (!slot->inUse) {
            entry_ = slot.get();
            entry_->inUse = true;
            q_ = entry_->query.get();
            return;
        }
    }
    own_.emplace(db);
    own_->setForwardOnly(true);
    q_ = &*own_;
}

Statement::~Statement() {
    q_->finish();
    if (entry_)
        entry_->inUse = false;
}

bool Statement::exec(const QVariantList &binds) {
    // A failure is noticed as every statement's is, so that a write frame tells why it failed.
    if (entry_) {
        // A statement that failed to prepare (a table missing for now) is prepared again next time.
        if (!entry_->prepared)
            entry_->prepared = Prepare(*q_, sql_);
        if (!entry_->prepared)
            return false;
    } else if (!Prepare(*q_, sql_)) {
        return false;
    }
    return ExecPrepared(*q_, binds);
}

bool ExecCached(const QSqlDatabase &db, StatementCache *cache, const QString &sql, const QVariantList &binds,
                QString *error) {
    Statement s(db, cache, sql);
    if (s.exec(binds))
        return true;
    if (error)
        *error = s.query().lastError().text();
    return false;
}

QVariant ValueCached(const QSqlDatabase &db, StatementCache *cache, const QString &sql, const QVariantList &binds,
                     bool *ok) {
    Statement s(db, cache, sql);
    const bool ran = s.exec(binds);
    if (ok)
        *ok = ran;
    if (ran && s.next())
        return s.value(0);
    return QVariant();
}
