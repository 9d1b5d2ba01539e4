/*
 * Drives the program's main menu through Tmain and checks what its items say, when they may be
 * used and what they open or set. A test first prepares the database or the globals, then calls
 * startMain(), because the language and the state of the items are settled at start. Items are
 * found by object name and triggered without the mouse; messages land in a ScriptedPrompter and
 * opened addresses in a RecordingShellOpener. Further tests cover the button captions of prompts
 * and whether windows and the menu strip fit small screens, for which main() runs the whole set on
 * a screen of fixed size.
 */
#include "app/cAboutMe.h"
#include "app/cAdvice.h"
#include "app/cRef_Office_Sql.h"
#include "app/cRef_Print.h"
#include "app/cRef_Sys_Sql.h"
#include "app/ccheck_head.h"
#include "app/cmain.h"
#include "app/cmainmenu.h"
#include "app/cpassword_advance.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "platform/desktopshellopener.h"
#include "platform/qtprompter.h"
#include "platform/recordingshellopener.h"
#include "shopscreens.h"
#include "ui/windowsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captionsPerLanguage_data();
    void captionsPerLanguage();
    void unreadableLanguageFallsBackToThai();
    void startGivesAnOlderFileItsIndexes();
    void everyItemIsNamedAndHiddenOnesStayHidden();
    void onlyFreeItemsBeforeLogin();
    void logoutDisablesTheLoginItemsAgain();
    void secondWindowRefused_data();
    void secondWindowRefused();
    void itemsSetWhatTheirWindowReads_data();
    void itemsSetWhatTheirWindowReads();
    void helpItemsGoThroughTheShell();
    void addressThatCannotBeOpenedIsTold_data();
    void addressThatCannotBeOpenedIsTold();
    void aboutAndSupportOpen();
    void settingsItemsOpenTheirWindows();
    void exitClosesWithBackup();
    void promptButtonsInScreenLanguage_data();
    void promptButtonsInScreenLanguage();
    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
    void menuStripFitsNarrowScreen_data();
    void menuStripFitsNarrowScreen();

private:
    // Gives null for an unknown name, so tests check the result where a missing item is possible.
    // main_ must have been started first, as init() leaves it empty.
    QAction *item(const QString &name) const;

    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<Tmain> main_;
};

// The main window is not started here, so that a test can still change prismsys, for example the
// language or an index, before startMain() reads the file.
void TestMenu::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<RunFolder>();
    QVERIFY(db_->ok());
    prompter_ = std::make_unique<ScriptedPrompter>();
}

// The main window goes first because it was started with the prompter and works on the database;
// the other two must outlive it.
void TestMenu::cleanup() {
    main_.reset();
    prompter_.reset();
    db_.reset();
}

QAction *TestMenu::item(const QString &name) const {
    return main_->findChild<QAction *>(name);
}

void TestMenu::captionsPerLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("th login") << "0"
                              << "mmlogin"
                              << "เริ่ม - เลิก";
    QTest::newRow("th detailed sale") << "0"
                                      << "mmpos_sql"
                                      << "P.O.S ละเอียด";
    QTest::newRow("th exit") << "0"
                             << "mmEXIT"
                             << "เ&ลิกการทำงาน ( EXIT )";
    QTest::newRow("en exit") << "1"
                             << "mmEXIT"
                             << "Exit";
    QTest::newRow("en customer") << "1"
                                 << "mmref_customer"
                                 << "Customer";
    QTest::newRow("en hidden purchases") << "1"
                                         << "mmrep_in_stock"
                                         << "IN STOCK";
    // The English menu is not translated throughout: this row and the six after it, up to the
    // sales report, expect Thai text. A change that fills in English captions has to change these
    // rows too.
    QTest::newRow("en pos include") << "1"
                                    << "mmpos_include"
                                    << "P.O.S โดยภาษีเหมาจ่าย";
    QTest::newRow("en pos tax") << "1"
                                << "pos_tax"
                                << "P.O.S โดยภาษีมูลค่าเพิ่ม";
    QTest::newRow("en buy no vat") << "1"
                                   << "mminstocknovat"
                                   << "ซื้อ โดยภาษีเหมาจ่าย";
    QTest::newRow("en buy vat") << "1"
                                << "mminstockvat"
                                << "ซื้อ โดยภาษีมูลค่าเพิ่ม";
    QTest::newRow("en sell no vat") << "1"
                                    << "mmsale_include"
                                    << "ขาย โดยภาษีเหมาจ่าย";
    QTest::newRow("en sell vat") << "1"
                                 << "mmsale_tax"
                                 << "ขาย โดยภาษีมูลค่าเพิ่ม";
    QTest::newRow("en sales by product") << "1"
                                         << "mmrep_out_stock_pro"
                                         << "รายงานการขาย กำหนดตามวันที่ / เวลา / พนักงานขาย - ลูกค้า /  สินค้า";
    QTest::newRow("lo staff") << "2"
                              << "mmref_sale"
                              << "ທະບຽນພະນັກງານ";
    QTest::newRow("lo login keeps") << "2"
                                    << "mmlogin1"
                                    << "Login / Logout";
    // The space at the end is part of the caption, which is compared exactly.
    QTest::newRow("lo detailed sale") << "2"
                                      << "mmpos_sql"
                                      << "P.O.S ";
    QTest::newRow("lo help") << "2"
                             << "mmabout"
                             << "Help";
    // No screen language has the setting 7, so the item keeps the text it was designed with. That
    // text differs from the Thai caption of the same item above, which tells "left alone" apart
    // from "set to Thai".
    QTest::newRow("other keeps design") << "7"
                                        << "mmpos_sql"
                                        << "POS แบบละเอียด";
}

void TestMenu::captionsPerLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    main_ = startMain(*prompter_);
    QCOMPARE(cglobal::Language, languageFromSetting(language));
    QVERIFY(item(name));
    QCOMPARE(item(name)->text(), caption);
}

// The start in English matters: if the menu were Thai already, the last two checks would pass
// without any fallback. Renaming the table makes the second reading of the language fail while the
// window is open.
void TestMenu::unreadableLanguageFallsBackToThai() {
    QVERIFY(db_->exec("update prismsys set langque = '1'"));
    main_ = startMain(*prompter_);
    QCOMPARE(item("mmEXIT")->text(), QString("Exit"));
    QVERIFY(db_->exec("alter table prismsys rename to prismsys_old"));
    main_->ApplyMenuLanguage();
    QCOMPARE(cglobal::Language, ScreenLanguage::Thai);
    QCOMPARE(item("mmEXIT")->text(), QString("เ&ลิกการทำงาน ( EXIT )"));
}

// A shop file made before the receipt-lot index has it once the program has started on it.
void TestMenu::startGivesAnOlderFileItsIndexes() {
    QVERIFY(db_->exec("drop index idx_order1_inv_lot"));
    main_ = startMain(*prompter_);
    QVERIFY(main_->startedOk());
    QCOMPARE(db_->value("select count(*) from sqlite_master where name = 'idx_order1_inv_lot'").toInt(), 1);
}

void TestMenu::everyItemIsNamedAndHiddenOnesStayHidden() {
    main_ = startMain(*prompter_);
    for (const QString &name : kLoginItems)
        QVERIFY2(item(name), qPrintable(name));
    // A hidden item must still exist, as other code and tests reach it by name. The existence test
    // stands first so that a missing item fails with its name instead of dereferencing null.
    for (const char *name : {"mmpos_sql", "mmsearch", "mmtools", "mmexport", "mmlan", "mmrep_profit", "mmrep_stockcard",
                             "mmrep_in_stock", "mmrep_out_stock", "mmcredit_note", "mmchoose_database"})
        QVERIFY2(item(name) && !item(name)->isVisible(), name);
    for (const char *name : {"mmlogin", "mmlogin1", "mmEXIT", "mmpos_quick", "mmpos_include", "mmrep_best_sale",
                             "mmrep_m_product", "mmabout_about", "mmwebpage", "N27", "mmbook"})
        QVERIFY2(item(name) && item(name)->isVisible(), name);
    // The tree: a sale item sits under its submenu, which sits under the POS menu.
    QVERIFY(item("mmpos_quick")->menu());
    QVERIFY(item("mmpos_quick")->menu()->actions().contains(item("pos_tax")));
    QVERIFY(item("mmpos")->menu()->actions().contains(item("mmpos_quick")));
    QVERIFY(main_->MainMenu1->actions().contains(item("mmpos")));
}

// Collects the names that menuItemEnabled() reports as disabled. If that says enabled but a
// visible action is greyed out, the name goes in with the words "shown disabled: " before it,
// which matches no expected name, so the comparison fails and shows which item disagrees. Hidden
// actions are judged by menuItemEnabled() alone.
static QSet<QString> disabledItems(const Tmain *w) {
    QSet<QString> out;
    for (const QAction *a : w->findChildren<QAction *>()) {
        // Actions without a name cannot be asked about by name, so they are left out.
        if (a->objectName().isEmpty())
            continue;
        if (!w->menuItemEnabled(a->objectName()))
            out.insert(a->objectName());
        else if (a->isVisible() && !a->isEnabled())
            out.insert("shown disabled: " + a->objectName());
    }
    return out;
}

void TestMenu::onlyFreeItemsBeforeLogin() {
    main_ = startMain(*prompter_);
    // Compared as whole sets, so the test fails both for a login item left open and for a free
    // item that was shut.
    QCOMPARE(disabledItems(main_.get()), QSet<QString>(kLoginItems.begin(), kLoginItems.end()));
    for (const char *name : {"mmlogin1", "mmEXIT", "mmbook", "N27", "mmwebpage", "mmabout_about", "mmpos", "mmback"})
        QVERIFY2(item(name)->isEnabled(), name);
}

void TestMenu::logoutDisablesTheLoginItemsAgain() {
    main_ = startMain(*prompter_);
    // A QPointer becomes null when its window is deleted, which is how the test can tell below
    // that logging out really removed the users window.
    QPointer<Tpassword_advance> users = logIn(*main_, "admin", "5860");
    QVERIFY(users);
    // No right opens the two hidden analysis items.
    QCOMPARE(disabledItems(main_.get()), QSet<QString>({"mmrep_ana_in", "mmrep_ana_out"}));
    users->Button3->click();
    // Deferred deletion waits for the event loop, which is not running inside a test function, so
    // the pending deletions are carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!users);
    QCOMPARE(disabledItems(main_.get()), QSet<QString>(kLoginItems.begin(), kLoginItems.end()));
    QCOMPARE(cglobal::UserType, 0);
}

void TestMenu::secondWindowRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("window");
    // The value DocMode must have once the item has been let through: for example, mminstockvat
    // sets 4.
    QTest::addColumn<int>("mode");
    QTest::newRow("quick sale, no vat") << "mmpos_include"
                                        << "pos" << 1;
    QTest::newRow("quick sale, vat") << "pos_tax"
                                     << "pos" << 2;
    QTest::newRow("goods receipt, no vat") << "mminstocknovat"
                                           << "instock" << 3;
    QTest::newRow("goods receipt, vat") << "mminstockvat"
                                        << "instock" << 4;
    QTest::newRow("sales document, no vat") << "mmsale_include"
                                            << "mobile" << 1;
    QTest::newRow("sales document, vat") << "mmsale_tax"
                                         << "mobile" << 2;
}

void TestMenu::secondWindowRefused() {
    QFETCH(QString, name);
    QFETCH(QString, window);
    QFETCH(int, mode);
    main_ = startMain(*prompter_);
    // Raises or clears the flag by which the program knows that such a window is open, so no real
    // window is needed. The one for the quick sale is a number, the other two are booleans.
    auto setOpen = [&](bool open) {
        if (window == "pos")
            cglobal::PosQuickOpen = open ? 1 : 0;
        else if (window == "mobile")
            cglobal::MobileOpen = open;
        else
            cglobal::InstockOpen = open;
    };
    setOpen(true);
    // No row expects 7, so finding it unchanged shows that the refused item stopped before setting
    // its mode. An item that wrote the mode first would change the document type under the window
    // already open.
    cglobal::DocMode = 7;
    item(name)->trigger();
    QCOMPARE(cglobal::DocMode, 7);
    QCOMPARE(prompter_->texts(), QStringList{"มีหน้านี้เปิดอยู่ ต้องปิดก่อน...."});

    // The same item again with the flag down: now the mode is set and nothing is said, so the
    // refusal above came from the flag and not from the item itself.
    setOpen(false);
    prompter_->clear();
    item(name)->trigger();
    QCOMPARE(cglobal::DocMode, mode);
    QVERIFY(prompter_->log.empty());
}

// The program-wide value a report or register item sets, read as text.
static QString kindValue(const QString &variable) {
    using namespace cglobal;
    if (variable == "BestReportKind")
        return QString::number(BestReportKind);
    if (variable == "TaxReportKind")
        return QString::number(TaxReportKind);
    if (variable == "LotSnReportKind")
        return LotSnReportKind;
    if (variable == "SalesReportMode")
        return SalesReportMode;
    if (variable == "PartFromMenu")
        return QString::number(PartFromMenu);
    // No row expects this text, so a misspelled variable name in the data fails the test instead
    // of passing unnoticed.
    return "?";
}

// The items of a row are triggered in order, and values[i] is what the variable must hold right
// after names[i]. Going back to the first item, as in 0, 1, 0, shows that it sets the value again
// and does not rely on the starting one.
void TestMenu::itemsSetWhatTheirWindowReads_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("best buy, then best sale") << QStringList{"mmrep_best_buy", "mmrep_best_sale", "mmrep_best_buy"}
                                              << "BestReportKind" << QStringList{"0", "1", "0"};
    QTest::newRow("tax reports") << QStringList{"mmrep_tax_out_stock", "mmrep_tax_in_stock"} << "TaxReportKind"
                                 << QStringList{"1", "0"};
    // The third item does not set this variable: after mmrep_out_stock_sn made it 1,
    // mmrep_in_stock leaves it at 1. In the product register row mmref_customer likewise leaves
    // PartFromMenu alone.
    QTest::newRow("lot reports") << QStringList{"mmrep_in_stock_sn", "mmrep_out_stock_sn", "mmrep_in_stock"}
                                 << "LotSnReportKind" << QStringList{"0", "1", "1"};
    QTest::newRow("sales by date") << QStringList{"mmrep_out_stock_date"} << "SalesReportMode" << QStringList{"1"};
    QTest::newRow("sales by product") << QStringList{"mmrep_out_stock_pro"} << "SalesReportMode" << QStringList{"1"};
    QTest::newRow("product register") << QStringList{"mmref_product", "mmref_customer"} << "PartFromMenu"
                                      << QStringList{"1", "1"};
}

void TestMenu::itemsSetWhatTheirWindowReads() {
    QFETCH(QStringList, names);
    QFETCH(QString, variable);
    QFETCH(QStringList, values);
    main_ = startMain(*prompter_);
    // Neither report kind is ever expected to be 5, so an item that fails to set its 0 cannot pass
    // by finding 0 there already.
    cglobal::BestReportKind = 5;
    cglobal::TaxReportKind = 5;
    // The items are enabled by hand, without a login, which keeps the users window and the rights
    // out of this test.
    for (const QString &name : names)
        main_->setMenuItemEnabled(name, true);
    for (int i = 0; i < names.size(); ++i) {
        item(names[i])->trigger();
        QCOMPARE(kindValue(variable), values[i]);
    }
    QVERIFY(prompter_->log.empty());
}

void TestMenu::helpItemsGoThroughTheShell() {
    RecordingShellOpener shell;
    main_ = startMain(*prompter_);
    item("mmbook")->trigger();
    item("N27")->trigger();
    item("mmwebpage")->trigger();
    QCOMPARE(shell.opened.size(), 3);
    QVERIFY(shell.opened[0].isLocalFile());
    QCOMPARE(shell.opened[0].toLocalFile(), QDir::current().absoluteFilePath("book_kestrom5.pdf"));
    // Accepts both http and https, since the test asks for a web address and not for one certain
    // scheme.
    for (int i : {1, 2})
        QVERIFY(shell.opened[i].scheme().startsWith("http"));
    QVERIFY(shell.opened[1] != shell.opened[2]);
    // The item shows the address it opens as its caption, so the two must change together.
    QCOMPARE(item("mmwebpage")->text(), shell.opened[2].toString());
}

void TestMenu::addressThatCannotBeOpenedIsTold_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("desktop");    // the desktop's own opener, which cannot find the manual here
    QTest::addColumn<QString>("message"); // %1: the manual's path or the web address
    QTest::newRow("manual missing, thai") << "0"
                                          << "mmbook" << true << "เปิด %1 ไม่ได้";
    QTest::newRow("manual missing, english") << "1"
                                             << "mmbook" << true << "Cannot open %1.";
    QTest::newRow("manual refused, lao") << "2"
                                         << "mmbook" << false << "ເປີດ %1 ບໍ່ໄດ້";
    QTest::newRow("form paper page refused") << "1"
                                             << "N27" << false << "Cannot open %1.";
    QTest::newRow("maker page refused") << "0"
                                        << "mmwebpage" << false << "เปิด %1 ไม่ได้";
}

// The desktop cannot open the manual or a web page: the user is told which, instead of nothing.
void TestMenu::addressThatCannotBeOpenedIsTold() {
    QFETCH(QString, language);
    QFETCH(QString, opener);
    QFETCH(bool, desktop);
    QFETCH(QString, message);
    // The column opener holds the name of the menu item. The manual is expected as a full path
    // with the separators of the platform, while the two web pages are expected exactly as their
    // functions give them.
    const QString address = opener == "mmbook"
                                ? QDir::toNativeSeparators(QDir::current().absoluteFilePath("book_kestrom5.pdf"))
                            : opener == "N27" ? FormPaperWebAddress()
                                              : MakerWebAddress();
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    main_ = startMain(*prompter_);
    DesktopShellOpener real;
    RecordingShellOpener refusing;
    // Makes this opener report failure while still recording what it was asked to open, which the
    // last check counts.
    refusing.accepts = false;
    if (desktop)
        setShellOpener(&real);
    item(opener)->trigger();
    // Taken back before the checks, because a failing QCOMPARE returns at once and would leave the
    // program pointing at an opener that dies with this function.
    setShellOpener(nullptr);
    QCOMPARE(prompter_->texts(), QStringList{message.arg(address)});
    QCOMPARE(prompter_->log[0].kind, QString("warning"));
    // With the desktop's opener in charge the refusing one must have seen nothing; otherwise it
    // must have been asked exactly once, with no second try after the refusal.
    QCOMPARE(refusing.opened.size(), desktop ? 0 : 1);
}

void TestMenu::aboutAndSupportOpen() {
    main_ = startMain(*prompter_);
    item("mmabout_about")->trigger();
    QPointer<TAboutMe> first = forms::AboutMe;
    QVERIFY(first && first->isVisible());
    first->close();
    item("mmabout_about")->trigger();
    QVERIFY(forms::AboutMe != first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first); // closing only hides it
    QVERIFY(!first->isVisible());

    // This window behaves the other way from the one above: closing it deletes it, so its pointer
    // is null once the deferred deletions have run. Its item is hidden in the menu, yet it can
    // still be triggered.
    item("mmlan")->trigger();
    QPointer<TAdvice> advice = forms::Advice;
    QVERIFY(advice && advice->isVisible());
    QCOMPARE(advice->windowTitle(), QString(" การให้คำปรึกษา"));
    advice->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!advice);
}

void TestMenu::settingsItemsOpenTheirWindows() {
    main_ = startMain(*prompter_);
    QVERIFY(logIn(*main_, "admin", "5860"));
    item("mmref_office")->trigger();
    QVERIFY(forms::Ref_Office_Sql && forms::Ref_Office_Sql->isVisible());
    item("mmref_sys")->trigger();
    QVERIFY(forms::Ref_Sys_Sql && forms::Ref_Sys_Sql->isVisible());
    item("mmCheck_Head")->trigger();
    // The test makes the window that start-up would have made and registers it in forms, so the
    // item has something to find. Comparing the pointers then shows whether it was reused.
    QVERIFY(forms::check_head && forms::check_head->isVisible());
    // The print-settings window made at start-up is shown again, not made anew.
    QPointer<TRef_Print> print = new TRef_Print(main_.get());
    forms::Ref_Print = print;
    item("mmref_print")->trigger();
    QCOMPARE(forms::Ref_Print.data(), print.data());
    QVERIFY(print->isVisible());
    for (QWidget *w :
         std::initializer_list<QWidget *>{forms::Ref_Office_Sql, forms::Ref_Sys_Sql, forms::check_head, print})
        w->close();
}

void TestMenu::exitClosesWithBackup() {
    main_ = startMain(*prompter_);
    main_->show();
    item("mmEXIT")->trigger();
    QVERIFY(!main_->isVisible());
    QCOMPARE(prompter_->log.size(), std::size_t(1));
    // Only the beginning is compared, character for character and including the \r, as the rest of
    // the message is of no interest here.
    QVERIFY(prompter_->last().startsWith("*** การ  Backup ข้้อมูล\rระบบได้ทำการ Backup"));
    // The message alone would not prove a backup, so the file is looked for under the name that
    // belongs to today's date.
    QVERIFY(QFile::exists(BackupFolder() + BackupFileName(QDate::currentDate())));
}

void TestMenu::promptButtonsInScreenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions"); // Yes, No, OK, Cancel
    QTest::newRow("thai") << "0" << QStringList{"ใช่", "ไม่ใช่", "ตกลง", "ยกเลิก"};
    QTest::newRow("english") << "1" << QStringList{"Yes", "No", "OK", "Cancel"};
    QTest::newRow("lao") << "2" << QStringList{"ແມ່ນ", "ບໍ່ແມ່ນ", "ຕົກລົງ", "ຍົກເລີກ"};
}

// No main window is started: the language is set directly, and the boxes are built but not shown,
// so their captions can be read without anyone having to answer them. The caller owns the boxes,
// hence the unique_ptr.
void TestMenu::promptButtonsInScreenLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    cglobal::Language = languageFromSetting(language);
    std::unique_ptr<QMessageBox> question(
        NewPromptBox(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(question->button(QMessageBox::Yes)->text(), captions[0]);
    QCOMPARE(question->button(QMessageBox::No)->text(), captions[1]);
    std::unique_ptr<QMessageBox> info(NewPromptBox(QMessageBox::Information, "t", "i", QMessageBox::Ok));
    QCOMPARE(info->button(QMessageBox::Ok)->text(), captions[2]);
    std::unique_ptr<QInputDialog> input(NewInputBox("t", "label", QString(), false));
    QCOMPARE(input->okButtonText(), captions[2]);
    QCOMPARE(input->cancelButtonText(), captions[3]);

    // Before the screen language is known (start-up) Qt's own captions stay.
    cglobal::Language = ScreenLanguage::Unknown;
    QVERIFY(PromptButtonText(QMessageBox::Yes).isEmpty());
}

void TestMenu::everyWindowFitsTheScreen_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opener"); // the menu item that opens the window
    QTest::addColumn<bool>("admin");     // the users window widens for an administrator
    // The first text names the row, the second is the item that opens the window. The 13 windows
    // and the extra administrator row, in three languages, give 42 rows.
    const std::pair<const char *, const char *> windows[] = {
        {"users", "mmlogin1"},
        {"counter repair", "mmCheck_Head"},
        {"product register", "mmref_product"},
        {"label texts", "mmref_how"},
        {"customer register", "mmref_customer"},
        {"supplier register", "mmref_supply"},
        {"staff register", "mmref_sale"},
        {"price levels", "mmref_scale"},
        {"print settings", "mmref_print"},
        {"company", "mmref_office"},
        {"system settings", "mmref_sys"},
        {"about", "mmabout_about"},
        {"support", "mmlan"},
    };
    for (const auto &[language, suffix] : {std::pair{"0", " th"}, std::pair{"1", " en"}, std::pair{"2", " lo"}}) {
        for (const auto &[name, item] : windows)
            QTest::newRow((QByteArray(name) + suffix).constData()) << language << item << false;
        QTest::newRow((QByteArray("users, administrator") + suffix).constData()) << language << "mmlogin1" << true;
    }
}

// On a 1366 x 768 screen, less a title bar and the desktop's panel, every window is seen whole, and
// none insists on being larger.
void TestMenu::everyWindowFitsTheScreen() {
    QFETCH(QString, language);
    QFETCH(QString, opener);
    QFETCH(bool, admin);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    // Windows left open by earlier tests, such as one that hides instead of being deleted, would
    // otherwise be counted among those opened here, and exactly one is expected.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_ = startMain(*prompter_);
    QPointer<Tpassword_advance> users = logIn(*main_, "admin", "5860");
    QVERIFY(users);
    // Logging in leaves the users window open as the administrator sees it, which is just what the
    // administrator rows measure. The others close it, wait until it is deleted and then open
    // their own window, so that no second window remains.
    if (!admin) {
        users->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        item(opener)->trigger();
    }
    QList<QPointer<QWidget>> opened;
    // Menus are top-level widgets too, so they are left out along with the main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != main_.get() && !qobject_cast<QMenu *>(w))
            opened << w;
    // A failing check returns from the function early, and the guard still closes the window then,
    // so it cannot disturb the next row. The pointers are tested because a window may already have
    // deleted itself.
    const auto closeOpened = qScopeGuard([&opened] {
        for (QWidget *w : std::as_const(opened))
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    QCOMPARE(opened.size(), qsizetype(1));
    QWidget *w = opened.first();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString name = QString::fromLatin1(w->metaObject()->className());
    // The 1366 x 768 screen less a title bar and the desktop's panel.
    const QSize room = RoomOnScreen(w);
    // Makes sure the test runs on the small screen set up in main(): on a larger one the size
    // checks below would pass without proving anything.
    QVERIFY(room.width() < 1366 && room.height() < 768);
    const auto fits = [&room](const QSize &s) { return s.width() <= room.width() && s.height() <= room.height(); };
    QVERIFY2(fits(w->size()), qPrintable(QStringLiteral("%1 %2x%3").arg(name).arg(w->width()).arg(w->height())));
    QVERIFY2(fits(w->minimumSize()), qPrintable(name));
    // A window may set no minimum itself and still be held open by its layout, so both are
    // measured. Without a layout the size is QSize(), which is -1 by -1 and therefore fits.
    const QSize least = w->layout() ? w->layout()->totalMinimumSize() : QSize();
    QVERIFY2(fits(least),
             qPrintable(QStringLiteral("%1 at least %2x%3").arg(name).arg(least.width()).arg(least.height())));
}

void TestMenu::menuStripFitsNarrowScreen_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("thai") << "0";
    QTest::newRow("english") << "1";
    QTest::newRow("lao") << "2";
}

// On a 1024 x 768 screen the strip and every menu on it are in sight, none behind an overflow button.
void TestMenu::menuStripFitsNarrowScreen() {
    QFETCH(QString, language);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    main_ = startMain(*prompter_);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    // right() is the last column inside the frame, so on a screen 1024 wide the highest value
    // allowed is 1023.
    QVERIFY(main_->frameGeometry().right() < 1024);
    QVERIFY(main_->minimumSizeHint().width() <= 1024);
    QVERIFY(main_->height() < 100);
    // Takes the window from where it stands to the right edge of a 1024 screen: at x = 10, for
    // example, it becomes 1014 wide. The real screen here is wider, so the narrow one has to be
    // imitated this way.
    main_->resize(1024 - main_->x(), main_->height());
    for (QAction *menu : main_->MainMenu1->actions()) {
        if (!menu->isVisible())
            continue;
        // A menu that finds no room on the strip has an empty rectangle or one reaching outside
        // the bar, and either fails the check. Hidden menus were skipped above because they have
        // no place there.
        const QRect r = main_->MainMenu1->actionGeometry(menu);
        QVERIFY2(!r.isEmpty() && main_->MainMenu1->rect().contains(r), qPrintable(menu->text()));
    }
}

// The windows are tried on the smallest screen the shops use, 1366 x 768, not on the test platform's.
int main(int argc, char **argv) {
    // QTEST_MAIN would start the program on the platform's own screen, so this file brings its own
    // main. The test object is made inside the callback, which RunOnScreen() runs once the screen
    // is set up.
    return RunOnScreen(argc, argv, QRect(0, 0, 1366, 768), [](int argc, char **argv) {
        TestMenu test;
        // QTEST_MAIN would do this by itself; with a hand-written main it has to be called so that
        // the test library knows where the source lies.
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_menu.moc"
