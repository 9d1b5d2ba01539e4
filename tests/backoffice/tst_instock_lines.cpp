/*
 * Works a Tinstock window through its buttons, boxes and keys, then compares the window and the
 * order0, order1 and product tables with what the entry should have left. A typical test opens the
 * window, adds a receipt and its lines, leaves the line entry with Button1 and then edits or
 * deletes a line. The prompts object records what the clerk is told and supplies queued answers,
 * so a Yes has to be queued before the key or click that asks. The screen language has to be set
 * before the window is opened, and cglobal::EditPermission before a line is edited or deleted.
 * Sales are played by rows put straight into invoice1.
 */
#include "backoffice/engine/documentlines.h"
#include "backoffice/engine/receiptline.h"
#include "core/database.h"
#include "instockfixture.h"
#include "readonlyaccess.h"
#include "trade/stockbalance.h"
#include "ui/listkeys.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

using namespace backoffice;

// Lines of a goods receipt as a clerk enters, changes and deletes them: what the product's default lot,
// the lots' balances and the receipt's totals are afterwards, and what the clerk is told.
class TstInstockLines : public QObject, private InstockFixture {
    Q_OBJECT

    static QString lotQuestion() { return QStringLiteral("ต้องการให้ Lot No. หรือ S/N นี้ เป็น ค่าปริยาย ที่จะขายหรือไม่... "); }
    // Delivers the focus-out event directly, so the box's own check runs before this returns,
    // without the window having to be active. The real focus does not move. sendEvent() does not
    // take the event over, which is why it can live on the stack.
    static void leave(QWidget *box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // Opens the line in the given grid row, counted from 0, for editing. It does not check that
    // editing began; a caller that depends on it compares lineState().
    static void editLine(Tinstock *w, int row) {
        // A global flag, so it is still set after this call. The read-only test calls this
        // function for that effect before it deletes.
        cglobal::EditPermission = 1;
        w->DBGrid2->selectRow(row);
        w->BitBtn3->click();
    }

    // A receipt of three lines of the widest code and name, quantities 1, 2 and 3, and the window
    // opened again on it, as a clerk finds it: no line chosen.
    Tinstock *receiptOfThreeLines() {
        // The code is 15 characters long and the name below is padded to 50.
        const QString wide = QStringLiteral("P15CHARSWIDEST1");
        // QVERIFY cannot be used in a function that returns a value, so failures come back as a
        // null pointer and the calling test verifies it.
        if (!tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice, "
                       "lot_default, cut_stock, tax_rate, type_price) values (?, ?, 'box', 0, 9, 12, '', '1', 0, '0')",
                       {wide, QStringLiteral("ชาเขียว").leftJustified(50, QLatin1Char('x'))}))
            return nullptr;
        Tinstock *w = open(3);
        if (!w)
            return nullptr;
        // The three lines are alike except for the quantity, which is therefore what tells them
        // apart in lines().
        addReceipt(w);
        for (const char *qty : {"1", "2", "3"})
            addLine(w, wide, "", qty, "123456789.25");
        // The window that entered the lines is closed and destroyed, so the one returned has read
        // them from the database and has no choice left over from the entry.
        w->close();
        DeleteTopLevelWindows();
        return open(3);
    }
    // The quantities of the receipt's lines in grid order, and the one shown chosen ("-" for none).
    static QString lines(Tinstock *w) {
        // Reads the quantity column, number 4. Going through Money makes "2.00" and "2" come out
        // alike, so the same expected text serves every language; the thousands commas are taken
        // out first.
        const auto qty = [w](int row) {
            const std::optional<Money> m = Money::parse(w->Table4->item(row, 4)->text().remove(QLatin1Char(',')));
            // A cell that is no number shows up as "?" in the compared text and does not pass for
            // a quantity.
            return m ? m->toString() : QStringLiteral("?");
        };
        QStringList q;
        for (int r = 0; r < w->Table4->rowCount(); ++r)
            q << qty(r);
        // What follows the bar is the chosen line's quantity, not its row: "1 3 | 3" means that
        // two lines are left and the second, with quantity 3, is chosen.
        const int chosen = ChosenRow(w->DBGrid2);
        return q.join(QLatin1Char(' ')) + QStringLiteral(" | ") + (chosen < 0 ? QStringLiteral("-") : qty(chosen));
    }
    // The message expected after a deletion. Any language other than Thai and English takes the
    // Lao text.
    static QString deletedText(ScreenLanguage lang) {
        return lang == ScreenLanguage::Thai      ? QStringLiteral("ลบรายการแล้ว...")
               : lang == ScreenLanguage::English ? QStringLiteral("Deleted...")
                                                 : QStringLiteral("ລຶບລາຍການແລ້ວ...");
    }
    // The enum travels as an int, a type QTest columns hold without any registration; the test
    // casts it back to ScreenLanguage.
    static void addLanguageRows() {
        QTest::addColumn<int>("language");
        QTest::newRow("thai") << int(ScreenLanguage::Thai);
        QTest::newRow("english") << int(ScreenLanguage::English);
        QTest::newRow("lao") << int(ScreenLanguage::Lao);
    }

private slots:
    // Runs before every test function and again before each of its data rows. The tests rely on
    // starting without receipts: many of them read order0 and order1 with no condition on the
    // receipt.
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // The first line leaves L1 as P1's default lot. Neither a later line of P2 nor an edit of P1's
    // quantity from 3 to 4 may change it.
    void editedLineLeavesTheDefaultLotAlone() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "3", "9", true);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("L1"));
        // Forgets the messages of the first line, so that the check below sees those of the P2
        // line alone.
        prompts->clear();
        addLine(w, "P2", "", "2", "3");
        // A line without a lot has no lot to make the default: nothing is asked.
        QVERIFY2(!prompts->texts().contains(lotQuestion()), qPrintable(prompts->texts().join('|')));
        // The line entry is still open after addLine(); Button1 leaves it before a line of the
        // grid is taken for editing.
        w->Button1->click();
        editLine(w, 0);
        QCOMPARE(w->lineState(), EditState::Edit);
        w->Edit5->setText(QStringLiteral("4"));
        w->Button2->click();
        QCOMPARE(tdb->value("select pro_qty from order1 where pro_no = 'P1'").toDouble(), 4.0);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P1'").toString(), QStringLiteral("L1"));
        // An empty and a null column both pass, since QString compares them as equal.
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'P2'").toString(), QString());
        // The till still sells from the lot the receipt made the default.
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "L1"), Money(4));
    }

    // Lot L1 takes in 3 and sells 2, so 1 is left. Moving the line to L2 would take its 3 out of
    // L1 and leave -2, whatever L2 holds, so it is refused. Lowering the line to 2 within L1
    // leaves exactly 0 and is accepted.
    void lineMovedToAnotherLotGivesBackOnlyToItsOwn() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "3", "9");
        addLine(w, "P1", "L2", "1", "9");
        w->Button1->click();
        // Stands for a sale of 2 pieces from lot L1. It comes after the receipt's lines, so the
        // lot has 3 to sell from.
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                          "values ('X', 'P1', 'L1', 2, 1)"));
        editLine(w, 0);
        w->DBEdit17->setText(QStringLiteral("L2"));
        prompts->clear();
        w->Button2->click();
        QCOMPARE(prompts->last(), QStringLiteral("จำนวนไม่พอ..."));
        QCOMPARE(w->lineState(), EditState::Edit); // the entry stays to be mended
        // Ordering by "auto" puts the line entered first on top, so the value read is that of the
        // edited line and not of the one in L2.
        QCOMPARE(tdb->value("select attrib from order1 order by \"auto\"").toString(), QStringLiteral("L1"));
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "L1"), Money(1));
        // Kept in its lot, it may come down to what has been sold from it.
        w->DBEdit17->setText(QStringLiteral("L1"));
        // The entry is still open after the refusal, so the same edit is corrected and saved a
        // second time without choosing the line again.
        w->Edit5->setText(QStringLiteral("2"));
        w->Button2->click();
        QCOMPARE(w->lineState(), EditState::Normal);
        QCOMPARE(tdb->value("select pro_qty from order1 order by \"auto\"").toDouble(), 2.0);
        QCOMPARE(*SaleStockBalance(tdb->db(), "P1", "L1"), Money());
    }

    // The line is saved with price type 0 and the product is then switched to 1. The edit has to
    // show and save the line's own 0; taking the type from the product again would turn both into
    // 1.
    void editedLineKeepsItsOwnPriceType() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "3", "9");
        w->Button1->click();
        QVERIFY(tdb->exec("update product set type_price = '1' where pro_no = 'P1'"));
        editLine(w, 0);
        QCOMPARE(w->Label59->text(), QStringLiteral("x 0"));
        w->Edit5->setText(QStringLiteral("5"));
        w->Button2->click();
        QCOMPARE(tdb->value("select type_price from order1").toString(), QStringLiteral("0"));
    }

    // With the line of P1 for 10 pieces chosen in the grid, a new line of P1 starts at 10. Taking
    // P2 in the same entry puts the quantity at 1, so the 10 does not carry over to another
    // product.
    void newLineOfTheShownProductStartsWithItsQuantity() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "10", "9");
        w->Button1->click();
        // The row is chosen before BitBtn1 opens the new entry, since the starting quantity
        // depends on the line shown.
        w->DBGrid2->selectRow(0);
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(QStringLiteral("P1"));
        enter(w->products->MaskEdit1);
        QCOMPARE(w->Edit5->text(), QStringLiteral("10"));
        w->products->MaskEdit1->setText(QStringLiteral("P2"));
        enter(w->products->MaskEdit1);
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
    }

    // A negative price and a text that is no number both become 0 without a message; an empty box
    // becomes 0 with one. A good price is rewritten in its short form, "12.50" as "12.5".
    void salePriceIsCheckedWhenTheBoxIsLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        QTest::newRow("negative") << "-5"
                                  << "0"
                                  << "";
        QTest::newRow("no number") << "abc"
                                   << "0"
                                   << "";
        QTest::newRow("empty") << ""
                               << "0"
                               << "ขาดข้อมูลราคาขาย";
        QTest::newRow("price") << "12.50"
                               << "12.5"
                               << "";
    }
    void salePriceIsCheckedWhenTheBoxIsLeft() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->BitBtn1->click();
        QFETCH(QString, typed);
        w->Edit20->setText(typed);
        prompts->clear();
        // setText() alone does not leave the box, so the check has to be set off by the focus-out
        // event. The prompts are cleared just before it, so that whatever is recorded comes from
        // this check.
        leave(w->Edit20);
        QTEST(w->Edit20->text(), "shown");
        QFETCH(QString, told);
        QCOMPARE(prompts->texts().join('|'), told);
    }

    // Leaving the first sale price of a new line, by whatever key or click: a price the clerk changed there
    // goes into every level; one passed over fills only the levels still at 0. The line and the product are
    // saved with no level at 0 and nothing warns of a price of 0.
    void firstSalePriceFillsUnsetLevels_data() {
        QTest::addColumn<QString>("stored"); // the product's five sale prices before the line
        QTest::addColumn<QString>("typed");  // typed into the first price box; empty: passed over
        QTest::addColumn<int>("key");        // the key that leaves the box; 0: a click on the quantity box
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("levels"); // the five prices shown after leaving, and saved
        // QTest refuses a value whose type is not exactly the column's, hence the int constants
        // here and the int() around Qt::Key_Return.
        const int tab = Qt::Key_Tab, shift = Qt::ShiftModifier;
        QTest::newRow("passed over with Tab") << "12,0,0,0,0"
                                              << "" << tab << 0 << "12,12,12,12,12";
        QTest::newRow("passed over with Enter") << "12,0,0,0,0"
                                                << "" << int(Qt::Key_Return) << 0 << "12,12,12,12,12";
        QTest::newRow("passed over with Shift+Tab") << "12,0,0,0,0"
                                                    << "" << tab << shift << "12,12,12,12,12";
        QTest::newRow("passed over, a click elsewhere") << "12,0,0,0,0"
                                                        << "" << 0 << 0 << "12,12,12,12,12";
        // The two levels at 0 take the first price, 12, while 11 and 9 stay as they were set.
        QTest::newRow("passed over: the levels set stay") << "12,11,0,9,0"
                                                          << "" << tab << 0 << "12,11,12,9,12";
        QTest::newRow("changed with Tab: every level") << "12,11,10,9,8"
                                                       << "20" << tab << 0 << "20,20,20,20,20";
        QTest::newRow("changed with Shift+Tab: every level") << "12,11,10,9,8"
                                                             << "20" << tab << shift << "20,20,20,20,20";
        // The mixed start shows that a changed price overwrites set levels and unset ones alike:
        // 11, 9 and 8 go as well as the 0.
        QTest::newRow("changed, a click elsewhere: every level") << "12,11,0,9,8"
                                                                 << "20.5" << 0 << 0 << "20.5,20.5,20.5,20.5,20.5";
    }
    void firstSalePriceFillsUnsetLevels() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, levels);
        // Exactly five numbers are expected, because the insert below reads p[0] to p[4] without
        // checking the length.
        const QStringList p = stored.split(QLatin1Char(','));
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice, pro_sp2,"
                          " pro_sp3, pro_sp4, pro_sp5, lot_default, cut_stock, tax_rate, type_price) values"
                          " ('885123456789012', 'ไข่ไก่', 'แผง', 0, 6, ?, ?, ?, ?, ?, '', '1', 0, '0')",
                          {p[0].toDouble(), p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4].toDouble()}));
        Tinstock *w = open(3);
        QVERIFY(w);
        w->activateWindow();
        // These steps follow the real keyboard focus, which QApplication reports only while one of
        // its windows is active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        addReceipt(w);
        w->BitBtn1->click();
        QCOMPARE(QApplication::focusWidget(), w->products->MaskEdit1);
        QTest::keyClicks(w->products->MaskEdit1, QStringLiteral("885123456789012"));
        // The code, then the lot, detail, quantity, purchase price and discount as they stand.
        for (int i = 0; i < 6 && QApplication::focusWidget() != w->Edit16; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The loop above gives up after six presses. If the order of the boxes changes and Edit16
        // is not reached, the test fails here rather than typing into another box.
        QCOMPARE(QApplication::focusWidget(), w->Edit16);
        // An empty text leaves the box untouched, which is the "passed over" case. Otherwise
        // select-all and real key presses replace the price as a clerk would; setText() would not
        // count as an edit by the user.
        if (!typed.isEmpty()) {
            QTest::keyClick(w->Edit16, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->Edit16, typed);
        }
        // Key 0 stands for leaving with the mouse: the click on the quantity box takes the focus
        // away without any key.
        if (key)
            QTest::keyClick(w->Edit16, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(w->Edit5, Qt::LeftButton);
        // Without this check a key that fails to leave the box would only show later, as wrong
        // prices.
        QVERIFY(QApplication::focusWidget() != w->Edit16);
        QStringList shown;
        // The boxes are listed from the first price level to the fifth, in the same order as the
        // columns selected below, so one expected string fits both the screen and the tables.
        for (QLineEdit *box : {w->Edit16, w->Edit17, w->Edit20, w->Edit21, w->Edit22})
            shown << box->text();
        QCOMPARE(shown.join(QLatin1Char(',')), levels);
        prompts->clear();
        w->Button2->click();
        // An empty list means that saving said and asked nothing at all, which covers the warning
        // about a price of 0.
        QCOMPARE(prompts->texts(), QStringList());
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        // The five columns have the same names in both tables, so one query serves the line and
        // the product. The condition on the code matters for product, which holds other products
        // too.
        for (const char *table : {"order1", "product"}) {
            QSqlQuery q(tdb->db());
            QVERIFY(q.exec(QStringLiteral("select pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5 from %1 "
                                          "where pro_no = '885123456789012'")
                               .arg(QLatin1String(table))));
            QVERIFY(q.next());
            QStringList saved;
            // Money brings the stored number into the short form of the expected text, so a column
            // value of 12.0 reads "12".
            for (int i = 0; i < 5; ++i)
                saved << Money::fromVariant(q.value(i)).toString();
            QCOMPARE(saved.join(QLatin1Char(',')), levels);
        }
    }

    // 2567 is a Buddhist-era year, 543 ahead: 2567 - 543 = 2024. Day and month are stored with two
    // digits, so "1/3/2024" becomes "01/03/2024". The 31st of February has the right form but does
    // not exist and is refused.
    void expiryBoxTakesRealDatesOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "-": refused
        QTest::newRow("buddhist era") << "31/12/2567"
                                      << "31/12/2024";
        QTest::newRow("short form") << "1/3/2024"
                                    << "01/03/2024";
        QTest::newRow("no such day") << "31/02/2024"
                                     << "-";
        QTest::newRow("free text") << "soon"
                                   << "-";
    }
    void expiryBoxTakesRealDatesOnly() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(QStringLiteral("P2"));
        // The product is taken before the other boxes are filled, because taking it sets boxes of
        // the entry itself, the quantity among them.
        enter(w->products->MaskEdit1);
        QFETCH(QString, typed);
        w->Edit8->setText(typed);
        w->Edit5->setText(QStringLiteral("2"));
        w->Edit10->setText(QStringLiteral("3"));
        prompts->clear();
        w->Button2->click();
        QFETCH(QString, stored);
        if (stored == QLatin1String("-")) {
            QCOMPARE(prompts->last(), QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง ..."));
            // A refused date stops the whole line, not just the date: order1 stays empty even
            // though quantity and price are good.
            QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
            QCOMPARE(w->Edit8->text(), typed); // kept to be mended
        } else {
            QCOMPARE(tdb->value("select exp_date from order1").toString(), stored);
        }
    }

    // The receipt's header vanishes while its line entry is open. Saving the line has to say so
    // and store nothing, otherwise order1 would hold a line that belongs to no receipt.
    void lineOfAReceiptDeletedElsewhereSaysSo() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->BitBtn1->click();
        QVERIFY(tdb->exec("delete from order0"));
        prompts->clear();
        addLine(w, "P1", "L1", "1", "9", false);
        QCOMPARE(prompts->last(), ReceiptGoneMessage(ScreenLanguage::Thai));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
    }

    void deletionOnAReadOnlyFileSaysItCannotBeWritten() {
        // Set before open() so that the message comes in English; the check below looks for the
        // words "read-only" in it.
        cglobal::Language = ScreenLanguage::English;
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P2", "", "1", "3");
        // The line is written and its window destroyed while the file can still be written to; a
        // fresh window then works on the read-only file.
        w->close();
        DeleteTopLevelWindows();
        const QString folder = tdb->folder();
        // Covers the database file and its folder, and lasts as long as this local object, to the
        // end of the test. It is gone before cleanup() runs.
        ReadOnlyAccess readOnly({tdb->path(), folder});
        QVERIFY(readOnly.ok());
        w = open(3);
        QVERIFY(w);
        editLine(w, 0); // permission
        // editLine() was called for the permission it sets; Button1 leaves the edit it opened, so
        // the deletion starts from the plain list.
        w->Button1->click();
        prompts->clear();
        prompts->answers.push_back(true);
        w->BitBtn2->click();
        QVERIFY2(prompts->last().contains(QStringLiteral("read-only")), qPrintable(prompts->last()));
        // The line has to be still there, so the message reports a deletion that did not happen.
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
    }

    // Here the language is carried as its setting text and goes through languageFromSetting(), not
    // through the enum's number.
    void deletionRacedBySaleElsewhereIsRefused_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("thai") << "0";
        QTest::newRow("english") << "1";
        QTest::newRow("lao") << "2";
    }
    // While the clerk reads the deletion question, another workstation sells 3 from the line's lot. Yes
    // then deletes nothing: the lot still holds what is left of the line, never less than nothing.
    void deletionRacedBySaleElsewhereIsRefused() {
        QFETCH(QString, language);
        const ScreenLanguage lang = languageFromSetting(language);
        const QString product = QStringLiteral("P15CHARSWIDEST1");
        // The lot is 40 characters wide: the nine of "LOT-2026/" followed by 31 nines.
        const QString lot = QStringLiteral("LOT-2026/").leftJustified(40, QLatin1Char('9'));
        QVERIFY(
            tdb->exec("insert into product (pro_no, pro_name, pro_unit, pro_total, pro_bprice, pro_sprice, "
                      "lot_default, cut_stock, tax_rate, type_price) values (?, ?, 'box', 0, 9, 12, '', '1', 0, '0')",
                      {product, QStringLiteral("ชาเขียว").leftJustified(50, QLatin1Char('x'))}));
        cglobal::Language = lang;
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, product, lot, "5", "123456.75", false);
        w->Button1->click();
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        // Kept so that the refusal can be shown to leave the receipt's total as it was, whatever
        // that amount is.
        const QVariant totalBefore = tdb->value("select sum_total from order0");
        cglobal::EditPermission = 1;
        bool soldWhileAsked = false;
        // Runs while the question stands open, after the clerk pressed delete and before the Yes
        // is given. The sale goes through a connection of its own, as from another workstation,
        // and that connection ends with the function. Its outcome is kept in a flag, because
        // QVERIFY in here would return from the lambda and not from the test.
        prompts->whileAsked = [&](const QString &) {
            DbConnection other(QStringLiteral("other workstation"), tdb->path());
            soldWhileAsked =
                other.isOpen() && ExecSql(other.db(),
                                          QStringLiteral("insert into invoice1 (inv_no, pro_no, attrib, "
                                                         "pro_qty, stk_post) values ('XXXX1000001', ?, ?, 3, 1)"),
                                          {product, lot});
        };
        prompts->clear();
        prompts->answers.push_back(true);
        // The key press returns when the whole deletion is over, question and refusal included, so
        // the results can be read straight afterwards.
        QTest::keyClick(w->BitBtn2, Qt::Key_Space);
        QVERIFY(soldWhileAsked);
        // Two entries are expected, the question and the refusal. The cast gives both sides of the
        // comparison the same type, which QCOMPARE requires.
        QCOMPARE(prompts->log.size(), std::size_t(2));
        QCOMPARE(prompts->log.front().kind, QStringLiteral("question"));
        QCOMPARE(prompts->last(), ReceiptLineShortMessage(lang));
        QVERIFY(!prompts->last().isEmpty());
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        QCOMPARE(tdb->value("select sum_total from order0"), totalBefore);
        // 5 received less 3 sold leaves 2. Deleting the line would have taken the lot to -3, which
        // is why its balance has to be looked at again after the answer.
        QCOMPARE(*LotPostedBalance(tdb->db(), product, lot), Money(2));
        QCOMPARE(w->Table4->rowCount(), 1);
    }

    // Three languages times two commands give six rows, tagged like "lao, edit".
    void lineCommandActsOnTheLineShownChosen_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("command");
        for (const auto &[name, lang] : {std::pair{"thai", ScreenLanguage::Thai},
                                         {"english", ScreenLanguage::English},
                                         {"lao", ScreenLanguage::Lao}})
            for (const char *command : {"delete", "edit"})
                QTest::addRow("%s, %s", name, command) << int(lang) << QString::fromLatin1(command);
    }
    // Delete or Edit with no line chosen asks the clerk to choose one and acts on none; after a deletion
    // the line now in its place is chosen and shown, and the next Delete or Edit acts on that line, not
    // on the first or the last out of sight. The Lao screen is told the deletion too, so that an Enter
    // meant for the message does not reach the delete button.
    void lineCommandActsOnTheLineShownChosen() {
        QFETCH(int, language);
        QFETCH(QString, command);
        const ScreenLanguage lang = ScreenLanguage(language);
        cglobal::Language = lang;
        Tinstock *w = receiptOfThreeLines();
        QVERIFY(w);
        cglobal::EditPermission = 1;
        // The command under test is used for the first press and the last one. The deletion
        // between them goes through BitBtn2 in both cases, since it prepares the list for the last
        // step.
        QPushButton *button = command == QLatin1String("delete") ? w->BitBtn2 : w->BitBtn3;
        QCOMPARE(lines(w), QStringLiteral("1 2 3 | -"));
        prompts->clear();
        // The key goes straight to the button, so the grid receives nothing that might choose a
        // line on the way.
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(prompts->texts(), QStringList{ChooseLineMessage(lang)});
        QVERIFY(!prompts->last().isEmpty());
        QCOMPARE(w->lineState(), EditState::Normal);
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 3);
        // The arrows choose, where it shows.
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        // From no choice the first Down takes the first row and the second Down the next one, with
        // quantity 2.
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QCOMPARE(lines(w), QStringLiteral("1 2 3 | 2"));
        prompts->clear();
        prompts->answers.push_back(true);
        QTest::keyClick(w->BitBtn2, Qt::Key_Space);
        QCOMPARE(prompts->last(), deletedText(lang));
        // The line with 2 was in the second row; after its removal that row holds the line with 3,
        // which is now the chosen one.
        QCOMPARE(lines(w), QStringLiteral("1 3 | 3"));
        // Delete again, Yes: the line shown chosen goes; the last one gone, the one before is chosen.
        prompts->clear();
        // Queued for both commands, though an edit asks nothing: the empty log checked below
        // proves that no question came up.
        prompts->answers.push_back(true);
        QTest::keyClick(button, Qt::Key_Space);
        if (command == QLatin1String("edit")) {
            QCOMPARE(w->lineState(), EditState::Edit);
            QCOMPARE(w->Edit5->text(), QStringLiteral("3"));
            QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
            return;
        }
        QCOMPARE(prompts->last(), deletedText(lang));
        // The deleted line was the last row, so there is no next line to move up and the choice
        // goes back to the one before.
        QCOMPARE(lines(w), QStringLiteral("1 | 1"));
        // Quantities are stored as decimals, hence "1.0" where the grid text is reduced to "1".
        QCOMPARE(tdb->value("select group_concat(pro_qty) from order1").toString(), QStringLiteral("1.0"));
    }

    // One run per language, as the refusal is compared with the message in that language.
    void refusedDeletionKeepsItsLineChosen_data() { addLanguageRows(); }
    // A deletion refused because the lot has sold what the line brought in leaves that line chosen: Delete
    // again is refused again and takes no other line (the first one, as it once did).
    void refusedDeletionKeepsItsLineChosen() {
        // The middle line brought 3 into L1 and 2 of them are sold, so removing it would leave the
        // lot at -2. The lines around it have no such bar, so a deletion that slipped to a
        // neighbour would succeed and show up in the count.
        QFETCH(int, language);
        const ScreenLanguage lang = ScreenLanguage(language);
        cglobal::Language = lang;
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P2", "", "1", "3");
        addLine(w, "P1", "L1", "3", "9", false);
        addLine(w, "P2", "", "5", "3");
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                          "values ('X', 'P1', 'L1', 2, 1)"));
        w->close();
        DeleteTopLevelWindows();
        // The window is opened again so that the choice starts from none and comes from the arrow
        // keys alone.
        w = open(3);
        QVERIFY(w);
        cglobal::EditPermission = 1;
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QCOMPARE(lines(w), QStringLiteral("1 3 5 | 3"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            prompts->clear();
            prompts->answers.push_back(true);
            QTest::keyClick(w->BitBtn2, Qt::Key_Space);
            // A single message and no question: the sale was already there when delete was
            // pressed, so the refusal comes before anything is asked. In the raced deletion the
            // sale comes later, and the question is asked first.
            QCOMPARE(prompts->texts(), QStringList{ReceiptLineShortMessage(lang)});
            QCOMPARE(tdb->value("select count(*) from order1").toInt(), 3);
            QCOMPARE(lines(w), QStringLiteral("1 3 5 | 3"));
        }
        // The arrow moves on to the last line; its deletion chooses the one before.
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        prompts->clear();
        // The refused attempts each queued a Yes that no question used up. The queue is emptied so
        // that exactly one answer is waiting for the deletion that does ask.
        prompts->answers.clear();
        prompts->answers.push_back(true);
        QTest::keyClick(w->BitBtn2, Qt::Key_Space);
        QCOMPARE(prompts->last(), deletedText(lang));
        QCOMPARE(lines(w), QStringLiteral("1 3 | 3"));
        // The refused line of P1 is still stored; the deletion took the line of 5.
        QCOMPARE(tdb->value("select count(*) from order1 where pro_no = 'P1'").toInt(), 1);
    }

    // The old prices' "use this price" takes the price shown chosen; with none chosen it asks for one and
    // takes none (it once took the first).
    void oldPriceUsedIsTheOneChosen() {
        // Two receipts of P2 at 3 and at 999999999.25 give the list two old prices, so taking the
        // wrong one can be told from taking the chosen one.
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P2", "", "1", "3");
        addLine(w, "P2", "", "1", "999999999.25");
        w->Button1->click();
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(QStringLiteral("P2"));
        enter(w->products->MaskEdit1);
        // A price that is in neither row. If it is still 7 after the first press, nothing was
        // taken from the list.
        w->Edit10->setText(QStringLiteral("7"));
        QTest::keyClick(w->Button12, Qt::Key_Space);
        QVERIFY(w->Panel18->isVisible());
        QCOMPARE(w->Query_Old->rowCount(), 2);
        prompts->clear();
        QTest::keyClick(w->Button14, Qt::Key_Space);
        QCOMPARE(prompts->texts(), QStringList{ChooseLineMessage(ScreenLanguage::Thai)});
        QCOMPARE(w->Edit10->text(), QStringLiteral("7"));
        // The panel stays open after the request to choose, so the clerk can go on with the arrows
        // at once.
        QVERIFY(w->Panel18->isVisible());
        QTest::keyClick(w->DBGrid5, Qt::Key_Down);
        // The first Down chooses row 0 and the second row 1, the row that holds the large price.
        QTest::keyClick(w->DBGrid5, Qt::Key_Down);
        QCOMPARE(ChosenRow(w->DBGrid5), 1);
        QTest::keyClick(w->Button14, Qt::Key_Space);
        QCOMPARE(w->Edit10->text(), QStringLiteral("999999999.25"));
        QVERIFY(!w->Panel18->isVisible());
    }

    // An edit refused for its lot ("not enough" left in it) leaves the focus on the lot box.
    void notEnoughLeavesTheFocusOnTheLot() {
        // The same shortage as in the test of a line moved to another lot, 1 left in L1 and a line
        // of 3 leaving it. Here the point is where the clerk can type afterwards.
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "L1", "3", "9", false);
        addLine(w, "P1", "L2", "1", "9", false);
        w->Button1->click();
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, attrib, pro_qty, stk_post) "
                          "values ('X', 'P1', 'L1', 2, 1)"));
        editLine(w, 0);
        w->DBEdit17->setText(QStringLiteral("L2"));
        prompts->clear();
        // The key is sent to the save button, so the focus found on the lot box afterwards has
        // been put there by the refusal.
        QTest::keyClick(w->Button2, Qt::Key_Space);
        QCOMPARE(prompts->last(), QStringLiteral("จำนวนไม่พอ..."));
        QCOMPARE(QApplication::focusWidget(), w->DBEdit17);
        // The lot is selected as a whole, so that typing replaces it without clearing the box
        // first.
        QCOMPARE(w->DBEdit17->selectedText(), QStringLiteral("L2"));
    }

    // The arrows step through the receipt's credit terms, the box keeping the focus; Enter moves on.
    void arrowsStepThroughTheCreditTerm() {
        Tinstock *w = open(3);
        QVERIFY(w);
        // The receipt is begun from the keyboard, and the Tab presses below start from wherever
        // this leaves the focus.
        QTest::keyClick(w->SpeedButton1, Qt::Key_Space);
        // The limit of 60 ends the search if the credit box cannot be reached by Tab; the
        // comparison after the loop then reports it.
        for (int i = 0; i < 60 && QApplication::focusWidget() != w->ComboBox1; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->ComboBox1);
        // Steps are counted from whatever term is preset. The list needs at least three more
        // entries after it for the comparisons to hold.
        const int start = w->ComboBox1->currentIndex();
        for (int step = 1; step <= 3; ++step) {
            QTest::keyClick(w->ComboBox1, Qt::Key_Down);
            QCOMPARE(w->ComboBox1->currentIndex(), start + step);
            QCOMPARE(QApplication::focusWidget(), w->ComboBox1);
        }
        // Enter moves to DBEdit4 and has to leave the term where the arrows put it, as the last
        // comparison checks.
        QTest::keyClick(w->ComboBox1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->DBEdit4);
        QCOMPARE(w->ComboBox1->currentIndex(), start + 3);
    }

    // The receipt has one line of 3 at 10, so at most 30 can be taken off. 30.01 is accepted and
    // stored as typed, but takes off 30; 2.5 takes off 2.5. A negative amount and "5x" are
    // refused, and nothing is taken off.
    void discountTakesOffUpToTheLinesTotal_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("takenOff"); // the header's discount column
        QTest::newRow("above the lines: waits for more") << "30.01" << true << "30";
        QTest::newRow("hundreds of millions: waits for more") << "999999999.99" << true << "30";
        QTest::newRow("negative") << "-1" << false << "0";
        QTest::newRow("no number") << "5x" << false << "0";
        QTest::newRow("the lines' total") << "30" << true << "30";
        QTest::newRow("part of it") << "2.5" << true << "2.5";
    }
    // An edited receipt takes a discount as a new one does: any amount from 0 up, kept in cust_disc as
    // typed, taking off at most what its lines come to.
    void discountTakesOffUpToTheLinesTotal() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        addLine(w, "P1", "", "3", "10");
        w->Button1->click();
        // Opens the saved receipt for editing, since the discount is typed into an existing header
        // here and not into a new one.
        w->SpeedButton4->click();
        QFETCH(QString, typed);
        QTest::keyClick(w->DBEdit6, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->DBEdit6, typed);
        // Makes sure the box let every character through, "5x" and "-1" included, so that the
        // refusal comes from saving and not from the typing.
        QCOMPARE(w->DBEdit6->text(), typed);
        prompts->clear();
        w->Button88->click();
        QFETCH(bool, saved);
        // Back in the normal state means saved; after a refusal the receipt stays open for
        // editing.
        QCOMPARE(w->editState() == EditState::Normal, saved);
        if (!saved)
            QCOMPARE(prompts->last(), QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
        else
            QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QVERIFY(tdb->value("select sum_total from order0").toDouble() >= 0.0);
        // After a refusal the stored discount is still the 0 from before the edit, so no part of
        // the bad entry has been written.
        QCOMPARE(Money::fromVariant(tdb->value("select cust_disc from order0")).toString(), saved ? typed : "0");
        QFETCH(QString, takenOff);
        QCOMPARE(Money::fromVariant(tdb->value("select discount from order0")).toString(), takenOff);
        if (saved)
            QCOMPARE(w->DBEdit6->text(), typed);
    }

    // The header is saved with a discount of 5 and no lines. A line of 3 brings the total to 3 and
    // the net sum to 0, not -2. A further line of 9 makes 12, from which the full 5 now comes off,
    // leaving 7.
    void discountTypedBeforeTheLinesNeverMakesTheReceiptNegative() {
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        // The header is filled in step by step here because the discount has to be typed before
        // the first save.
        PickedParty s;
        s.code = QStringLiteral("S02");
        s.name = QStringLiteral("Mill");
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(0);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->DBEdit6->setText(QStringLiteral("5"));
        w->Button88->click();
        QCOMPARE(w->editState(), EditState::Normal);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 0.0);
        addLine(w, "P1", "", "1", "3");
        QCOMPARE(tdb->value("select total from order0").toDouble(), 3.0);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 0.0);
        // Panel3 shows the net sum with two decimals and has to agree with the stored sum_total.
        QCOMPARE(w->Panel3->text(), QStringLiteral("0.00"));
        addLine(w, "P1", "", "1", "9");
        QCOMPARE(tdb->value("select discount from order0").toDouble(), 5.0);
        QCOMPARE(tdb->value("select sum_total from order0").toDouble(), 7.0);
    }

    // The discount box shows the discount typed for the receipt (cust_disc), the totals what its lines
    // take off of it (the discount column). A save that leaves the box alone keeps the discount: an edit
    // of the date alone, before the receipt has lines, leaves 5 for the first line of 10.00 to take off.
    void discountTypedBeforeTheLinesIsKept() {
        // Follows one discount through a save without lines, an edit of the date, a first line,
        // two new discounts, the deletion of the line and a reopened window. At each stage the
        // typed amount and the amount really taken off are checked separately.
        Tinstock *w = open(3);
        QVERIFY(w);
        w->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S02");
        s.name = QStringLiteral("Mill");
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(0);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        // Replaces a box's content by real key presses, so the window sees an edit by the user,
        // and checks that the box accepted the text.
        const auto typeOver = [](QLineEdit *box, const QString &text) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
            QCOMPARE(box->text(), text);
        };
        typeOver(w->DBEdit6, QStringLiteral("5"));
        w->Button88->click();
        QCOMPARE(w->editState(), EditState::Normal);
        // Reads one column of the only receipt in its short form. The name is put into the
        // statement as text because a bound value cannot stand for a column.
        const auto header = [this](const char *column) {
            return Money::fromVariant(tdb->value(QStringLiteral("select %1 from order0").arg(QLatin1String(column))))
                .toString();
        };
        QCOMPARE(header("cust_disc"), QStringLiteral("5"));
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("5"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("0.00"));
        // The date alone changed and saved.
        w->SpeedButton4->click();
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("5"));
        typeOver(w->DBEdit1, QStringLiteral("11/01/2026"));
        prompts->clear();
        w->Button88->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->editState(), EditState::Normal);
        // Shows that the edit was really saved, so the unchanged discount below is not just the
        // result of a save that did nothing.
        QCOMPARE(tdb->value("select inv_date from order0").toString(), QStringLiteral("11/01/2026"));
        QCOMPARE(header("cust_disc"), QStringLiteral("5"));
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("5"));
        // The waiting 5 is smaller than the line's 10, so all of it comes off and 5 is left to
        // pay.
        addLine(w, "P2", "", "1", "10");
        w->Button1->click();
        QCOMPARE(header("total"), QStringLiteral("10"));
        QCOMPARE(header("discount"), QStringLiteral("5"));
        QCOMPARE(header("sum_total"), QStringLiteral("5"));
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("5"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("5.00"));
        // The same 5 typed again is taken, and so is the most the column holds, above the lines.
        for (const QString &typed : {QStringLiteral("5"), QStringLiteral("999999999.99")}) {
            // Each round edits and saves the same receipt. With 999999999.99 typed, the lines
            // total of 10 is the limit, so the discount taken is 10 and the net sum 0.
            w->SpeedButton4->click();
            typeOver(w->DBEdit6, typed);
            prompts->clear();
            w->Button88->click();
            QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
            QCOMPARE(w->editState(), EditState::Normal);
            QCOMPARE(header("cust_disc"), typed);
            QCOMPARE(w->DBEdit6->text(), typed);
        }
        QCOMPARE(header("discount"), QStringLiteral("10"));
        QCOMPARE(header("sum_total"), QStringLiteral("0"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("0.00"));
        // The last line deleted: nothing taken off, the typed discount still waits.
        cglobal::EditPermission = 1;
        // The answer to the deletion question. With no line left there is nothing to take a
        // discount from, so the taken amount falls to 0 while cust_disc keeps the typed one.
        prompts->answers.push_back(true);
        QTest::keyClick(w->BitBtn2, Qt::Key_Space);
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 0);
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(header("sum_total"), QStringLiteral("0"));
        QCOMPARE(header("cust_disc"), QStringLiteral("999999999.99"));
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("999999999.99"));
        // The window opened again shows the same.
        w->close();
        DeleteTopLevelWindows();
        w = open(3);
        QVERIFY(w);
        // A new window has only the database to go by, so this shows that the box is filled from
        // cust_disc and not from the discount column, which is 0 by now.
        QCOMPARE(w->DBEdit6->text(), QStringLiteral("999999999.99"));
        QCOMPARE(w->Panel3->text(), QStringLiteral("0.00"));
    }

    // The quantity column is checked beside the discount because the two differ on the Lao screen:
    // a discount of 12.5 reads "12.50" there, while a quantity of 10 loses its zeros. The Thai and
    // English rows keep the zeros in both.
    void laoGridKeepsTheDiscountPlaces_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("discount"); // typed into the line's box
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("qty");
        QTest::newRow("lao, none") << int(ScreenLanguage::Lao) << "0"
                                   << "0.00"
                                   << "10";
        QTest::newRow("lao, 12.5 %") << int(ScreenLanguage::Lao) << "12.5"
                                     << "12.50"
                                     << "10";
        QTest::newRow("thai, none") << int(ScreenLanguage::Thai) << "0"
                                    << "0.00"
                                    << "10.00";
        QTest::newRow("english, 100 %") << int(ScreenLanguage::English) << "100"
                                        << "100.00"
                                        << "10.00";
    }
    // The line grid's discount percent is "#,##0.00" in every language; the Lao screen drops trailing
    // zeros of quantities and amounts only.
    void laoGridKeepsTheDiscountPlaces() {
        QFETCH(int, language);
        // Needed before open(), like every language choice in these tests, since the number format
        // depends on it as well.
        cglobal::Language = static_cast<ScreenLanguage>(language);
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        // Opens the line entry unless it is already open, so the button is not pressed a second
        // time.
        if (!w->Panel8->isVisible())
            w->BitBtn1->click();
        w->products->MaskEdit1->setText(QStringLiteral("P2"));
        enter(w->products->MaskEdit1);
        w->Edit5->setText(QStringLiteral("10"));
        w->Edit10->setText(QStringLiteral("3"));
        QFETCH(QString, discount);
        // Filled after the product has been taken, as taking it sets boxes of the entry and could
        // overwrite a discount typed earlier.
        w->Edit6->setText(discount);
        w->Button2->click();
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        // The text comes from the model the grid displays, so it carries the format the clerk
        // sees. Column 7 is the discount percent and column 4 the quantity.
        const QAbstractItemModel *grid = w->DBGrid2->model();
        QTEST(grid->data(grid->index(0, 7)).toString(), "shown");
        QTEST(grid->data(grid->index(0, 4)).toString(), "qty");
    }
};

QTEST_MAIN(TstInstockLines)
#include "tst_instock_lines.moc"
