/*
 * Lends out prepared queries keyed by their exact SQL text, one user at a time. A Statement marks
 * its entry as in use while it lives and falls back to a private query when there is no cache or
 * the entry is taken. The cache must outlive the Statements that borrow from it.
 */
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
        // A nested run of the same SQL gets its own query; sharing this one would throw away the
        // outer run's rows.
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
    // The read ends before the entry is released to the next user.
    q_->finish();
    if (entry_)
        entry_->inUse = false;
}

bool Statement::exec(const QVariantList &binds) {
    return runs(binds, false);
}

bool Statement::run(const QVariantList &binds) {
    return runs(binds, true);
}

// A borrowed query is prepared once and then only bound again; a private one is prepared on each
// call.
bool Statement::runs(const QVariantList &binds, bool noticed) {
    if (entry_) {
        // A statement that failed to prepare (a table missing for now) is prepared again next time.
        if (!entry_->prepared)
            entry_->prepared = noticed ? Prepare(*q_, sql_) : q_->prepare(sql_);
        if (!entry_->prepared)
            return false;
    } else if (!(noticed ? Prepare(*q_, sql_) : q_->prepare(sql_))) {
        return false;
    }
    if (noticed)
        return ExecPrepared(*q_, binds);
    for (int i = 0; i < binds.size(); ++i)
        q_->bindValue(i, binds.at(i));
    return q_->exec();
}

bool ExecCached(const QSqlDatabase &db, StatementCache *cache, const QString &sql, const QVariantList &binds,
                QString *error) {
    Statement s(db, cache, sql);
    if (s.exec(binds))
        return true;
    if (error)
        *error = DatabaseErrorReason(s.query().lastError());
    return false;
}

// An invalid result may mean no row or a failure; *ok tells them apart.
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
