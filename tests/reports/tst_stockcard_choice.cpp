// The stock card's product choice on a shop that sells many products: every code sold is offered, and
// the box is sized from the code column, not measured over the codes the file holds.

#include "reports/crStock_Card_All.h"
#include "reportwindows.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class TestStockCardChoice : public QObject, private ReportWindowFixture {
    Q_OBJECT
private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }
    void sizedFromTheCodeColumn();

private:
    bool sold(const QString &code) {
        return t->exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_qty, stk_post) "
                       "values ('INVN1000001', '000', '05/03/2026', ?, 1, 1)",
                       {code});
    }
};

void TestStockCardChoice::sizedFromTheCodeColumn() {
    QVERIFY(sold("A1"));
    auto *few = open(new TrStock_Card_All);
    const int width = few->ComboBox1->sizeHint().width();
    few->close();
    delete few;

    const QString widest = "888888888888888"; // as many digits as a product code holds
    QVERIFY(sold(widest));
    for (int i = 0; i < 300; ++i)
        QVERIFY(sold(QString("B%1").arg(i, 4, 10, QChar('0'))));
    auto *w = open(new TrStock_Card_All);
    QCOMPARE(w->ComboBox1->count(), 303);
    QCOMPARE(w->ComboBox1->itemText(0), QString());
    QCOMPARE(w->ComboBox1->itemText(1), QString("888888888888888"));
    QCOMPARE(w->ComboBox1->itemText(2), QString("A1"));
    QCOMPARE(w->ComboBox1->sizeHint().width(), width);
    w->ComboBox1->setCurrentText(widest);
    QLineEdit *edit = w->ComboBox1->lineEdit();
    QVERIFY2(edit->fontMetrics().horizontalAdvance(widest) <= edit->width(),
             qPrintable(QString("%1 > %2").arg(edit->fontMetrics().horizontalAdvance(widest)).arg(edit->width())));
}

QTEST_MAIN(TestStockCardChoice)
#include "tst_stockcard_choice.moc"
