/*
 * Works the line entry of the sales-document window and what follows from a line: level and lot
 * prices, stock, VAT, warranty, totals, search, printing and deletion. Products, lots, quantity
 * scales and one empty document are set up before a test, and most expected amounts can be worked
 * out from those figures. A line is keyed through the entry panel, accepted with Button2, and then
 * read back from invoice1 with line(), from its header with head(), and from the grid. The
 * printing tests catch the output in a PDF and search its text. Messages and answers go through
 * the scripted prompter, whose answers have to be set before the command that asks.
 */
#include "backoffice/cfsuit.h"
#include "backoffice/cmobile.h"
#include "backoffice/documentsearchpage.h"
#include "backoffice/engine/documentlines.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "core/cutil.h"
#include "documentwindows.h"
#include "pdftools.h"
#include "platform/fakeprintoutput.h"
#include "print/cprnDO3.h"
#include "print/cprnDO4s.h"
#include "print/cprnDO8.h"
#include "testsupport.h"
#include "trade/entrylimits.h"
#include "trade/stockbalance.h"
#include "ui/listkeys.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace backoffice;

// QTest runs the private slots as tests in the order they are declared, feeding a test from the
// slot of the same name ending in _data if there is one. Helpers must stay outside the slots
// section, or they would be run as tests.
class TstMobileLines : public QObject {
    Q_OBJECT

private:
    // Released last in cleanup(), after the windows, the prompter and the current directory that
    // depend on it.
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    // Holds the messages given and the answers waiting. A test that needs an exact list of
    // messages clears it just before the step in question.
    std::unique_ptr<ScriptedPrompter> prompts;

    static Tmobile *open(int mode) { return OpenMobileWindow(mode); }
    // The header names no salesperson and all its sums are 0, so every sum a test reads later was
    // written by the window. The optional name lets the search test tell documents apart.
    void document(const QString &number, const QString &name = QStringLiteral("ร้านทอง")) {
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn)"
                          " values (?, 'C01', ?, '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0, 0, 0)",
                          {number, name}));
    }
    // The key goes straight to the widget given, whether or not it has the focus. Tests about the
    // focus itself send their keys to QApplication::focusWidget() instead.
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // One line through the entry panel: the code with Enter, then the quantity (leaving the box).
    static void typeLine(Tmobile *w, const QString &code, const QString &qty) {
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        enter(w->products->MaskEdit1);
        w->Edit5->setText(qty);
        // Qt sends editingFinished() when the box is left or Enter is pressed in it, not on
        // setText(). Sending it by hand makes the window work out the level price without a need
        // for real focus.
        emit w->Edit5->editingFinished();
    }
    // Row 0 is the line with the lowest "auto" value. Lines of all documents are counted, so a
    // test with lines in several documents cannot use this to pick one of them. The quotes make
    // "auto" a column name.
    QVariant line(const char *column, int row = 0) const {
        return tdb->value(
            QStringLiteral("select %1 from invoice1 order by \"auto\" limit 1 offset ?").arg(QLatin1String(column)),
            {row});
    }
    double head(const char *column, const QString &number) const {
        return tdb
            ->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)), {number})
            .toDouble();
    }
    // Counts the whole table, not one document. A test that first inserts old sales under number X
    // has to allow for them.
    int lineCount() const { return tdb->value("select count(*) from invoice1").toInt(); }

    // The quantities of the document's lines in grid order, and the one shown chosen ("-" for none).
    static QString shownLines(Tmobile *w) {
        // Strips the grouping commas and parses the cell, so that "2.00" on the Thai screen and
        // "2" on the Lao one both come out as "2". A cell that is no number gives "?" and makes
        // the comparison fail visibly.
        const auto qty = [w](int row) {
            const std::optional<Money> m = Money::parse(w->Table4->item(row, 3)->text().remove(QLatin1Char(',')));
            return m ? m->toString() : QStringLiteral("?");
        };
        QStringList q;
        for (int r = 0; r < w->Table4->rowCount(); ++r)
            q << qty(r);
        const int chosen = ChosenRow(w->DBGrid2);
        // Gives for instance "1 2 3 | 2": three lines with these quantities, the one with 2
        // chosen. This works because the tests give each line its own quantity.
        return q.join(QLatin1Char(' ')) + QStringLiteral(" | ") + (chosen < 0 ? QStringLiteral("-") : qty(chosen));
    }

private slots:
    void init() {
        SetDocumentWindowGlobals();
        cglobal::VatRate = Money(7);
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        // Have_vat is '1' here, yet documents of mode 1 come out net: 10 x 9 is 90. The 7 percent
        // appears on those opened in mode 2, where the same line comes to 96.30.
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'ABCD', prefix2 = 'ABCD', have_vat = '1', type_vat = '0',"
                          " skin_rent = '0'"));
        // The scales are the quantities from which a price level holds. 9 falls under level 1, 10
        // under level 2, 20 under level 3, 99.5 still under level 4 and 100 under level 5.
        QVERIFY(tdb->exec("update scale set scale1 = 1, scale2 = 10, scale3 = 20, scale4 = 50, scale5 = 100"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C01', 'ร้านทอง', 'B')"));
        // P1 is sold without regard to stock and has a different price on each level, 10 down to
        // 6, so the price shows which level was taken. P2 is kept in stock by lot, with L1 as its
        // default and a purchase price of 60.
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, warn_term, lot_default)"
                          " values ('P1', 'soap', 'pc', '0', '0', 7, 10, 9, 8, 7, 6, 4, '1 ป.', ''),"
                          " ('P2', 'lamp', 'pc', '1', '0', 7, 100, 100, 100, 100, 100, 60, '', 'L1')"));
        // Lot L1 of P2 holds 5 pieces at 50, against 100 in the product register. A price of 50 on
        // a line therefore proves that the lot's receipt line was used, and 5 is the limit in the
        // stock tests.
        QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post, pro_sprice, pro_sp2,"
                          " pro_sp3, pro_sp4, pro_sp5) values ('R1', 'P2', 'L1', 5, 2, 50, 50, 50, 50, 50)"));
        // Products whose levels beyond the first were never set: in the register (P3), and on the receipt
        // line of the lot a document sells from, although the register was mended since (P4).
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, warn_term, lot_default)"
                          " values ('P3', 'eggs', 'tray', '0', '0', 7, 10, 0, 0, 0, 0, 6, '', ''),"
                          " ('P4', 'milk', 'box', '1', '0', 7, 40, 39, 38, 37, 36, 30, '', 'L4')"));
        // The lot's first price is 42 and its other levels are 0, while the register holds 38 for
        // level 3. The two figures tell apart a fall-back to the register from one to the lot's
        // own first price. 500 pieces keep stock out of the matter.
        QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post, pro_sprice, pro_sp2,"
                          " pro_sp3, pro_sp4, pro_sp5) values ('R2', 'P4', 'L4', 500, 2, 42, 0, 0, 0, 0)"));
        // The user with the authority to permit a deletion, needed by the test of the supervisor's
        // log-in.
        QVERIFY(tdb->exec("insert into market (usrname, passwd, ac1, ac9) values ('boss', 'pw', 1, 1)"));
        // An empty document is always there, so a window opened in mode 1 has something to show
        // and typeLine() something to add to.
        document(QStringLiteral("ABCD1000001"));
    }
    // Windows go before anything they use. The print output is unset because it points to an
    // object local to a test, which no longer exists by now, whether the test ended normally or
    // returned at a failed check.
    void cleanup() {
        DeleteTopLevelWindows();
        setPrintOutput(nullptr);
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    // The sums are quantity times level price: 10 x 9 = 90, 99.5 x 7 = 696.5, 100 x 6 = 600. P3
    // has 0 in its levels 2 to 5, which means not set, so its first price of 10 holds. P4 takes 20
    // x 38 = 760 from the register.
    void lineEntry_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<double>("sumTotal");
        QTest::newRow("level 1") << "P1"
                                 << "1" << 10.0 << 10.0;
        QTest::newRow("level 2 from 10") << "P1"
                                         << "10" << 9.0 << 90.0;
        QTest::newRow("level 4 below 100") << "P1"
                                           << "99.5" << 7.0 << 696.5;
        QTest::newRow("level 5") << "P1"
                                 << "100" << 6.0 << 600.0;
        QTest::newRow("lot price of a stock product") << "P2"
                                                      << "2" << 50.0 << 100.0;
        QTest::newRow("level 2 never set: the first price") << "P3"
                                                            << "10" << 10.0 << 100.0;
        QTest::newRow("level 5 never set: the first price") << "P3"
                                                            << "100" << 10.0 << 1000.0;
        QTest::newRow("receipt line of the lot with level 3 at 0: the register's level 3") << "P4"
                                                                                           << "20" << 38.0 << 760.0;
    }
    // The level price by quantity; the line and the header's totals are written together.
    void lineEntry() {
        QFETCH(QString, code);
        QFETCH(QString, qty);
        QFETCH(double, unitPrice);
        QFETCH(double, sumTotal);
        Tmobile *w = open(1);
        QVERIFY(w);
        typeLine(w, code, qty);
        // The price must stand in its box before the line is accepted; leaving the quantity box is
        // what puts it there, and the clerk can still change it.
        QCOMPARE(w->Edit10->text().toDouble(), unitPrice);
        w->Button2->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        QCOMPARE(lineCount(), 1);
        QCOMPARE(line("unit_price").toDouble(), unitPrice);
        QCOMPARE(line("stk_post").toDouble(), 1.0);
        // Reading the header right after the line shows that accepting a line also brings the
        // header's sums up to date, without a separate save of the document.
        QCOMPARE(head("sum_total", "ABCD1000001"), sumTotal);
        QCOMPARE(head("after_discount", "ABCD1000001"), sumTotal);
        QVERIFY(!w->Panel8->isVisible());
        QCOMPARE(w->Table4->rowCount(), 1);
    }

    // A weighed line shows in the document's grid with the quantity it holds, so that the grid multiplies
    // out (1.255 x 129.50 = 162.52): the line keyed in the entry panel from its button.
    void weighedQuantityShownAsHeld_data() {
        // At 129.50 the amounts are 1.255 x 129.50 = 162.5225, shown as 162.52, and 0.535 x 129.50
        // = 69.2825, shown as 69.28. A quantity is not cut to two decimals, or the product of the
        // figures on the screen would no longer match. On the Lao screen whole figures have no
        // decimals.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        const int th = int(ScreenLanguage::Thai), lo = int(ScreenLanguage::Lao);
        QTest::newRow("counted") << th << "2"
                                 << "2.00"
                                 << "259.00";
        QTest::newRow("weighed") << th << "1.255"
                                 << "1.255"
                                 << "162.52";
        QTest::newRow("below one") << th << "0.535"
                                   << "0.535"
                                   << "69.28";
        QTest::newRow("four decimals, grouped") << th << "1234.5678"
                                                << "1,234.5678"
                                                << "159,876.53";
        QTest::newRow("Lao counted") << lo << "2"
                                     << "2"
                                     << "259";
        QTest::newRow("Lao weighed") << lo << "1.255"
                                     << "1.255"
                                     << "162.52";
    }
    void weighedQuantityShownAsHeld() {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        cglobal::Language = ScreenLanguage(language);
        // All five levels carry the same price, so the row with 1,234.5678 differs from the others
        // in quantity alone and not in price.
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, lot_default)"
                          " values ('W1', 'pork', 'kg', '0', '0', 7, 129.5, 129.5, 129.5, 129.5, 129.5, 90, '')"));
        Tmobile *w = open(1);
        QVERIFY(w);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QVERIFY(w->Panel8->isVisible());
        // Sends a key to whatever holds the focus, as a keyboard would, so that the test follows
        // the real path through the panel. The check inside returns from the lambda only, not from
        // the test.
        auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget *f = QApplication::focusWidget();
            QVERIFY2(f, "no widget has the focus");
            QTest::keyClick(f, k, m);
        };
        QCOMPARE(QApplication::focusWidget(), w->products->MaskEdit1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("W1"));
        key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Edit5);
        // Selects what the quantity box already holds, so that the typed figure replaces it and is
        // not added to it.
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Enter moves on through the remaining boxes and finally accepts the line, which closes
        // the panel. Four presses at most keep the test from looping for ever; the visibility
        // check after the messages fails if that was not enough.
        for (int i = 0; i < 4 && w->Panel8->isVisible(); ++i)
            key(Qt::Key_Return);
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QVERIFY(!w->Panel8->isVisible());
        QCOMPARE(line("pro_qty").toDouble(), typed.toDouble());
        QCOMPARE(w->Table4->rowCount(), 1);
        // Column 3 is the quantity and column 7 the amount. The stored quantity was checked just
        // before, so a difference here can only come from how the grid writes it.
        QCOMPARE(w->Table4->item(0, 3)->text(), quantity);
        QCOMPARE(w->Table4->item(0, 7)->text(), amount);
    }

    // The line's amount comes from the quantity and price as typed, the unit price is kept to four
    // decimals: 3 x 0.33333 = 0.99999 is 1.0000.
    void typedAmountsMakeTheLinePrice() {
        Tmobile *w = open(1);
        QVERIFY(w);
        // The quantity goes in first because leaving its box sets the price from the level; typed
        // the other way round, the 0.33333 would be replaced.
        typeLine(w, "P1", "3");
        w->Edit10->setText("0.33333");
        w->Button2->click();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->last()));
        // The unit price is stored rounded, the amount is not made from it: 3 x 0.3333 would be
        // 0.9999, and the 1.0 expected below could not come out.
        QCOMPARE(line("unit_price").toDouble(), 0.3333);
        QCOMPARE(line("price").toDouble(), 1.0);
        QCOMPARE(line("total").toDouble(), 1.0);
    }

    // Lot L1 holds 5. Taking all 5 is allowed, so the limit itself still counts as enough, and 5.5
    // is the first refusal tried beyond it.
    void stockRefusal_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the whole lot") << "5" << true;
        QTest::newRow("half a unit more") << "5.5" << false;
    }
    void stockRefusal() {
        QFETCH(QString, qty);
        QFETCH(bool, saved);
        Tmobile *w = open(1);
        typeLine(w, "P2", qty);
        w->Button2->click();
        QCOMPARE(lineCount(), saved ? 1 : 0);
        // A refused line keeps the panel open with what was typed, so the clerk can correct it
        // instead of starting again.
        if (!saved) {
            QCOMPARE(prompts->last(), QStringLiteral("จำนวนไม่พอ..."));
            QVERIFY(w->Panel8->isVisible());
        }
    }

    // A saved line of 3 with 2 left in its lot may be changed up to 5, not beyond.
    void editDownAndUp() {
        // Changing a saved line needs the permission; without it the command would not open the
        // entry.
        cglobal::EditPermission = 1;
        Tmobile *w = open(1);
        typeLine(w, "P2", "3");
        w->Button2->click();
        QCOMPARE(lineCount(), 1);
        w->DBGrid2->selectRow(0);
        w->BitBtn3->click();
        QCOMPARE(w->lineState(), EditState::Edit);
        // The line's own 3 count as available again while it is changed: 2 left plus 3 make 5, so
        // 5.5 is refused. The entry stays in use after that, and 1 is accepted in the same go.
        w->Edit5->setText("5.5");
        w->Button2->click();
        QCOMPARE(prompts->last(), QStringLiteral("จำนวนไม่พอ..."));
        w->Edit5->setText("1");
        w->Button2->click();
        // Still one line, so the change replaced the old one instead of adding to it. The header
        // follows: 1 x 50 = 50.
        QCOMPARE(lineCount(), 1);
        QCOMPARE(line("pro_qty").toDouble(), 1.0);
        QCOMPARE(head("sum_total", "ABCD1000001"), 50.0);
    }

    void lineMovedToAnotherLot_data() {
        QTest::addColumn<QString>("qty");     // typed for the line moved from L1 to L2
        QTest::addColumn<QString>("refusal"); // empty: moved
        QTest::addColumn<double>("l1");
        QTest::addColumn<double>("l2");
        // The line first takes 3 of the 5 in L1, leaving 2, and L2 holds 1. Moving 3 is refused
        // and both balances stay at 2 and 1. Moving 1 gives the 3 back to L1, which is 5 again,
        // and empties L2.
        QTest::newRow("3 to a lot holding 1") << "3"
                                              << "จำนวนไม่พอ..." << 2.0 << 1.0;
        QTest::newRow("1 to a lot holding 1") << "1"
                                              << "" << 5.0 << 0.0;
    }
    // A saved line of 3 from L1 moved to L2, which holds 1: its 3 go back to L1 only, so L2 must hold the
    // new quantity itself; a refused move leaves the entry open and the stock as it was.
    void lineMovedToAnotherLot() {
        QFETCH(QString, qty);
        QFETCH(QString, refusal);
        QVERIFY(tdb->exec("insert into order1 (inv_no, pro_no, attrib, pro_qty, stk_post) values"
                          " ('R1', 'P2', 'L2', 1, 2)"));
        cglobal::EditPermission = 1;
        Tmobile *w = open(1);
        typeLine(w, "P2", "3");
        w->Button2->click();
        QCOMPARE(lineCount(), 1);
        QCOMPARE(line("attrib").toString(), QStringLiteral("L1"));
        w->DBGrid2->selectRow(0);
        w->BitBtn3->click();
        QCOMPARE(w->lineState(), EditState::Edit);
        // The lot is typed and taken over with Enter before the quantity is set, so the new
        // quantity is the last thing entered for the new lot.
        w->DBEdit17->setText(QStringLiteral("L2"));
        enter(w->DBEdit17);
        w->Edit5->setText(qty);
        prompts->clear();
        w->Button2->click();
        QCOMPARE(prompts->texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(w->Panel8->isVisible(), !refusal.isEmpty());
        // After a refusal the stored line must still name L1 with its 3 pieces. The balances read
        // below would show a move that was written halfway, such as stock given back without being
        // taken elsewhere.
        QCOMPARE(line("attrib").toString(), refusal.isEmpty() ? QStringLiteral("L2") : QStringLiteral("L1"));
        QCOMPARE(line("pro_qty").toDouble(), refusal.isEmpty() ? qty.toDouble() : 3.0);
        QFETCH(double, l1);
        QFETCH(double, l2);
        QCOMPARE(SaleStockBalance(tdb->db(), "P2", "L1").value().toDouble(), l1);
        QCOMPARE(SaleStockBalance(tdb->db(), "P2", "L2").value().toDouble(), l2);
    }

    // Refused before any number is used or anything is written.
    void acceptRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("pressEnter");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        // These two rows leave out Enter. A code that merely stands in its box does not count as a
        // chosen product, so both give the same message, whether the box is empty or says P1.
        QTest::newRow("nothing chosen") << "" << false << "1"
                                        << "ยังไม่ได้ใส่รายการสินค้า....";
        QTest::newRow("code typed, product never loaded") << "P1" << false << "1"
                                                          << "ยังไม่ได้ใส่รายการสินค้า....";
        // The refused box is named, with what it holds.
        QTest::newRow("quantity no number") << "P2" << true << "abc"
                                            << "จำนวน \"abc\" : ไม่ใช่ตัวเลข...";
        // Zero is a number, so it passes the first check and is refused by the one on its value;
        // hence the different ending of the message.
        QTest::newRow("quantity zero") << "P1" << true << "0"
                                       << "จำนวน \"0\" : ตัวเลข...ไม่ถูกต้อง ";
    }
    void acceptRefusals() {
        QFETCH(QString, code);
        QFETCH(bool, pressEnter);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        Tmobile *w = open(1);
        w->BitBtn1->click();
        w->products->MaskEdit1->setText(code);
        if (pressEnter)
            enter(w->products->MaskEdit1);
        w->Edit5->setText(qty);
        // Whatever the Enter on the code or the typing may have said is dropped, so the message
        // compared is the one from accepting the line.
        prompts->clear();
        w->Button2->click();
        QCOMPARE(prompts->last(), message);
        QCOMPARE(lineCount(), 0);
    }

    // The warranty end follows the product's term, not the purchase price shown in the entry.
    void warrantyFromTheTerm() {
        Tmobile *w = open(1);
        typeLine(w, "P1", "1");
        w->Button2->click();
        const QString today = DateToThaiText(QDate::currentDate());
        // The expected date is worked out from today and the term "1 ป." that init() gives to P1.
        // The second check makes sure that this is not simply today's date, which would make the
        // comparison prove little.
        QCOMPARE(line("warn_date").toString(), PeriodEndDate(today, QStringLiteral("1 ป.")));
        QVERIFY(line("warn_date").toString() != today);
    }

    // A line with a free text instead of a product, here for labour. Enter on an empty code is
    // what opens the box for that text; the line is then stored with no product code.
    void itemNotKeptInStock() {
        Tmobile *w = open(2);
        // The document from init() gets a number of the kind used in mode 2 while the window is
        // already open, so it has to be shown explicitly afterwards.
        QVERIFY(tdb->exec("update invoice set inv_no = 'ABCD2000001'"));
        w->ShowDocument("ABCD2000001");
        w->BitBtn1->click();
        enter(w->products->MaskEdit1);
        QVERIFY(w->Edit17->isVisible());
        w->Edit17->setText("ค่าแรง");
        w->Edit10->setText("100");
        w->Button2->click();
        QCOMPARE(line("pro_no").toString(), QString());
        QCOMPARE(line("pro_name").toString(), QStringLiteral("ค่าแรง"));
        // There is no product to take a rate from, and the line carries the 7 set as VatRate. On a
        // document of mode 2 it goes on top: 100 + 7 = 107, in the line and in the header.
        QCOMPARE(line("tax_rate").toDouble(), 7.0);
        QCOMPARE(line("total").toDouble(), 107.0);
        QCOMPARE(head("sum_total", "ABCD2000001"), 107.0);
        // It cannot be changed, only deleted.
        cglobal::EditPermission = 1;
        w->BitBtn3->click();
        QCOMPARE(prompts->last(), QStringLiteral("รายการนี้ไม่สามารถแก้ไขได้ ต้องลบอกกแล้วเพิ่มใหม่..."));
    }

    void lineCommandActsOnTheLineShownChosen_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("command");
        // Three languages times two commands make six rows, named for instance "lao, edit".
        for (const auto &[name, lang] : {std::pair{"thai", ScreenLanguage::Thai},
                                         {"english", ScreenLanguage::English},
                                         {"lao", ScreenLanguage::Lao}})
            for (const char *command : {"delete", "edit"})
                QTest::addRow("%s, %s", name, command) << int(lang) << QString::fromLatin1(command);
    }
    // Delete or Edit with no line chosen asks the clerk to choose one and acts on none (it once took the
    // last line, often out of sight); after a deletion the line now in its place is chosen and shown, and
    // the next Delete or Edit acts on that one.
    void lineCommandActsOnTheLineShownChosen() {
        QFETCH(int, language);
        QFETCH(QString, command);
        const ScreenLanguage lang = ScreenLanguage(language);
        cglobal::Language = lang;
        // A code of 15 characters, a name of 50 and amounts such as 3 x 123456789.25 =
        // 370370367.75 give the grid wide contents, so choosing and showing a line is tried with
        // more than short figures.
        const QString wide = QStringLiteral("P15CHARSWIDEST1");
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_bprice, lot_default) values (?, ?, 'pc', '0', '0', 7, 10, 4, '')",
                          {wide, QStringLiteral("สบู่เหลว").leftJustified(50, QLatin1Char('x'))}));
        // The quantities 1, 2 and 3 serve as the names of the lines in shownLines(). They are
        // inserted by SQL before the window opens, which is why no line is chosen at first.
        for (int qty : {1, 2, 3})
            QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, pro_name, pro_qty, unit_price, price, stk_post)"
                              " values ('ABCD1000001', ?, 'x', ?, 123456789.25, ?, 1)",
                              {wide, qty, 123456789.25 * qty}));
        cglobal::EditPermission = 1;
        Tmobile *w = open(1);
        QVERIFY(w);
        QPushButton *button = command == QLatin1String("delete") ? w->BitBtn2 : w->BitBtn3;
        QCOMPARE(shownLines(w), QStringLiteral("1 2 3 | -"));
        prompts->clear();
        // Space presses a button as the keyboard does. With nothing chosen the message is the only
        // effect: the entry stays closed and all three lines remain.
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(prompts->texts(), QStringList{ChooseLineMessage(lang)});
        QVERIFY(!prompts->last().isEmpty());
        QCOMPARE(w->lineState(), EditState::Normal);
        QCOMPARE(lineCount(), 3);
        // With nothing chosen the first Down goes to the first line, the second one to the line
        // with quantity 2.
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QTest::keyClick(w->DBGrid2, Qt::Key_Down);
        QCOMPARE(shownLines(w), QStringLiteral("1 2 3 | 2"));
        const QString deleted =
            lang == ScreenLanguage::English ? QStringLiteral("Deleted...") : QStringLiteral("ลบรายการแล้ว...");
        prompts->clear();
        prompts->answers = {true};
        // Both commands begin with this deletion, so that the row for Edit also shows which line
        // is chosen afterwards. The line with 3 has moved up to the place of the one with 2 and is
        // the chosen one.
        QTest::keyClick(w->BitBtn2, Qt::Key_Space);
        QCOMPARE(prompts->last(), deleted);
        QCOMPARE(shownLines(w), QStringLiteral("1 3 | 3"));
        prompts->clear();
        // The yes is meant for Delete. Edit asks nothing, so for that command the log has to stay
        // empty and the answer goes unused.
        prompts->answers = {true};
        QTest::keyClick(button, Qt::Key_Space);
        if (command == QLatin1String("edit")) {
            QCOMPARE(w->lineState(), EditState::Edit);
            QCOMPARE(Money::parse(w->Edit5->text())->toString(), QStringLiteral("3"));
            QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
            return;
        }
        QCOMPARE(prompts->last(), deleted);
        // The line deleted was the last in the grid, so none moves up into its place; the choice
        // falls on the one before it.
        QCOMPARE(shownLines(w), QStringLiteral("1 | 1"));
        QCOMPARE(line("pro_qty").toDouble(), 1.0);
    }

    // The previous prices' "use this price" takes the price shown chosen: the first, chosen as the list
    // opens, or the one the arrows move to; with none chosen it asks for one.
    void previousPriceUsedIsTheOneChosen() {
        // Earlier sales of the same product to the same customer are what the list of previous
        // prices is made from. The document number X needs no header for that.
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, cust_no, unit_price) values ('X', 'P1', 'C01', 12.5),"
                          " ('X', 'P1', 'C01', 999999999.25)"));
        Tmobile *w = open(1);
        typeLine(w, "P1", "1");
        QTest::keyClick(w->Button12, Qt::Key_Space);
        QCOMPARE(ChosenRow(w->DBGrid5), 0);
        QTest::keyClick(w->DBGrid5, Qt::Key_Down);
        QCOMPARE(ChosenRow(w->DBGrid5), 1);
        QTest::keyClick(w->Button14, Qt::Key_Space);
        QCOMPARE(w->Edit10->text(), QStringLiteral("999999999.25"));
        QTest::keyClick(w->Button12, Qt::Key_Space);
        // Takes the choice away that the list makes on opening. The 7 put into the price box then
        // shows whether the command changed the price although nothing was chosen.
        w->DBGrid5->clearSelection();
        w->Edit10->setText(QStringLiteral("7"));
        prompts->clear();
        QTest::keyClick(w->Button14, Qt::Key_Space);
        QCOMPARE(prompts->texts(), QStringList{ChooseLineMessage(ScreenLanguage::Thai)});
        QCOMPARE(w->Edit10->text(), QStringLiteral("7"));
        QVERIFY(w->Panel18->isVisible());
    }

    void listsByKeys_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("downs"); // arrow presses before Enter
        QTest::addColumn<QString>("taken");
        // Products are listed from P1 on, so n presses of Down lead to the nth, and Enter without
        // a press takes the first as well. P2 has a single lot, so both lot rows end at L1.
        QTest::newRow("product list, Enter on none current") << "products" << 0 << "P1";
        QTest::newRow("product list, after an arrow") << "products" << 1 << "P2";
        QTest::newRow("product list, after two arrows") << "products" << 2 << "P3";
        QTest::newRow("lot list, Enter on none current") << "lots" << 0 << "L1";
        QTest::newRow("lot list, after an arrow") << "lots" << 1 << "L1";
    }
    // The line entry's product list and lot list are worked by keys: the list that has the focus shows a
    // frame in the highlight colour and its current row; Enter takes the row, the first when none is
    // current, and goes on as a click does.
    void listsByKeys() {
        QFETCH(QString, list);
        QFETCH(int, downs);
        QFETCH(QString, taken);
        Tmobile *w = open(1);
        QVERIFY(w);
        QTest::keyClick(w->BitBtn1, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), w->products->MaskEdit1);
        QTableView *grid = w->products->DBGrid3;
        if (list == QLatin1String("lots")) {
            typeText(w->products->MaskEdit1, QStringLiteral("P2"));
            QTest::keyClick(w->products->MaskEdit1, Qt::Key_Return);
            QTest::keyClick(w->products->Button23, Qt::Key_Space);
            grid = w->products->DBGrid6;
            QVERIFY(grid->isVisible());
        } else {
            // Tab is pressed until the grid is reached, with at most 20 tries. The exact number of
            // stops before it does not matter; that the grid can be reached by Tab does, and the
            // check after the loop sees to it.
            for (int i = 0; i < 20 && QApplication::focusWidget() != grid; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), grid);
        // Lets the pending events for the change of focus and the repainting run, so that the
        // picture taken next shows the grid as it looks with the focus.
        QApplication::processEvents();
        // The point at the left edge, halfway down, lies on the frame and not on a row, so its
        // colour tells whether the frame is highlighted. The same point is looked at again once
        // the focus has moved on.
        QCOMPARE(grid->grab().toImage().pixelColor(0, grid->height() / 2),
                 grid->palette().color(QPalette::Active, QPalette::Highlight));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        if (downs > 0)
            QVERIFY(ChosenRow(grid) >= 0);
        QTest::keyClick(grid, Qt::Key_Return);
        // A chosen lot fills the lot box and leaves the focus there; a chosen product is loaded
        // and the focus goes on to the quantity, as after typing the code with Enter.
        if (list == QLatin1String("lots")) {
            QCOMPARE(w->DBEdit17->text(), taken);
            QCOMPARE(QApplication::focusWidget(), w->DBEdit17);
        } else {
            QCOMPARE(w->products->MaskEdit1->text(), taken);
            QCOMPARE(QApplication::focusWidget(), w->Edit5);
            QCOMPARE(w->products->currentCode(), taken);
        }
        // The list left, its frame is as before.
        QVERIFY(grid->grab().toImage().pixelColor(0, grid->height() / 2) !=
                grid->palette().color(QPalette::Active, QPalette::Highlight));
    }

    // After "not enough" the focus is on the lot box, where the line is mended, not buttons away.
    void notEnoughLeavesTheFocusOnTheLot() {
        Tmobile *w = open(1);
        QVERIFY(w);
        // 9 is more than the 5 in lot L1. The key goes to the button itself, so the focus found
        // afterwards was set by the window in answer to the refusal.
        typeLine(w, "P2", "9");
        prompts->clear();
        QTest::keyClick(w->Button2, Qt::Key_Space);
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("จำนวนไม่พอ...")});
        QCOMPARE(QApplication::focusWidget(), w->DBEdit17);
        QCOMPARE(lineCount(), 0);
    }

    void deletionNeedsPermission() {
        Tmobile *w = open(1);
        typeLine(w, "P1", "2");
        w->Button2->click();
        // The permission is taken away only after the line is stored. The command then opens the
        // log-in panel instead of asking or deleting, and the line remains.
        cglobal::EditPermission = 0;
        w->BitBtn2->click();
        QVERIFY(w->Panel17->isVisible());
        QCOMPARE(lineCount(), 1);
        // The supervisor's log-in: an injection string grants nothing, the right user does.
        w->supervisor->Edit18->setText("boss");
        w->supervisor->Edit19->setText("' or '1'='1");
        w->supervisor->Button16->click();
        QCOMPARE(cglobal::EditPermission, 0);
        QCOMPARE(prompts->last(), QStringLiteral("ไม่พบข้อมูลผู้มีอำนาจนี้..."));
        w->supervisor->Edit19->setText("pw");
        w->supervisor->Button16->click();
        // Logging in only grants the permission; the deletion that led to the panel is not made up
        // for. The clerk has to press the button again, which the test does with one yes ready.
        QCOMPARE(cglobal::EditPermission, 1);
        QVERIFY(w->supervisor->Button15->isVisible());
        prompts->answers = {true};
        // No line is selected by the test: the one just entered is already the chosen one. With it
        // gone the header's sum falls back to 0.
        w->BitBtn2->click();
        QCOMPARE(lineCount(), 0);
        QCOMPARE(prompts->last(), QStringLiteral("ลบรายการแล้ว..."));
        QCOMPARE(head("sum_total", "ABCD1000001"), 0.0);
        // No line left to delete.
        w->BitBtn2->click();
        QCOMPARE(prompts->last(), QStringLiteral("ไม่มีรายการลบ..."));
        // Ends the supervisor's session: the permission returns to 0 and the panel closes, so the
        // next deletion needs a log-in again.
        w->supervisor->Button15->click();
        QCOMPARE(cglobal::EditPermission, 0);
        QVERIFY(!w->Panel17->isVisible());
    }

    // The lot button says what a press does next, on the Lao screen in the line entry's Thai.
    void lotButtonSaysWhatComesNext_data() {
        QTest::addColumn<ScreenLanguage>("language");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("open");
        QTest::newRow("Thai") << ScreenLanguage::Thai << "ปิด Lot-S/N"
                              << "เปิด Lot-S/N";
        QTest::newRow("English") << ScreenLanguage::English << "Close Lot-S/N"
                                 << "Open Lot-S/N";
        QTest::newRow("Lao") << ScreenLanguage::Lao << "ปิด Lot-S/N"
                             << "เปิด Lot-S/N";
    }
    void lotButtonSaysWhatComesNext() {
        QFETCH(ScreenLanguage, language);
        QFETCH(QString, close);
        QFETCH(QString, open);
        cglobal::Language = language;
        // The fetched text named open hides the helper of the same name in this function, hence
        // the call through this.
        Tmobile *w = this->open(1);
        typeLine(w, "P2", "1");
        // The first press shows the lots, and the caption changes to what the second press will
        // do, not to the state now reached.
        w->products->Button23->click();
        QVERIFY(w->products->DBGrid6->isVisible());
        QCOMPARE(w->products->Button23->text(), close);
        w->products->Button23->click();
        QVERIFY(!w->products->DBGrid6->isVisible());
        QCOMPARE(w->products->Button23->text(), open);
    }

    void documentDeletionRebuildsCounters() {
        for (const char *no : {"ABCD1000002", "ABCD1000003"})
            document(QString::fromLatin1(no));
        // The X in que_srv_n is a value no document here accounts for. It shows later whether the
        // counters were worked out anew from the documents or only the one concerned was lowered.
        QVERIFY(tdb->exec("update que set que_inv_n = 'ABCD1000003', que_srv_n = 'X'"));
        Tmobile *w = open(1);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000003"));
        typeLine(w, "P1", "1");
        w->Button2->click();
        prompts->answers = {true};
        w->SpeedButton3->click();
        QCOMPARE(prompts->last(), QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."));
        QCOMPARE(tdb->value("select count(*) from invoice").toInt(), 3);
        // The line is removed behind the window's back, so the document is shown again to make the
        // window read that it is now empty; the refusal depends on the lines.
        QVERIFY(tdb->exec("delete from invoice1"));
        w->ShowDocument("ABCD1000003");
        prompts->answers = {true, true};
        w->SpeedButton3->click();
        QCOMPARE(tdb->value("select count(*) from invoice").toInt(), 2);
        // The counter goes back to the highest number still in use, so 1000003 can be given out
        // again. The other counter loses its X, and the window moves to the document before the
        // deleted one.
        QCOMPARE(tdb->value("select que_inv_n from que").toString(), QStringLiteral("ABCD1000002"));
        QCOMPARE(tdb->value("select coalesce(que_srv_n, '') from que").toString(), QString());
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
    }

    void searchAndBack() {
        document("ABCD1000002", "somchai");
        document("ABCD1000003", "O'Brien");
        Tmobile *w = open(1);
        w->SpeedButton5->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->Inv_Seek);
        QVERIFY(!w->Panel2->isVisible());
        DocumentSearchPage *page = w->searchPage;
        // The document from init() and the two added here. The page lists them all before a search
        // text is given.
        QCOMPARE(page->Query_Search->rowCount(), 3);
        // Setting the index alone is followed by a click on the button, so the page handles the
        // change as one made by the clerk. Afterwards O'Brien stands first by name.
        page->RadioGroup3->setItemIndex(1);
        page->RadioGroup3->item(1)->click();
        QCOMPARE(page->Query_Search->item(0, 1)->text(), QStringLiteral("O'Brien"));
        // The apostrophe would end a text quoted inside an SQL statement, so a search that finds
        // the row treats it as plain text. The match lies in the middle of the name, not at its
        // start.
        page->Edit15->setText("'Bri");
        page->Button25->click();
        QCOMPARE(page->Query_Search->rowCount(), 1);
        // Going back shows the document found in the list, not the one that was open before the
        // search, and brings the hidden Panel2 back.
        page->Button6->click();
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QVERIFY(w->Panel2->isVisible());
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000003"));
        // Back from an empty result keeps the document shown.
        w->SpeedButton5->click();
        page->Edit15->setText("nobody");
        page->Button25->click();
        QCOMPARE(page->Query_Search->rowCount(), 0);
        page->Button6->click();
        QCOMPARE(prompts->last(), QStringLiteral("ไม่มีรายการค้นหา..."));
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000003"));
    }

    void refreshKeepsOrLeavesTheDocument() {
        document("ABCD1000002");
        document("ABCD1000003");
        Tmobile *w = open(1);
        // The middle one of three documents is shown, so that staying on it, moving back and
        // jumping to the last one give three different numbers.
        w->ShowDocument("ABCD1000002");
        QVERIFY(tdb->exec("update invoice set cust_name = 'renamed' where inv_no = 'ABCD1000002'"));
        w->Button22->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000002"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("renamed"));
        QVERIFY(tdb->exec("delete from invoice where inv_no = 'ABCD1000002'"));
        // The document shown no longer exists, so the refresh goes to the one before it, 1000001,
        // and not to the newest.
        w->Button22->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD1000001"));
    }

    void previousPrices() {
        // Three sales at two different prices: 12.5 appears twice but is listed once, so two rows
        // are expected. 12.5 is also the first row, the one taken when nothing else is chosen.
        QVERIFY(tdb->exec("insert into invoice1 (inv_no, pro_no, cust_no, unit_price) values ('X', 'P1', 'C01', 12.5),"
                          " ('X', 'P1', 'C01', 11), ('X', 'P1', 'C01', 12.5)"));
        Tmobile *w = open(1);
        typeLine(w, "P1", "1");
        w->Button12->click();
        QCOMPARE(w->Query_Old->rowCount(), 2);
        QVERIFY(w->Button14->isEnabled());
        w->Button14->click();
        QCOMPARE(w->Edit10->text(), QStringLiteral("12.5"));
        QVERIFY(!w->Panel18->isVisible());
    }

    // A tax invoice printed on the letter-size form; the shop's own VAT setting is left alone.
    void printByLine5() {
        // The setting line5 picks the printed form; '2' leads to the letter-size one, so only that
        // form has to exist in this test.
        QVERIFY(tdb->exec("update prismsys set line5 = '2', view1 = '1', of_name = 'Kestrom Shop'"));
        QVERIFY(tdb->exec("update invoice set inv_no = 'ABCD2000001'"));
        // The shop is set to no VAT while the document shown is a tax invoice. The print has to go
        // by its own switch, PrintHaveVat, and leave this setting at 0.
        cglobal::HaveVat = QStringLiteral("0");
        cglobal::BillLanguage = ScreenLanguage::English;
        TfprnDO8 form;
        forms::fprnDO8 = &form;
        FakePrintOutput out;
        QTemporaryDir dir;
        out.pdfPath = dir.filePath("invoice.pdf");
        setPrintOutput(&out);
        Tmobile *w = open(2);
        w->ShowDocument("ABCD2000001");
        typeLine(w, "P1", "10");
        w->Button2->click();
        // Ten of P1 at the level 2 price make 90; 7 percent is 6.30, together 96.30. The same
        // three parts are then looked for in the PDF, the sum in words as well.
        QCOMPARE(head("sum_total", "ABCD2000001"), 96.3);
        w->SpeedButton9->click();
        QCOMPARE(out.calls, QStringList{"dialog"});
        QCOMPARE(cglobal::PrintHaveVat, QStringLiteral("1"));
        QCOMPARE(cglobal::HaveVat, QStringLiteral("0"));
        // The text is taken out while dir still exists, since the temporary folder and the PDF in
        // it are removed when the test returns.
        const QString text = PdfText(out.pdfPath);
        for (const char *expected : {"ABCD2000001", "96.30", "6.30", "Ninety-six Baht"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // The form is a local object, so the global pointer must not outlive it.
        forms::fprnDO8 = nullptr;
    }

    // A document prints what it holds, whatever printed before it (here a till's receipt paid in another
    // currency and a document printed with another date): on the roll form no cash lines it did not take,
    // on every form its own date, the document set too.
    void printsNoStateOfAnotherPrint_data() {
        // With line5 at 0 the roll form goes to the default printer without asking; the half page
        // and the letter size open the print dialog first. The button is given by object name, as
        // the three printing buttons share one test body.
        QTest::addColumn<QString>("line5");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::newRow("receipt, roll form") << "0"
                                            << "SpeedButton10"
                                            << "default";
        QTest::newRow("delivery note, roll form") << "0"
                                                  << "SpeedButton9"
                                                  << "default";
        QTest::newRow("document set, roll form") << "0"
                                                 << "SpeedButton7"
                                                 << "default";
        QTest::newRow("delivery note, half page") << "1"
                                                  << "SpeedButton9"
                                                  << "dialog";
        QTest::newRow("document set, half page") << "1"
                                                 << "SpeedButton7"
                                                 << "dialog";
        QTest::newRow("receipt, letter") << "2"
                                         << "SpeedButton10"
                                         << "dialog";
        QTest::newRow("document set, letter") << "2"
                                              << "SpeedButton7"
                                              << "dialog";
    }
    void printsNoStateOfAnotherPrint() {
        QFETCH(QString, line5);
        QFETCH(QString, button);
        QFETCH(QString, output);
        QVERIFY(tdb->exec("update prismsys set line5 = ?, view1 = '1', hide_date = '1', of_name = 'Kestrom Shop'",
                          {line5}));
        QVERIFY(tdb->exec("update invoice set inv_no = 'ABCD2000001'"));
        cglobal::BillLanguage = ScreenLanguage::English;
        // All three forms are put in place whatever the row prints, so the choice by line5 is left
        // to the window.
        TfprnDO3 roll;
        TfprnDO4s half;
        TfprnDO8 letter;
        forms::fprnDO3 = &roll;
        forms::fprnDO4s = &half;
        forms::fprnDO8 = &letter;
        FakePrintOutput out;
        QTemporaryDir dir;
        out.pdfPath = dir.filePath("document.pdf");
        setPrintOutput(&out);
        Tmobile *w = open(2);
        w->ShowDocument("ABCD2000001");
        typeLine(w, "P1", "10");
        w->Button2->click();
        // What a till's receipt and another document left behind.
        cglobal::ShowCashLines = 1;
        cglobal::ReceiptCurrency = QStringLiteral("1");
        cglobal::ReceiptCurrencyAmount = Money::fromDouble(323.33);
        cglobal::CashReceived = Money::fromDouble(300);
        cglobal::CashChange = Money::fromDouble(24.97);
        cglobal::BillDate = QStringLiteral("31/12/2019");
        prompts->clear();
        w->findChild<QPushButton *>(button)->click();
        QCOMPARE(out.calls, QStringList{output});
        const QString text = PdfText(out.pdfPath);
        // The document's number and own date must be there before the absence of other texts means
        // anything; an empty PDF would pass the second check.
        QVERIFY2(text.contains(QLatin1String("ABCD2000001")) && text.contains(QLatin1String("10/01/2026")),
                 qPrintable(text));
        for (const char *before : {"Cash", "Change", "= THB", "323.33", "300.00", "24.97", "31/12/2019"})
            QVERIFY2(!text.contains(QLatin1String(before)), qPrintable(QLatin1String(before) + text));
        // The forms live on this function's stack, so the pointers are cleared before they go.
        forms::fprnDO3 = nullptr;
        forms::fprnDO4s = nullptr;
        forms::fprnDO8 = nullptr;
    }

    // A party looked up while a saved document is edited leaves the document's own reference shown.
    void referenceKeptByALookupDuringAnEdit_data() {
        QTest::addColumn<bool>("byTelephone");
        QTest::newRow("by code") << false;
        QTest::newRow("by telephone") << true;
    }
    void referenceKeptByALookupDuringAnEdit() {
        QFETCH(bool, byTelephone);
        // The references are on the document before the window opens. The customer gets a
        // telephone number so that the same party can be looked up in both ways.
        QVERIFY(tdb->exec("update invoice set ref_order = 'PO-9', ref_bill = 'RB-1'"));
        QVERIFY(tdb->exec("update customer set cust_tel = '081-555' where cust_no = 'C01'"));
        Tmobile *w = open(1);
        QCOMPARE(w->DBEdit3->text(), QStringLiteral("PO-9"));
        w->SpeedButton4->click();
        QLineEdit *box = byTelephone ? w->Edit13 : w->Edit2;
        box->setText(byTelephone ? QStringLiteral("081-555") : QStringLiteral("C01"));
        // Enter starts the look-up in either box. The customer's name shows that the party was
        // found, so the unchanged PO-9 is not due to a look-up that did nothing.
        enter(box);
        QCOMPARE(w->Edit3->text(), QStringLiteral("ร้านทอง"));
        QCOMPARE(w->DBEdit3->text(), QStringLiteral("PO-9"));
    }

    // A tax invoice from its header to its deletion: three lines, printed, found again, deleted.
    void taxInvoiceFromStartToEnd() {
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        // The counter for the numbers used in mode 2 stands at 2000004, so the new document must
        // become 2000005.
        QVERIFY(tdb->exec("update que set que_inv_v = 'ABCD2000004'"));
        QVERIFY(tdb->exec("update prismsys set line5 = '1', view1 = '1', of_name = 'Kestrom Shop'"));
        cglobal::BillLanguage = ScreenLanguage::English;
        std::unique_ptr<TfprnDO4s> half = std::make_unique<TfprnDO4s>();
        forms::fprnDO4s = half.get();
        FakePrintOutput out;
        QTemporaryDir dir;
        out.pdfPath = dir.filePath("half.pdf");
        setPrintOutput(&out);
        Tmobile *w = open(2);
        w->SpeedButton1->click();
        w->Edit2->setText("C01");
        enter(w->Edit2);
        w->ComboBox1->setCurrentIndex(0);
        // The change of index by code sends no activated() signal, so it is sent here for the
        // window to take the choice as the clerk's.
        emit w->ComboBox1->activated(0);
        w->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        w->Button88->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD2000005"));
        typeLine(w, "P1", "1");
        w->Button2->click();
        typeLine(w, "P1", "10");
        w->Button2->click();
        // The third line takes its price from lot L1, 2 x 50 = 100. Together with 1 x 10 and 10 x
        // 9 the net sum is 200, to which 14 of VAT is added.
        typeLine(w, "P2", "2");
        w->Button2->click();
        QCOMPARE(w->Table4->rowCount(), 3);
        // 10 + 90 + 100 net, VAT 7 % on top
        QCOMPARE(head("sum_total", "ABCD2000005"), 214.0);
        w->SpeedButton9->click();
        QCOMPARE(out.calls, QStringList{"dialog"});
        const QString text = PdfText(out.pdfPath);
        for (const char *expected : {"ABCD2000005", "214.00", "Two hundred Fourteen Baht Only"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // Turns the window away from the new document, so that the number seen after the search
        // must have come from the search.
        w->ShowDocument("ABCD2000001");
        w->SpeedButton5->click();
        w->searchPage->Edit15->setText("ABCD2000005");
        w->searchPage->Button25->click();
        w->searchPage->Button6->click();
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("ABCD2000005"));
        cglobal::EditPermission = 1;
        // Each deletion chooses the line after the one deleted.
        w->DBGrid2->selectRow(0);
        for (int i = 0; i < 3; ++i) {
            prompts->answers = {true};
            w->BitBtn2->click();
        }
        QCOMPARE(lineCount(), 0);
        // Two yes answers, one more than a line needs: deleting a whole document asks twice.
        prompts->answers = {true, true};
        w->SpeedButton3->click();
        QCOMPARE(tdb->value("select count(*) from invoice where inv_no = 'ABCD2000005'").toInt(), 0);
        // No document of this kind is left, so the counter is emptied rather than put back to the
        // 2000004 it held at the start.
        QCOMPARE(tdb->value("select que_inv_v from que").toString(), QString());
        forms::fprnDO4s = nullptr;
    }

    void billDiscountBoxLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("total");
        // The line is 10 x 9 = 90. A discount of 5 leaves 85; -5 is taken as 0 without a message,
        // while text that is no number is also set to 0 but reported.
        QTest::newRow("a discount") << "5"
                                    << "5.00"
                                    << ""
                                    << "85.00";
        QTest::newRow("negative counts as none") << "-5"
                                                 << "0.00"
                                                 << ""
                                                 << "90.00";
        QTest::newRow("no number") << "abc"
                                   << "0.00"
                                   << "Data Error..."
                                   << "90.00";
    }
    void billDiscountBoxLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, total);
        Tmobile *w = open(1);
        typeLine(w, "P1", "10");
        w->Button2->click();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->SpeedButton4->click();
        w->Edit8->setFocus();
        QTRY_VERIFY(w->Edit8->hasFocus());
        w->Edit8->setText(typed);
        w->DBEdit3->setFocus();
        // After a message the focus may be back in the box, so a row that expects one does not
        // wait for it to leave. The other rows must see the focus gone before the text is
        // compared.
        QTRY_VERIFY(!w->Edit8->hasFocus() || !message.isEmpty());
        QCOMPARE(w->Edit8->text(), shown);
        QCOMPARE(prompts->last(), message);
        QCOMPARE(w->Panel3->text(), total);
    }

    void enterWalksTheHeader() {
        Tmobile *w = open(1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Follows Enter through the header's boxes. The window must be active, since the end of
        // each step is seen by which box has the focus.
        w->Edit4->setFocus();
        enter(w->Edit4);
        QTRY_VERIFY(w->Edit9->hasFocus());
        enter(w->DBEdit4);
        // While browsing the salesperson box hands the focus on at once.
        QTRY_VERIFY(w->DBEdit3->hasFocus());
    }

    // A set of products is chosen in a window of its own and its parts become lines of the
    // document. The set asks for 9 of P2 while lot L1 holds 5, so the first attempt must be
    // refused.
    void productSetFromTheWindow() {
        QVERIFY(tdb->exec("insert into suit (suit_no, suit_name) values ('S1', 'set')"));
        QVERIFY(tdb->exec("insert into suit1 (suit_no, pro_no, pro_name, pro_qty, unit_price, discount, tax_rate,"
                          " cut_stock, stk_post) values ('S1', 'P1', 'soap', 2, 10, 0, 7, '0', 1),"
                          " ('S1', 'P2', 'lamp', 9, 100, 0, 7, '1', 1)"));
        Tmobile *w = open(1);
        // The click below does not return until the set window is closed, so the steps inside it
        // are queued beforehand and run from that window's event loop. Checks that fail in here
        // leave the lambda only, not the test.
        QTimer::singleShot(0, [this] {
            QTRY_VERIFY(forms::fsuit && forms::fsuit->isVisible());
            QCOMPARE(forms::fsuit->Query1->rowCount(), 2);
            forms::fsuit->Button2->click();
            QCOMPARE(prompts->last(), QStringLiteral("สินค้ารหัส  P2  มีจำนวนไม่พอ ..."));
            QVERIFY(forms::fsuit->isVisible());
            // The set is changed in the database while its window stays open. The second press has
            // to work from the new quantity of 5, which is just what the lot holds.
            QVERIFY(tdb->exec("update suit1 set pro_qty = 5 where pro_no = 'P2'"));
            forms::fsuit->Button2->click();
        });
        w->BitBtn4->click();
        QCOMPARE(lineCount(), 2);
        // The set's own prices count, not the level or lot price: 2 x 10 + 5 x 100 = 520. With the
        // lot's 50 it would have been 270.
        QCOMPARE(head("sum_total", "ABCD1000001"), 520.0);
        QCOMPARE(w->Table4->rowCount(), 2);
        // The second line is P2, which got its default lot L1 without a choice by the clerk. Its
        // s_price is the purchase price of 60 from the register.
        QCOMPARE(line("attrib", 1).toString(), QStringLiteral("L1"));
        QCOMPARE(line("s_price", 1).toDouble(), 60.0);
    }
};

// Makes main() and runs the slots above; the moc include has to follow the class, as it needs the
// full declaration.
QTEST_MAIN(TstMobileLines)
#include "tst_mobile_lines.moc"
