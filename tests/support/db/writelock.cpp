#include "writelock.h"

#include "dbsupport.h"

#include <QSqlQuery>
#include <QThread>
#include <memory>

HeldWriteLock::HeldWriteLock(const TestDb &db, const QSqlDatabase &waiting, int waitMs)
    : other_(QStringLiteral("held_write_lock"), db.path()), frame_(other_.db()) {
    QSqlQuery q(waiting);
    held_ = q.exec(QStringLiteral("pragma busy_timeout = %1").arg(waitMs)) && other_.isOpen() && frame_.begin();
}

HeldWriteLock::~HeldWriteLock() {
    frame_.rollback();
}

void WriteLockProbingPrompter::warning(const QString &, const QString &) {
    DbConnection other(QStringLiteral("probe"), path_);
    QSqlQuery q(other.db());
    q.exec(QStringLiteral("pragma busy_timeout = 0"));
    const bool began = q.exec(QStringLiteral("begin immediate"));
    results << (began ? QStringLiteral("free") : QStringLiteral("locked"));
    if (began)
        q.exec(QStringLiteral("rollback"));
}

TwoWorkstationsRun RunAsTwoWorkstations(const std::function<void(int)> &work) {
    std::unique_ptr<QThread> a(QThread::create(work, 0));
    std::unique_ptr<QThread> b(QThread::create(work, 1));
    a->start();
    b->start();
    TwoWorkstationsRun run;
    run.firstEnded = a->wait(120000);
    run.secondEnded = b->wait(120000);
    return run;
}
