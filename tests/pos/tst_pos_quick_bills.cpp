/*
 * Runs the quick sale window against a test database and checks how a bill ends: reprinted,
 * deleted, or cleared off the screen. Qt Test calls init before each test function and each data
 * row, so every case starts from the same stored bills and counters, and it calls cleanup
 * afterwards. The helpers and tests share the fixture's window, tdb and prompts, so a test has to
 * open the window before it calls startBill. Tests that delete put the scripted answer into
 * prompts before the click that asks, then compare the messages, the widgets and the rows left in
 * the tables.
 */
#include "core/cglobal.h"
#include "core/database.h"
#include "pos/cpos_quick.h"
#include "pos/engine/billdelete.h"
#include "pos/engine/saleline.h"
#include "posfixtures.h"
#include "print/cprnDO3.h"
#include "print/documentsnapshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The end of a bill in the quick sale window: the reprint list of the window's series, the deletion
// of the open bill with the counters set back, and the screen cleared for the next customer.
class TstPosQuickBills : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // A new bill of the walk-in customer with one line of A1.
    QString startBill() {
        // Needs an open window and the product A1 that init adds. Button22 gives the bill its
        // number, one past the series counter, and Return in Edit4 turns the typed code into a
        // line.
        window->Button22Click();
        window->Edit4->setText(QStringLiteral("A1"));
        QTest::keyClick(window->Edit4, Qt::Key_Return);
        return window->currentBillNo();
    }
    // Writes a bill straight into the tables, past the window. Cash is stored as sum + 10, so a
    // bill of 300 reads as 310 received and 10 change. A failed QVERIFY in here leaves this helper
    // only; the calling test goes on with the failure recorded.
    void storedBill(const QString &no, const QString &customer, double sum, int lines = 1) {
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, inv_date, cust_no, cust_name, cust_cre, "
                                         "due_date, sum_total, discount, cash, mon_type) "
                                         "values (?, '01/03/2024', ?, ?, 'เงินสด', '01/03/2024', ?, 0, ?, '0')"),
                          {no, customer, QStringLiteral("ลูกค้า ") + customer, sum, sum + 10}));
        // The sum is split evenly over the lines, so 300 over 3 gives three lines of 100. A count
        // of 0 skips the loop and with it the division.
        for (int i = 0; i < lines; ++i)
            QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_name, pro_qty, unit_price, "
                                             "discount, price, tax_rate, total, stk_post) "
                                             "values (?, 'A1', 'สินค้า A1', 1, ?, 0, ?, 7, ?, 1)"),
                              {no, sum / lines, sum / lines, sum / lines}));
    }
    // The table name is spliced into the text because SQL placeholders stand for values, not
    // identifiers; the bill number is bound.
    int count(const QString &table, const QString &billNo) const {
        return tdb->value(QStringLiteral("select count(*) from %1 where inv_no = ?").arg(table), {billNo}).toInt();
    }
    // Last number of the INVN series as the que row holds it; the INVV series has its own column,
    // que_inv_v.
    QString counter() const { return tdb->value(QStringLiteral("select que_inv_n from que")).toString(); }
    // Bill numbers in the row order of the list model, so comparing the result checks both which
    // bills are listed and how they are sorted.
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < window->TB_master->rowCount(); ++r)
            out << window->TB_master->data(window->TB_master->index(r, 0)).toString();
        return out;
    }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        // Print snapshots are kept apart from the fixture's database, so they are emptied before
        // and after each test; otherwise nothingToPrint could find one left by an earlier reprint.
        ClearPrintSnapshots();
        cglobal::BillLanguage = ScreenLanguage::Thai;
        // INVN and INVV are the number prefixes of the two series; a window opened with 1 lists
        // the first and one opened with 2 the second.
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "type_vat = '0', have_vat = '0', view1 = '2'")));
        QVERIFY(tdb->exec(QStringLiteral("insert into customer (cust_no, cust_name, cust_add1, cust_add2, "
                                         "cust_add4, cust_tel) values ('C7', 'ลูกค้า C7', 'ถนน 1', 'แขวง 2', "
                                         "'กรุงเทพ', '0811')")));
        addProduct(QStringLiteral("A1"), QStringLiteral("สินค้า A1"), 100);
        // Three bills of the INVN series, one of INVV and one whose prefix belongs to neither, so
        // a list that is not filtered by series shows up. The line counts 3, 2 and 1 let TB_detail
        // tell the INVN bills apart.
        storedBill(QStringLiteral("INVN1000003"), QStringLiteral("C7"), 300, 3);
        storedBill(QStringLiteral("INVN1000004"), QStringLiteral("C7"), 400, 2);
        storedBill(QStringLiteral("INVN1000005"), QStringLiteral("0"), 500);
        storedBill(QStringLiteral("INVV2000009"), QStringLiteral("C7"), 900);
        storedBill(QStringLiteral("XXXX1000001"), QStringLiteral("C7"), 100);
        // Each counter stands at the highest stored number of its series, so the next INVN bill
        // has to become INVN1000006.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'INVN1000005', que_inv_v = 'INVV2000009'")));
    }
    void cleanup() {
        stopPosFixture();
        ClearPrintSnapshots();
    }

    void reprintListOfTheSeries() {
        openWindow(1);
        window->Button1->click();
        QCOMPARE(window->PageControl1->currentWidget(), window->print);
        QCOMPARE(listed(), (QStringList{"INVN1000003", "INVN1000004", "INVN1000005"}));
        // The page opens on the newest bill: of three rows the current one is index 2, and its
        // single line fills TB_detail.
        QCOMPARE(window->DBGrid2->currentIndex().row(), 2);
        QCOMPARE(window->currentBillNo(), QStringLiteral("INVN1000005"));
        QCOMPARE(window->TB_detail->rowCount(), 1);
        QCOMPARE(window->Label7->text(), QString());
        QCOMPARE(window->Button2->text(), QStringLiteral("พิมพ์ ใบสำคัญนี้"));
        QCOMPARE(window->TB_master->headerData(0, Qt::Horizontal).toString(), QStringLiteral("เลขที่ใบสำคัญ"));
        QCOMPARE(window->TB_master->headerData(3, Qt::Horizontal).toString(), QStringLiteral("จำนวนเงิน"));

        // Another row of the list shows that bill, its lines and its customer.
        window->DBGrid2->setCurrentIndex(window->DBGrid2->model()->index(0, 0));
        QCOMPARE(window->currentBillNo(), QStringLiteral("INVN1000003"));
        QCOMPARE(window->TB_detail->rowCount(), 3);
        QCOMPARE(window->Edit1->text(), QStringLiteral("C7"));
        QCOMPARE(window->Edit2->text(), QStringLiteral("ลูกค้า C7"));
        QCOMPARE(window->Edit3->text(), QStringLiteral("ถนน 1  แขวง 2"));
        QCOMPARE(window->Edit8->text(), QStringLiteral("กรุงเทพ  0811"));
        // INVN1000003 was stored with a sum of 300 and 310 in cash. Moving the selection alone is
        // enough to bring these globals up to date.
        QCOMPARE(cglobal::CashReceived, Money(310));
        QCOMPARE(cglobal::CashChange, Money(10));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
    }

    void vatWindowListsItsOwnSeries() {
        openWindow(2);
        window->ShowReprintPage();
        // The three INVN bills and the foreign prefix both have to be left out.
        QCOMPARE(listed(), QStringList{"INVV2000009"});
    }

    void reprintWithoutCashLines() {
        TfprnDO3 receipt;
        forms::fprnDO3 = &receipt;
        openWindow(1);
        window->ShowReprintPage();
        // Preset to 1 so that the 0 checked below shows the reprint itself switched the cash lines
        // off.
        cglobal::ShowCashLines = 1;
        QVERIFY(window->ReprintBill(QStringLiteral("INVN1000004")));
        // A number outside the window's series is refused, and the checks that follow show that
        // the refusal leaves the printed bill's number and snapshot in place.
        QVERIFY(!window->ReprintBill(QStringLiteral("XXXX1000001")));
        QCOMPARE(cglobal::PrintCaller, QStringLiteral("pos_quick"));
        QCOMPARE(cglobal::BillNo, QStringLiteral("INVN1000004"));
        QCOMPARE(cglobal::ShowCashLines, 0);
        QCOMPARE(cglobal::CashReceived, Money());
        QCOMPARE(cglobal::PrintView1, QStringLiteral("2"));
        QCOMPARE(window->Label15->text(), QStringLiteral("400.00"));

        const DocumentSnapshot printed = PublishedPrintSnapshot(QStringLiteral("pos_quick"));
        QCOMPARE(printed.header.value(QStringLiteral("INV_NO")).toString(), QStringLiteral("INVN1000004"));
        QCOMPARE(printed.lines.size(), 2);
        const PreparedPage page = receipt.RLReport1.prepare().pages.value(0);
        QVERIFY(page.first("RLDBText4") && page.first("RLDBText4")->text == QStringLiteral("INVN1000004"));
        // The cash labels have to be missing from the prepared page altogether, in keeping with
        // ShowCashLines being 0.
        for (const char *cashLine : {"RLLabel3", "RLLabel8", "RLLabel4", "RLLabel6", "RLLabel7"})
            QVERIFY2(!page.first(cashLine), cashLine);
        forms::fprnDO3 = nullptr;
    }

    void nothingToPrint() {
        // With no bill stored the list has nothing to select; Button2 then gives one message and
        // publishes no snapshot.
        QVERIFY(tdb->exec(QStringLiteral("delete from invoice")));
        openWindow(1);
        window->ShowReprintPage();
        window->Button2->click();
        QCOMPARE(prompts->texts(), QStringList{billmsg::nothingToPrint(cglobal::Language)});
        QVERIFY(PublishedPrintSnapshot(QStringLiteral("pos_quick")).isEmpty());
    }

    void closingThePageClearsTheScreen() {
        openWindow(1);
        const QString open = startBill();
        window->ShowReprintPage(); // the print key reaches it while the bill is open
        QCOMPARE(window->PageControl1->currentWidget(), window->print);
        // Three stored INVN bills plus the one just started, which is the selected row.
        QCOMPARE(listed().size(), 4);
        QCOMPARE(window->currentBillNo(), open);
        window->DBGrid2->setCurrentIndex(window->DBGrid2->model()->index(0, 0));
        QCOMPARE(window->currentBillNo(), QStringLiteral("INVN1000003"));
        // Leaving the page clears the sale as well: both models are emptied and the customer goes
        // back to code 0, although INVN1000003 was on show a moment before.
        window->Button3->click();
        QCOMPARE(window->PageControl1->currentWidget(), window->main);
        QCOMPARE(window->TB_master->rowCount(), 0);
        QCOMPARE(window->TB_detail->rowCount(), 0);
        QCOMPARE(window->Label23->text(), QString());
        QCOMPARE(window->Edit1->text(), QStringLiteral("0"));
        QCOMPARE(window->Label1->text(), QStringLiteral("0.00"));
        QVERIFY(window->Button22->isEnabled() && !window->Button14->isEnabled());
        // The bill that was open stays stored, unpaid.
        QCOMPARE(count(QStringLiteral("invoice1"), open), 1);
    }

    void deletionSetsTheCounterBack_data() {
        // The language travels as the text of the setting and is converted in the test. The
        // question is compared with the whole prompt, and "after" lists the messages that follow a
        // yes; in Lao there is none, hence the empty list.
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("esc");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("th button") << "0" << false << "ยืนยันการลบใบสำคัญ .. " << QStringList{"ลบข้อมูลแล้ว..."};
        QTest::newRow("th esc") << "0" << true << "ยืนยันการลบใบสำคัญ .. " << QStringList{"ลบข้อมูลแล้ว..."};
        QTest::newRow("en esc") << "1" << true << "Confirm delete Bill .. " << QStringList{"Deleted..."};
        QTest::newRow("lo button") << "2" << false << "ຍືນຍັນລບບຶລນີ້" << QStringList{};
    }
    void deletionSetsTheCounterBack() {
        QFETCH(QString, language);
        QFETCH(bool, esc);
        QFETCH(QString, question);
        QFETCH(QStringList, after);
        cglobal::Language = languageFromSetting(language);
        openWindow(1);
        const QString bill = startBill();
        QCOMPARE(bill, QStringLiteral("INVN1000006"));
        // The counter moves on when the bill is started, not when it is paid, which is why a
        // deletion has to set it back.
        QCOMPARE(counter(), bill);
        // Emptied so that the texts compared below come from the deletion alone. The answer is set
        // before the click because the question is asked inside it.
        prompts->clear();
        prompts->answers = {true};
        if (esc)
            window->EscDeleteBill();
        else
            window->Button14->click();
        QCOMPARE(prompts->texts(), QStringList{question} + after);
        QCOMPARE(count(QStringLiteral("invoice"), bill), 0);
        QCOMPARE(count(QStringLiteral("invoice1"), bill), 0);
        // Deleting INVN1000006 puts its counter back to 1000005, while the INVV counter has to
        // stay as it was.
        QCOMPARE(counter(), QStringLiteral("INVN1000005"));
        QCOMPARE(tdb->value(QStringLiteral("select que_inv_v from que")).toString(), QStringLiteral("INVV2000009"));

        // Cleared for the next customer, who gets the number again.
        QCOMPARE(window->Label23->text(), QString());
        // Empty here, unlike the 0 that closing the reprint page leaves: the box waits for the
        // next customer to be typed.
        QCOMPARE(window->Edit1->text(), QString());
        QVERIFY(window->Edit1->isEnabled() && !window->Edit1->isReadOnly());
        QVERIFY(window->Button22->isEnabled() && window->Button1->isEnabled() && window->Button4->isEnabled());
        QVERIFY(!window->PageControl2->isEnabled());
        QCOMPARE(window->TB_detail->rowCount(), 0);
        QCOMPARE(window->Label17->text(), QStringLiteral("# 0"));
        QCOMPARE(startBill(), QStringLiteral("INVN1000006"));
    }

    void answeringNoKeepsTheBill() {
        openWindow(1);
        const QString bill = startBill();
        prompts->answers = {false};
        window->Button14->click();
        // A no leaves the line, the counter and the number on the screen as they were.
        QCOMPARE(count(QStringLiteral("invoice1"), bill), 1);
        QCOMPARE(counter(), bill);
        QCOMPARE(window->Label23->text(), bill);
    }

    // Without an open bill nothing is deleted, no counter is touched, and the cashier is told.
    void noOpenBill_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("esc");
        // True when a bill is started and then taken off the screen with ClearScreenForNextBill.
        // Nothing is paid, so its invoice row stays.
        QTest::addColumn<bool>("afterPayment");
        QTest::addColumn<bool>("told");
        QTest::newRow("button before any bill") << "0" << false << false << true;
        QTest::newRow("esc before any bill") << "0" << true << false << true;
        QTest::newRow("esc after the screen was cleared") << "1" << true << true << true;
        QTest::newRow("lao button") << "2" << false << false << true;
        QTest::newRow("lao esc does nothing") << "2" << true << true << false;
    }
    void noOpenBill() {
        QFETCH(QString, language);
        QFETCH(bool, esc);
        QFETCH(bool, afterPayment);
        QFETCH(bool, told);
        cglobal::Language = languageFromSetting(language);
        openWindow(1);
        if (afterPayment) {
            startBill();
            window->ClearScreenForNextBill();
        }
        // A number no stored bill has, so a counter rebuilt from the stored bills would no longer
        // read 1000099.
        QVERIFY(tdb->exec(QStringLiteral("update que set que_inv_n = 'INVN1000099'")));
        prompts->clear();
        prompts->answers = {true};
        // The button rows call DeleteCurrentBill directly, because a click on a disabled
        // QPushButton does nothing and Button14 is disabled once the screen is cleared.
        if (esc)
            window->EscDeleteBill();
        else
            window->DeleteCurrentBill();
        QCOMPARE(prompts->texts(), told ? QStringList{salemsg::noOpenBill(cglobal::Language)} : QStringList{});
        QCOMPARE(counter(), QStringLiteral("INVN1000099"));
        // Five bills come from init; the sixth is the one started and then cleared from the
        // screen.
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice")).toInt(), afterPayment ? 6 : 5);
    }

    void paidBillIsNotDeleted() {
        openWindow(1);
        const QString bill = startBill();
        // Paid from elsewhere while the window still shows it.
        QVERIFY(tdb->exec(QStringLiteral("update invoice set cash = 100, mon_type = '0' where inv_no = ?"), {bill}));
        // The yes is ready, yet the bill survives: whether it is closed is judged by the stored
        // row, not by what the window still shows.
        prompts->answers = {true};
        window->Button14->click();
        QCOMPARE(prompts->last(), salemsg::billClosed(cglobal::Language));
        QCOMPARE(count(QStringLiteral("invoice1"), bill), 1);
        QCOMPARE(counter(), bill);
    }

    // The counters cannot be set back: the bill and its lines stay, and so does every counter. The whole
    // step was rolled back, so the cashier is told why and never asked to set a counter by hand.
    void deletionAndCounterRewriteAreOneFrame() {
        openWindow(1);
        const QString bill = startBill();
        // Dropped once the bill is stored, so that the failure falls inside the deletion.
        QVERIFY(tdb->exec(QStringLiteral("drop table tmpord")));
        prompts->clear();
        prompts->answers = {true};
        window->Button14->click();
        QCOMPARE(prompts->texts().size(), 2);
        QCOMPARE(prompts->texts().first(), billmsg::confirmDelete(cglobal::Language));
        // The database's own words come only after the screen language's word for its refusal.
        QCOMPARE(prompts->last(), QStringLiteral("บันทึกไม่ได้: ฐานข้อมูลไม่รับคำสั่ง (no such table: tmpord)\n"
                                                 "ข้อมูลยังไม่ถูกบันทึก"));
        QCOMPARE(count(QStringLiteral("invoice"), bill), 1);
        QCOMPARE(count(QStringLiteral("invoice1"), bill), 1);
        QCOMPARE(counter(), bill);
        QCOMPARE(window->Label23->text(), bill);
    }

    void failedLineDeletionIsReported() {
        openWindow(1);
        const QString bill = startBill();
        // The line went elsewhere meanwhile.
        QVERIFY(tdb->exec(QStringLiteral("delete from invoice1 where inv_no = ?"), {bill}));
        prompts->clear();
        prompts->answers = {true};
        // Button16 deletes a line. The window still shows the row but the table has lost it, so
        // the question is followed by the failure message and the grid ends up empty.
        window->Button16->click();
        QCOMPARE(prompts->texts().size(), 2);
        QCOMPARE(prompts->last(), billmsg::deleteFailed(cglobal::Language));
        QCOMPARE(window->TB_detail->rowCount(), 0);
    }
};

// Builds a main function with a QApplication, which widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPosQuickBills)
#include "tst_pos_quick_bills.moc"
