/*
 * Drives a Tpos_quick window through its own widgets and checks that the places where a sale shows
 * up agree: the rows in invoice1, the header row in invoice, the labels on screen and the prompts
 * raised. The expected sums come mostly from the three products that init adds, at 100, 50 and
 * 33.33. A test usually opens a bill with openBill, types codes, then reads back through header
 * and lines. Replies to a question must be queued in prompts before the click or key that raises
 * it, and the log is cleared between steps so that a check sees the messages of its own step
 * alone.
 */
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/engine/saleline.h"
#include "posfixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

// Line entry of the quick sale window: codes typed into an open bill, quantity and discount boxes,
// bill discount, percentage on all lines, line delete, the totals shown and the open-bill guard.
class TstPosQuickLines : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    // Hides the fixture's function of the same name, so the call inside has to be qualified.
    // Products get cutStock "0" unless a test asks otherwise, which lets them sell here without
    // any stock being set up; shortStockAndUnknownCode passes "1" to have the stock checked.
    void addProduct(const QString &code, double price, const QString &cutStock = QStringLiteral("0")) {
        PosWindowFixture::addProduct(code, QStringLiteral("สินค้า ") + code, price, cutStock);
    }
    // Reads one amount from the header row of the bill the window holds at the time of the call,
    // so it can't be used for a bill the window has since left. A column name can't be bound as a
    // parameter, hence the arg(); pass literals only. Going through Money gives a text without
    // trailing zeros: 160.5 here, where a label would show two decimals.
    QString header(const char *column) const {
        return Money::fromVariant(
                   tdb->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)),
                              {window->currentBillNo()}))
            .toString();
    }
    // Counts the whole table, not one bill's lines; that works because each test puts lines on a
    // single bill.
    int lines() const { return tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the lines or discounts of the one before. A failed check here keeps the test itself from
    // running.
    void init() {
        QVERIFY(startPosFixture());
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0'")));
        addProduct(QStringLiteral("A1"), 100);
        addProduct(QStringLiteral("B2"), 50);
        // The odd price makes rounding visible: three pieces less 10 % come to 89.991, which has
        // to be stored as 89.99.
        addProduct(QStringLiteral("C3"), 33.33);
    }
    // Runs even when a check has failed. QCOMPARE and QVERIFY return from the test at once, so
    // teardown written at the end of a test would be skipped.
    void cleanup() { stopPosFixture(); }

    // Mode 2 adds 7 % VAT on top of the lines, so total, tax and sum_total all differ and a mix-up
    // between them shows.
    void threeLinesByTypedCodes() {
        Tpos_quick *w = openBill(2);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));
        // 100 + 50 = 150, and 7 % of that is 10.5, giving 160.5.
        QCOMPARE(header("tax"), QStringLiteral("10.5"));
        QCOMPARE(header("sum_total"), QStringLiteral("160.5"));
        // Typed keys are ignored by a read-only QLineEdit, so both boxes are unlocked first. Tests
        // that use setText don't need this, as it works on a read-only box too.
        w->Edit5->setReadOnly(false);
        w->Edit7->setReadOnly(false);
        type(w->Edit5, QStringLiteral("3"));
        type(w->Edit7, QStringLiteral("10"));
        type(w->Edit4, QStringLiteral("C3"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));

        // The third line is 3 x 33.33 = 99.99, less 10 % = 89.99, so the lines come to 239.99. VAT
        // is 16.7993, rounded to 16.80, and the sum is 256.79.
        QCOMPARE(header("total"), QStringLiteral("239.99"));
        QCOMPARE(header("tax"), QStringLiteral("16.8"));
        // The 10 % belongs to the line and is already inside total; the header's discount is for
        // the bill discount alone and stays 0.
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(header("sum_total"), QStringLiteral("256.79"));
        QCOMPARE(w->Label15->text(), QStringLiteral("256.79"));
        QCOMPARE(w->Label1->text(), QStringLiteral("256.79"));
        QCOMPARE(w->Label14->text(), QStringLiteral("16.80"));
        QCOMPARE(w->amountDueText(), QStringLiteral("256.79"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 3"));
        QCOMPARE(w->TB_detail->rowCount(), 3);
        // Quantity falls back to 1 and the code box is emptied after a sale, so a quantity typed
        // for one product doesn't carry over to the next scan.
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
        QCOMPARE(w->Edit4->text(), QString());
        QVERIFY(w->Button15->isEnabled() && w->Button16->isEnabled());
        // Pieces, not lines: 1 + 1 + 3.
        QCOMPARE(tdb->value(QStringLiteral("select sum(pro_qty) from invoice1")).toDouble(), 5.0);
    }

    void billDiscountPercentAndDelete() {
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));

        w->Button7->click();
        QVERIFY(!w->Panel6->isHidden());
        type(w->DBEdit1, QStringLiteral("10"));
        QVERIFY(w->Panel6->isHidden());
        QCOMPARE(header("discount"), QStringLiteral("10"));
        // The cash discount comes off after the lines are added up: 150 - 10 = 140.
        QCOMPARE(header("sum_total"), QStringLiteral("140"));
        QCOMPARE(w->Label11->text(), QStringLiteral("10.00"));

        w->Button15->click();
        QVERIFY(!w->Panel2->isHidden());
        type(w->Edit11, QStringLiteral("10"));
        QVERIFY(w->Panel2->isHidden());
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1 where discount = 10")).toInt(), 2);
        // The percentage is written to both lines, 90 + 45 = 135, and the cash discount of 10
        // still comes off after it, leaving 125.
        QCOMPARE(header("total"), QStringLiteral("135"));
        QCOMPARE(header("sum_total"), QStringLiteral("125"));

        // No keeps the line; Yes deletes the selected (last) one.
        prompts->answers = {false, true};
        // The first click uses up the false. The notice that follows a No takes no reply from the
        // queue, so the true is still there for the second click.
        w->Button16->click();
        QCOMPARE(lines(), 2);
        w->Button16->click();
        QCOMPARE(lines(), 1);
        QCOMPARE(prompts->texts(), (QStringList{QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"),
                                                QStringLiteral("คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "),
                                                QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK")}));
        QCOMPARE(tdb->value(QStringLiteral("select pro_no from invoice1")).toString(), QStringLiteral("A1"));
        // With B2 gone, A1 at 90 is left; the bill discount of 10 is kept because it still fits,
        // so 80 is due.
        QCOMPARE(header("total"), QStringLiteral("90"));
        QCOMPARE(header("sum_total"), QStringLiteral("80"));
        QCOMPARE(w->Label15->text(), QStringLiteral("80.00"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 1"));
    }

    // An impossible quantity or line discount is refused with the number message and writes nothing; the
    // boxes start over, so the next scan sells as usual.
    void impossibleLineRefused_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("discount");
        QTest::newRow("quantity -2") << "-2"
                                     << "0";
        QTest::newRow("quantity 0") << "0"
                                    << "0";
        QTest::newRow("barcode scanned as quantity") << "8851234567890"
                                                     << "0";
        // The quantity is itself a readable number; at a price of 100 the line amount would be a
        // hundred times as large. The check therefore has to hold for the amount and not just for
        // the box.
        QTest::newRow("quantity at the edge of an amount") << "922337203685477"
                                                           << "0";
        QTest::newRow("quantity not a number") << "x"
                                               << "0";
        QTest::newRow("discount 150 %") << "1"
                                        << "150";
        QTest::newRow("discount -5 %") << "1"
                                       << "-5";
        QTest::newRow("discount not a number") << "1"
                                               << "zz";
    }
    void impossibleLineRefused() {
        QFETCH(QString, qty);
        QFETCH(QString, discount);
        Tpos_quick *w = openBill(1);
        // setText fills the boxes without any key event, so the bad values are first met when the
        // code is entered, and one scan gives exactly one message.
        w->Edit5->setText(qty);
        w->Edit7->setText(discount);
        type(w->Edit4, QStringLiteral("A1"));
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")});
        QCOMPARE(header("sum_total"), QStringLiteral("0"));
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
        // The discount box goes back to the bill customer's own discount, not to a fixed 0.
        QCOMPARE(w->Edit7->text(), w->billCustomer().discount.toString());

        prompts->clear();
        type(w->Edit4, QStringLiteral("A1"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(lines(), 1);
        QCOMPARE(header("sum_total"), QStringLiteral("100"));
        // A large quantity that still gives a workable amount must pass, so the refusal can't
        // simply be a low ceiling: 999999 x 50 = 49,999,950.
        w->Edit5->setText(QStringLiteral("999999"));
        type(w->Edit4, QStringLiteral("B2"));
        QCOMPARE(lines(), 2);
    }

    // A percentage for every line outside 0-100, or a cash discount below 0 or above what the lines come to,
    // is refused with the number message; the lines and the header stay as they were.
    void impossibleBillDiscountRefused_data() {
        QTest::addColumn<bool>("percent");
        QTest::addColumn<QString>("typed");
        QTest::newRow("150 % on all lines") << true << "150";
        QTest::newRow("-10 % on all lines") << true << "-10";
        QTest::newRow("not a number on all lines") << true << "ten";
        QTest::newRow("cash discount -10") << false << "-10";
        // The lines come to 100 + 50 = 150, so this is over by the smallest step of two decimals.
        // The test ends by typing 150 itself, which pins the limit from both sides.
        QTest::newRow("cash discount above the bill") << false << "150.01";
    }
    // One body serves both boxes: percent picks Button15 with Edit11, otherwise Button7 with
    // DBEdit1. Either panel must be closed again after a refusal, so the cashier isn't left inside
    // it.
    void impossibleBillDiscountRefused() {
        QFETCH(bool, percent);
        QFETCH(QString, typed);
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));
        prompts->clear();
        (percent ? w->Button15 : w->Button7)->click();
        type(percent ? w->Edit11 : w->DBEdit1, typed);
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")});
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1 where discount <> 0")).toInt(), 0);
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(header("sum_total"), QStringLiteral("150"));
        QCOMPARE(w->Label15->text(), QStringLiteral("150.00"));
        QVERIFY(w->Panel2->isHidden() && w->Panel6->isHidden());

        // The whole bill may be given away, and no more.
        prompts->clear();
        w->Button7->click();
        type(w->DBEdit1, QStringLiteral("150"));
        QVERIFY(prompts->log.empty());
        QCOMPARE(header("sum_total"), QStringLiteral("0"));
    }

    // A bill discount above the bill, typed or left above it by a deleted line, is refused or taken back
    // with a message in the screen language; the next scan then goes on without one.
    void discountAboveTheBillSaidInTheScreenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("said");
        const QString th = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
        const QString en = QStringLiteral("Discount is more than the total ... ");
        const QString lo = QStringLiteral("ສ່ວນຫລຸດຫລາຍກວ່າຍອດລວມ ... ");
        QTest::newRow("th, typed") << "0" << false << th;
        QTest::newRow("en, typed") << "1" << false << en;
        QTest::newRow("lo, typed") << "2" << false << lo;
        QTest::newRow("th, line deleted") << "0" << true << th;
        QTest::newRow("en, line deleted") << "1" << true << en;
        QTest::newRow("lo, line deleted") << "2" << true << lo;
    }
    void discountAboveTheBillSaidInTheScreenLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, deleting);
        QFETCH(QString, said);
        // Set before openBill, so the window is already created under the language being tested.
        cglobal::Language = languageFromSetting(language);
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        w->Button7->click();
        // The bill is 100. A typed 100.01 is refused on the spot, while 40 is accepted and becomes
        // too much only when the deletion brings the lines down to 0.
        type(w->DBEdit1, deleting ? QStringLiteral("40") : QStringLiteral("100.01"));
        if (deleting) {
            prompts->clear();
            prompts->answers = {true};
            w->Edit4->setFocus();
            QTest::keyClick(w->Edit4, Qt::Key_Delete);
            QCOMPARE(lines(), 0);
        }
        // Looks at the last prompt alone, because in the deletion rows the question about the line
        // comes before it.
        QCOMPARE(prompts->last(), said);
        QCOMPARE(header("discount"), QStringLiteral("0"));
        prompts->clear();
        type(w->Edit4, QStringLiteral("B2"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        // After a deletion only B2 is on the bill, 50; in the typed rows A1 is still there, 100 +
        // 50 = 150. Neither has a discount left.
        QCOMPARE(header("sum_total"), deleting ? QStringLiteral("50") : QStringLiteral("150"));
    }

    void onlyLineOfADiscountedBillDeleted_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("discount"); // as the header holds it before the deletion
        QTest::newRow("without VAT") << 1 << "40";
        // In this mode the header keeps 0 although the box shows 40, so the reset of the box can't
        // be judged from the header. Both are checked for that reason.
        QTest::newRow("with VAT, the discount left out") << 2 << "0";
    }
    // The only line of a bill with a bill discount deleted with the Delete key: the discount goes back to
    // 0 at once, box and header, and the cashier is told then, not when the next product is scanned.
    void onlyLineOfADiscountedBillDeleted() {
        QFETCH(int, mode);
        Tpos_quick *w = openBill(mode);
        type(w->Edit4, QStringLiteral("A1"));
        w->Button7->click();
        type(w->DBEdit1, QStringLiteral("40"));
        QTEST(header("discount"), "discount");
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("40"));
        prompts->clear();
        prompts->answers = {true};
        // The key goes to the code box, which is empty after a scan, so Delete has no text to
        // remove there and acts on the bill line.
        w->Edit4->setFocus();
        QTest::keyClick(w->Edit4, Qt::Key_Delete);
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(), (QStringList{QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"),
                                                QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")}));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("0"));
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(header("sum_total"), QStringLiteral("0"));
        prompts->clear();
        type(w->Edit4, QStringLiteral("B2"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(header("discount"), QStringLiteral("0"));
        // 50 without VAT; with it 50 + 3.5 = 53.5.
        QCOMPARE(header("sum_total"), mode == 1 ? QStringLiteral("50") : QStringLiteral("53.5"));
    }

    // Deleting a line asks Yes, No or Cancel: Cancel leaves it without a word, No says so, Yes deletes.
    void lineDeletionYesNoCancel_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("linesAfter");
        QTest::addColumn<QStringList>("said");
        const QString ask = QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK");
        // The answer travels through the data table as an int and is cast back to Prompter::Answer
        // in the test.
        QTest::newRow("yes") << int(Prompter::Answer::Yes) << 1 << QStringList{ask};
        QTest::newRow("no") << int(Prompter::Answer::No) << 2
                            << QStringList{ask, QStringLiteral("คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ ")};
        QTest::newRow("cancel") << int(Prompter::Answer::Cancel) << 2 << QStringList{ask};
    }
    void lineDeletionYesNoCancel() {
        QFETCH(int, answer);
        QFETCH(int, linesAfter);
        QFETCH(QStringList, said);
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));
        prompts->clear();
        // choices holds three-way answers, which the true and false of answers can't express:
        // Cancel and No both keep the line, but only No is followed by a notice.
        prompts->choices = {Prompter::Answer(answer)};
        w->Button16->click();
        QCOMPARE(prompts->texts(), said);
        QCOMPARE(prompts->log.front().kind, QStringLiteral("yesnocancel"));
        QCOMPARE(lines(), linesAfter);
        QCOMPARE(w->Label17->text(), QStringLiteral("# %1").arg(linesAfter));
    }

    // The till's Delete takes the line shown chosen: the newest as lines come, or the one the arrows move
    // to; after a deletion the last line left is chosen and shown, so the next Delete takes a line the
    // cashier sees.
    void deleteTakesTheLineShownChosen() {
        Tpos_quick *w = openBill(1);
        for (const char *code : {"A1", "B2", "C3"})
            type(w->Edit4, QString::fromLatin1(code));
        // Gives the product code of the chosen line, or "-" unless the grid's current row is also
        // the selected one. Both must hold, since a current row that isn't highlighted would have
        // Delete take a line the cashier doesn't see as chosen. Column 0 of the grid's model
        // carries the line's "auto" key, which is used to look the code up in invoice1.
        const auto chosenCode = [this, w] {
            const QModelIndex current = w->DBGrid1->currentIndex();
            if (!current.isValid() || !w->DBGrid1->selectionModel()->isRowSelected(current.row(), QModelIndex()))
                return QStringLiteral("-");
            return tdb
                ->value(QStringLiteral("select pro_no from invoice1 where \"auto\" = ?"),
                        {w->DBGrid1->model()->index(current.row(), 0).data()})
                .toString();
        };
        QCOMPARE(chosenCode(), QStringLiteral("C3"));
        QTest::keyClick(w->DBGrid1, Qt::Key_Up);
        QCOMPARE(chosenCode(), QStringLiteral("B2"));
        // Takes B2 from the middle, so choosing the last remaining line (C3) differs from staying
        // near the deleted one's predecessor (A1).
        prompts->choices = {Prompter::Answer::Yes};
        w->Button16->click();
        QCOMPARE(tdb->value("select group_concat(pro_no) from invoice1").toString(), QStringLiteral("A1,C3"));
        QCOMPARE(chosenCode(), QStringLiteral("C3"));
        prompts->choices = {Prompter::Answer::Yes};
        w->Button16->click();
        QCOMPARE(tdb->value("select group_concat(pro_no) from invoice1").toString(), QStringLiteral("A1"));
        QCOMPARE(chosenCode(), QStringLiteral("A1"));
    }

    void noLineWithoutAnOpenBill_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("screen cleared") << "cleared";
        QTest::newRow("another bill shown") << "shown";
        QTest::newRow("bill paid") << "paid";
    }
    void noLineWithoutAnOpenBill() {
        QFETCH(QString, after);
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        // Kept now, because clearing the screen or showing another bill changes what currentBillNo
        // gives, and the final check must still find this bill.
        const QString paidBill = w->currentBillNo();
        // Three ways to lose the open bill. The last one writes the payment straight to the table
        // without telling the window, so the refusal has to come from the stored bill and not from
        // what the window remembers.
        if (after == QLatin1String("cleared"))
            w->ClearSaleScreen();
        else if (after == QLatin1String("shown"))
            w->OpenDocumentLines(QStringLiteral("INVN0999999"));
        else
            QVERIFY(tdb->exec(QStringLiteral("update invoice set cash = 100, mon_type = '0', mon_val = 90")));
        prompts->clear();

        // Enabled by hand, whatever state the box was left in, so that the entry code itself has
        // to refuse the line and not merely a greyed-out box.
        w->Edit4->setEnabled(true);
        type(w->Edit4, QStringLiteral("B2"));
        QCOMPARE(lines(), 1);
        QCOMPARE(prompts->texts(),
                 QStringList{after == QLatin1String("paid") ? salemsg::billClosed(cglobal::Language)
                                                            : salemsg::noOpenBill(cglobal::Language)});
        // The first bill must still stand at A1's 100. header() won't do here, as it follows the
        // window's current bill.
        QCOMPARE(
            Money::fromVariant(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {paidBill}))
                .toString(),
            QStringLiteral("100"));
    }

    // Builds the window without openBill, so no bill has ever been started. The mode is set before
    // the window is created, and FormActivate is called directly.
    void beforeTheFirstBill() {
        cglobal::DocMode = 1;
        window = new Tpos_quick();
        window->FormActivate();
        window->Edit4->setEnabled(true);
        type(window->Edit4, QStringLiteral("A1"));
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(), QStringList{salemsg::noOpenBill(cglobal::Language)});
    }

    void shortStockAndUnknownCode() {
        addProduct(QStringLiteral("S9"), 10, QStringLiteral("1"));
        Tpos_quick *w = openBill(1);
        // Two pieces of a product with no stock entered. The quantity box must return to 1 after
        // the refusal as well, or the next scan would sell two.
        w->Edit5->setText(QStringLiteral("2"));
        type(w->Edit4, QStringLiteral("S9"));
        type(w->Edit4, QStringLiteral("ZZ"));
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(),
                 (QStringList{QStringLiteral(" สินค้า มีจำนวน 0 หน่วย  ไม่พอจำหน่าย "), QStringLiteral("ไม่พบรหัสนี้... ")}));
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 0"));
    }
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstPosQuickLines)
#include "tst_pos_quick_lines.moc"
