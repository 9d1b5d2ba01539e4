#include "writelock.h"

#include "dbsupport.h"

#include <QSqlQuery>

HeldWriteLock::HeldWriteLock(const TestDb &db, const QSqlDatabase &waiting, int waitMs)
    : other_(QStringLiteral("held_write_lock"), db.path()), frame_(other_.db()) {
    QSqlQuery q(waiting);
    held_ = q.exec(QStringLiteral("pragma busy_timeout = %1").arg(waitMs)) && other_.isOpen() && frame_.begin();
}

HeldWriteLock::~HeldWriteLock() {
    frame_.rollback();
}
