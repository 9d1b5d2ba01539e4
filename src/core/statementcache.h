#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <any>
#include <memory>
#include <optional>
#include <unordered_map>

// The statements a window runs for every line (a scanned sale line, a document or receipt line),
// prepared once for the window's life instead of once per line: preparing them anew took about a
// quarter of the till's time per line once the disk was fast. Owned by the object that does the
// window's line work (the sale line engine, a window's connection), so it goes before the window's
// connection is closed.
class StatementCache {
public:
    explicit StatementCache(const QSqlDatabase &db) : db_(db) {}
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    QSqlDatabase db() const { return db_; }

    // What the window's line work carries from one line to the next besides its statements (a
    // receipt's running totals), under a key of that work's own; empty until set. It goes with the
    // cache, so with the connection it was read on.
    std::any &kept(const QString &key) { return kept_[key]; }

private:
    friend class Statement;
    struct Entry {
        std::unique_ptr<QSqlQuery> query;
        bool prepared = false;
        bool inUse = false;
    };
    QSqlDatabase db_;
    // Node-based: an entry stays where it is while others are added.
    std::unordered_map<QString, std::unique_ptr<Entry>> entries_;
    std::unordered_map<QString, std::any> kept_;
};

// One run of one statement: the cached prepared statement when a cache is given and that statement
// is not already running, else a query of its own. Finished when it goes, so that no read stays open
// on the file between two runs (an open read keeps other workstations from committing).
class Statement {
public:
    Statement(const QSqlDatabase &db, StatementCache *cache, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values in order and runs the statement, positioned before its first row. A failure is
    // left to the caller: the write frame around it answers with the caller's own text.
    bool exec(const QVariantList &binds = {});
    // The same, with a failure noticed as Exec notices it, so that the write frame tells its kind.
    bool run(const QVariantList &binds = {});
    bool next() { return q_->next(); }
    QVariant value(int i) const { return q_->value(i); }
    QSqlQuery &query() { return *q_; }

private:
    bool runs(const QVariantList &binds, bool noticed);

    QString sql_;
    StatementCache::Entry *entry_ = nullptr;
    std::optional<QSqlQuery> own_;
    QSqlQuery *q_ = nullptr;
};

// A statement without a result through an optional cache; false on failure (*error takes the text).
bool ExecCached(const QSqlDatabase &db, StatementCache *cache, const QString &sql, const QVariantList &binds,
                QString *error = nullptr);
// The first column of the first row; an invalid QVariant when there is none or the statement failed.
QVariant ValueCached(const QSqlDatabase &db, StatementCache *cache, const QString &sql, const QVariantList &binds,
                     bool *ok = nullptr);
