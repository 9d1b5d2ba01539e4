/*
 * Drives a real Tpos_sql window against a fixture database and compares what its widgets show with
 * what the invoice and invoice1 tables store. init() gives each case the same settings row, one
 * customer and two products; the case then opens its window, starts a bill from the customer box,
 * sells product codes and presses function keys. Settings a case depends on are written before
 * openSql(), because activation reads them. Questions the window asks are answered from replies
 * queued in the fixture's prompts object, so a reply has to be queued before the key that raises
 * the question. The same object logs the messages, which many cases compare or require to be
 * empty.
 */
#include "appfixtures.h"
#include "core/cglobal.h"
#include "pos/cpassword_pos.h"
#include "pos/cpos_sql.h"
#include "pos/engine/quickkeys.h"
#include "pos/engine/salebill.h"
#include "posfixtures.h"
#include "trade/entrylimits.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The detailed sale window where it differs from the quick one: its mode from the settings row, the
// customer panel, the keys and the two picture-button pages, and the lines' own date.
class TstPosSql : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Goes null by itself when the window is destroyed, so cleanup() can delete it whether or not
    // the case opened one.
    QPointer<Tpos_sql> sql;

    // Unshown, the window is only activated by a direct FormActivate() call, which is why the
    // cases test visibility with isVisibleTo(sql) and not isVisible(). Cases that follow the
    // keyboard focus pass true. The window has no parent and only the last one is remembered, so
    // call this once per case and leave the deletion to cleanup().
    Tpos_sql *openSql(bool shown = false) {
        sql = new Tpos_sql();
        if (shown)
            activate(*sql);
        else
            sql->FormActivate();
        return sql;
    }
    // Enter in the customer box looks the customer up and starts the bill in one step. Cases type
    // 0 where the customer does not matter and C7 where the stored details are checked.
    void startTyped(const QString &text) {
        sql->Edit1->setText(text);
        QTest::keyClick(sql->Edit1, Qt::Key_Return);
    }
    // Needs an open bill, so callers run startTyped() first.
    void sell(const QString &code) { type(sql->Edit4, code); }
    // Sends the key where a real keyboard would, to the child that has the focus. focusWidget() is
    // null while no child has taken it, and then the window itself gets the key.
    static void press(Tpos_sql *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : static_cast<QWidget *>(w), Qt::Key(key), modifiers);
    }

private slots:
    // Qt Test runs this before each case and again before each data row, so no row sees the bills
    // of the one before it.
    void init() {
        QVERIFY(startPosFixture());
        // pos_pass = '0' lets a bill start without the login dialog, and have_vat = '0' puts the
        // window in mode 1 with the INVN series. Cases that need something else overwrite the row
        // before they open the window.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "type_vat = '0', have_vat = '0', view1 = '2', touch = '0'")));
        // The address is spread over several columns on purpose: customerPanel() checks that
        // cust_add1 and cust_add2 are joined in Edit3, and cust_add4, telephone and fax in Edit8.
        QVERIFY(tdb->exec(QStringLiteral(
            "insert into customer (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_tel, cust_fax, "
            "cust_card, cust_attn, cust_cre, cust_disc, cust_group) values ('C7', 'ลูกค้า C7', 'ถนน 1', 'แขวง 2', "
            "'กรุงเทพ', '0811234567', '02-1', '1234567890123', 'คุณเอ', '', 0, 'A')")));
        // The amounts expected further down rest on these two prices: 100 for A1 and 50 for B2.
        addProduct(QStringLiteral("A1"), QStringLiteral("สินค้า A1"), 100);
        addProduct(QStringLiteral("B2"), QStringLiteral("สินค้า B2"), 50);
    }
    // The window goes first, while the fixture database it works on is still there. Deleting a
    // null pointer does nothing, so cases without a window of their own pass through here too.
    void cleanup() {
        delete sql.data();
        stopPosFixture();
    }

    // Each row sets docMode to the opposite of the expected mode, so a window that followed the
    // menu's choice would fail all of them. The value x shows that something other than '1' in
    // have_vat falls back to mode 1.
    void modeFromTheSettingsRow_data() {
        QTest::addColumn<QString>("haveVat");
        QTest::addColumn<int>("docMode"); // the main menu's last choice, which must not count
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("series");
        QTest::newRow("no vat") << "0" << 2 << 1 << "INVN1";
        QTest::newRow("vat") << "1" << 1 << 2 << "INVV2";
        QTest::newRow("other value") << "x" << 2 << 1 << "INVN1";
    }
    void modeFromTheSettingsRow() {
        QFETCH(QString, haveVat);
        QFETCH(int, docMode);
        QFETCH(int, mode);
        QFETCH(QString, series);
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set have_vat = ?"), {haveVat}));
        cglobal::DocMode = docMode;
        openSql();
        QCOMPARE(sql->billMode(), mode);
        QCOMPARE(sql->Tag, mode);
        // Button7 is offered in mode 1 and hidden in mode 2.
        QCOMPARE(sql->Button7->isVisibleTo(sql), mode == 1);
        QCOMPARE(cglobal::KeypadClient, 0);
        startTyped(QStringLiteral("0"));
        // A bill number is the prefix from the settings row, the mode digit and a running number,
        // as in INVN1000001. Only the first two parts are compared here.
        QVERIFY2(sql->Label23->text().startsWith(series), qPrintable(sql->Label23->text()));
        QCOMPARE(cglobal::PosQuickOpen, 0);
    }

    // Four ways to name the same customer. The first three fill the tax id and lock its box; the
    // keypad leaves it empty and open for typing.
    void customerPanel_data() {
        QTest::addColumn<QString>("path"); // "typed", "telephone", "search", "keypad"
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<bool>("taxLocked");
        QTest::newRow("code typed") << "typed"
                                    << "1234567890123" << true;
        QTest::newRow("telephone typed") << "telephone"
                                         << "1234567890123" << true;
        QTest::newRow("search page") << "search"
                                     << "1234567890123" << true;
        QTest::newRow("keypad") << "keypad"
                                << "" << false;
    }
    void customerPanel() {
        QFETCH(QString, path);
        QFETCH(QString, taxId);
        QFETCH(bool, taxLocked);
        openSql();
        if (path == QLatin1String("typed")) {
            startTyped(QStringLiteral("C7"));
        } else if (path == QLatin1String("telephone")) {
            // The customer box accepts the telephone number in place of the code.
            startTyped(QStringLiteral("0811234567"));
        } else if (path == QLatin1String("search")) {
            sql->ShowCustomerSearchPage();
            // The row is found in List_Cust but selected through the grid's own model, so this
            // relies on both listing the customers in the same order.
            const int row = sql->List_Cust->match(sql->List_Cust->index(0, 0), Qt::DisplayRole, "C7").value(0).row();
            sql->DBGrid3->setCurrentIndex(sql->DBGrid3->model()->index(row, 0));
            sql->Button9Click();
        } else {
            // The keypad path sends no Enter: the text is put in the box and the lookup is called
            // directly.
            sql->Edit1->setText(QStringLiteral("C7"));
            sql->FindCustomerForBill();
        }
        // An empty log proves that the lookup succeeded, since a customer who is not found raises
        // a message.
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        // The name alone, whatever the path; the address in its two boxes.
        QCOMPARE(sql->Edit2->text(), QStringLiteral("ลูกค้า C7"));
        QCOMPARE(sql->Edit3->text(), QStringLiteral("ถนน 1 แขวง 2"));
        QCOMPARE(sql->Edit8->text(), QStringLiteral("กรุงเทพ Tel 0811234567 fax 02-1"));
        QCOMPARE(sql->Edit12->text(), taxId);
        QCOMPARE(sql->Edit12->isReadOnly(), taxLocked);
        // An open bill switches Label29 on and Button4 off.
        QVERIFY(sql->Label29->isEnabled());
        QVERIFY(!sql->Button4->isEnabled());
        QVERIFY(!sql->currentBillNo().isEmpty());
    }

    // Enter and the keypad differ twice on a miss: Enter puts "Not Found" before the message and
    // empties the box, while the keypad leaves the typed text standing. The quote in Z'9 would
    // break a lookup that pasted the text into its SQL.
    void customerNotFound_data() {
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("enter") << false << "Not Found ไม่พบข้อมูลนี้..."
                               << "";
        QTest::newRow("keypad") << true << "ไม่พบข้อมูลนี้..."
                                << "Z'9";
    }
    void customerNotFound() {
        QFETCH(bool, keypad);
        QFETCH(QString, message);
        QFETCH(QString, boxAfter);
        // The screen is English, yet both expected messages contain Thai: this message does not
        // follow the language.
        cglobal::Language = ScreenLanguage::English;
        openSql();
        if (keypad) {
            sql->Edit1->setText(QStringLiteral("Z'9"));
            sql->FindCustomerForBill();
        } else {
            startTyped(QStringLiteral("Z'9"));
        }
        QCOMPARE(prompts->texts(), QStringList{message});
        QCOMPARE(sql->Edit1->text(), boxAfter);
        // A miss must leave no bill behind, neither a number nor the enabled Label29.
        QVERIFY(sql->currentBillNo().isEmpty());
        QVERIFY(!sql->Label29->isEnabled());
    }

    // Activation can happen again in the middle of a sale. It clears what was typed in the
    // customer box, but the open bill and the customer it belongs to are kept apart from that box
    // and must survive.
    void activationEmptiesTheCustomerBoxOnly() {
        openSql();
        startTyped(QStringLiteral("C7"));
        const QString bill = sql->currentBillNo();
        sell(QStringLiteral("A1"));
        sql->FormActivate();
        QCOMPARE(sql->Edit1->text(), QString());
        QCOMPARE(sql->currentBillNo(), bill);
        QCOMPARE(sql->billCustomer().custNo, QStringLiteral("C7"));
        // Sold after the second activation, this line has to join the same bill: two rows under
        // one number, with C7 still in the header.
        sell(QStringLiteral("B2"));
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1 where inv_no = ?"), {bill}).toInt(), 2);
        QCOMPARE(tdb->value(QStringLiteral("select cust_no from invoice where inv_no = ?"), {bill}).toString(),
                 QStringLiteral("C7"));
    }

    // A row with -1 lines presses the key before any bill, 0 on a bill without lines, and 1 after
    // one sale. F4 on an empty bill still reports its action, but the panel stays closed and the
    // focus goes to Edit4. An empty page means that only the action and the favourites window are
    // checked.
    void keysAndPages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("lines"); // -1 no bill, else the lines of the open bill
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("page"); // picture page shown after, or the panel "Panel2"
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << 1 << int(QuickKeyAction::PictureButtons) << "TabSheet1";
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << 1 << int(QuickKeyAction::SecondPictureButtons) << "TabSheet2";
        QTest::newRow("F7 without a bill") << int(Qt::Key_F7) << 0 << -1 << int(QuickKeyAction::None) << "TabSheet1";
        QTest::newRow("F4 with lines") << int(Qt::Key_F4) << 0 << 1 << int(QuickKeyAction::PercentDiscountPanel)
                                       << "Panel2";
        QTest::newRow("F4 on an empty bill")
            << int(Qt::Key_F4) << 0 << 0 << int(QuickKeyAction::PercentDiscountPanel) << "Edit4";
        QTest::newRow("F2 before the customer") << int(Qt::Key_F2) << 0 << -1 << int(QuickKeyAction::None) << "";
        QTest::newRow("F2 during a bill") << int(Qt::Key_F2) << 0 << 0 << int(QuickKeyAction::Favourites) << "";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << 0 << int(QuickKeyAction::Favourites)
                                 << "";
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << -1
                                 << int(QuickKeyAction::ProductLookup) << "";
    }
    void keysAndPages() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, lines);
        QFETCH(int, action);
        QFETCH(QString, page);
        openSql(true);
        if (lines >= 0) {
            startTyped(QStringLiteral("0"));
            for (int i = 0; i < lines; ++i)
                sell(QStringLiteral("A1"));
        }
        // Every row starts from the first picture page, so F7 has to turn the page to reach
        // TabSheet2, and F7 without a bill has to leave it alone.
        sql->PageControl2->setCurrentIndex(0);
        sql->Edit1->setFocus();
        ModalCloser favourites; // F2 opens the customer's favourites over the window
        // The closer above must exist before this key is sent, because a modal window would keep
        // press() from returning until it is closed.
        press(sql, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(sql->lastKeyAction(), action);
        // Compared in both directions: the favourites window opens for its own action and for no
        // other row.
        QCOMPARE(favourites.opened.contains(QStringLiteral("show_fevorite")),
                 action == int(QuickKeyAction::Favourites));
        // For Panel2 the focus must also be in Edit11, where the percentage is typed; for Edit4
        // the panel must be hidden.
        if (page.startsWith(QLatin1String("TabSheet")))
            QCOMPARE(sql->PageControl2->currentWidget()->objectName(), page);
        else if (page == QLatin1String("Panel2"))
            QVERIFY(sql->Panel2->isVisibleTo(sql) && sql->focusWidget() == sql->Edit11);
        else if (page == QLatin1String("Edit4"))
            QVERIFY(!sql->Panel2->isVisibleTo(sql) && sql->focusWidget() == sql->Edit4);
    }

    // The percentage is written into the line itself: 10 percent off 100 leaves a stored price of
    // 90. Enter also hands the focus back to the code box for the next product.
    void percentPanelAppliesOnEnter() {
        openSql(true);
        startTyped(QStringLiteral("0"));
        sell(QStringLiteral("A1"));
        press(sql, Qt::Key_F4);
        type(sql->Edit11, QStringLiteral("10"));
        QCOMPARE(tdb->value(QStringLiteral("select price from invoice1 where inv_no = ?"), {sql->currentBillNo()})
                     .toDouble(),
                 90.0);
        QCOMPARE(sql->focusWidget(), sql->Edit4);
    }

    void twentyPictureButtonsOnTwoPages() {
        // de_no counts from 001 while QuickButtons counts from 0, so row 012 belongs to index 11
        // and row 011 to index 10.
        QVERIFY(tdb->exec(QStringLiteral("update declare_product set de_pro_no = 'B2' where de_no = '012'")));
        // The leading blank is deliberate: ' A1' is not the stored code A1, so this button must
        // report an unknown code and sell nothing.
        QVERIFY(tdb->exec(QStringLiteral("update declare_product set de_pro_no = ' A1' where de_no = '011'")));
        openSql();
        QCOMPARE(sql->QuickButtons.size(), 20);
        QCOMPARE(sql->PageControl2->count(), 2);
        QCOMPARE(sql->PageControl2->tabText(1), QStringLiteral("2 (F7)"));
        // Index 10 is the first button of the second page; its object name counts from 1.
        QCOMPARE(sql->QuickButtons.at(10)->objectName(), QStringLiteral("Image11"));
        QVERIFY(sql->TabSheet2->isAncestorOf(sql->QuickButtons.at(10)));
        QVERIFY(!sql->findChild<QLabel *>(QStringLiteral("Image21"))->isAncestorOf(sql->QuickButtons.at(10)));
        startTyped(QStringLiteral("0"));
        sql->QuickButtonClick(11);
        QCOMPARE(sql->TB_detail->rowCount(), 1);
        // The code of a row is looked up as stored, blanks included.
        prompts->clear();
        sql->QuickButtonClick(10);
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ไม่พบรหัสนี้... ")});
        QCOMPARE(sql->TB_detail->rowCount(), 1);
    }

    // A line's date has the Buddhist Era year, 543 more than the Gregorian one, while its header
    // keeps the Gregorian year. A sale on 1 March 2024 stores 01/03/2567 in invoice1 and
    // 01/03/2024 in invoice.
    void linesCarryTheirOwnBuddhistEraDate() {
        openSql();
        startTyped(QStringLiteral("0"));
        sell(QStringLiteral("A1"));
        const QString bill = sql->currentBillNo();
        const QDate today = QDate::currentDate();
        const QString lineDate =
            tdb->value(QStringLiteral("select inv_date from invoice1 where inv_no = ?"), {bill}).toString();
        QCOMPARE(lineDate, QStringLiteral("%1/%2/%3")
                               .arg(today.day(), 2, 10, QLatin1Char('0'))
                               .arg(today.month(), 2, 10, QLatin1Char('0'))
                               .arg(today.year() + 543));
        QCOMPARE(tdb->value(QStringLiteral("select inv_date from invoice where inv_no = ?"), {bill}).toString(),
                 today.toString(QStringLiteral("dd/MM/yyyy")));
        // Only the presence of a time is checked, since the clock moves on between the sale and
        // the query.
        QVERIFY(
            !tdb->value(QStringLiteral("select inv_time from invoice1 where inv_no = ?"), {bill}).toString().isEmpty());
    }

    // Captions are set at activation, not once when the window is built. Changing the language and
    // activating again must therefore retitle the labels and the line grid, even with a bill open.
    void englishCaptionsAtEveryActivation() {
        cglobal::Language = ScreenLanguage::English;
        openSql();
        QCOMPARE(sql->Label3->text(), QStringLiteral("Customer Name"));
        QCOMPARE(sql->Label12->text(), QStringLiteral("Sale"));
        startTyped(QStringLiteral("0"));
        const QAbstractItemModel *lines = sql->DBGrid1->model();
        QCOMPARE(lines->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Disc %"));
        QCOMPARE(lines->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Total"));
        cglobal::Language = ScreenLanguage::Lao;
        sql->FormActivate();
        QCOMPARE(sql->Label3->text(), QStringLiteral("ຊື່ອລຼກຄ້າ"));
        QCOMPARE(sql->Button10->text(), QStringLiteral("F12 Post Bill"));
        QCOMPARE(sql->DBGrid1->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("ຮວມ"));
    }

    void searchPages() {
        cglobal::Language = ScreenLanguage::English;
        openSql();
        sql->ShowCustomerSearchPage();
        QCOMPARE(sql->Button9->text(), QStringLiteral("Exit and Use"));
        QCOMPARE(sql->DBGrid3->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cust Id."));
        sql->Button17Click();
        // The text is entered before the page opens, to show that opening the page keeps it.
        sql->MaskEdit1->setText(QStringLiteral("สินค้า B"));
        sql->ShowProductSearchPage();
        QCOMPARE(sql->PageControl1->currentWidget(), sql->find_product);
        QCOMPARE(sql->MaskEdit1->text(), QStringLiteral("สินค้า B"));
    }

    // A file held by another till refuses the bill; the window waits for the customer with nothing of
    // the refused bill left on it, and the same Enter starts the bill once the file is free.
    void busyFileThenTheSameEnterStartsTheBill() {
        openSql();
        // Shortens the wait on the window's own connection, so the refusal comes after a tenth of
        // a second.
        QSqlQuery(sql->database()).exec(QStringLiteral("pragma busy_timeout = 100"));
        // In SQLite, begin immediate takes the write lock at once, without any change being made.
        // The lock is held by the fixture's connection, so the window's attempt to store the bill
        // finds the file busy.
        QVERIFY(tdb->exec(QStringLiteral("begin immediate")));
        startTyped(QStringLiteral("C7"));
        // Released before the first check, because a failing QCOMPARE leaves the function and
        // would leave the lock in place.
        QVERIFY(tdb->exec(QStringLiteral("rollback")));
        QCOMPARE(prompts->last(), LockedMessage());
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 0);
        // The typed code stays so that Enter can simply be repeated, while all that the lookup had
        // filled or locked is back to its state before the bill.
        QCOMPARE(sql->Edit1->text(), QStringLiteral("C7"));
        QCOMPARE(sql->Edit12->text(), QString());
        QVERIFY(!sql->Label29->isEnabled() && !sql->Edit12->isReadOnly() && sql->Button4->isEnabled());

        QTest::keyClick(sql->Edit1, Qt::Key_Return);
        // The refused attempt used up no number: the first bill stored is still 000001.
        QCOMPARE(sql->Label23->text(), QStringLiteral("INVN1000001"));
        QCOMPARE(sql->Edit12->text(), QStringLiteral("1234567890123"));
        // An emptied customer box or the search page cannot start a second bill over the open one.
        sql->FormActivate();
        // Both ways of starting a bill are tried against the open one, first Enter in the emptied
        // box and then "use" on the first customer listed. The header count must stay at 1.
        QTest::keyClick(sql->Edit1, Qt::Key_Return);
        sql->ShowCustomerSearchPage();
        sql->DBGrid3->setCurrentIndex(sql->DBGrid3->model()->index(0, 0));
        sql->Button9Click();
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), 1);
        QCOMPARE(sql->currentBillNo(), QStringLiteral("INVN1000001"));
    }

    // Each menu choice opens another window; no open flag and no document mode are touched.
    void everyChoiceOpensAWindow() {
        // 7 is neither mode 1 nor mode 2, so a write of either by the window would show.
        cglobal::DocMode = 7;
        QWidget owner;
        ShowPosSql(&owner);
        // forms::pos_sql points at the latest window, so the first has to be remembered before the
        // second call replaces it. Both are children of owner and are destroyed with it, which is
        // why the sql member is not used here.
        QPointer<Tpos_sql> first = forms::pos_sql;
        ShowPosSql(&owner);
        QVERIFY(first && forms::pos_sql && first != forms::pos_sql);
        QCOMPARE(owner.findChildren<Tpos_sql *>().size(), 2);
        QCOMPARE(cglobal::DocMode, 7);
        QCOMPARE(cglobal::PosQuickOpen, 0);
    }

    // The cashier who logs in before the bill is shown in the salesperson box, as the bill records.
    void salespersonBoxFollowsTheLogin() {
        // With pos_pass = '1', starting a bill asks for a login first.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '1'")));
        // There is no where clause, so the login finds this name and number whichever row of
        // market it matches.
        QVERIFY(tdb->exec(QStringLiteral("update market set name = 'แคชเชียร์ หนึ่ง', per_no = 'S07'")));
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
        openSql();
        // openSql() builds the window directly and not through ShowPosSql(), so the shared pointer
        // has to be set by hand.
        forms::pos_sql = sql;
        QCOMPARE(sql->Edit9->text(), QStringLiteral("ผู้ดูแลระบบ"));
        // startTyped() does not return while the modal login is open. The zero timer is therefore
        // queued beforehand and fires inside the dialog's own event loop, where it fills in the
        // name and presses Enter.
        QTimer::singleShot(0, this, [] {
            auto *login = qobject_cast<Tpassword_pos *>(QApplication::activeModalWidget());
            QVERIFY(login);
            login->Edit1->setText(QStringLiteral("admin"));
            QTest::keyClick(login->Edit1, Qt::Key_Return);
        });
        startTyped(QStringLiteral("0"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(sql->Edit9->text(), QStringLiteral("แคชเชียร์ หนึ่ง"));
        QCOMPARE(tdb->value(QStringLiteral("select sale_name from invoice where inv_no = ?"), {sql->currentBillNo()})
                     .toString(),
                 sql->Edit9->text());
    }

    // With two detailed sale windows open, the cashier who logs in from the older one is shown there;
    // the newer one, the menu's latest, keeps its own salesperson.
    void loginFillsTheWindowItWasAskedFrom() {
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '1'")));
        QVERIFY(tdb->exec(QStringLiteral("update market set name = 'แคชเชียร์ หนึ่ง', per_no = 'S07'")));
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
        openSql();
        // The unique_ptr destroys the newer window when the case ends, before cleanup() deletes
        // the older one.
        const std::unique_ptr<Tpos_sql> newer = std::make_unique<Tpos_sql>();
        newer->FormActivate();
        // The shared pointer now names the window that does not ask for the login. A login that
        // filled whatever this pointer names would put the cashier in the wrong box.
        forms::pos_sql = newer.get();
        QTimer::singleShot(0, this, [] {
            auto *login = qobject_cast<Tpassword_pos *>(QApplication::activeModalWidget());
            QVERIFY(login);
            login->Edit1->setText(QStringLiteral("admin"));
            QTest::keyClick(login->Edit1, Qt::Key_Return);
        });
        startTyped(QStringLiteral("0"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(sql->Edit9->text(), QStringLiteral("แคชเชียร์ หนึ่ง"));
        // This window was activated before the login and must still show the name it took from
        // cglobal::SalespersonName.
        QCOMPARE(newer->Edit9->text(), QStringLiteral("ผู้ดูแลระบบ"));
        QCOMPARE(tdb->value(QStringLiteral("select sale_name from invoice where inv_no = ?"), {sql->currentBillNo()})
                     .toString(),
                 sql->Edit9->text());
    }

    // "Use" on the product search page sells the product and leaves the code box empty and focused, so
    // the next scan is a code of its own.
    void productSearchUseLeavesTheCodeBoxForTheNextScan() {
        openSql(true);
        startTyped(QStringLiteral("0"));
        sql->ShowProductSearchPage();
        const QModelIndex b2 = sql->List_Product->match(sql->List_Product->index(0, 0), Qt::DisplayRole, "B2").value(0);
        QVERIFY(b2.isValid());
        // The row found in List_Product is selected through the grid's model, so both must list
        // the products in the same order.
        sql->DBGrid5->setCurrentIndex(sql->DBGrid5->model()->index(b2.row(), 0));
        sql->Button5->click();
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
        QCOMPARE(sql->Edit4->text(), QString());
        QCOMPARE(sql->MaskEdit1->text(), QStringLiteral("สินค้า B2"));
        QCOMPARE(sql->focusWidget(), sql->Edit4);
        // The keys go to whatever has the focus, as a scanner's would. Had B2 been left in the
        // box, the two codes could run together as B2A1.
        QTest::keyClicks(sql->focusWidget(), QStringLiteral("A1"));
        QTest::keyClick(sql->focusWidget(), Qt::Key_Return);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        // The inner select puts the lines in the order they were added before group_concat joins
        // them, so B2,A1 also proves the order of sale.
        QCOMPARE(tdb->value(QStringLiteral("select group_concat(pro_no, ',') from (select pro_no from invoice1 "
                                           "where inv_no = ? order by \"auto\")"),
                            {sql->currentBillNo()})
                     .toString(),
                 QStringLiteral("B2,A1"));
    }

    // F12 answered No: the bill stays as it was, its customer's tax id and favourites included; only
    // the customer search opens again.
    void endSaleAnsweredNoKeepsTheCustomerPanel() {
        openSql(true);
        startTyped(QStringLiteral("C7"));
        sell(QStringLiteral("A1"));
        QVERIFY(!sql->Button4->isEnabled());
        // Queues the No for the question that F12 asks.
        prompts->answers = {false};
        QTest::keyClick(sql->Edit4, Qt::Key_F12);
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
        // Button4 is normally off while a bill is open; after the No it is on although the bill
        // goes on.
        QVERIFY(sql->Button4->isEnabled());
        QCOMPARE(sql->Edit12->text(), QStringLiteral("1234567890123"));
        QVERIFY(sql->Edit12->isReadOnly());
        QVERIFY(sql->Label29->isEnabled());
        QVERIFY(!sql->currentBillNo().isEmpty());
    }

    // The bill discount in baht stays within 0 and what the lines come to, whatever changes the lines.
    void cashDiscountNeverAboveTheLines_data() {
        // All rows start from lines of 100 less 90. Deleting A1 leaves nothing to discount, so the
        // box drops to 0 and B2 then makes 50. Taking 90 percent off the line leaves 10, below the
        // 90, so the discount is dropped. Typing 100.01 is refused and the earlier 90 stays.
        // Selling B2 raises the lines to 150, which leaves 60 without any message.
        QTest::addColumn<QString>("change"); // what is done after the discount of 90 on a bill of 100
        QTest::addColumn<QString>("discountBox");
        QTest::addColumn<double>("sumTotal");
        QTest::addColumn<QStringList>("messages");
        const QString number = EntryNumberMessage();
        QTest::newRow("line deleted, another sold")
            << "delete"
            << "0" << 50.0 << QStringList{QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"), number};
        QTest::newRow("percentage on every line") << "percent"
                                                  << "0" << 10.0 << QStringList{number};
        QTest::newRow("discount above the lines typed") << "retype"
                                                        << "90" << 10.0 << QStringList{number};
        QTest::newRow("lines still above it") << "sell"
                                              << "90" << 60.0 << QStringList{};
    }
    void cashDiscountNeverAboveTheLines() {
        QFETCH(QString, change);
        QFETCH(QString, discountBox);
        QFETCH(double, sumTotal);
        QFETCH(QStringList, messages);
        openSql(true);
        startTyped(QStringLiteral("0"));
        sell(QStringLiteral("A1"));
        press(sql, Qt::Key_F3);
        type(sql->DBEdit1, QStringLiteral("90"));
        const QString bill = sql->currentBillNo();
        QCOMPARE(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {bill}).toDouble(), 10.0);
        // Clears the log so that the comparison below sees only the messages raised by the change
        // itself.
        prompts->clear();
        if (change == QLatin1String("delete")) {
            // The delete question takes its reply from choices; the question at the end of the
            // sale takes its reply from answers.
            prompts->choices = {Prompter::Answer::Yes};
            sql->DeleteSaleLine();
            sell(QStringLiteral("B2"));
        } else if (change == QLatin1String("percent")) {
            press(sql, Qt::Key_F4);
            type(sql->Edit11, QStringLiteral("90"));
        } else if (change == QLatin1String("retype")) {
            press(sql, Qt::Key_F3);
            type(sql->DBEdit1, QStringLiteral("100.01"));
        } else {
            sell(QStringLiteral("B2"));
        }
        // The whole list is compared, so a message too many fails as well as one missing.
        QCOMPARE(prompts->texts(), messages);
        QCOMPARE(sql->DBEdit1->text(), discountBox);
        QCOMPARE(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {bill}).toDouble(),
                 sumTotal);
        // The box and the stored header must agree, also after a refused entry.
        QCOMPARE(tdb->value(QStringLiteral("select discount from invoice where inv_no = ?"), {bill}).toDouble(),
                 discountBox.toDouble());
        // The cash page asks for what the header holds, never a negative amount.
        prompts->answers = {true};
        QTest::keyClick(sql->Edit4, Qt::Key_F12);
        QCOMPARE(sql->PageControl1->currentWidget(), sql->cash);
        QCOMPARE(sql->Label30->text(), FormatMask(Money::fromDouble(sumTotal), QStringLiteral("##,###,##0.00")));
    }

    // Lines changed behind the window's back (another workstation, a repair) leave a discount above them:
    // the end of the sale brings it back before any cash is taken.
    void endSaleWeighsTheDiscountAgainstTheStoredLines() {
        openSql(true);
        startTyped(QStringLiteral("0"));
        sell(QStringLiteral("A1"));
        press(sql, Qt::Key_F3);
        type(sql->DBEdit1, QStringLiteral("90"));
        const QString bill = sql->currentBillNo();
        // The line as a repair would leave it: its price, its amount and its VAT (none here) stored anew.
        QVERIFY(tdb->exec(QStringLiteral("update invoice1 set unit_price = 50, price = pro_qty * 50, tax = 0, "
                                         "total = pro_qty * 50 where inv_no = ?"),
                          {bill}));
        prompts->clear();
        prompts->answers = {true};
        // The first F12 is answered Yes, but the stored lines now come to 50 and the discount is
        // 90. The window reports it, sets the discount to 0, stores a total of 50 and stays on the
        // sale page. Only the second F12 reaches the cash page, so the cashier sees the changed
        // amount first.
        QTest::keyClick(sql->Edit4, Qt::Key_F12);
        QCOMPARE(prompts->texts(), (QStringList{QStringLiteral("ต้องการจบรายการขายนี้..."), EntryNumberMessage()}));
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
        QCOMPARE(sql->DBEdit1->text(), QStringLiteral("0"));
        QCOMPARE(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {bill}).toDouble(), 50.0);
        prompts->answers = {true};
        QTest::keyClick(sql->Edit4, Qt::Key_F12);
        QCOMPARE(sql->PageControl1->currentWidget(), sql->cash);
        QCOMPARE(sql->Label30->text(), QStringLiteral("50.00"));
    }

    // Neither the help picture nor the background is in the folder: the set-up runs on all the same.
    void missingPicturesDoNotStopTheSetUp() {
        // Guards the case itself: with either picture in the working folder, the set-up would not
        // meet the situation being tested.
        QVERIFY(!QFile::exists(QStringLiteral("pict_help.jpg")) && !QFile::exists(QStringLiteral("bg_display.jpg")));
        openSql();
        // The flag is cleared and the panels are shown, so the first activation got past the
        // pictures; the empty log shows that it did so without a message.
        QVERIFY(!sql->firstActivationPending());
        QVERIFY(sql->Panel4->isVisibleTo(sql) && sql->Panel8->isVisibleTo(sql) && sql->PageControl1->isVisibleTo(sql));
        QCOMPARE(sql->Edit7->text(), QStringLiteral("0"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class is complete.
QTEST_MAIN(TstPosSql)
#include "tst_pos_sql.moc"
