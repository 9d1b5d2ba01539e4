#include "backoffice/cinstock.h"
#include "backoffice/cmobile.h"
#include "backoffice/documentsearchpage.h"
#include "backoffice/documentwindow.h"
#include "backoffice/productlistpanel.h"
#include "backoffice/supervisorpanel.h"
#include "core/cglobal.h"
#include "documentwindows.h"
#include "keyboard.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace backoffice;

// The keyboard focus is on w, where the chain goes next; else the test stops, naming where it is.
#define QVERIFY_FOCUS(w) QVERIFY2(focused() == (w), focusIs(w).constData())

// A clerk keys the back office's documents with the keyboard alone: Enter walks each chain of boxes and
// presses the button the chain ends on. Every step goes to the widget that has the keyboard focus, as
// the window system hands it, so the tests hold on any platform (offscreen, or an X server with a window
// manager).
class TstEnterChains : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDb> tdb;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<ScriptedPrompter> prompts;

    static void enter() { press(Qt::Key_Return); }
    // Types over what the focused box holds.
    static void typeOver(const QString &text) {
        press(Qt::Key_A, Qt::ControlModifier);
        QWidget *f = focused();
        QVERIFY2(f, "no widget has the focus");
        QTest::keyClicks(f, text);
    }
    // The window's saved notice goes half a second after it opens; a line begun before then keeps its code.
    static void waitPastTheSavedNotice(QWidget *w) {
        auto *timer = w->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QTRY_VERIFY(!timer->isActive());
    }
    // A window as the menu opens it, active, with the keyboard focus inside it.
    template <class Window> static bool activated(Window *w) {
        if (!w || !QTest::qWaitForWindowExposed(w))
            return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    static Tmobile *openMobile() {
        Tmobile *w = OpenMobileWindow(1);
        return activated(w) ? w : nullptr;
    }
    static Tinstock *openInstock() {
        cglobal::DocMode = 3;
        Tinstock *w = Tinstock::Open(nullptr);
        return activated(w) ? w : nullptr;
    }

    void product(const QString &code, const QString &name, const QString &cutStock) {
        QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_unit, cut_stock, type_price, tax_rate,"
                          " pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_bprice, lot_default)"
                          " values (?, ?, 'pc', ?, '0', 7, 10, 9, 8, 7, 6, 4, '')",
                          {code, name, cutStock}));
    }
    void salesDocument(const QString &number, const QString &name) {
        QVERIFY(tdb->exec("insert into invoice (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, after_discount, tax, sum_total, earn)"
                          " values (?, 'C01', ?, '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0, 0, 0)",
                          {number, name}));
    }
    void addReceipt(const QString &number, const QString &name) {
        QVERIFY(tdb->exec("insert into order0 (inv_no, cust_no, cust_name, inv_date, inv_time, cust_cre, due_date,"
                          " total, discount, tax, sum_total)"
                          " values (?, 'S01', ?, '10/01/2026', '09:00:00', '0', '10/01/2026', 0, 0, 0, 0)",
                          {number, name}));
    }

private slots:
    void init() {
        SetDocumentWindowGlobals();
        tdb = std::make_unique<TestDb>();
        QVERIFY(tdb->ok());
        cwd = std::make_unique<ScopedCurrentDir>(tdb->folder());
        prompts = std::make_unique<ScriptedPrompter>();
        QVERIFY(tdb->exec("update prismsys set prefix1 = 'INVN', prefix2 = 'INVV', prefix3 = 'RCPT', prefix4 = 'RCPT',"
                          " have_vat = '0', type_vat = '0', skin_rent = '0'"));
        QVERIFY(tdb->exec("update que set que_ord_n = 'RCPT3000000', que_ord_v = 'RCPT4000000'"));
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C01', 'ร้านทอง', 'B')"));
        QVERIFY(tdb->exec("insert into supply (cust_no, cust_name, cust_add1, cust_disc, cust_cre) values "
                          "('S01', 'Mill Supply', 'Road', 0, 'สด')"));
        QVERIFY(tdb->exec("insert into sale (sale_no, sale_name) values ('S07', 'Somchai')"));
        QVERIFY(tdb->exec("insert into market (usrname, passwd, ac1, ac9) values ('boss', 'pw', 1, 1)"));
        product(QStringLiteral("P1"), QStringLiteral("soap"), QStringLiteral("0"));
        product(QStringLiteral("WIDEST15CHARSX1"), QString(50, QLatin1Char('N')), QStringLiteral("0"));
        salesDocument(QStringLiteral("INVN1000001"), QStringLiteral("ร้านทอง"));
    }
    void cleanup() {
        DeleteTopLevelWindows();
        prompts.reset();
        cwd.reset();
        tdb.reset();
    }

    void salesDocumentLine_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("short code") << "P1"
                                    << "3"
                                    << "12.5" << 37.5;
        QTest::newRow("15-character code, hundreds of millions") << "WIDEST15CHARSX1"
                                                                 << "4"
                                                                 << "123456789.25" << 493827157.0;
    }
    // Add line, code, Enter, quantity, Enter, price, Enter, Enter on the discount, Enter on OK: the line
    // is written and the entry closes.
    void salesDocumentLine() {
        QFETCH(QString, code);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(double, amount);
        Tmobile *w = openMobile();
        QVERIFY(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("INVN1000001"));
        w->BitBtn1->setFocus();
        enter();
        QVERIFY(w->Panel8->isVisible());
        QVERIFY_FOCUS(w->products->MaskEdit1);
        QTest::keyClicks(focused(), code);
        waitPastTheSavedNotice(w);
        enter();
        QVERIFY_FOCUS(w->Edit5);
        typeOver(qty);
        enter();
        QVERIFY_FOCUS(w->Edit10);
        typeOver(price);
        enter();
        QVERIFY_FOCUS(w->Edit6);
        enter();
        QVERIFY_FOCUS(w->Button2);
        enter();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QVERIFY(!w->Panel8->isVisible());
        QCOMPARE(tdb->value("select count(*) from invoice1").toInt(), 1);
        QCOMPARE(tdb->value("select inv_no from invoice1").toString(), QStringLiteral("INVN1000001"));
        QCOMPARE(tdb->value("select pro_no from invoice1").toString(), code);
        QCOMPARE(tdb->value("select pro_qty from invoice1").toDouble(), qty.toDouble());
        QCOMPARE(tdb->value("select unit_price from invoice1").toDouble(), price.toDouble());
        QCOMPARE(tdb->value("select price from invoice1").toDouble(), amount);
        QCOMPARE(tdb->value("select sum_total from invoice where inv_no = 'INVN1000001'").toDouble(), amount);
    }

    // The old prices open over the line entry: Enter on the price the list offers takes it into the unit
    // price, and the line's OK stays at hand.
    void salesDocumentOldPrice() {
        QVERIFY(
            tdb->exec("insert into invoice1 (inv_no, pro_no, cust_no, unit_price) values ('X', 'P1', 'C01', 11.5)"));
        Tmobile *w = openMobile();
        QVERIFY(w);
        w->BitBtn1->setFocus();
        enter();
        QTest::keyClicks(focused(), QStringLiteral("P1"));
        enter();
        w->Button12->setFocus();
        enter();
        QVERIFY(w->Panel18->isVisible());
        QVERIFY(w->Button2->isVisible());
        QVERIFY_FOCUS(w->Button14);
        enter();
        QVERIFY(!w->Panel18->isVisible());
        QCOMPARE(w->Edit10->text(), QStringLiteral("11.5"));
        w->Button2->setFocus();
        enter();
        QCOMPARE(tdb->value("select unit_price from invoice1 where inv_no = 'INVN1000001'").toDouble(), 11.5);
    }

    void receiptLine_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("short code, no lot") << "P1"
                                            << ""
                                            << "3"
                                            << "9" << 27.0;
        QTest::newRow("15-character code, 20-character lot, hundreds of millions") << "WIDEST15CHARSX1"
                                                                                   << "LOT45678901234567890"
                                                                                   << "2"
                                                                                   << "250000000.5" << 500000001.0;
    }
    // The receipt's line: code, Enter, lot, Enter, detail, Enter, quantity, Enter, price, Enter, discount,
    // Enter, the five sale prices each with Enter, and Enter on OK: the line is written.
    void receiptLine() {
        QFETCH(QString, code);
        QFETCH(QString, lot);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(double, amount);
        addReceipt(QStringLiteral("RCPT3000001"), QStringLiteral("Mill Supply"));
        Tinstock *w = openInstock();
        QVERIFY(w);
        QCOMPARE(w->DBEdit2->text(), QStringLiteral("RCPT3000001"));
        w->BitBtn1->setFocus();
        enter();
        QVERIFY(w->Panel8->isVisible());
        QVERIFY_FOCUS(w->products->MaskEdit1);
        QTest::keyClicks(focused(), code);
        waitPastTheSavedNotice(w);
        enter();
        QVERIFY_FOCUS(w->DBEdit17);
        typeOver(lot);
        enter();
        QVERIFY_FOCUS(w->DBEdit18);
        enter();
        QVERIFY_FOCUS(w->Edit5);
        typeOver(qty);
        enter();
        QVERIFY_FOCUS(w->Edit10);
        typeOver(price);
        enter();
        QVERIFY_FOCUS(w->Edit6);
        enter();
        for (QLineEdit *salePrice : {w->Edit16, w->Edit17, w->Edit20, w->Edit21, w->Edit22}) {
            QVERIFY_FOCUS(salePrice);
            if (salePrice == w->Edit16)
                typeOver(QStringLiteral("15"));
            enter();
        }
        QVERIFY_FOCUS(w->Button2);
        if (!lot.isEmpty())
            prompts->answers.push_back(false); // the lot is not made the product's default
        enter();
        QVERIFY(!prompts->texts().contains(QStringLiteral("ตัวเลข...ไม่ถูกต้อง ")));
        QCOMPARE(tdb->value("select count(*) from order1").toInt(), 1);
        QCOMPARE(tdb->value("select inv_no from order1").toString(), QStringLiteral("RCPT3000001"));
        QCOMPARE(tdb->value("select pro_no from order1").toString(), code);
        QCOMPARE(tdb->value("select attrib from order1").toString(), lot);
        QCOMPARE(tdb->value("select pro_qty from order1").toDouble(), qty.toDouble());
        QCOMPARE(tdb->value("select unit_price from order1").toDouble(), price.toDouble());
        QCOMPARE(tdb->value("select pro_sprice from order1").toDouble(), 15.0);
        QCOMPARE(tdb->value("select sum_total from order0 where inv_no = 'RCPT3000001'").toDouble(), amount);
    }

    // A new receipt keyed from its toolbar button to its save: the supplier's code, Enter, the salesperson,
    // Enter, the reference, Enter, the discount, Enter, and Enter on Save.
    void receiptHeader() {
        Tinstock *w = openInstock();
        QVERIFY(w);
        w->SpeedButton1->setFocus();
        enter();
        QCOMPARE(w->editState(), EditState::Add);
        QVERIFY_FOCUS(w->Edit2);
        QTest::keyClicks(focused(), QStringLiteral("S01"));
        enter();
        QCOMPARE(w->Edit3->text(), QStringLiteral("Mill Supply"));
        QVERIFY_FOCUS(w->ComboBox3);
        // The salesperson is chosen from the staff list; the chain goes on from there.
        w->ComboBox3->setEditText(QStringLiteral("Somchai"));
        enter();
        QVERIFY_FOCUS(w->DBEdit3);
        QTest::keyClicks(focused(), QStringLiteral("PO-77"));
        enter();
        QVERIFY_FOCUS(w->DBEdit6);
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        // Saved: the window tells how to add the lines, and refuses nothing.
        QVERIFY2(!prompts->texts().join('|').contains(QStringLiteral("ไม่ถูกต้อง")),
                 qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->editState(), EditState::Normal);
        QCOMPARE(tdb->value("select count(*) from order0").toInt(), 1);
        QCOMPARE(tdb->value("select cust_no from order0").toString(), QStringLiteral("S01"));
        QCOMPARE(tdb->value("select ref_order from order0").toString(), QStringLiteral("PO-77"));
        QCOMPARE(w->DBEdit2->text(), tdb->value("select inv_no from order0").toString());
    }

    // A new sales document keyed to its save: the customer's code, Enter, then from the bill discount,
    // Enter, and Enter on Save.
    void salesDocumentHeader() {
        Tmobile *w = openMobile();
        QVERIFY(w);
        w->SpeedButton1->setFocus();
        enter();
        QCOMPARE(w->editState(), EditState::Add);
        QVERIFY_FOCUS(w->Edit2);
        QTest::keyClicks(focused(), QStringLiteral("C01"));
        enter();
        QCOMPARE(w->Edit3->text(), QStringLiteral("ร้านทอง"));
        QVERIFY_FOCUS(w->ComboBox3);
        // The salesperson and the credit term are picked from their lists; the chain goes on from the bill
        // discount.
        w->ComboBox3->setEditText(QStringLiteral("Somchai"));
        w->ComboBox1->setCurrentIndex(5);
        emit w->ComboBox1->activated(5);
        w->Edit8->setFocus();
        enter();
        QVERIFY_FOCUS(w->Button88);
        enter();
        // The series' first number may be asked for; no check of the header may refuse it.
        QVERIFY2(!prompts->texts().join('|').contains(QStringLiteral("ไม่ถูกต้อง")),
                 qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->editState(), EditState::Normal);
        QCOMPARE(tdb->value("select count(*) from invoice").toInt(), 2);
        const QString saved = tdb->value("select inv_no from invoice order by rowid desc limit 1").toString();
        QVERIFY(!saved.isEmpty());
        QCOMPARE(w->DBEdit2->text(), saved);
        QCOMPARE(tdb->value("select cust_no from invoice where inv_no = ?", {saved}).toString(), QStringLiteral("C01"));
    }

    void partyFindPage_data() {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<bool>("fromTheList");
        QTest::newRow("sales document, from the box") << false << false;
        QTest::newRow("sales document, from the list") << false << true;
        QTest::newRow("goods receipt, from the box") << true << false;
        QTest::newRow("goods receipt, from the list") << true << true;
    }
    // A new document's empty party code, Enter: the find page; the name's start, Enter (or Enter in the
    // list), and Enter on "use this one": the party is in the header.
    void partyFindPage() {
        QFETCH(bool, receipt);
        QFETCH(bool, fromTheList);
        const QString wanted = receipt ? QStringLiteral("Mill Supply") : QStringLiteral("Gold Shop");
        QVERIFY(tdb->exec("insert into customer (cust_no, cust_name, cust_group) values ('C02', 'Gold Shop', 'A')"));
        DocumentWindow *w = receipt ? static_cast<DocumentWindow *>(openInstock()) : openMobile();
        QVERIFY(w);
        w->SpeedButton1->setFocus();
        enter();
        QVERIFY_FOCUS(w->Edit2);
        enter();
        QCOMPARE(w->PageControl1->currentWidget(), w->fine_cust_mobile);
        QVERIFY_FOCUS(w->Edit26);
        if (fromTheList) {
            const QModelIndex row = w->list_cust->match(w->list_cust->index(0, 1), Qt::DisplayRole, wanted).value(0);
            QVERIFY(row.isValid());
            w->DBGrid1->setFocus();
            w->DBGrid1->setCurrentIndex(row);
        } else {
            QTest::keyClicks(focused(), wanted.left(4));
        }
        enter();
        QVERIFY_FOCUS(w->Button7);
        enter();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QCOMPARE(w->Edit3->text(), wanted);
    }

    void supervisor_data() {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("sales document") << false;
        QTest::newRow("goods receipt") << true;
    }
    // A line change asked for without the right: the supervisor's name, Enter, password, Enter, and Enter
    // on the log-in button lets the change through.
    void supervisor() {
        QFETCH(bool, receipt);
        cglobal::EditPermission = 0;
        if (receipt)
            addReceipt(QStringLiteral("RCPT3000001"), QStringLiteral("Mill Supply"));
        DocumentWindow *w = receipt ? static_cast<DocumentWindow *>(openInstock()) : openMobile();
        QVERIFY(w);
        w->BitBtn3->setFocus();
        enter();
        QVERIFY(w->Panel17->isVisible());
        QVERIFY_FOCUS(w->supervisor->Edit18);
        QTest::keyClicks(focused(), QStringLiteral("boss"));
        enter();
        QVERIFY_FOCUS(w->supervisor->Edit19);
        QTest::keyClicks(focused(), QStringLiteral("pw"));
        enter();
        QVERIFY_FOCUS(w->supervisor->Button16);
        enter();
        QCOMPARE(cglobal::EditPermission, 1);
        QVERIFY(w->supervisor->Button15->isVisible());
        QVERIFY(!w->supervisor->Edit18->isVisible());
    }

    void search_data() {
        QTest::addColumn<bool>("receipt");
        QTest::newRow("sales document") << false;
        QTest::newRow("goods receipt") << true;
    }
    // The toolbar's search, the older number's start typed, Enter, Enter on the search, and Enter on the
    // way back (from the result list in the receipt): the document found is on show.
    void search() {
        QFETCH(bool, receipt);
        if (receipt) {
            addReceipt(QStringLiteral("RCPT3000001"), QStringLiteral("Mill Supply"));
            addReceipt(QStringLiteral("RCPT3000002"), QStringLiteral("Mill Supply"));
        } else {
            salesDocument(QStringLiteral("INVN1000002"), QStringLiteral("ร้านทอง"));
        }
        const QString older = receipt ? QStringLiteral("RCPT3000001") : QStringLiteral("INVN1000001");
        DocumentWindow *w = receipt ? static_cast<DocumentWindow *>(openInstock()) : openMobile();
        QVERIFY(w);
        QVERIFY(w->DBEdit2->text() != older);
        w->SpeedButton5->setFocus();
        enter();
        QCOMPARE(w->PageControl1->currentWidget(), w->Inv_Seek);
        DocumentSearchPage *page = w->searchPage;
        QVERIFY_FOCUS(page->Edit15);
        QTest::keyClicks(focused(), older);
        enter();
        QVERIFY_FOCUS(page->Button25);
        enter();
        QCOMPARE(page->Query_Search->rowCount(), 1);
        if (receipt) {
            QVERIFY_FOCUS(page->DBGrid4);
            enter();
        }
        QVERIFY_FOCUS(page->Button6);
        enter();
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
        QCOMPARE(w->DBEdit2->text(), older);
    }
};

QTEST_MAIN(TstEnterChains)
#include "tst_enter_chains.moc"
