#pragma once

#include "core/database.h"

#include <QSqlDatabase>

class TestDb;

// Another workstation holding the write lock of the test database for the life of the object, while
// the connection under test waits for it only briefly.
class HeldWriteLock {
public:
    HeldWriteLock(const TestDb &db, const QSqlDatabase &waiting, int waitMs = 100);
    ~HeldWriteLock();
    bool held() const { return held_; }

private:
    DbConnection other_;
    Transaction frame_;
    bool held_ = false;
};
