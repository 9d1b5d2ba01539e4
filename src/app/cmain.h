#pragma once

#include "core/database.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QMenuBar;

// The main window: a thin strip at the top of the screen holding the main menu. Its creation reads
// the two path files, opens the database and loads the settings; its closing makes the daily backup
// and ends the program.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(QWidget *parent = nullptr);
    ~Tmain() override;

    // False when start-up stopped early (a path file or the database could not be read).
    bool startedOk() const { return startedOk_; }
    // The main window's own connection; closed at shut-down.
    DbConnection *Database1() const { return Database1_.get(); }

    void DisableMainMenus();
    void ApplyMenuLanguage();

    QMenuBar *MainMenu1 = nullptr;

public slots:
    void FormCloseQuery();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool FormCreate();
    bool loadSettings();

    std::unique_ptr<DbConnection> Database1_;
    bool startedOk_ = false;
    bool closed_ = false;
};

namespace forms {
inline QPointer<Tmain> main;
}

// "data" + day + month + ".s3db" of the given date.
QString BackupFileName(const QDate &date);
// The backup folder, with a trailing "/": ~/kestrom5/backup/.
QString BackupFolder();
// Backs cglobal::DatabasePath up into BackupFolder() under today's name and shows the result.
void BackupOnClose(const QDate &today);
