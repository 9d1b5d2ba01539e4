/*
 * Checks login, menu rights and the upkeep of users through the users window, Tpassword_advance,
 * opened from a main window on a fresh database. Staff live in the table sale and users in market,
 * tied together by the staff code. init() starts the main window, a test adds its rows with
 * addStaff() and addUser(), and login() then leaves the users window in w_. What happened is read
 * from the cglobal variables, the main window's menu, the window's controls and the market table.
 * Rows must be added before the login when the window is to list them, and messages are taken from
 * prompter_.
 */
#include "app/cmain.h"
#include "app/cpassword_advance.h"
#include "appfixtures.h"
#include "captionfit.h"
#include "core/cglobal.h"
#include "core/users.h"
#include "platform/recordingshellopener.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

// Rights are counted in two ways here: from 1 in the columns ac1 to ac30 and from 0 in
// rightsBoxes. Right 6 is therefore column ac6 and rightsBoxes[5], and right 30 is
// rightsBoxes[29].
class TestUsers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void adminLoginEnablesEverythingAndShowsUsers();
    void loginIgnoresLetterCase_data();
    void loginIgnoresLetterCase();
    void loginEnablesExactlyTheUsersRights_data();
    void loginEnablesExactlyTheUsersRights();
    void failedLoginChangesNothing_data();
    void failedLoginChangesNothing();
    void lowerStaffCodeWinsASharedLogin();
    void userWithoutStaffRowStaysLoggedIn();
    void addRefusedByTheChecks_data();
    void addRefusedByTheChecks();
    void addWritesTheUserAndRights();
    void quoteInEveryTypedBox();
    void editRewritesOnlyThatUser();
    void cancelRestoresTheUserOnScreen();
    void lastAdministratorCannotBeDeleted();
    void deleteAsksAndRemovesOnlyThatUser();
    void browsingAppliesTheRowsRights();
    void selectAllToggles();
    void staffSearchFillsCodeAndName();
    void captionsInTheScreenLanguage_data();
    void captionsInTheScreenLanguage();
    void addByKeysInTheScreenLanguage_data();
    void addByKeysInTheScreenLanguage();
    void enterMovesTheFocus_data();
    void enterMovesTheFocus();
    void enterTwiceAfterThePasswordLogsIn();
    void helpPictureOpensTheManualPage();

private:
    void addStaff(const QString &no, const QString &name);
    void addUser(const QString &perNo, const QString &login, const QString &password, const QString &type,
                 const QList<int> &granted, const QString &name = QString());
    Tpassword_advance *openUsers();
    void login(const QString &name, const QString &password);
    QSet<QString> enabledLoginItems() const;
    // A fresh run folder holds one user, the administrator with staff code 001, so 1 means that
    // nothing was added.
    int userCount() const { return db_->value("select count(*) from market").toInt(); }

    std::unique_ptr<RunFolder> db_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<Tmain> main_;
    // Not an owner: the pointer turns null by itself when the window is deleted, so cleanup() can
    // delete it whether or not a test did so already.
    QPointer<Tpassword_advance> w_;
};

// The order matters: the main window reads the database as it starts and says its messages through
// the prompter, so both must exist first.
void TestUsers::init() {
    cglobal::ResetGlobals();
    db_ = std::make_unique<RunFolder>();
    QVERIFY(db_->ok());
    prompter_ = std::make_unique<ScriptedPrompter>();
    main_ = startMain(*prompter_);
    QVERIFY(main_->startedOk());
}

// Takes things down in the reverse order of init(), the users window first, so that neither window
// outlives the prompter or the folder. Deleting a null w_ does nothing.
void TestUsers::cleanup() {
    delete w_;
    main_.reset();
    prompter_.reset();
    db_.reset();
}

// A check that fails in a helper like this one returns from the helper alone; the test is marked
// as failed but its next lines still run.
void TestUsers::addStaff(const QString &no, const QString &name) {
    QVERIFY(db_->exec("insert into sale (sale_no, sale_name) values (?, ?)", {no, name}));
}

// Builds one insert with 35 values: the five named columns and then a 0 or 1 for each of the
// thirty rights. For granted {6, 15}, ac6 and ac15 get 1 and the others 0. Going through this
// helper skips the checks that the window makes, so it can store shared logins and users without a
// staff row.
void TestUsers::addUser(const QString &perNo, const QString &login, const QString &password, const QString &type,
                        const QList<int> &granted, const QString &name) {
    QStringList sets;
    QVariantList values{perNo, login, password, type, name};
    for (int i = 1; i <= 30; ++i) {
        sets << QString("ac%1").arg(i);
        values << (granted.contains(i) ? 1 : 0);
    }
    // The column names, the placeholders and the values must stay in the same order and number: 5
    // + 30 of each.
    QVERIFY(db_->exec("insert into market (per_no, usrname, passwd, type_user, name, " + sets.join(',') +
                          ") values (?,?,?,?,?" + QString(",?").repeated(30) + ")",
                      values));
}

// Opens the window from the menu without logging in, and finds it through the global form pointer
// that is set by then.
Tpassword_advance *TestUsers::openUsers() {
    main_->findChild<QAction *>("mmlogin1")->trigger();
    w_ = forms::password_advance;
    return w_;
}

// Also serves for logins that are meant to fail: w_ is set either way, and the test looks at the
// outcome.
void TestUsers::login(const QString &name, const QString &password) {
    w_ = logIn(*main_, name, password);
}

// Gathers what is open into a set, so that a comparison fails for an item too many as well as for
// one missing. The POS menu is asked for separately and added under its own name.
QSet<QString> TestUsers::enabledLoginItems() const {
    QSet<QString> out;
    for (const QString &name : kLoginItems)
        if (main_->menuItemEnabled(name))
            out.insert(name);
    if (main_->menuItemEnabled("mmpos"))
        out.insert("mmpos");
    return out;
}

void TestUsers::adminLoginEnablesEverythingAndShowsUsers() {
    login("admin", "5860");
    QSet<QString> all(kLoginItems.begin(), kLoginItems.end());
    all.insert("mmpos");
    // The two names are taken out of the expected set, so the test also fails if an
    // administrator's login opens them.
    all -= QSet<QString>{"mmrep_ana_in", "mmrep_ana_out"}; // no right reaches these two
    QCOMPARE(enabledLoginItems(), all);
    QCOMPARE(cglobal::UserType, 1);
    QCOMPARE(cglobal::LoginPerNo, QString("001"));
    QCOMPARE(cglobal::LoginName, QString("ผู้ดูแลระบบ"));
    QCOMPARE(cglobal::SalespersonNo, QString("001"));
    QCOMPARE(cglobal::EditPermission, 1);
    // The wide window has the panel for keeping users; a login of type 2 leaves it at 204.
    QCOMPARE(w_->width(), 792);
    QCOMPARE(w_->Label9->text(), QString("Hello ผู้ดูแลระบบ"));
    QCOMPARE(w_->Label14->text(), QString("001 : ผู้ดูแลระบบ"));
    QVERIFY(!w_->Button2->isHidden());
    QCOMPARE(w_->windowTitle(), QString("Login -- Logout"));
    // After the login the panel shows the administrator's own row, with the last right ticked.
    QCOMPARE(w_->Edit4->text(), QString("admin"));
    QVERIFY(w_->rightsBoxes[29]->isChecked());
}

// The first row uses the user already in the database, the second one added with mixed case in
// both name and password.
void TestUsers::loginIgnoresLetterCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("capitals") << "ADMIN"
                              << "5860";
    QTest::newRow("mixed") << "sOmChai"
                           << "SECRET";
}

void TestUsers::loginIgnoresLetterCase() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    addStaff("002", "สมชาย");
    addUser("002", "Somchai", "Secret", "2", {6});
    login(name, password);
    // The type is 0 while nobody is logged in, as the failed logins below confirm.
    QVERIFY(cglobal::UserType != 0);
    QVERIFY(!cglobal::LoginPerNo.isEmpty());
}

// One right may open several items: right 15 alone opens three. The row with right 9, whose box
// reads "Edit Sale" in English, is the one that expects the edit permission as 1; that right has
// no menu item of its own among those listed.
void TestUsers::loginEnablesExactlyTheUsersRights_data() {
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<int>("editPermission");
    QTest::newRow("nothing") << QList<int>{} << QStringList{} << 0;
    QTest::newRow("buying") << QList<int>{6} << QStringList{"mminstock"} << 0;
    QTest::newRow("pos") << QList<int>{15} << QStringList{"mmpos", "mmpos_quick", "mmpos_sql"} << 0;
    QTest::newRow("drawer and reports") << QList<int>{7, 26, 9}
                                        << QStringList{"mmcash", "mmcashdrawer", "mmrep_buy", "mmrep_sale"} << 1;
    QTest::newRow("products and settings")
        << QList<int>{16, 24, 20} << QStringList{"mmref_product", "mmref_how",   "mmproduct_group", "mmref_sys",
                                                 "mmref_exc_mon", "mmref_scale", "mmref_scale_mix"}
        << 0;
}

// Logs in a user of type 2 who holds just the granted rights and compares the complete set of open
// items with the expected one.
void TestUsers::loginEnablesExactlyTheUsersRights() {
    QFETCH(QList<int>, granted);
    QFETCH(QStringList, enabled);
    QFETCH(int, editPermission);
    addStaff("002", "สมชาย");
    addUser("002", "somchai", "1234", "2", granted, "Somchai");
    login("somchai", "1234");
    QSet<QString> expected(enabled.begin(), enabled.end());
    // Without the POS right the POS menu itself is closed; every other free item stays open.
    if (!granted.contains(15))
        QVERIFY(!main_->menuItemEnabled("mmpos"));
    else
        QVERIFY(main_->findChild<QAction *>("mmpos")->isEnabled());
    QCOMPARE(enabledLoginItems(), expected);
    QCOMPARE(cglobal::EditPermission, editPermission);
    QCOMPARE(cglobal::UserType, 2);
    QCOMPARE(w_->width(), 204); // the users panel is for administrators
    QCOMPARE(w_->Label9->text(), QString("Hello Somchai"));
}

// The rows with quotes would change the meaning of a query put together from typed text; here they
// have to count as ordinary wrong names and passwords. The empty row must not match anything
// either.
void TestUsers::failedLoginChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "admin"
                                    << "5861";
    QTest::newRow("quote in both") << "' or '1'='1"
                                   << "' or '1'='1";
    QTest::newRow("quote in password") << "admin"
                                       << "x' or passwd <> '";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUsers::failedLoginChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    // The state of every action is noted before the login, so that each can be compared
    // afterwards, and not just those that a login is known to change.
    QHash<QString, bool> before;
    for (QAction *a : main_->findChildren<QAction *>())
        before.insert(a->objectName(), main_->menuItemEnabled(a->objectName()));
    login(name, password);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(main_->menuItemEnabled(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(cglobal::UserType, 0);
    QVERIFY(cglobal::LoginPerNo.isEmpty());
    QVERIFY(w_->Label9->text().isEmpty());
    QVERIFY(w_->Button2->isHidden());
    QCOMPARE(w_->width(), 204);
    // A failed login is silent: no message, no greeting, and the window stays narrow.
    QVERIFY(prompter_->log.empty());
    QCOMPARE(userCount(), 1);
}

void TestUsers::lowerStaffCodeWinsASharedLogin() {
    // Code 010 is stored before 002, so taking the first row in order of insertion would pick the
    // wrong user. The two hold different rights, 6 and 8, so the menu shows as well whose rights
    // were applied.
    addStaff("010", "สิบ");
    addStaff("002", "สอง");
    addUser("010", "shop", "pw", "2", {6});
    addUser("002", "shop", "pw", "2", {8});
    login("shop", "pw");
    QCOMPARE(cglobal::LoginPerNo, QString("002"));
    QCOMPARE(cglobal::SalespersonName, QString("สอง"));
    QVERIFY(main_->menuItemEnabled("mmoutstock"));
    QVERIFY(!main_->menuItemEnabled("mminstock"));
}

// The code 099 is in market but not in sale. The message is said, yet the login stands: type, code
// and rights are set, while the name, the greeting and the button to go on stay away.
void TestUsers::userWithoutStaffRowStaysLoggedIn() {
    addUser("099", "ghost", "pw", "2", {8});
    login("ghost", "pw");
    QCOMPARE(prompter_->texts(),
             QStringList{"ไม่มีพนักงาน 099  ใน ทะเบียนอ้างอิง พนักงาน... เลือกพนักงานคนอื่น หรือต้องไปเพิ่มข้อมูลก่อน..."});
    QCOMPARE(cglobal::UserType, 2);
    QCOMPARE(cglobal::LoginPerNo, QString("099"));
    QVERIFY(cglobal::LoginName.isEmpty());
    QVERIFY(main_->menuItemEnabled("mmoutstock"));
    QVERIFY(w_->Label9->text().isEmpty());
    QVERIFY(w_->Label14->text().isEmpty());
    QVERIFY(w_->Button2->isHidden());
}

// Every row breaks one check and keeps the other boxes in order. The last pair, "pw" and "pW",
// differs by case alone: the two typed passwords must match exactly, although a login ignores
// case.
void TestUsers::addRefusedByTheChecks_data() {
    QTest::addColumn<QString>("staff");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown staff") << "777"
                                   << "new"
                                   << "pw"
                                   << "pw"
                                   << "ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน...";
    QTest::newRow("staff has a login") << "001"
                                       << "new"
                                       << "pw"
                                       << "pw"
                                       << "รหัสพนักงานนี้มีอยู่ใน ทะเบียน Login แล้ว...";
    QTest::newRow("empty login name") << "002"
                                      << ""
                                      << "pw"
                                      << "pw"
                                      << "";
    QTest::newRow("passwords differ") << "002"
                                      << "new"
                                      << "pw"
                                      << "pW"
                                      << "รหัสไม่เหมือนกัน ลองอีกครั้ง";
}

void TestUsers::addRefusedByTheChecks() {
    QFETCH(QString, staff);
    QFETCH(QString, loginName);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, message);
    // Staff 002 has no login yet, so the rows using it pass the staff checks and reach the check
    // they are about.
    addStaff("002", "สมชาย");
    login("admin", "5860");
    // Button10 begins an Add and Button6 saves it.
    w_->Button10->click();
    w_->Edit7->setText(staff);
    w_->Edit4->setText(loginName);
    w_->Edit5->setText(password);
    w_->Edit6->setText(again);
    w_->Button6->click();
    // An empty expected message means that nothing may be said at all: a missing login name is
    // refused without a word.
    QCOMPARE(prompter_->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(userCount(), 1);
    // After a refusal the window stays in the Add with saving still possible, so that the entry
    // can be corrected.
    QCOMPARE(w_->editState(), QString("add"));
    QVERIFY(w_->Button6->isEnabled());
}

void TestUsers::addWritesTheUserAndRights() {
    addStaff("002", "สมชาย");
    login("admin", "5860");
    w_->Button10->click();
    // The administrator's ticks were on screen a moment ago; a new user must start without them.
    QVERIFY(!w_->rightsBoxes[0]->isChecked());
    w_->Edit7->setText("002");
    w_->Edit9->setText("สมชาย ใจดี");
    w_->Edit4->setText("somchai");
    w_->Edit5->setText("1234");
    w_->Edit6->setText("1234");
    // The group counts from 0 and the column from 1, so index 1 is stored as type 2.
    w_->RadioGroup2->setItemIndex(1);
    w_->rightsBoxes[5]->setChecked(true);
    w_->rightsBoxes[14]->setChecked(true);
    w_->Button6->click();
    QVERIFY(prompter_->log.empty());
    QCOMPARE(w_->editState(), QString("normal"));
    QCOMPARE(userCount(), 2);
    QCOMPARE(db_->value("select name || '|' || usrname || '|' || passwd || '|' || type_user from market where per_no = "
                        "'002'")
                 .toString(),
             QString("สมชาย ใจดี|somchai|1234|2"));
    // A sum of 2 means that both flags are 1. The second sum, over all thirty columns, is 2 as
    // well, so no other right was stored.
    QCOMPARE(db_->value("select ac6 + ac15 from market where per_no = '002'").toInt(), 2);
    QStringList flags;
    for (int i = 1; i <= 30; ++i)
        flags << QString("ac%1").arg(i);
    QCOMPARE(db_->value("select " + flags.join('+') + " from market where per_no = '002'").toInt(), 2);
    QVERIFY(w_->Edit7->isReadOnly());
    // The window has moved to the new user's row and its list already contains it.
    QCOMPARE(w_->users()[w_->currentRow()].perNo, QString("002"));
}

// Puts an apostrophe into the staff code, both names, the login name and the password. Saving,
// finding the staff row and logging in must each treat it as part of the text.
void TestUsers::quoteInEveryTypedBox() {
    addStaff("O'1", "D'Arcy");
    login("admin", "5860");
    w_->Button10->click();
    w_->Edit7->setText("O'1");
    w_->Edit9->setText("D'Arcy's");
    w_->Edit4->setText("o'neil");
    w_->Edit5->setText("p'w");
    w_->Edit6->setText("p'w");
    w_->RadioGroup2->setItemIndex(1);
    w_->rightsBoxes[7]->setChecked(true);
    w_->Button6->click();
    QVERIFY2(prompter_->log.empty(), qPrintable(prompter_->last()));
    QCOMPARE(
        db_->value("select name || '|' || usrname || '|' || passwd from market where per_no = ?", {"O'1"}).toString(),
        QString("D'Arcy's|o'neil|p'w"));
    // The window still belongs to the administrator's login; deleting it makes the next login
    // start from a new one.
    delete w_;
    // Typed in capitals, so that ignoring case is tried together with the apostrophes.
    login("O'NEIL", "P'W");
    QCOMPARE(cglobal::LoginPerNo, QString("O'1"));
    QCOMPARE(cglobal::SalespersonName, QString("D'Arcy"));
    QVERIFY(main_->menuItemEnabled("mmoutstock"));
}

// Both users share a login name, so an update that went by this name instead of the staff code
// would change the two of them.
void TestUsers::editRewritesOnlyThatUser() {
    addStaff("002", "สอง");
    addStaff("003", "สาม");
    addUser("002", "shared", "a", "2", {6}, "Two");
    addUser("003", "shared", "b", "2", {8}, "Three");
    login("admin", "5860");
    w_->navNext->click();
    QCOMPARE(w_->Edit7->text(), QString("002"));
    w_->Button5->click();
    QCOMPARE(w_->editState(), QString("edit"));
    w_->Edit9->setText("Two's new name");
    // The repeated password has to be typed for an edit too; Edit5 is left untouched.
    w_->Edit6->setText("a");
    w_->rightsBoxes[0]->setChecked(true);
    w_->Button6->click();
    QVERIFY(prompter_->log.empty());
    // Name and flag are read as one text: the new name followed by 1. For the other user "Three",
    // 0 and "b" must be unchanged.
    QCOMPARE(db_->value("select name || ac1 from market where per_no = '002'").toString(), QString("Two's new name1"));
    QCOMPARE(db_->value("select name || ac1 || passwd from market where per_no = '003'").toString(),
             QString("Three0b"));
    QCOMPARE(userCount(), 3);
}

// Cancelling drops the typed 999, reads user 001 back with its ticks, and closes saving again.
void TestUsers::cancelRestoresTheUserOnScreen() {
    login("admin", "5860");
    w_->Button10->click();
    w_->Edit7->setText("999");
    w_->Button7->click();
    QCOMPARE(w_->editState(), QString("normal"));
    QCOMPARE(w_->Edit7->text(), QString("001"));
    QVERIFY(w_->rightsBoxes[0]->isChecked());
    QVERIFY(!w_->Button6->isEnabled());
    QCOMPARE(userCount(), 1);
}

void TestUsers::lastAdministratorCannotBeDeleted() {
    addStaff("002", "สอง");
    // The second user is of type 2 and so does not count as an administrator who would remain.
    addUser("002", "clerk", "pw", "2", {});
    login("admin", "5860");
    // A yes is ready, but the single message expected below is the refusal, so the question must
    // not have been asked.
    prompter_->answers = {true};
    w_->Button4->click();
    QCOMPARE(prompter_->texts(), QStringList{"ไม่สามารถลบข้อมูลได้...  ผู้ใช้งาน ระดับ Admin (ระดับ 1) มีเพียง USER เดียว ..."});
    QCOMPARE(userCount(), 2);
}

// Follows a deletion through three tries: answered with no, answered with yes, and refused because
// one administrator is left.
void TestUsers::deleteAsksAndRemovesOnlyThatUser() {
    addStaff("002", "สอง");
    addUser("002", "boss", "pw", "1", {1, 2});
    login("admin", "5860");
    // Two administrators: either may go. No keeps it.
    prompter_->answers = {false};
    w_->Button4->click();
    QCOMPARE(prompter_->texts(), QStringList{"ต้องการลบข้อมูลนี้ ?"});
    QCOMPARE(userCount(), 2);

    prompter_->clear();
    prompter_->answers = {true};
    w_->Button4->click();
    // The user who is logged in may be deleted as well; the row of 002 then takes its place on
    // screen.
    QCOMPARE(db_->value("select group_concat(usrname) from market").toString(), QString("boss"));
    QCOMPARE(w_->Edit7->text(), QString("002"));
    // The row now on screen had its rights applied.
    QVERIFY(main_->menuItemEnabled("mmCheck_Head"));
    QVERIFY(!main_->menuItemEnabled("mminstock"));

    // Deleting 001 left one administrator, so the same button now refuses.
    prompter_->clear();
    w_->Button4->click();
    QCOMPARE(prompter_->log.size(), std::size_t(1));
    QVERIFY(prompter_->last().startsWith("ไม่สามารถลบข้อมูลได้"));
    QCOMPARE(userCount(), 1);
}

// Moving to another user in the window gives the main menu that user's rights, though the
// administrator is the one who logged in.
void TestUsers::browsingAppliesTheRowsRights() {
    addStaff("002", "สอง");
    addUser("002", "clerk", "pw", "2", {8});
    login("admin", "5860");
    w_->navNext->click();
    QCOMPARE(w_->Edit4->text(), QString("clerk"));
    QCOMPARE(w_->RadioGroup2->itemIndex(), 1);
    QVERIFY(w_->rightsBoxes[7]->isChecked());
    QVERIFY(!w_->rightsBoxes[0]->isChecked());
    // Withholding the POS right closes only the POS menu: its items keep the administrator's state.
    const QSet<QString> clerk{"mmoutstock", "mmpos_quick", "mmpos_sql"};
    QCOMPARE(enabledLoginItems(), clerk);
    w_->close();
    // Closing the window does not bring the administrator's rights back: the menu stays as the
    // last row shown left it.
    QCOMPARE(enabledLoginItems(), clerk);
}

// The caption names what the next click will do, so it changes to the opposite text once every box
// is ticked.
void TestUsers::selectAllToggles() {
    login("admin", "5860");
    w_->Button10->click();
    QVERIFY(w_->CheckBox51->isEnabled());
    w_->CheckBox51->click();
    QCOMPARE(w_->CheckBox51->text(), QString("ไม่เลือกทั้งหมด"));
    for (QCheckBox *box : w_->rightsBoxes)
        QVERIFY(box->isChecked());
    w_->CheckBox51->click();
    QCOMPARE(w_->CheckBox51->text(), QString("เลือกทั้งหมด"));
    for (QCheckBox *box : w_->rightsBoxes)
        QVERIFY(!box->isChecked());
}

// Enter in the search box runs the search and Button9 takes over the row found. Typing "mal" finds
// "Malee", so part of a name in any case is enough.
void TestUsers::staffSearchFillsCodeAndName() {
    addStaff("002", "สมชาย");
    addStaff("003", "Malee");
    login("admin", "5860");
    w_->Button10->click();
    w_->Button8->click();
    QVERIFY(w_->Panel4->isVisible());
    w_->RadioGroup1->setItemIndex(1);
    w_->Edit8->setText("mal");
    QTest::keyClick(w_->Edit8, Qt::Key_Return);
    w_->Button9->click();
    QVERIFY(!w_->Panel4->isVisible());
    QCOMPARE(w_->Edit7->text(), QString("003"));
    QCOMPARE(w_->Edit9->text(), QString("Malee"));
}

void TestUsers::captionsInTheScreenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("shown"); // the cash-drawer and sale-edit rights, the user-type group, Add
    QTest::newRow("th") << "0" << QStringList{"เปิดลิ้นชักเก็บเงิน", "แก้ไขการ ขาย - จำหน่าย", " ประเภท USER ", "เพิ่ม"};
    QTest::newRow("en") << "1" << QStringList{"Open Cashdrawer", "Edit Sale", " User Type ", "&Add"};
    QTest::newRow("lo") << "2" << QStringList{"ເປີດລີ້ນຊັກເກັບເງິນ", "ແກ້ໄຂການ ຂາຍ - ຈຳຫນ່າຍ", " ປະເພດ USER ", "ເພີ່ມ"};
}

// Every caption of the users window, its staff search and its thirty rights included, has a text in the
// screen language: none is empty, and the English and Lao screens show no Thai. The rights keep their
// order: the English boxes are those of the rights table.
void TestUsers::captionsInTheScreenLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, shown);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    // The main window started in init() with the language stored then, so the new one has to be
    // applied by hand.
    main_->ApplyMenuLanguage();
    login("admin", "5860");
    QVERIFY(w_);
    QCOMPARE((QStringList{w_->rightsBoxes[6]->text(), w_->rightsBoxes[8]->text(), w_->RadioGroup2->title(),
                          w_->Button10->text()}),
             shown);
    // Two captions checked in English alone; box 5 belongs to ac6, the right that opens mminstock.
    if (language == "1") {
        QCOMPARE(w_->rightsBoxes[5]->text(), QString("In Stock <Buy>"));
        QCOMPARE(w_->Button2->text(), QString("GO"));
    }
    // Thai takes up U+0E00 to U+0E7F and Lao begins at U+0E80, so the upper bound keeps Lao
    // letters from being taken for Thai.
    const auto isThai = [](const QString &text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x0e00 && c.unicode() < 0x0e80; });
    };
    QStringList faults;
    // Collects faults instead of stopping at the first, so that one run names every bad caption.
    // For Thai, language 0, just the empty ones count.
    const auto look = [&](const QString &name, const QString &text) {
        if (text.trimmed().isEmpty())
            faults << name + ": no caption";
        else if (language != "0" && isThai(text))
            faults << name + ": " + text;
    };
    for (const QLabel *l : w_->findChildren<QLabel *>()) {
        // The pictures, the greeting and the salesperson are no captions.
        if (!QStringList{"Image1", "Image3", "Label9", "Label14"}.contains(l->objectName()))
            look(l->objectName(), l->text());
    }
    for (const QAbstractButton *b : w_->findChildren<QAbstractButton *>()) {
        // The navigator's arrows and the staff grid's corner have no text in any language.
        if (!qobject_cast<const QToolButton *>(b) && !qobject_cast<const QAbstractItemView *>(b->parentWidget()))
            look(b->objectName().isEmpty() ? b->text() : b->objectName(), b->text());
    }
    for (const QGroupBox *g : w_->findChildren<QGroupBox *>())
        look(g->objectName(), g->title());
    // Each shows whole: a check box's or radio item's text beside its indicator, within the box.
    for (const QAbstractButton *b : w_->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<const QCheckBox *>(b) && !qobject_cast<const QRadioButton *>(b))
            continue;
        // The style is asked how much width remains for the text once the indicator is drawn. If
        // the caption measures 120 pixels and the room is 110, it is reported as cut.
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QStyle::SubElement label =
            qobject_cast<const QCheckBox *>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const int room = b->style()->subElementRect(label, &option, b).width();
        if (b->fontMetrics().horizontalAdvance(b->text()) > room)
            faults << b->objectName() + " '" + b->text() + "' is cut";
    }
    QVERIFY2(w_->isVisible(), "the users window is not shown");
    faults << ClippedCaptions(w_);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The select-all caption follows the toggle in the screen language.
    w_->Button10->click();
    const QString selectAll = w_->CheckBox51->text();
    w_->CheckBox51->click();
    QVERIFY(w_->rightsBoxes[29]->isChecked());
    look("CheckBox51 ticked", w_->CheckBox51->text());
    QVERIFY(w_->CheckBox51->text() != selectAll);
    w_->CheckBox51->click();
    QCOMPARE(w_->CheckBox51->text(), selectAll);
    // The list is tested a second time because look() has since added the result for the ticked
    // caption.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Each language brings its own staff name, so that letters of all three scripts pass through the
// name box.
void TestUsers::addByKeysInTheScreenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("staffName");
    QTest::addColumn<QString>("selectAll");
    QTest::addColumn<QString>("unknownStaff");
    QTest::newRow("th") << "0" << QString("สมศรี มีสุข") << QString("เลือกทั้งหมด") << QString("ไม่มีรหัสนี้ ใน ทะเบียนพนักงาน...");
    QTest::newRow("en") << "1" << QString("Somsri Meesuk") << QString("Select all")
                        << QString("Cannot find data... This Sales No. is not in the staff register.");
    QTest::newRow("lo") << "2" << QString("ສົມສີ ມີສຸກ") << QString("ເລືອກທັງຫມົດ") << QString("ບໍ່ມີລະຫັດນີ້ ໃນ ທະບຽນພະນັກງານ...");
}

// An Add worked by keys: Enter on a staff code that exists brings its name, Tab goes from the code to the
// name (a blank typed there presses no button), the select-all caption stays in the screen language, and
// a code not in the staff register is refused in the screen language, saying why.
void TestUsers::addByKeysInTheScreenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, staffName);
    QFETCH(QString, selectAll);
    QFETCH(QString, unknownStaff);
    QVERIFY(db_->exec("update prismsys set langque = ?", {language}));
    main_->ApplyMenuLanguage();
    addStaff("0000000002", staffName);
    login("admin", "5860");
    QVERIFY(w_);
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // checks below would fail without this wait.
    QApplication::setActiveWindow(w_);
    QVERIFY(QTest::qWaitForWindowActive(w_));
    w_->Button10->setFocus();
    // Enter on the focused button must press it; the cursor then waits in the staff code box.
    QTest::keyClick(w_->Button10, Qt::Key_Return);
    QCOMPARE(w_->CheckBox51->text(), selectAll);
    QCOMPARE(QApplication::focusWidget(), w_->Edit7);
    QTest::keyClicks(w_->Edit7, "0000000002");
    QTest::keyClick(w_->Edit7, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w_->Edit9);
    QCOMPARE(w_->Edit9->text(), staffName);
    // Tab from the code reaches the name, and a name typed with blanks stays a name.
    w_->Edit7->setFocus();
    QTest::keyClick(w_->Edit7, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w_->Edit9);
    // Arriving by Tab selects what a line edit holds, so the typed name replaces the one brought
    // by the code instead of following it.
    QTest::keyClicks(w_->Edit9, "Somchai Jaidee");
    QCOMPARE(w_->Edit9->text(), QString("Somchai Jaidee"));
    // Were the focus on the search button, the blank in the name would have pressed it and opened
    // this panel.
    QVERIFY(!w_->Panel4->isVisible());
    // A code the staff register does not hold.
    w_->Edit7->setFocus();
    w_->Edit7->selectAll();
    QTest::keyClicks(w_->Edit7, "0000000777");
    QTest::keyClick(w_->Edit7, Qt::Key_Return);
    // An unknown code brings no name, and what was typed stays as it is.
    QCOMPARE(w_->Edit9->text(), QString("Somchai Jaidee"));
    // A login name is filled in so that an empty one, which is refused without a message, does not
    // get in the way.
    w_->Edit4->setText("somchai");
    prompter_->clear();
    w_->Button6->click();
    QCOMPARE(prompter_->texts(), QStringList{unknownStaff});
    // After the refusal the cursor goes back to the box at fault.
    QCOMPARE(QApplication::focusWidget(), w_->Edit7);
    QCOMPARE(userCount(), 1);
    QCOMPARE(w_->CheckBox51->text(), selectAll);
}

// The rows with editing true are boxes of the user's record, tried during an Add; the others
// belong to the login itself.
void TestUsers::enterMovesTheFocus_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("editing");
    QTest::newRow("login name") << "Edit1"
                                << "Edit2" << false;
    QTest::newRow("password") << "Edit2"
                              << "Button1" << false;
    QTest::newRow("staff code") << "Edit7"
                                << "Edit9" << true;
    QTest::newRow("password again") << "Edit6"
                                    << "Button6" << true;
}

void TestUsers::enterMovesTheFocus() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, editing);
    login("admin", "5860");
    QApplication::setActiveWindow(w_);
    // The Add is begun before the focus is set, as starting one moves the focus to the staff code.
    if (editing)
        w_->Button10->click();
    auto *edit = w_->findChild<QLineEdit *>(from);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w_->findChild<QWidget *>(to));
}

// Types into whichever widget has the focus, as a clerk would. The first Enter leads from the name
// to the password, the second from there to the login button, and the third presses it. The focus
// must end on the button to go on.
void TestUsers::enterTwiceAfterThePasswordLogsIn() {
    openUsers();
    QApplication::setActiveWindow(w_);
    w_->Edit1->setFocus();
    QTest::keyClicks(w_->Edit1, "admin");
    QTest::keyClick(w_->Edit1, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "5860");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cglobal::UserType, 1);
    QCOMPARE(QApplication::focusWidget(), w_->Button2);
}

// Needs no login: the picture works as soon as the window is open. The recorder is created before
// the click and keeps the address it is handed, which must be an absolute path starting from the
// current folder.
void TestUsers::helpPictureOpensTheManualPage() {
    RecordingShellOpener shell;
    openUsers();
    QTest::mouseClick(w_->Image3, Qt::LeftButton);
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(shell.opened[0].toLocalFile(), QDir::current().absoluteFilePath("book_mendaro/password.pdf"));
}

// Supplies main() with the QApplication that these windows need.
QTEST_MAIN(TestUsers)
#include "tst_users.moc"
