#include "core/cglobal.h"
#include "gridtext.h"
#include "pos/cpos_quick.h"
#include "posfixtures.h"
#include "print/documentsnapshot.h"
#include "ui/listkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

// The reprint list of a series with years of bills: it opens on the newest bill, reads its rows as the
// grid shows them and holds only a few pages of them.
class TstPosQuickReprint : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    static QString number(int n) { return QStringLiteral("INVN1%1").arg(n, 6, 10, QLatin1Char('0')); }
    // Bills 1 .. count of the window's series, with bills of the VAT series and of another prefix between.
    void storeBills(int count) {
        QSqlQuery q(tdb->db());
        QVERIFY(q.exec(QStringLiteral("begin")));
        QVERIFY(q.prepare(QStringLiteral("insert into invoice (inv_no, inv_date, cust_no, cust_name, cust_cre, "
                                         "due_date, sum_total, discount, cash, mon_type) "
                                         "values (?, '01/03/2024', '0', ?, '', '01/03/2024', ?, 0, ?, '0')")));
        for (int n = 1; n <= count; ++n) {
            for (const QString &no : {number(n), QStringLiteral("INVV2%1").arg(n, 6, 10, QLatin1Char('0')),
                                      QStringLiteral("INVN0%1").arg(n, 6, 10, QLatin1Char('0'))}) {
                q.addBindValue(no);
                q.addBindValue(QStringLiteral("ลูกค้า %1").arg(n));
                q.addBindValue(double(n));
                q.addBindValue(double(n));
                QVERIFY(q.exec());
            }
        }
        QVERIFY(q.exec(QStringLiteral("commit")));
    }
    QString listed(int row) const { return window->TB_master->index(row, 0).data().toString(); }
    QTableView *list() const { return window->DBGrid2; }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        ClearPrintSnapshots();
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', pos_pass = '0', "
                                         "have_vat = '0', view1 = '2'")));
    }
    void cleanup() {
        stopPosFixture();
        ClearPrintSnapshots();
    }

    void opensOnTheNewestBill() {
        storeBills(3000);
        showWindow(1);
        window->ShowReprintPage();
        QApplication::processEvents();
        QCOMPARE(window->PageControl1->currentWidget(), window->print);
        QCOMPARE(window->TB_master->rowCount(), 3000);
        QCOMPARE(list()->currentIndex().row(), 2999);
        QCOMPARE(window->currentBillNo(), number(3000));
        QVERIFY(list()->viewport()->rect().contains(list()->visualRect(list()->currentIndex())));
        QVERIFY2(window->TB_master->heldRows() <= BillListModel::PageRows,
                 qPrintable(QString::number(window->TB_master->heldRows())));
    }

    // Read in any order, every row is its bill, and no more than a few pages are held at a time.
    void everyRowIsItsBill_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("from the newest back") << QList<int>{2499, 2299, 2300, 1999, 199, 200, 0};
        QTest::newRow("jumps") << QList<int>{1234, 1, 2400, 600, 1233, 1235, 2499, 0};
    }
    void everyRowIsItsBill() {
        QFETCH(QList<int>, rows);
        storeBills(2500);
        openWindow(1);
        window->ShowReprintPage();
        for (int row : rows)
            QCOMPARE(listed(row), number(row + 1));
        for (int row = 2499; row >= 0; --row)
            QCOMPARE(listed(row), number(row + 1));
        QVERIFY(window->TB_master->heldRows() <= BillListModel::HeldPages * BillListModel::PageRows);
    }

    // Two headers that carry one number (a file mended by hand) are both listed, across a page edge.
    void twoBillsOfOneNumber() {
        storeBills(450);
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice (inv_no, cust_name) values (?, 'twin')"), {number(200)}));
        openWindow(1);
        window->ShowReprintPage();
        QCOMPARE(window->TB_master->rowCount(), 451);
        QCOMPARE(listed(250), number(250));
        QCOMPARE(listed(0), number(1));
        QCOMPARE(listed(199), number(200));
        QCOMPARE(listed(200), number(200));
        QCOMPARE(listed(201), number(201));
        QCOMPARE(window->TB_master->index(200, 2).data().toString(), QStringLiteral("twin"));
        QCOMPARE(listed(450), number(450));
    }

    void navigatorAndReprintByNumber() {
        storeBills(700);
        openWindow(1);
        window->ShowReprintPage();
        auto click = [this](const char *button) {
            QTest::mouseClick(window->BillNavigator->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        };
        click("nbPrior");
        QCOMPARE(window->currentBillNo(), number(699));
        click("nbFirst");
        QCOMPARE(window->currentBillNo(), number(1));
        QCOMPARE(window->Edit2->text(), QStringLiteral("ลูกค้าเงินสด"));
        click("nbNext");
        QCOMPARE(window->currentBillNo(), number(2));
        click("nbLast");
        QCOMPARE(window->currentBillNo(), number(700));

        QVERIFY(window->ReprintBill(number(123)));
        QCOMPARE(list()->currentIndex().row(), 122);
        QCOMPARE(cglobal::BillNo, number(123));
        QVERIFY(!window->ReprintBill(QStringLiteral("INVV2000123")));
        QVERIFY(!window->ReprintBill(number(701)));
    }

    // A reprint shows the totals the bill was sold with, as its header stores them, not a re-total of its lines
    // (which an older rule or today's settings could make another amount).
    void reprintShowsTheStoredTotals() {
        storeBills(3);
        QVERIFY(tdb->exec(QStringLiteral("update invoice set total = 100, discount = 10, tax = 0, sum_total = 90 "
                                         "where inv_no = ?"),
                          {number(2)}));
        QVERIFY(tdb->exec(QStringLiteral("insert into invoice1 (inv_no, pro_no, pro_name, pro_qty, unit_price, "
                                         "discount, price, tax_rate, tax, total, stk_post) "
                                         "values (?, 'P1', 'Soap', 3, 40.05, 0, 120.15, 0, 0, 120.15, 1)"),
                          {number(2)}));
        openWindow(1);
        window->ShowReprintPage();
        QVERIFY(window->ReprintBill(number(2)));
        QCOMPARE(window->Label15->text(), QStringLiteral("90.00"));
        QCOMPARE(window->Label30->text(), QStringLiteral("90.00"));
        QCOMPARE(window->Label11->text(), QStringLiteral("10.00"));
        QCOMPARE(window->Label14->text(), QStringLiteral("0.00"));
    }

    // The reprint prints the bill shown chosen: the arrows move the highlight, Enter goes to the print
    // button and Enter there prints that bill.
    void reprintTakesTheBillShownChosen() {
        storeBills(5);
        showWindow(1);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->ShowReprintPage();
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), list());
        QCOMPARE(ChosenRow(list()), 4);
        QTest::keyClick(list(), Qt::Key_Up);
        QTest::keyClick(list(), Qt::Key_Up);
        QCOMPARE(ChosenRow(list()), 2);
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window->Button2);
        QTest::keyClick(window->Button2, Qt::Key_Return);
        QCOMPARE(cglobal::BillNo, number(3));
    }

    // The number, date and total columns hold the widest value of the whole series, wherever it stands: a kip
    // shop's bill of hundreds of millions among small ones, a number longer than its neighbours.
    void columnsHoldTheSeriesWidestValues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("bills");
        QTest::addColumn<int>("largeRow");
        QTest::addColumn<int>("longNumberRow");
        QTest::newRow("th, large total after the 200th bill") << "0" << 3000 << 2500 << -1;
        QTest::newRow("en, the oldest bill large") << "1" << 900 << 0 << -1;
        QTest::newRow("lo, a long number and a large total far from the newest") << "2" << 1200 << 201 << 600;
    }
    void columnsHoldTheSeriesWidestValues() {
        QFETCH(QString, language);
        QFETCH(int, bills);
        QFETCH(int, largeRow);
        QFETCH(int, longNumberRow);
        cglobal::Language = languageFromSetting(language);
        storeBills(bills);
        QVERIFY(tdb->exec(QStringLiteral("update invoice set sum_total = 987654321.99 where inv_no = ?"),
                          {number(largeRow + 1)}));
        int lastChecked = largeRow;
        if (longNumberRow >= 0) {
            // Sorts between its neighbours: the number of the row before it with more digits after it.
            QVERIFY(tdb->exec(QStringLiteral("update invoice set inv_no = inv_no || '99999' where inv_no = ?"),
                              {number(longNumberRow)}));
            lastChecked = std::max(lastChecked, longNumberRow);
        }
        showWindow(1);
        window->ShowReprintPage();
        QApplication::processEvents();
        QCOMPARE(window->TB_master->rowCount(), bills);
        QCOMPARE(window->TB_master->index(largeRow, 3).data().toDouble(), 987654321.99);
        QCOMPARE(list()->model()->index(largeRow, 3).data().toString(), QStringLiteral("987,654,321.99"));
        if (longNumberRow >= 0)
            QCOMPARE(listed(longNumberRow - 1), number(longNumberRow) + QStringLiteral("99999"));
        QStringList cut;
        for (const QString &cell : ElidedCells(list(), lastChecked + 1))
            if (!cell.contains(QStringLiteral(", 2: "))) // the name column takes what is left
                cut << cell;
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void emptySeries() {
        storeBills(0);
        openWindow(1);
        window->ShowReprintPage();
        QCOMPARE(window->TB_master->rowCount(), 0);
        QCOMPARE(window->currentBillNo(), QString());
        QVERIFY(!window->ReprintBill(number(1)));
    }
};

QTEST_MAIN(TstPosQuickReprint)
#include "tst_pos_quick_reprint.moc"
