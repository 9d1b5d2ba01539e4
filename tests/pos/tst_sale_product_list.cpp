// The product list of the sale windows' search page is read when the page is first shown, so that a
// till opens without reading the whole register; the page then lists every product in code order.

#include "appfixtures.h"
#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/cpos_sql.h"
#include "posfixtures.h"

#include <QSqlQueryModel>
#include <QStackedWidget>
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

QTEST_MAIN(TestSaleProductList)
#include "tst_sale_product_list.moc"
