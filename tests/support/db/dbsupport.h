#pragma once

#include "core/database.h"
#include "core/prompter.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// A fresh database file made by the creation step in a temporary folder; cglobal::DatabasePath
// points at it and db() is an open connection to it.
class TestDb {
public:
    TestDb();
    ~TestDb();
    bool ok() const { return ok_; }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QSqlDatabase db() const { return conn_->db(); }
    // Runs a statement with bound values; fails the calling test (QVERIFY) when it fails.
    bool exec(const QString &sql, const QVariantList &binds = {}) const;
    QVariant value(const QString &sql, const QVariantList &binds = {}) const;

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<DbConnection> conn_;
    bool ok_ = false;
};

// A prompter that records every message and answers questions and input boxes from queues.
// An unexpected question answers No, an unexpected Yes/No/Cancel box is cancelled and an unexpected
// input box is cancelled; all are recorded. A Yes/No/Cancel box takes its answer from choices, else
// from answers (true Yes, false No).
class ScriptedPrompter final : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    struct Entry {
        QString kind; // "info", "warning", "question", "yesnocancel", "input"
        QString text;
    };
    std::vector<Entry> log;
    std::deque<bool> answers;
    std::deque<Answer> choices;
    std::deque<std::optional<QString>> inputs;
    // Runs while a question or a Yes/No/Cancel box is open, before it is answered: what happens
    // meanwhile (another workstation writing, say) happens while the user reads it.
    std::function<void(const QString &text)> whileAsked;

    QStringList texts() const;
    QString last() const { return log.empty() ? QString() : log.back().text; }
    void clear() { log.clear(); }

    void info(const QString &text, const QString &title = QString()) override;
    void warning(const QString &text, const QString &title = QString()) override;
    bool question(const QString &text, const QString &title = QString()) override;
    Answer questionYesNoCancel(const QString &text, const QString &title = QString()) override;
    std::optional<QString> inputText(const QString &title, const QString &label, const QString &initial = QString(),
                                     bool password = false) override;
};

// Changes the current folder for the life of the object.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString &dir);
    ~ScopedCurrentDir();

private:
    QString old_;
};

// A fresh database whose folder is the current folder, and a scripted prompter, inherited by a test
// class: init() calls startFolderDb(), cleanup() stopFolderDb().
class FolderDbFixture {
protected:
    std::unique_ptr<TestDb> t;
    std::unique_ptr<ScriptedPrompter> p;
    std::unique_ptr<ScopedCurrentDir> cwd;

    // False when the database could not be made.
    bool startFolderDb() {
        t = std::make_unique<TestDb>();
        if (!t->ok())
            return false;
        p = std::make_unique<ScriptedPrompter>();
        cwd = std::make_unique<ScopedCurrentDir>(t->folder());
        return true;
    }
    // The folder, the prompter and the database go, in that order.
    void stopFolderDb() {
        cwd.reset();
        p.reset();
        t.reset();
    }
};
