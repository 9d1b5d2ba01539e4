#include "instockfixture.h"

#include "ui/radiogroup.h"

#include <QFrame>
#include <QTableView>

// The goods-receipt window's product list taken with the keyboard.
class TstInstockGrid : public QObject, private InstockFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp()); }
    void cleanup() { tearDown(); }

    // Enter on a row of the product list says so, searches by code again and takes the row's product.
    void enterOnTheProductList() {
        Tinstock *w = open(3);
        QVERIFY(w);
        addReceipt(w);
        w->BitBtn1->click();
        QVERIFY(w->Panel8->isVisible());
        w->products->RadioGroup1->setItemIndex(1);
        w->products->DBGrid3->selectRow(1);
        prompts->clear();
        enter(w->products->DBGrid3);
        QCOMPARE(prompts->texts(), QStringList{QStringLiteral("Enter Exit")});
        QCOMPARE(w->products->RadioGroup1->itemIndex(), 0);
        QCOMPARE(w->products->MaskEdit1->text(), QStringLiteral("P2"));
    }
};

QTEST_MAIN(TstInstockGrid)
#include "tst_instock_grid.moc"
