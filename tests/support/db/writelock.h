#pragma once

#include "core/database.h"
#include "core/prompter.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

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

// A prompter that, each time a warning is shown, tries from another workstation to take the write lock
// of the file at path and records "free" or "locked": a failure must be told only after the lock is gone.
class WriteLockProbingPrompter final : public Prompter {
public:
    explicit WriteLockProbingPrompter(const QString &path) : path_(path) {}
    QStringList results;

    void info(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override;
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override {
        return std::nullopt;
    }

private:
    QString path_;
};

// A prompter that shows nothing and answers no, for a thread of its own: the program-wide one belongs to
// the test's thread.
class SilentPrompter final : public Prompter {
public:
    void info(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, bool) override {
        return std::nullopt;
    }
};

// Whether each of the two workstations ended within two minutes.
struct TwoWorkstationsRun {
    bool firstEnded = false;
    bool secondEnded = false;
};

// Runs work(0) and work(1) at the same moment on two threads, as two workstations would.
TwoWorkstationsRun RunAsTwoWorkstations(const std::function<void(int)> &work);
