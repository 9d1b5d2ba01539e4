/*
 * Drives the goods receipt from the main menu's actions in one pass: the first trigger opens a
 * window, a second is refused while it stands, a receipt is added and saved, and closing the
 * window lets the menu open another. The window is followed through forms::instock and
 * cglobal::InstockOpen, and the saved rows are read back from the shop database.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "backoffice/cinstock.h"
#include "core/cglobal.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The goods receipt as the shop reaches it: from the purchase items of the main menu.
class TstInstockMenu : public QObject {
    Q_OBJECT

private slots:
    void init() { cglobal::ResetGlobals(); }

    void receiptFromTheMenuOneWindowAtATime() {
        RunFolder shop;
        QVERIFY(shop.ok());
        QVERIFY(shop.exec("insert into supply (cust_no, cust_name) values ('S01', 'Mill')"));
        ScriptedPrompter told;
        const std::unique_ptr<Tmain> main = startMain(told);
        auto item = [&main](const char *name) { return main->findChild<QAction *>(QLatin1String(name)); };
        cglobal::AskPartyOnAdd = QStringLiteral("0");
        item("mminstockvat")->trigger();
        // QPointer turns null once the window is destroyed, which the wait after close() depends
        // on; a raw pointer would dangle there.
        QPointer<Tinstock> w = forms::instock;
        QVERIFY(w);
        QVERIFY(cglobal::InstockOpen);
        QCOMPARE(w->mode(), 4);
        item("mminstocknovat")->trigger();
        QCOMPARE(told.texts(), QStringList{QStringLiteral("มีหน้านี้เปิดอยู่ ต้องปิดก่อน....")});
        told.clear();

        told.inputs.push_back(QStringLiteral("000001"));
        w->SpeedButton1->click();
        PickedParty s;
        s.code = QStringLiteral("S01");
        s.name = QStringLiteral("Mill");
        w->FillPartyHeader(s);
        w->ComboBox1->setCurrentIndex(0);
        w->ComboBox3->setEditText(QStringLiteral("ผู้ดูแลระบบ"));
        w->Button88->click();
        const QString number = shop.value("select inv_no from order0").toString();
        // The fifth character of the number is the mode the window opened in: ABCD4000001 would
        // give 4.
        QCOMPARE(number.mid(4, 1), QStringLiteral("4"));
        QCOMPARE(w->DBEdit2->text(), number);
        QCOMPARE(shop.value("select que_ord_v from que").toString(), number);
        QCOMPARE(shop.value("select tax_rate from order0").toDouble(), 7.0);

        w->close();
        // The macro keeps events running while it waits, so a deferred deletion can still take
        // place.
        QTRY_VERIFY(!w);
        QVERIFY(!cglobal::InstockOpen);
        item("mminstocknovat")->trigger();
        QVERIFY(forms::instock);
    }
};

QTEST_MAIN(TstInstockMenu)
#include "tst_instock_menu.moc"
