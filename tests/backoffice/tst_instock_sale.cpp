/*
 * Runs one lot of stock through two windows that share the test database: a receipt enters lots L1
 * and L2 of product S9, then a quick sale sells from L1. The receipt has to be saved and closed
 * first, because the till is checked against the default lot and price it left behind. The
 * fixture's queued answers decide which lot becomes the default.
 */
#include "backoffice/cinstock.h"
#include "backoffice/productlistpanel.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "posfixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Stock comes in through a goods receipt and goes out at the till: the quick sale sells the lot the
// receipt made the product's default, at the sale price the receipt set.
class TstInstockSale : public QObject, private PosWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startPosFixture()); }
    void cleanup() {
        // A failed check returns from the test early and can leave the receipt window open. It is
        // deleted before stopPosFixture() so that it does not outlive the fixture.
        if (forms::instock)
            delete forms::instock.data();
        stopPosFixture();
    }

    void quickSaleSellsTheReceivedLot() {
        addProduct(QStringLiteral("S9"), QStringLiteral("Soap"), 10, QStringLiteral("1"));
        QVERIFY(tdb->exec("insert into supply (cust_no, cust_name) values ('S01', 'Mill')"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'สมชาย')"));
        QVERIFY(tdb->exec("update prismsys set prefix3 = 'RCPT', have_vat = '0'"));
        // The stored number starts with the prefix set in prismsys and goes on with 3, the same
        // digit as the DocMode chosen below.
        QVERIFY(tdb->exec("update que set que_ord_n = 'RCPT3000000'"));
        cglobal::AskPartyOnAdd = QStringLiteral("0");
        cglobal::DocMode = 3;
        Tinstock *r = Tinstock::Open(nullptr);
        QVERIFY(r);
        QVERIFY(QTest::qWaitForWindowExposed(r));
        r->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S01");
        r->FillPartyHeader(s);
        r->ComboBox1->setCurrentIndex(0);
        r->ComboBox3->setEditText(QStringLiteral("สมชาย"));
        r->Button88->click();
        for (const char *lot : {"L1", "L2"}) {
            // Panel8 may still be open from the step before, so BitBtn1 is clicked only when it is
            // hidden.
            if (!r->Panel8->isVisible())
                r->BitBtn1->click();
            r->products->MaskEdit1->setText(QStringLiteral("S9"));
            QTest::keyClick(r->products->MaskEdit1, Qt::Key_Return);
            r->DBEdit17->setText(QLatin1String(lot));
            r->Edit5->setText(QStringLiteral("3"));
            r->Edit10->setText(QStringLiteral("6"));
            r->Edit16->setText(QStringLiteral("12"));
            QTest::keyClick(r->Edit16, Qt::Key_Return);
            // Pushes true for L1 and false for L2, and has to come before the click on Button2 so
            // that the answer is waiting. As L2 is saved last, the check below also shows that a
            // later lot does not displace the default.
            prompts->answers.push_back(QLatin1String(lot) == QLatin1String("L1")); // L1 becomes the default
            r->Button2->click();
        }
        r->Button1->click();
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 2);
        QCOMPARE(tdb->value("select lot_default from product where pro_no = 'S9'").toString(), QStringLiteral("L1"));
        r->close();
        QApplication::processEvents();

        // Drops what the receipt left in the prompter, so the sale starts with no old answers or
        // messages.
        prompts->clear();
        Tpos_quick *w = openBill(1);
        w->Edit5->setText(QStringLiteral("2"));
        type(w->Edit4, QStringLiteral("S9"));
        QCOMPARE(tdb->value("select attrib from invoice1 where pro_no = 'S9'").toString(), QStringLiteral("L1"));
        QCOMPARE(tdb->value("select pro_qty from invoice1 where pro_no = 'S9'").toDouble(), 2.0);
        // 12 is the figure typed into Edit16 of the receipt, not the 6 typed into Edit10.
        QCOMPARE(tdb->value("select unit_price from invoice1 where pro_no = 'S9'").toDouble(), 12.0);
        // The lot holds 3: a second sale of 2 is more than is left.
        w->Edit5->setText(QStringLiteral("2"));
        type(w->Edit4, QStringLiteral("S9"));
        // 3 received less 2 sold leaves 1, so the count stays at 1. L2 also received 3, so a
        // second row could mean that the sale had moved on to the other lot.
        QCOMPARE(tdb->value("select count(*) from invoice1 where pro_no = 'S9'").toInt(), 1);
    }
};

QTEST_MAIN(TstInstockSale)
#include "tst_instock_sale.moc"
