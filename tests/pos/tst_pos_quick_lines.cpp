#include "core/cglobal.h"
#include "pos/cpos_quick.h"
#include "pos/engine/saleline.h"
#include "posfixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

// Line entry of the quick sale window: codes typed into an open bill, quantity and discount boxes,
// bill discount, percentage on all lines, line delete, the totals shown and the open-bill guard.
class TstPosQuickLines : public QObject, private PosWindowFixture {
    Q_OBJECT

private:
    void addProduct(const QString &code, double price, const QString &cutStock = QStringLiteral("0")) {
        PosWindowFixture::addProduct(code, QStringLiteral("สินค้า ") + code, price, cutStock);
    }
    QString header(const char *column) const {
        return Money::fromVariant(
                   tdb->value(QStringLiteral("select %1 from invoice where inv_no = ?").arg(QLatin1String(column)),
                              {window->currentBillNo()}))
            .toString();
    }
    int lines() const { return tdb->value(QStringLiteral("select count(*) from invoice1")).toInt(); }

private slots:
    void init() {
        QVERIFY(startPosFixture());
        cglobal::SalespersonNo = QStringLiteral("001");
        cglobal::SalespersonName = QStringLiteral("ผู้ดูแลระบบ");
        QVERIFY(tdb->exec(QStringLiteral("update prismsys set pos_pass = '0', type_vat = '0'")));
        addProduct(QStringLiteral("A1"), 100);
        addProduct(QStringLiteral("B2"), 50);
        addProduct(QStringLiteral("C3"), 33.33);
    }
    void cleanup() { stopPosFixture(); }

    void threeLinesByTypedCodes() {
        Tpos_quick *w = openBill(2);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));
        QCOMPARE(header("tax"), QStringLiteral("10.5"));
        QCOMPARE(header("sum_total"), QStringLiteral("160.5"));
        w->Edit5->setReadOnly(false);
        w->Edit7->setReadOnly(false);
        type(w->Edit5, QStringLiteral("3"));
        type(w->Edit7, QStringLiteral("10"));
        type(w->Edit4, QStringLiteral("C3"));
        QVERIFY2(prompts->log.empty(), qPrintable(prompts->texts().join('|')));

        QCOMPARE(header("total"), QStringLiteral("239.991"));
        QCOMPARE(header("tax"), QStringLiteral("16.8"));
        QCOMPARE(header("discount"), QStringLiteral("0"));
        QCOMPARE(header("sum_total"), QStringLiteral("256.791"));
        QCOMPARE(w->Label15->text(), QStringLiteral("256.79"));
        QCOMPARE(w->Label1->text(), QStringLiteral("256.79"));
        QCOMPARE(w->Label14->text(), QStringLiteral("16.80"));
        QCOMPARE(w->amountDueText(), QStringLiteral("256.791"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 3"));
        QCOMPARE(w->TB_detail->rowCount(), 3);
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
        QCOMPARE(w->Edit4->text(), QString());
        QVERIFY(w->Button15->isEnabled() && w->Button16->isEnabled());
        QCOMPARE(tdb->value(QStringLiteral("select sum(pro_qty) from invoice1")).toDouble(), 5.0);
    }

    void billDiscountPercentAndDelete() {
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        type(w->Edit4, QStringLiteral("B2"));

        w->Button7->click();
        QVERIFY(!w->Panel6->isHidden());
        type(w->DBEdit1, QStringLiteral("10"));
        QVERIFY(w->Panel6->isHidden());
        QCOMPARE(header("discount"), QStringLiteral("10"));
        QCOMPARE(header("sum_total"), QStringLiteral("140"));
        QCOMPARE(w->Label11->text(), QStringLiteral("10.00"));

        w->Button15->click();
        QVERIFY(!w->Panel2->isHidden());
        type(w->Edit11, QStringLiteral("10"));
        QVERIFY(w->Panel2->isHidden());
        QCOMPARE(tdb->value(QStringLiteral("select count(*) from invoice1 where discount = 10")).toInt(), 2);
        QCOMPARE(header("total"), QStringLiteral("135"));
        QCOMPARE(header("sum_total"), QStringLiteral("125"));

        // No keeps the line; Yes deletes the selected (last) one.
        prompts->answers = {false, true};
        w->Button16->click();
        QCOMPARE(lines(), 2);
        w->Button16->click();
        QCOMPARE(lines(), 1);
        QCOMPARE(prompts->texts(), (QStringList{QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK"),
                                                QStringLiteral("คุณ ยกเลิก การลบรายการนี้... ข้อมูลจะไม่ถูกลบออกจากระบบ "),
                                                QStringLiteral("ลบข้อมูลรายการนี้ จำนวนสินค้าจะกลับคืน STOCK")}));
        QCOMPARE(tdb->value(QStringLiteral("select pro_no from invoice1")).toString(), QStringLiteral("A1"));
        QCOMPARE(header("total"), QStringLiteral("90"));
        QCOMPARE(header("sum_total"), QStringLiteral("80"));
        QCOMPARE(w->Label15->text(), QStringLiteral("80.00"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 1"));
    }

    void noLineWithoutAnOpenBill_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("screen cleared") << "cleared";
        QTest::newRow("another bill shown") << "shown";
        QTest::newRow("bill paid") << "paid";
    }
    void noLineWithoutAnOpenBill() {
        QFETCH(QString, after);
        Tpos_quick *w = openBill(1);
        type(w->Edit4, QStringLiteral("A1"));
        const QString paidBill = w->currentBillNo();
        if (after == QLatin1String("cleared"))
            w->ClearSaleScreen();
        else if (after == QLatin1String("shown"))
            w->OpenDocumentLines(QStringLiteral("INVN0999999"));
        else
            QVERIFY(tdb->exec(QStringLiteral("update invoice set cash = 100, mon_type = '0', mon_val = 90")));
        prompts->clear();

        w->Edit4->setEnabled(true);
        type(w->Edit4, QStringLiteral("B2"));
        QCOMPARE(lines(), 1);
        QCOMPARE(prompts->texts(),
                 QStringList{after == QLatin1String("paid") ? salemsg::billClosed() : salemsg::noOpenBill()});
        QCOMPARE(
            Money::fromVariant(tdb->value(QStringLiteral("select sum_total from invoice where inv_no = ?"), {paidBill}))
                .toString(),
            QStringLiteral("100"));
    }

    void beforeTheFirstBill() {
        cglobal::DocMode = 1;
        window = new Tpos_quick();
        window->FormActivate();
        window->Edit4->setEnabled(true);
        type(window->Edit4, QStringLiteral("A1"));
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(), QStringList{salemsg::noOpenBill()});
    }

    void shortStockAndUnknownCode() {
        addProduct(QStringLiteral("S9"), 10, QStringLiteral("1"));
        Tpos_quick *w = openBill(1);
        w->Edit5->setText(QStringLiteral("2"));
        type(w->Edit4, QStringLiteral("S9"));
        type(w->Edit4, QStringLiteral("ZZ"));
        QCOMPARE(lines(), 0);
        QCOMPARE(prompts->texts(),
                 (QStringList{QStringLiteral(" สินค้า มีจำนวน 0 หน่วย  ไม่พอจำหน่าย "), QStringLiteral("ไม่พบรหัสนี้... ")}));
        QCOMPARE(w->Edit5->text(), QStringLiteral("1"));
        QCOMPARE(w->Label17->text(), QStringLiteral("# 0"));
    }
};

QTEST_MAIN(TstPosQuickLines)
#include "tst_pos_quick_lines.moc"
