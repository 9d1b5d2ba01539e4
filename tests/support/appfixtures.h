#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class QWidget;
class Tmain;
class Tpassword_advance;

// A fresh database (see TestDb) in a folder laid out as the program's run folder: the current folder
// is that folder, "app_path.txt" and "app_provider.txt" name a library folder and the database
// (without a line break, as run.sh writes them), and HOME is a temporary folder holding
// kestrom5/backup. The current folder and HOME are given back when it goes.
class RunFolder : public TestDb {
public:
    RunFolder();
    ~RunFolder();
    bool ok() const { return TestDb::ok() && ready_; }
    QString home() const { return home_.path(); }

private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    std::unique_ptr<ScopedCurrentDir> cwd_;
    bool ready_ = false;
};

// Writes a file in the current folder; fails the calling test when it cannot.
void writeFile(const QString &name, const QByteArray &text);

// Shows w and waits until it is the active window, as a user's click on it makes it.
void activate(QWidget &w);

// The first row of table, column by column; empty when the table has none.
QMap<QString, QVariant> firstRow(const QSqlDatabase &db, const QString &table);

// The menu items a login enables and a logout disables again.
extern const QStringList kLoginItems;

// Starts the main window in the current run folder and forgets the start-up messages.
std::unique_ptr<Tmain> startMain(ScriptedPrompter &prompter);

// Logs in through the users window ("mmlogin1" opens one when none is open); the window, or nullptr
// when there is none.
Tpassword_advance *logIn(Tmain &main, const QString &name, const QString &password);
