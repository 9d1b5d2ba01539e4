/*
 * Gives a test its own database file, scripted answers for message boxes and a current folder that
 * is put back afterwards. TestDb makes the file first and opens its one connection second, so ok()
 * has to be checked before db(), exec() or value(), which go through that connection.
 */
#include "dbsupport.h"

#include "core/cglobal.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

TestDb::TestDb() {
    path_ = dir_.filePath(QStringLiteral("data.s3db"));
    QString error;
    // When the file cannot be made, conn_ stays null and ok_ false.
    if (!CreateDatabaseFile(path_, &error)) {
        qWarning("TestDb: %s", qPrintable(error));
        return;
    }
    cglobal::DatabasePath = path_;
    conn_ = std::make_unique<DbConnection>(QStringLiteral("test"), path_);
    ok_ = conn_->isOpen();
    if (!ok_)
        qWarning("TestDb: %s", qPrintable(conn_->error()));
}

// Members go in reverse order of declaration, so the connection is destroyed before the temporary
// folder is removed.
TestDb::~TestDb() = default;

bool TestDb::exec(const QString &sql, const QVariantList &binds) const {
    QString error;
    if (!ExecSql(db(), sql, binds, &error)) {
        qWarning("TestDb::exec failed: %s\n  %s", qPrintable(error), qPrintable(sql));
        return false;
    }
    return true;
}

QVariant TestDb::value(const QString &sql, const QVariantList &binds) const {
    return QueryValue(db(), sql, binds);
}

ScriptedPrompter::ScriptedPrompter() {
    setPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter() {
    setPrompter(nullptr);
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Entry &e : log)
        out << e.text;
    return out;
}

void ScriptedPrompter::info(const QString &text, const QString &) {
    log.push_back({QStringLiteral("info"), text});
}

void ScriptedPrompter::warning(const QString &text, const QString &) {
    log.push_back({QStringLiteral("warning"), text});
}

bool ScriptedPrompter::question(const QString &text, const QString &) {
    log.push_back({QStringLiteral("question"), text});
    // Runs before the queue is looked at, so the callback can still push the answer to this very
    // question.
    if (whileAsked)
        whileAsked(text);
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

Prompter::Answer ScriptedPrompter::questionYesNoCancel(const QString &text, const QString &) {
    log.push_back({QStringLiteral("yesnocancel"), text});
    if (whileAsked)
        whileAsked(text);
    // With choices empty and answers holding true, false, three boxes in a row give Yes, No and
    // Cancel.
    if (!choices.empty()) {
        const Answer a = choices.front();
        choices.pop_front();
        return a;
    }
    if (answers.empty())
        return Answer::Cancel;
    const bool yes = answers.front();
    answers.pop_front();
    return yes ? Answer::Yes : Answer::No;
}

std::optional<QString> ScriptedPrompter::inputText(const QString &, const QString &label, const QString &, bool) {
    log.push_back({QStringLiteral("input"), label});
    if (inputs.empty())
        return std::nullopt;
    // A queued nullopt is a cancelled box, while a queued empty string is an accepted empty text.
    // The text is copied out because pop_front() destroys the entry.
    const bool given = inputs.front().has_value();
    const QString text = given ? *inputs.front() : QString();
    inputs.pop_front();
    if (!given)
        return std::nullopt;
    return text;
}

// The old folder is read in the initializer, before the change below.
ScopedCurrentDir::ScopedCurrentDir(const QString &dir) : old_(QDir::currentPath()) {
    QDir::setCurrent(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    QDir::setCurrent(old_);
}
