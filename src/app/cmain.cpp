/*
 * Runs the program's main window: start-up, the menu bar, the handlers behind its items, and the
 * closing with its backup. The constructor builds the menu from a table first, since start-up then
 * disables and captions the items by name. Many handlers pass their choice to the window they open
 * through shared globals such as DocMode or TaxReportKind, so the global has to be set before the
 * window is made. Closing drops the database connection, makes the backup if there was a
 * connection, and ends the event loop.
 */
#include "app/cmain.h"

#include "app/cAboutMe.h"
#include "app/cAdvice.h"
#include "app/cRef_Office_Sql.h"
#include "app/cRef_Print.h"
#include "app/cRef_Sys_Sql.h"
#include "app/ccheck_head.h"
#include "app/cmainmenu.h"
#include "app/cpassword_advance.h"
#include "backoffice/cinstock.h"
#include "backoffice/cmobile.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "core/prompter.h"
#include "core/schemaupgrade.h"
#include "core/shellopen.h"
#include "core/shopsettings.h"
#include "core/sidefiles.h"
#include "pos/cPoke.h"
#include "pos/cRef_declare.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "pos/cref_exc_mon.h"
#include "pos/csearch.h"
#include "registers/cRef_Cust_Sql.h"
#include "registers/cRef_How.h"
#include "registers/cRef_Part_Sql.h"
#include "registers/cRef_Sale_Sql.h"
#include "registers/cRef_Supply_Sql.h"
#include "registers/cScale.h"
#include "registers/cexport_product.h"
#include "registers/cfsuit_product.h"
#include "reports/C_sTax.h"
#include "reports/cBest_Buy.h"
#include "reports/cPoint.h"
#include "reports/cProfit.h"
#include "reports/cexpire_product.h"
#include "reports/crStock_Card_All.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crepSale.h"
#include "reports/crep_profit.h"
#include "reports/crepcust.h"
#include "reports/crepsupply.h"
#include "ui/commonwidgets.h"
#include "ui/windowsupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QUrl>

using namespace cglobal;

namespace {

const char *const kTitle = "Kestrom";

// Start-up runs before the screen language is known, so its failures speak Thai and English.
void startupFailure(const QString &thai, const QString &english) {
    prompter().warning(thai + QLatin1Char('\n') + english);
}

} // namespace

// Takes only day and month from the date: 5 March gives data0503.s3db. The same day a year later
// gives the same name, so the names repeat yearly.
QString BackupFileName(const QDate &date) {
    const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("data") + text.mid(0, 2) + text.mid(3, 2) + QStringLiteral(".s3db");
}

// The trailing slash matters, as the file name is appended directly.
QString BackupFolder() {
    return QDir::homePath() + QStringLiteral("/kestrom5/backup/");
}

// Copies the database into the backup folder and then tells the user which case applies: a copy
// was made and should be carried elsewhere, or the user has to copy data.s3db by hand. A missing
// folder and a failed copy lead to the same second text.
void BackupOnClose(const QDate &today) {
    const QString folder = BackupFolder();
    QString error;
    // The folder is not made here: a missing folder means the shop has not set up its backup place.
    const bool copied =
        QDir(folder).exists() && BackupDatabaseFile(DatabasePath, folder + BackupFileName(today), &error);
    const QString home = QDir::homePath() + QStringLiteral("/kestrom5/");
    QStringList lines;
    if (copied) {
        lines << QStringLiteral("*** การ  Backup ข้้อมูล")
              << QStringLiteral("ระบบได้ทำการ Backup ข้อมูลให้แล้ว หลังจากปิดโปรแกรมแล้ว  ให้ไปที่")
              << QStringLiteral("Folder kestrom5/backup/   [ %1 ]").arg(folder)
              << QStringLiteral("Copy แฟ้ม dataxxxx.s3db เอาไปเก็บไว้ที่อื่น  เช่น FlashDrive (เพื่อความปลอดภัยในกรณีHardisk เสีย)")
              << QStringLiteral("ย้ำ **** ใช้คำสั่ง COPY *** เท่านั้นห้าม ใช้คำสั่งอื่น")
              << QStringLiteral("ควรทำเป็นประจำเมื่อมีปัญหาจะได้นำกลับมาใช้ได้ ทันที...");
    } else {
        lines << QStringLiteral("*** การ  Backup ข้้อมูล") << QStringLiteral("หลังจากปิดโปรแกรมแล้ว  ให้ไปที่")
              << QStringLiteral("Folder kestrom5   [ %1 ]").arg(home)
              << QStringLiteral("Copy แฟ้ม data.s3db เอาไปเก็บไว้ที่อื่น เช่น FlashDrive")
              << QStringLiteral("ย้ำ **** ใช้คำสั่ง COPY *** เท่านั้น ห้าม ใช้คำสั่งอื่น")
              << QStringLiteral("ควรทำเป็นประจำเมื่อมีปัญหาจะได้นำกลับมาใช้ได้ ทันที...");
    }
    prompter().info(lines.join(QLatin1Char('\r')));
}

// The menu must exist before FormCreate, which looks its items up by name. A failed start-up does
// not throw; it is only recorded in startedOk_.
Tmain::Tmain(QWidget *parent) : QMainWindow(parent) {
    SetUpKeys(this);
    setObjectName(QStringLiteral("main"));
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    buildMenu();
    forms::main = this;
    startedOk_ = FormCreate();
}

Tmain::~Tmain() = default;

// The steps depend on each other: the side files give the paths, the database path opens the
// connection, and the connection gives the settings and the menu language. The first step that
// fails warns the user and returns false, and the later ones do not run.
bool Tmain::FormCreate() {
    PlaceOnScreen(this, QPoint(1, 1));

    const std::optional<QString> library = ReadSideFile(QStringLiteral("app_path.txt"));
    if (!library) {
        startupFailure(QStringLiteral("อ่านแฟ้ม \"app_path.txt\" ไม่ได้ (%1)").arg(QDir::currentPath()),
                       QStringLiteral("Cannot read the file \"app_path.txt\" in %1.").arg(QDir::currentPath()));
        return false;
    }
    LibraryPath = *library;
    const std::optional<QString> provider = ReadSideFile(QStringLiteral("app_provider.txt"));
    if (!provider) {
        startupFailure(QStringLiteral("อ่านแฟ้ม \"app_provider.txt\" ไม่ได้ (%1)").arg(QDir::currentPath()),
                       QStringLiteral("Cannot read the file \"app_provider.txt\" in %1.").arg(QDir::currentPath()));
        return false;
    }
    // The text of the side file is the database path itself; it is used for opening, for messages
    // and as the source of the backup.
    DatabasePath = *provider;

    prompter().info(DatabasePath);
    prompter().info(LibraryPath);

    Database1_ = std::make_unique<DbConnection>(QStringLiteral("main"), DatabasePath);
    if (!Database1_->isOpen()) {
        // Said with its reason in every language, the one to use being in the file; a file held elsewhere is no
        // fault of the file: the clerk hears that waiting, and starting again, helps.
        prompter().warning(DatabaseOpenMessage(DatabasePath, Database1_->failure(), Language, BusyOpening::AtStart));
        // From here on a non-null Database1_ means the database was opened. FormCloseQuery goes by
        // this, so a failed opening leads to no backup on closing.
        Database1_.reset();
        return false;
    }

    resize(1007, 30); // the menu bar is all that shows
    PrintCaller.clear();
    // Items bound to rights start disabled and stay so until the login window signals a right for
    // them.
    DisableMainMenus();
    // Must come before loadSettings, so that the values from the shop's row have the last word.
    SetStartValues();
    // The connection is kept on this failure, so closing the window afterwards still makes the
    // backup.
    if (!loadSettings())
        return false;
    // A file this user cannot write opens and reads like any other; without a word here every
    // later save would fail as though another workstation held the data.
    const WriteFailure writable = ProbeWritable(Database1_->db());
    // A read-only file is a warning and not a stop: start-up goes on. Indexes are added only when
    // the probe reports no failure, since adding them is itself a write; any other result skips
    // both branches.
    if (writable == WriteFailure::ReadOnly)
        prompter().warning(ReadOnlyDatabaseMessage(DatabasePath));
    else if (writable == WriteFailure::None)
        AddMissingIndexes(Database1_->db());
    ThaiDateSettings = {QStringLiteral("/"), QStringLiteral(":"), QStringLiteral("DD/MM/yyyy"),
                        QStringLiteral("hh:mm:ss")};
    ApplyMenuLanguage();
    setWindowTitle(QString::fromLatin1(kTitle));
    return true;
}

// Copies the shop's row into the globals. A busy database and an unreadable row get different
// messages and both return false. A row that is merely absent is no failure: the globals keep
// their earlier values and the result is true.
bool Tmain::loadSettings() {
    QString error;
    bool busy = false;
    const std::optional<ShopSettings> shop = ReadShopSettings(Database1_->db(), &error, &busy);
    if (!shop && busy) {
        prompter().warning(DatabaseBusyMessage(DatabasePath, Language));
        return false;
    }
    if (!shop) {
        prompter().warning(SettingsUnreadMessage(DatabasePath, LastStatementFailure(Database1_->db())));
        return false;
    }
    if (shop->found) {
        ShopName = shop->ofName.trimmed();
        ShopAddressWord = FirstWord(shop->ofAdd1);
        ShopTel = shop->ofTel;
        Language = languageFromSetting(shop->langque);
        BillLanguage = languageFromSetting(shop->langBill);
        HaveVat = shop->haveVat;
        TypeVat = shop->typeVat;
    }
    return true;
}

// Builds the bar from the table in one pass over its order, so a parent has to stand before its
// children. A child met too early finds no owner in menus and lands on the bar itself.
void Tmain::buildMenu() {
    QHash<QString, QMenu *> menus;
    const std::vector<MainMenuItem> &table = MainMenuTable();
    QSet<QString> parents;
    // Collected beforehand because an item must be created either as a submenu or as a plain
    // action, and only the other rows tell whether it has children.
    for (const MainMenuItem &item : table)
        parents.insert(item.parent);
    for (const MainMenuItem &item : table) {
        QMenu *owner = item.parent.isEmpty() ? nullptr : menus.value(item.parent);
        // A row without a name is a separator; without an owner menu it is dropped.
        if (item.name.isEmpty()) {
            if (owner)
                owner->addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (parents.contains(item.name)) {
            QMenu *menu = owner ? owner->addMenu(item.design) : MainMenu1->addMenu(item.design);
            menus.insert(item.name, menu);
            // A submenu is represented by its menuAction, so items_ holds a QAction for both kinds
            // and text, visibility and enabling work alike.
            action = menu->menuAction();
        } else {
            action = owner ? owner->addAction(item.design) : MainMenu1->addAction(item.design);
        }
        action->setObjectName(item.name);
        action->setVisible(item.visible);
        // Rows without a handler, such as pure submenus, are left unconnected.
        if (item.action)
            connect(action, &QAction::triggered, this, item.action);
        items_.insert(item.name, action);
        enabled_.insert(item.name, true);
    }
}

// Gives null for a name the table does not have, so callers must check.
QAction *Tmain::menuItem(const QString &name) const {
    return items_.value(name);
}

// Also the slot for the login window's menuItemRight signal. Unknown names are ignored, which
// keeps enabled_ to the names that buildMenu entered; it records the state last asked for, next to
// the action's own.
void Tmain::setMenuItemEnabled(const QString &name, bool enabled) {
    if (QAction *action = items_.value(name)) {
        action->setEnabled(enabled);
        enabled_.insert(name, enabled);
    }
}

// Touches only the items marked rightsBound; the others stay usable without a login. It runs at
// start-up and again on each loggedOut signal.
void Tmain::DisableMainMenus() {
    for (const MainMenuItem &item : MainMenuTable()) {
        if (item.rightsBound)
            setMenuItemEnabled(item.name, false);
    }
}

// Reads the row afresh and distinguishes three cases: no connection or a failed read falls back to
// Thai, an absent row leaves Language as it is, and a found row decides it. The captions are then
// set in every case. Separators have no entry in items_ and are passed over.
void Tmain::ApplyMenuLanguage() {
    const std::optional<ShopSettings> shop = Database1_ ? ReadShopSettings(Database1_->db()) : std::nullopt;
    if (!shop)
        Language = ScreenLanguage::Thai;
    else if (shop->found)
        Language = languageFromSetting(shop->langque);
    for (const MainMenuItem &item : MainMenuTable()) {
        if (QAction *action = items_.value(item.name))
            action->setText(MenuCaption(item, Language));
    }
}

// Returns its argument unchanged, so a handler can warn and decide in a single condition.
bool Tmain::refuseSecondWindow(bool alreadyOpen) {
    if (alreadyOpen)
        prompter().warning(QStringLiteral("มีหน้านี้เปิดอยู่ ต้องปิดก่อน...."));
    return alreadyOpen;
}

// Items whose window is still to come set what that window reads and open nothing yet.

void Tmain::mmlogin1Click() {
    // Rights reach the menu only through these two signals: one switches a single item by name,
    // the other disables the bound items again. They are connected before show() so that no signal
    // is missed.
    auto *w = new Tpassword_advance(this);
    forms::password_advance = w;
    connect(w, &Tpassword_advance::menuItemRight, this, &Tmain::setMenuItemEnabled);
    connect(w, &Tpassword_advance::loggedOut, this, &Tmain::DisableMainMenus);
    w->show();
}

void Tmain::mmCheck_HeadClick() {
    Tcheck_head::Open(this);
}

void Tmain::mmEXITClick() {
    close();
}

// The check comes before DocMode is set; a refused click must not change the mode under the window
// that is already open.
void Tmain::mmpos_includeClick() {
    if (refuseSecondWindow(PosQuickOpen != 0))
        return;
    DocMode = 1;
    ShowPosQuick(this);
}

// Shares PosQuickOpen with the item above, so only one of the two sale modes can be open at a
// time.
void Tmain::pos_taxClick() {
    if (refuseSecondWindow(PosQuickOpen != 0))
        return;
    DocMode = 2;
    ShowPosQuick(this);
}

// The detailed sale window: no open flag, no document mode.
void Tmain::mmpos_sqlClick() {
    ShowPosSql(this);
}

void Tmain::mmcashdrawerClick() {
    Tpoke::Open(this);
}

// Modes 3 and 4 are the goods receipts without and with VAT. Both handlers use the same window
// class and the flag InstockOpen, so one blocks the other.
void Tmain::mminstocknovatClick() {
    if (refuseSecondWindow(InstockOpen))
        return;
    DocMode = 3;
    Tinstock::Open(this);
}

void Tmain::mminstockvatClick() {
    if (refuseSecondWindow(InstockOpen))
        return;
    DocMode = 4;
    Tinstock::Open(this);
}

// Uses the sale modes 1 and 2 like the quick sale window, but is guarded by its own flag,
// MobileOpen.
void Tmain::mmsale_includeClick() {
    if (refuseSecondWindow(MobileOpen))
        return;
    DocMode = 1;
    Tmobile::Open(this);
}

void Tmain::mmsale_taxClick() {
    if (refuseSecondWindow(MobileOpen))
        return;
    DocMode = 2;
    Tmobile::Open(this);
}

void Tmain::mmcashClick() {
    Tpoke::Open(this);
}

// PartFromMenu is set before the window is constructed, so it holds whether the constructor or a
// later step reads it. The window gets no parent and no pointer to it is kept here, so the main
// window does not own it.
void Tmain::mmref_productClick() {
    PartFromMenu = 1;
    (new TRef_Part_Sql)->show();
}

void Tmain::mmref_howClick() {
    (new TRef_How)->show();
}
void Tmain::mmproduct_groupClick() {
    (new Tfsuit_product)->show();
}
void Tmain::mmref_customerClick() {
    (new TRef_Cust_Sql)->show();
}
void Tmain::mmref_supplyClick() {
    (new TRef_Supply_Sql)->show();
}
void Tmain::mmref_saleClick() {
    (new TRef_Sale_Sql)->show();
}
void Tmain::mmref_scaleClick() {
    (new Tfscale)->show();
}
void Tmain::mmref_shortClick() {
    TRef_declare::Open(this);
}
void Tmain::mmref_printClick() {
    TRef_Print::Open(this);
}
void Tmain::mmref_exc_monClick() {
    Tref_exc_mon::Open(this);
}
// The signal asks for the end of the program after new settings were saved. It is wired to close()
// and not to a direct exit, so this way out passes through closeEvent and makes the backup as
// well.
void Tmain::mmref_officeClick() {
    connect(TRef_Office_Sql::Open(this), &SettingsWindow::endProgramForNewSettings, this, &Tmain::close);
}
void Tmain::mmref_sysClick() {
    connect(TRef_Sys_Sql::Open(this), &SettingsWindow::endProgramForNewSettings, this, &Tmain::close);
}
void Tmain::mmrep_proClick() {
    (new Texport_product)->show();
}

// The purchase and sale rankings are one window class; BestReportKind tells them apart, 0 here and
// 1 in the next handler. It must be set before the window is created.
void Tmain::mmrep_best_buyClick() {
    BestReportKind = 0;
    ShowInFront(new TBest_Buy);
}

void Tmain::mmrep_best_saleClick() {
    BestReportKind = 1;
    ShowInFront(new TBest_Buy);
}

void Tmain::mmrep_pointClick() {
    ShowInFront(new TPoint);
}
void Tmain::mmrep_expireClick() {
    ShowInFront(new Texpire_product);
}
// The two hidden items open the lot and serial-number report with the kind as it stands.
void Tmain::mmrep_in_stockClick() {
    ShowInFront(new Trbuy_sale_lod_sn);
}
void Tmain::mmrep_out_stockClick() {
    ShowInFront(new Trbuy_sale_lod_sn);
}

// Unlike the two hidden items above, this one sets the kind: "0" for goods in, while "1" in
// mmrep_out_stock_snClick means goods out. The hidden items therefore follow whichever was chosen
// last.
void Tmain::mmrep_in_stock_snClick() {
    LotSnReportKind = QStringLiteral("0");
    ShowInFront(new Trbuy_sale_lod_sn);
}

// Here the kind is a number and not text: 0 for the tax report on goods in, 1 for goods out.
void Tmain::mmrep_tax_in_stockClick() {
    TaxReportKind = 0;
    ShowInFront(new TsTax);
}

void Tmain::mmrep_out_stock_snClick() {
    LotSnReportKind = QStringLiteral("1");
    ShowInFront(new Trbuy_sale_lod_sn);
}

void Tmain::mmrep_tax_out_stockClick() {
    TaxReportKind = 1;
    ShowInFront(new TsTax);
}

// SalesReportMode is shared with the report by product below. Both set the same value, so the
// order in which they are opened makes no difference.
void Tmain::mmrep_out_stock_dateClick() {
    SalesReportMode = QStringLiteral("1");
    ShowInFront(new Trbuy_sale_name);
}

void Tmain::mmrep_out_stock_proClick() {
    SalesReportMode = QStringLiteral("1");
    ShowInFront(new Trbuy_sale_pro);
}

void Tmain::mmrep_custClick() {
    ShowInFront(new Trepcust);
}
void Tmain::mmrep_supplyClick() {
    ShowInFront(new Trepsupply);
}
void Tmain::mmrep_sale_perClick() {
    ShowInFront(new Trepsale);
}
void Tmain::mmrep_in_outClick() {
    ShowInFront(new Tprofit);
}
void Tmain::mmrep_profitClick() {
    ShowInFront(new Trep_profit);
}
void Tmain::mmrep_stockcardClick() {
    ShowInFront(new TrStock_Card_All);
}
void Tmain::mmsearchClick() {
    Tsearch::Open(this);
}

void Tmain::mmbookClick() {
    ShellOpen(ShellFileUrl(ManualFileName()));
}

void Tmain::N27Click() {
    ShellOpen(QUrl(FormPaperWebAddress()));
}

void Tmain::mmwebpageClick() {
    ShellOpen(QUrl(MakerWebAddress()));
}

void Tmain::mmabout_aboutClick() {
    // Closing only hides an about window; it lives until the program ends.
    forms::AboutMe = new TAboutMe(this);
    forms::AboutMe->show();
}

// The main window is the parent, so Qt deletes this window with it at the latest.
void Tmain::mmlanClick() {
    forms::Advice = new TAdvice(this);
    forms::Advice->show();
}

void Tmain::FormCloseQuery() {
    // Remembered first, because the reset on the next line erases the only sign that a database
    // was open.
    const bool hadDatabase = Database1_ != nullptr;
    // Dropped before the backup, so that this window's own connection does not hold the file while
    // it is copied.
    Database1_.reset();
    // Without a database there is nothing to copy (start-up stopped before opening it).
    if (hadDatabase)
        BackupOnClose(QDate::currentDate());
}

// Ends the event loop explicitly, since the register and report windows without a parent may still
// be open and would otherwise keep the program running. The reset does nothing when FormCloseQuery
// has already run.
void Tmain::FormClose() {
    Database1_.reset();
    QCoreApplication::exit(0);
}

// The close is always accepted; nothing here lets the user cancel it.
void Tmain::closeEvent(QCloseEvent *event) {
    if (!closed_) {
        // Set before the work starts, because the backup shows a message and another close event
        // can arrive meanwhile or later. That second event is simply accepted, so the backup is
        // made once.
        closed_ = true;
        FormCloseQuery();
        FormClose();
    }
    event->accept();
}
