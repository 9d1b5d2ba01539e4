#include "writelock.h"

#include "dbsupport.h"

#include <QSqlQuery>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

// Plain threads, whose start and end the thread sanitizer sees, so that what the two wrote is read here in order.
// A workstation that never ends stops the test program at the end of this function, as a thread still running
// when its object goes does.
TwoWorkstationsRun RunAsTwoWorkstations(const std::function<void(int)> &work) {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended[2] = {false, false};
    auto workstation = [&](int which) {
        work(which);
        std::lock_guard lock(mutex);
        ended[which] = true;
        changed.notify_all();
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    TwoWorkstationsRun run;
    {
        std::unique_lock lock(mutex);
        run.firstEnded = changed.wait_for(lock, std::chrono::seconds(120), [&] { return ended[0]; });
        run.secondEnded = changed.wait_for(lock, std::chrono::seconds(120), [&] { return ended[1]; });
    }
    if (run.firstEnded)
        a.join();
    if (run.secondEnded)
        b.join();
    return run;
}
