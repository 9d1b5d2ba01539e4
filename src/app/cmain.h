#pragma once

#include "core/database.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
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

    // Disables every rights-bound item (at start and at logout); a login enables them again.
    void DisableMainMenus();
    // Reads the screen language anew and captions the menu in it.
    void ApplyMenuLanguage();

    QMenuBar *MainMenu1 = nullptr;
    // The menu item of that name (its objectName), or nullptr.
    QAction *menuItem(const QString &name) const;
    // Sets Enabled of the named item; the users window applies a user's rights through it.
    void setMenuItemEnabled(const QString &name, bool enabled);
    // Whether the item is enabled. Hidden items keep their state here: Qt reports every hidden
    // action as disabled.
    bool menuItemEnabled(const QString &name) const { return enabled_.value(name, false); }

public slots:
    void FormCloseQuery();
    void FormClose();

    // Menu handlers, one per item that does something. Those whose window is not in the program
    // yet set what the window will read and stop there.
    void mmlogin1Click();
    void mmCheck_HeadClick();
    void mmEXITClick();
    void mmpos_includeClick();
    void pos_taxClick();
    void mmpos_sqlClick();
    void mmcashdrawerClick();
    void mminstocknovatClick();
    void mminstockvatClick();
    void mmsale_includeClick();
    void mmsale_taxClick();
    void mmcashClick();
    void mmref_productClick();
    void mmref_howClick();
    void mmproduct_groupClick();
    void mmref_customerClick();
    void mmref_supplyClick();
    void mmref_saleClick();
    void mmref_scaleClick();
    void mmref_shortClick();
    void mmref_printClick();
    void mmref_exc_monClick();
    void mmref_officeClick();
    void mmref_sysClick();
    void mmrep_proClick();
    void mmrep_best_buyClick();
    void mmrep_best_saleClick();
    void mmrep_pointClick();
    void mmrep_expireClick();
    void mmrep_in_stockClick();
    void mmrep_in_stock_snClick();
    void mmrep_tax_in_stockClick();
    void mmrep_out_stockClick();
    void mmrep_out_stock_snClick();
    void mmrep_tax_out_stockClick();
    void mmrep_out_stock_dateClick();
    void mmrep_out_stock_proClick();
    void mmrep_custClick();
    void mmrep_supplyClick();
    void mmrep_sale_perClick();
    void mmrep_in_outClick();
    void mmrep_profitClick();
    void mmrep_stockcardClick();
    void mmsearchClick();
    void mmbookClick();
    void N27Click();
    void mmwebpageClick();
    void mmabout_aboutClick();
    void mmlanClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool FormCreate();
    bool loadSettings();
    void buildMenu();
    // True (after telling the user) when a second copy of a sale or document window is asked for.
    bool refuseSecondWindow(bool alreadyOpen);

    QHash<QString, QAction *> items_;
    QHash<QString, bool> enabled_;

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
