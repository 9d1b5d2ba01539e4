/*
 * Drives the detailed sale window against a test database and checks what a sale leaves behind in
 * the invoice tables, the shared print globals, the message log and the printed PDF. Before each
 * test init() prepares shop settings, one customer, two products, a recording drawer and printer
 * and the receipt form; cleanup() takes them down. Most tests go through billAtCashPage(), which
 * opens a bill, enters its codes and leaves the window on the cash page, and then enter cash and
 * click the payment button. The focus test works on an active window with message boxes answered
 * by key instead. Since the print state lives in cglobal, tests seed it before acting and then
 * check what the window changed.
 */
#include "appfixtures.h"
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/fakedrawerport.h"
#include "platform/fakeprintoutput.h"
#include "pos/cpos_sql.h"
#include "pos/engine/cashdrawer.h"
#include "posfixtures.h"
#include "print/cprnDO3.h"
#include "print/documentsnapshot.h"
#include "realmessages.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The end of a sale in the detailed sale window: the cash-only payment, the drawer's notices, the
// print question by view1, the roll receipt, the reprint page and the deletion of the open bill.
class TstPosSqlPay : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // A QPointer turns null if the window is destroyed by other means, so the delete in cleanup()
    // cannot hit it twice.
    QPointer<Tpos_sql> sql;
    std::unique_ptr<TfprnDO3> receipt;
    // Both fakes are members and are registered by address, so they outlive each window but also
    // keep their records from one test to the next until init() clears them.
    FakeDrawerPort drawer;
    FakePrintOutput printer;
    QTemporaryDir out;

    // Activates the window by a direct call to FormActivate(), so the test needs no real window
    // focus. Call it once per test: a second call would overwrite the pointer, and cleanup() would
    // delete only the later window.
    Tpos_sql *openSql() {
        sql = new Tpos_sql();
        sql->FormActivate();
        return sql;
    }
    // A bill of customer `customer` with the lines of codes, on the cash page.
    QString billAtCashPage(const QStringList &codes, const QString &customer = QStringLiteral("0")) {
        openSql();
        sql->Edit1->setText(customer);
        QTest::keyClick(sql->Edit1, Qt::Key_Return);
        for (const QString &code : codes)
            type(sql->Edit4, code);
        // The log is emptied first so that it holds only what the step to the cash page says, and
        // a yes is queued before the click, ready for a question asked during it.
        prompts->clear();
        prompts->answers.push_back(true);
        sql->Button10->click();
        return sql->currentBillNo();
    }
    // Reads the header row back from the database, not from the window. A failed query or an
    // unknown bill gives an empty list, whose value(i) also counts as null, so a null check needs
    // another check beside it that the row is there.
    QVariantList paymentColumns(const QString &bill) const {
        QSqlQuery q(tdb->db());
        q.prepare(QStringLiteral("select cash, mon_type, mon_val from invoice where inv_no = ?"));
        q.addBindValue(bill);
        if (!q.exec() || !q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2)};
    }

private slots:
    // Runs before every test function and again before every data row, so each row starts from the
    // same settings. The fixture has to start first because the statements below use its database.
    void init() {
        QVERIFY(startPosFixture());
        ClearPrintSnapshots();
        cglobal::BillLanguage = ScreenLanguage::English;
        // view1 is '2' here, the setting under which payment asks no print question; tests that
        // want a question or a receipt change it before they open the window.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "type_vat = '0', have_vat = '0', view1 = '2', touch = '0', "
                                         "of_name = 'Kestrom Mart', prn_top = 0, prn_left = 0")));
        // The bills made out to C7 need this row, and reprintPage() expects its cust_attn, 'Mr A',
        // in Edit12.
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_add1, cust_tel, cust_card, "
                                         "cust_attn, cust_cre, cust_disc, cust_group) values ('C7', 'Shop C7', "
                                         "'Road 1', '0811', '1234567890123', 'Mr A', '', 0, 'A')")));
        // One of each comes to 100 + 450.50 = 550.50, the total behind the change and receipt
        // figures in the tests below.
        PosWindowFixture::addProduct(QStringLiteral("A1"), QStringLiteral("Item A1"), 100);
        PosWindowFixture::addProduct(QStringLiteral("B2"), QStringLiteral("Item B2"), 450.5);
        // A silent drawer on com2 and a printer that writes a fresh PDF.
        writeFile(QStringLiteral("APP_CASH.txt"), "2");
        drawer.sends.clear();
        printer.calls.clear();
        // The row's tag keeps the rows' PDFs apart; a test without data rows has no tag and writes
        // to receipt-.pdf.
        printer.pdfPath = out.filePath(QStringLiteral("receipt-%1.pdf").arg(QTest::currentDataTag()));
        setDrawerPort(&drawer);
        setPrintOutput(&printer);
        // The receipt form is published through the forms global, so it has to exist before a test
        // pays or reprints a bill.
        receipt = std::make_unique<TfprnDO3>();
        forms::fprnDO3 = receipt.get();
    }
    // Qt Test runs this even after a failed check. The window goes first, while the receipt form,
    // the fakes and the database it works with still exist, and the fixture goes last. Deleting a
    // null pointer is harmless if the test never opened a window.
    void cleanup() {
        delete sql.data();
        receipt.reset();
        setPrintOutput(nullptr);
        setDrawerPort(nullptr);
        stopPosFixture();
    }

    // The cash column alone is written; the currency columns of the header stay empty.
    void paymentWritesTheCashColumnOnly_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("change");
        QTest::newRow("exact") << QStringList{"A1"} << "100"
                               << "0.00";
        // 2000 - 550.50 = 1449.50, which the label must show with a thousands separator.
        QTest::newRow("change over a thousand") << QStringList{"A1", "B2"} << "2000"
                                                << "1,449.50";
        // Three times 450.50 is 1351.50, paid exactly; the cash is typed without a separator
        // although the amount passes a thousand.
        QTest::newRow("total over a thousand") << QStringList{"B2", "B2", "B2"} << "1351.50"
                                               << "0.00";
    }
    void paymentWritesTheCashColumnOnly() {
        QFETCH(QStringList, codes);
        QFETCH(QString, cash);
        QFETCH(QString, change);
        const QString bill = billAtCashPage(codes);
        QCOMPARE(sql->PageControl1->currentWidget(), sql->cash);
        // The cash page must hold no widget of this name, shown or hidden, as findChild() would
        // find either.
        QVERIFY(!sql->findChild<QWidget *>(QStringLiteral("RadioGroup3")));
        type(sql->Edit6, cash);
        QCOMPARE(sql->Label33->text(), change);
        prompts->clear();
        sql->Button12->click();
        // With view1 at '2' a payment is silent, so any logged text is an error, and it is printed
        // with the failure.
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        const QVariantList paid = paymentColumns(bill);
        // A match here also proves the row was found, which makes the two null checks below speak
        // of real empty columns.
        QCOMPARE(paid.value(0).toDouble(), cash.toDouble());
        QVERIFY(paid.value(1).isNull());
        QVERIFY(paid.value(2).isNull());
        // After payment the window is back on its main page and no longer shows anything in
        // Label23.
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
        QCOMPARE(sql->Label23->text(), QString());
    }

    // Cash weighed short on the page, or a bill paid elsewhere meanwhile, writes nothing.
    void aBillIsNeverPaidTwiceNorShort() {
        const QString bill = billAtCashPage({"A1"});
        type(sql->Edit6, QStringLiteral("99"));
        QCOMPARE(prompts->texts().last(), QStringLiteral(" จำนวนเงินไม่พอชำระค่าสินค้า.. "));
        QVERIFY(!sql->Button12->isEnabled());
        // The button is switched back on by force to show that its click handler weighs the cash
        // again and does not rely on the disabled state: 99 against 100 must still be refused.
        sql->Button12->setEnabled(true);
        prompts->clear();
        sql->Button12->click();
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Cash Error...")});
        QVERIFY(paymentColumns(bill).value(0).isNull());

        type(sql->Edit6, QStringLiteral("100"));
        // Writes a payment of 500 behind the window's back after it has accepted 100. The click
        // must then leave 500 in place; a second payment would turn it into 100.
        QVERIFY(tdb->exec(QStringLiteral("update invoice set cash = 500 where inv_no = ?"), {bill}));
        prompts->clear();
        sql->Button12->click();
        QCOMPARE(paymentColumns(bill).value(0).toDouble(), 500.0);
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
    }

    // The file's content decides the outcome: 0 sends nothing and says so in the screen language,
    // 1 sends once and shows the text "1", 2 sends once in silence, and 9 does neither.
    void drawerNotices_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("sends");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no drawer, Thai") << "0" << QByteArray("0") << 0 << QStringList{"ไม่ใช้ลิ้นชักเก็บเงิน"};
        QTest::newRow("no drawer, English") << "1" << QByteArray("0") << 0 << QStringList{"Not use CashDrawer"};
        QTest::newRow("no drawer, Lao") << "2" << QByteArray("0") << 0 << QStringList{"ໄມ່ໃຊ້ລຶ້ນຊັກເກ໊ບເງຶນ"};
        QTest::newRow("first port") << "0" << QByteArray("1") << 1 << QStringList{"1"};
        QTest::newRow("second port") << "0" << QByteArray("2") << 1 << QStringList{};
        QTest::newRow("ninth") << "0" << QByteArray("9") << 0 << QStringList{};
    }
    void drawerNotices() {
        QFETCH(QString, language);
        QFETCH(QByteArray, file);
        QFETCH(int, sends);
        QFETCH(QStringList, messages);
        cglobal::Language = languageFromSetting(language);
        // Replaces the "2" written by init(), before the window is opened.
        writeFile(QStringLiteral("APP_CASH.txt"), file);
        billAtCashPage({"A1"});
        prompts->clear();
        // setText() only fills the box, so it is the click on Button20 that takes the cash and
        // opens the drawer.
        sql->Edit6->setText(QStringLiteral("100"));
        sql->Button20->click();
        QCOMPARE(drawer.sends.size(), sends);
        QCOMPARE(prompts->texts(), messages);
        // The same click must accept the cash whatever became of the drawer, including the rows
        // where nothing was sent.
        QVERIFY(sql->cashEnough());
    }

    // view1 '0' asks and previews, '1' asks and prints on the default printer, '2' does not ask.
    // In the last row a yes is queued all the same, to show that it leads to no print.
    void printQuestionByView1_data() {
        QTest::addColumn<QString>("view1");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("0 yes: preview") << "0" << true << true << QStringList{"preview"};
        QTest::newRow("0 no") << "0" << false << true << QStringList{};
        QTest::newRow("1 yes: printed at once") << "1" << true << true << QStringList{"default"};
        QTest::newRow("2: no question") << "2" << true << false << QStringList{};
    }
    void printQuestionByView1() {
        QFETCH(QString, view1);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(QStringList, printed);
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = ?"), {view1}));
        // Known starting values: 0 makes a later 1 visible as the window's own write, and "9" is a
        // view1 none of the rows uses, so an overwrite could not pass unnoticed.
        cglobal::ShowCashLines = 0;
        cglobal::PrintView1 = QStringLiteral("9");
        const QString bill = billAtCashPage({"A1"});
        type(sql->Edit6, QStringLiteral("500"));
        prompts->clear();
        prompts->answers.push_back(yes);
        sql->Button12->click();
        QCOMPARE(prompts->texts(), asked ? QStringList{QStringLiteral("ต้องการพิมพ์ หรือไม่")} : QStringList{});
        QCOMPARE(printer.calls, printed);
        // The window has to report that it minimised itself for the receipt exactly when something
        // was printed, yet it must not be left minimised afterwards.
        QCOMPARE(sql->minimisedForLastReceipt(), !printed.isEmpty());
        QVERIFY(!sql->isMinimized());
        if (!printed.isEmpty()) {
            QCOMPARE(cglobal::PrintCaller, QStringLiteral("pos_sql"));
            QCOMPARE(cglobal::BillNo, bill);
            // The 500 typed as cash must not appear in this global; it has to hold an empty amount
            // after printing.
            QCOMPARE(cglobal::CashReceived, Money());
        }
        // A paid bill's receipt carries its cash lines; the print loader's view1 is not this window's to write.
        QCOMPARE(cglobal::ShowCashLines, printed.isEmpty() ? 0 : 1);
        QCOMPARE(cglobal::PrintView1, QStringLiteral("9"));
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
        // Button14 deletes the open bill, so it must be off once the bill is paid and none is
        // open.
        QVERIFY(!sql->Button14->isEnabled());
    }

    void reprintPage() {
        // '1' makes the payment ask its question, answered with no below, and sends the later
        // reprint straight to the default printer.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = '1'")));
        const QString bill = billAtCashPage({"A1"}, QStringLiteral("C7"));
        type(sql->Edit6, QStringLiteral("100"));
        prompts->answers.push_back(false);
        sql->Button12->click();
        printer.calls.clear();
        // Set to the opposite of what the reprint should leave, so the 0 checked after it can only
        // come from the reprint itself.
        cglobal::ShowCashLines = 1;

        sql->Button1->click();
        QCOMPARE(sql->PageControl1->currentWidget(), sql->print);
        // Label1 and Panel8 are off while the reprint page is open; Button3 leaves the page and
        // must turn them on again.
        QVERIFY(!sql->Label1->isEnabled() && !sql->Panel8->isEnabled());
        QCOMPARE(sql->TB_master->rowCount(), 1);
        QCOMPARE(sql->currentBillNo(), bill);
        QCOMPARE(sql->Edit12->text(), QStringLiteral("Mr A"));
        sql->Button2->click();
        QCOMPARE(printer.calls, QStringList{"default"});
        QCOMPARE(cglobal::PrintCaller, QStringLiteral("pos_sql"));
        // A bill printed again shows no cash lines, whatever the print before it showed.
        QCOMPARE(cglobal::ShowCashLines, 0);
        sql->Button3->click();
        QVERIFY(sql->Label1->isEnabled() && sql->Panel8->isEnabled());
        QCOMPARE(sql->PageControl1->currentWidget(), sql->main);
    }

    // The button asks in all three languages, while Esc asks in English and not in Lao, so the Lao
    // row expects the bill to survive the key.
    void deletion_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("escKey");
        QTest::addColumn<QString>("question"); // empty: nothing asked, the bill stays
        QTest::newRow("button, Thai") << "0" << false << "ยืนยันการลบใบสำคัญ .. ";
        QTest::newRow("button, English") << "1" << false << "Confirm delete Bill .. ";
        QTest::newRow("button, Lao") << "2" << false << "ຍືນຍັນລບບຶລນີ້";
        QTest::newRow("Esc, English") << "1" << true << "Confirm delete Bill .. ";
        QTest::newRow("Esc, Lao") << "2" << true << "";
    }
    void deletion() {
        QFETCH(QString, language);
        QFETCH(bool, escKey);
        QFETCH(QString, question);
        cglobal::Language = languageFromSetting(language);
        openSql();
        sql->Edit1->setText(QStringLiteral("0"));
        QTest::keyClick(sql->Edit1, Qt::Key_Return);
        const QString bill = sql->currentBillNo();
        type(sql->Edit4, QStringLiteral("A1"));
        prompts->clear();
        prompts->answers.push_back(true);
        // The key goes to the child holding the window's focus, or to the window itself if none
        // does, since a key event needs a receiver.
        if (escKey)
            QTest::keyClick(sql->focusWidget() ? sql->focusWidget() : static_cast<QWidget *>(sql), Qt::Key_Escape);
        else
            sql->Button14->click();
        const int left = tdb->value(QStringLiteral("select count(*) from invoice where inv_no = ?"), {bill}).toInt();
        if (question.isEmpty()) {
            QVERIFY(prompts->log.empty());
            QCOMPARE(left, 1);
        } else {
            // Only the first text is compared, so further messages after the question are allowed.
            // The header and its lines in invoice1 must both be gone.
            QVERIFY(!prompts->log.empty());
            QCOMPARE(prompts->log.front().text, question);
            QCOMPARE(left, 0);
            QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1 where inv_no = ?"), {bill}).toInt(), 0);
            QCOMPARE(sql->Label23->text(), QString());
        }
    }

    // step picks the branch that brings up the message, and box is the object name of the field
    // that must have the focus afterwards. The "esc answered no" row has no test of its own name:
    // it takes the last branch.
    void nextKeysReplaceWhatAMessageLeft_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::newRow("customer box after a paid bill") << "paid"
                                                        << "C7"
                                                        << "Edit1";
        QTest::newRow("customer box after Esc with no bill open") << "esc without bill"
                                                                  << "C7"
                                                                  << "Edit1";
        QTest::newRow("bill discount after No to Esc's delete question") << "esc answered no"
                                                                         << "5"
                                                                         << "DBEdit1";
        QTest::newRow("cash box after short cash taken by a click on OK") << "short cash by click"
                                                                          << "100"
                                                                          << "Edit6";
    }
    // The cashier's next keys after a payment or a message, answered in the program's own message box, go
    // into the box the focus comes back to in place of what it holds, never joined to it.
    void nextKeysReplaceWhatAMessageLeft() {
        QFETCH(QString, step);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        sql = new Tpos_sql();
        // Focus is what this test is about, so the window must really be active before the first
        // key, unlike in the tests that call FormActivate() directly.
        activate(*sql);
        QVERIFY(QTest::qWaitForWindowActive(sql));
        RealMessageBoxes boxes;
        // A key goes where the focus is once the window stands in front again.
        auto press = [](Qt::Key key) {
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), key);
            // Handles events still waiting, so that focus changes queued by the key are done
            // before the next step looks at the focus.
            QApplication::processEvents();
        };
        // Looks up the focus again for each character, so the text follows the focus as a
        // cashier's keys would.
        auto keys = [](const QString &text) {
            for (const QChar c : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        };
        QCOMPARE(QApplication::focusWidget(), sql->Edit1);
        if (step == QLatin1String("esc without bill")) {
            // Typed without Return, so no bill is open when Esc is pressed and the box still holds
            // text for the next keys to replace.
            keys(QStringLiteral("C8888888"));
            press(Qt::Key_Escape);
        } else {
            keys(QStringLiteral("0"));
            press(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), sql->Edit4);
            keys(QStringLiteral("A1"));
            press(Qt::Key_Return);
            if (step == QLatin1String("short cash by click")) {
                press(Qt::Key_F12);
                QTRY_COMPARE(QApplication::focusWidget(), sql->Edit6);
                // 50 against a price of 100 is short. The mouse click matters because it can take
                // the focus away from the cash box, which must have it back when the message is
                // closed.
                keys(QStringLiteral("50"));
                QTest::mouseClick(sql->Button20, Qt::LeftButton);
                QTRY_VERIFY(!QApplication::activeModalWidget());
                QVERIFY(!sql->cashEnough());
            } else if (step == QLatin1String("paid")) {
                const QString bill = sql->currentBillNo();
                press(Qt::Key_F12);
                QTRY_COMPARE(QApplication::focusWidget(), sql->Edit6);
                keys(QStringLiteral("100"));
                press(Qt::Key_Return);
                // Return is pressed until the focus is back in the customer box, whatever comes
                // between. Five presses at most keep a stuck focus from looping forever, and the
                // cash read below proves that the bill was really paid.
                for (int i = 0; i < 5 && QApplication::focusWidget() != sql->Edit1; ++i)
                    press(Qt::Key_Return);
                QCOMPARE(tdb->value(QStringLiteral("select cash from invoice where inv_no = ?"), {bill}).toDouble(),
                         100.0);
            } else {
                press(Qt::Key_F3);
                QTRY_COMPARE(QApplication::focusWidget(), sql->DBEdit1);
                keys(QStringLiteral("10"));
                // The answer has to be set before the key is pressed, because the question can
                // open and wait while press() is still running.
                boxes.keys = {Qt::Key_Escape}; // No
                press(Qt::Key_Escape);
                QVERIFY(!sql->currentBillNo().isEmpty());
            }
        }
        // Except after a plain payment, a message must have appeared; without one the focus would
        // never have been put to the test.
        QVERIFY(!boxes.texts.isEmpty() || step == QLatin1String("paid"));
        auto *target = sql->findChild<QLineEdit *>(box);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTRY_VERIFY(sql->isActiveWindow());
        // The text must be exactly what was typed: 100 over a left-over 50 has to read "100" and
        // not "50100", and 5 over 10 has to read "5".
        keys(typed);
        QCOMPARE(target->text(), typed);
    }

    // Typed customer, two lines, cash with change, the receipt printed: the rows and the PDF.
    // The receipt prints this window's shop line, offsets, title and cash, whatever printed before it: a
    // fresh start, a quick sale's receipt paid in another currency, a sales document's receipt. Printed
    // again, the bill shows no cash lines.
    void receiptCarriesItsOwnPrintState_data() {
        QTest::addColumn<QString>("shopBefore");
        QTest::addColumn<int>("showCashBefore");
        QTest::addColumn<QString>("currencyBefore");
        QTest::addColumn<int>("kindBefore");
        QTest::addColumn<double>("topBefore");
        QTest::newRow("fresh start") << QString() << 0 << QString() << 0 << 0.0;
        QTest::newRow("after a quick sale paid in dollars") << "Other Shop Road" << 1 << "1" << 1 << 30.0;
        QTest::newRow("after a sales document's receipt") << "Document Shop Road" << 0 << "0" << 2 << 12.0;
    }
    void receiptCarriesItsOwnPrintState() {
        QFETCH(QString, shopBefore);
        QFETCH(int, showCashBefore);
        QFETCH(QString, currencyBefore);
        QFETCH(int, kindBefore);
        QFETCH(double, topBefore);
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = '1', of_add1 = 'Rama IV Road', prn_top = 2")));
        cglobal::ShopHeadLine1 = shopBefore;
        cglobal::ShowCashLines = showCashBefore;
        cglobal::ReceiptCurrency = currencyBefore;
        // 15.73 fits no amount of this sale, so finding it in the PDF would mean that the earlier
        // currency amount was printed.
        cglobal::ReceiptCurrencyAmount = Money::fromDouble(15.73);
        cglobal::BillKind = kindBefore;
        cglobal::PrintTop = cglobal::PrintLeft = topBefore;
        billAtCashPage({"A1", "B2"});
        type(sql->Edit6, QStringLiteral("600"));
        prompts->clear();
        prompts->answers.push_back(true);
        sql->Button12->click();
        QCOMPARE(printer.calls, QStringList{"default"});
        // prn_top is 2 and prn_left is 0, and the report's margins come to 3 and 1 mm, one more
        // than each setting. An offset left by an earlier print, such as 30 or 12, would show
        // here.
        QCOMPARE(receipt->RLReport1.marginsMm.top(), 3.0);
        QCOMPARE(receipt->RLReport1.marginsMm.left(), 1.0);
        QString body = PdfText(printer.pdfPath);
        for (const char *expected : {"Kestrom Mart Rama", "Inv/Recv", "Cash", "600.00", "Change", "49.50"})
            QVERIFY2(body.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + body));
        // None of these may appear: they belong to the earlier shop lines, the currency lines or
        // other titles.
        for (const char *before : {"Other Shop", "Document Shop", "= USD", "= THB", "15.73", "Invoice", "Recieve"})
            QVERIFY2(!body.contains(QLatin1String(before)), qPrintable(QLatin1String(before) + body));

        // The first PDF is removed so that the text read next can only come from the reprint.
        QFile::remove(printer.pdfPath);
        printer.calls.clear();
        sql->Button1->click();
        sql->Button2->click();
        QCOMPARE(printer.calls, QStringList{"default"});
        body = PdfText(printer.pdfPath);
        QVERIFY2(body.contains(QLatin1String("Kestrom Mart Rama")) && body.contains(QLatin1String("550.50")),
                 qPrintable(body));
        // The same cash figures that had to be on the first receipt must now be missing, while the
        // shop line and the total of 550.50 stay.
        for (const char *paid : {"Cash", "600.00", "Change", "49.50"})
            QVERIFY2(!body.contains(QLatin1String(paid)), qPrintable(QLatin1String(paid) + body));
    }

    void wholeSaleWithItsReceipt() {
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set view1 = '1'")));
        const QString bill = billAtCashPage({"A1", "B2"}, QStringLiteral("C7"));
        // The number starts with the prefix1 set in init(), and this is the first bill of a fresh
        // database.
        QCOMPARE(bill, QStringLiteral("INVN1000001"));
        QCOMPARE(sql->Label30->text(), QStringLiteral("550.50"));
        type(sql->Edit6, QStringLiteral("600"));
        QCOMPARE(sql->Label33->text(), QStringLiteral("49.50"));
        prompts->clear();
        prompts->answers.push_back(true);
        sql->Button12->click();
        QCOMPARE(printer.calls, QStringList{"default"});
        // The columns are joined inside SQL, so the figures appear as the database writes them,
        // 550.5 and 600.0, not with the two decimals of the screen. A null in any column would
        // make the whole text null.
        QCOMPARE(tdb->value(QStringLiteral("select cust_no || '|' || sum_total || '|' || cash from invoice "
                                           "where inv_no = ?"),
                            {bill})
                     .toString(),
                 QStringLiteral("C7|550.5|600.0"));
        // The inner select puts the lines in the order of their "auto" column before
        // group_concat() joins them, so the result also checks that they were stored in the order
        // typed.
        QCOMPARE(tdb->value(QStringLiteral("select group_concat(pro_no) from (select pro_no from invoice1 "
                                           "where inv_no = ? order by \"auto\")"),
                            {bill})
                     .toString(),
                 QStringLiteral("A1,B2"));
        QCOMPARE(ReadPdfInfo(printer.pdfPath).pages, 1);
        const QString body = PdfText(printer.pdfPath);
        for (const QString &expected :
             {bill, QStringLiteral("Item A1"), QStringLiteral("Item B2"), QStringLiteral("550.50")})
            QVERIFY2(body.contains(expected), qPrintable(expected + QStringLiteral(" missing in\n") + body));
        // With the sale over, the customer box is back at "0" and open for typing, ready for the
        // next bill.
        QCOMPARE(sql->Edit1->text(), QStringLiteral("0"));
        QVERIFY(!sql->Edit1->isReadOnly());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstPosSqlPay)
#include "tst_pos_sql_pay.moc"
