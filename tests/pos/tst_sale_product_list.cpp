// The product list of the sale windows' search page is read when the page is first shown, so that a
// till opens without reading the whole register; the page then lists every product in code order, and
// a typed code or name moves it to the first product that begins with it, however far down.

#include "appfixtures.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "posfixtures.h"
#include "ui/radiogroup.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

class TestSaleProductList : public QObject, private PosWindowFixture {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startPosFixture());
        QVERIFY(tdb->exec("update prismsys set pos_pass = '0', have_vat = '0', touch = '0'"));
        addProduct("C3", "Cherry", 30);
        addProduct("A1", "Banana", 10);
        addProduct("B2", "Apple", 20);
    }
    void cleanup() {
        delete detailed_;
        stopPosFixture();
    }
    void readWhenTheSearchPageShows_data();
    void readWhenTheSearchPageShows();
    void typedTextFindsItsProductInALongList_data();
    void typedTextFindsItsProductInALongList();

private:
    QPointer<Tpos_sql> detailed_;
};

void TestSaleProductList::readWhenTheSearchPageShows_data() {
    QTest::addColumn<bool>("quick");
    QTest::newRow("quick sale") << true;
    QTest::newRow("detailed sale") << false;
}

void TestSaleProductList::readWhenTheSearchPageShows() {
    QFETCH(bool, quick);
    SaleWindow *w = nullptr;
    if (quick) {
        w = openWindow(1);
    } else {
        detailed_ = new Tpos_sql();
        activate(*detailed_);
        w = detailed_;
    }
    QVERIFY(w->List_Product->columnCount() == 0);
    QCOMPARE(w->List_Product->rowCount(), 0);
    w->ShowProductSearchPage();
    QCOMPARE(w->PageControl1->currentWidget(), w->find_product);
    QStringList codes;
    for (int row = 0; row < w->List_Product->rowCount(); ++row)
        codes << w->List_Product->index(row, 0).data().toString();
    QCOMPARE(codes, (QStringList{"A1", "B2", "C3"}));
}

void TestSaleProductList::typedTextFindsItsProductInALongList_data() {
    QTest::addColumn<int>("order"); // the order chosen on the page; -1: as the page first opens
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    // Codes P000..P449 carry the names N449..N000, after the three products of init().
    QTest::newRow("first opening: by code, searched by name") << -1 << "N00" << 443 << "P440";
    QTest::newRow("by name") << 1 << "N00" << 3 << "P449";
    QTest::newRow("by name, past the first page") << 1 << "N2" << 203 << "P249";
    QTest::newRow("by code, past the first page") << 0 << "P2" << 203 << "P200";
    QTest::newRow("by code, the last product") << 0 << "P449" << 452 << "P449";
    QTest::newRow("no product begins with it: the list stays") << 0 << "P2Q" << 203 << "P200";
    QTest::newRow("letter case counts") << 0 << "P2p" << 203 << "P200";
}

void TestSaleProductList::typedTextFindsItsProductInALongList() {
    QFETCH(int, order);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, code);
    QVERIFY(tdb->exec("insert into product (pro_no, pro_name, pro_brand, inven_no) with recursive n(i) as"
                      " (select 0 union all select i + 1 from n where i < 449)"
                      " select printf('P%03d', i), printf('N%03d', 449 - i), 'brand', 'shelf' from n"));
    SaleWindow *w = openWindow(1);
    w->ShowProductSearchPage();
    if (order >= 0) {
        w->RadioGroup1->setItemIndex(order);
        emit w->RadioGroup1->clicked();
    }
    QCOMPARE(w->List_Product->rowCount(), 453);
    w->MaskEdit1->clear();
    QTest::keyClicks(w->MaskEdit1, typed);
    QCOMPARE(w->DBGrid5->currentIndex().row(), row);
    QCOMPARE(w->List_Product->index(row, 0).data().toString(), code);
    QCOMPARE(w->List_Product->index(row, 3).data().toString(), QStringLiteral("shelf"));
    QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));
}

QTEST_MAIN(TestSaleProductList)
#include "tst_sale_product_list.moc"
