#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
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

// The main window with the administrator logged in, and the print-settings window, which lives from the
// program's start; or the users window the login went through kept open when keepUsers is set. Nothing
// when the login did not open.
std::unique_ptr<Tmain> startLoggedIn(ScriptedPrompter &prompter, bool keepUsers = false);

// The windows open besides main and the menus.
QList<QPointer<QWidget>> windowsBeside(const QWidget *main);

// Closes every open window and lets the closed ones go.
void closeEveryWindow();
