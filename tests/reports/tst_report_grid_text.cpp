#include "core/cglobal.h"
#include "gridtext.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reportwindows.h"
#include "shopscreens.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

// The line report grids as a shop's smallest screen shows them: every fitted cell's text painted whole.
class TestReportGridText : public QObject, private ReportWindowFixture {
    Q_OBJECT

    void exec(const QString &sql) { QVERIFY(t->exec(sql)); }
    // Long bill numbers, 13-digit codes, Thai names and amounts in the millions.
    void shop() {
        for (int i = 0; i < 12; ++i) {
            const QString no = QStringLiteral("INVN1%1").arg(10000 + i * 7, 6, 10, QLatin1Char('0'));
            QVERIFY(t->exec("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no,"
                            " sale_name, discount) values (?, '000', ?, '23:59:58', 'C0000000012',"
                            " 'ห้างหุ้นส่วนจำกัด ศรีสมบูรณ์การค้า', 'S000000001', 'สมศักดิ์ ใจดีมากมาย', 0)",
                            {no, QStringLiteral("%1/03/2026").arg(10 + i)}));
            QVERIFY(t->exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2,"
                            " pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post) values"
                            " (?, '000', '05/03/2569', ?, 'น้ำดื่มตราช้าง ขวดใหญ่ 1.5 ลิตร', 'LOT-2026-000123',"
                            " 'กล่องที่ 12 ชั้นบน', 1234.5, 'ขวด', 987.75, 12.5, 1219355.97, 0, 1219355.97, 1)",
                            {no, QStringLiteral("88500010%1").arg(10000 + i)}));
        }
        exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, pro_qty, unit_price, price,"
             " stk_post) values ('RECN3000001', '000', '01/03/2026', '8850001010000', 'Water', 'LOT-2026-000123',"
             " 5000, 777.7777, 3888888.5, 2)");
    }

private slots:
    void init() {
        QVERIFY(start());
        cglobal::TypeVat = "0";
        shop();
    }
    void cleanup() { stop(); }

    void screenIsTheShops();
    void salesByDateAndTimeShowsWholeTexts();
    void lotLinesShowWholeTexts();
    void grossProfitShowsWholeTexts();
};

void TestReportGridText::screenIsTheShops() {
    QCOMPARE(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
}

void TestReportGridText::salesByDateAndTimeShowsWholeTexts() {
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_pro);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList cut = ElidedCells(w->DBGrid1);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QString past = LastColumnOutOfReach(w->DBGrid1);
    QVERIFY2(past.isEmpty(), qPrintable(past));
}

void TestReportGridText::lotLinesShowWholeTexts() {
    cglobal::LotSnReportKind = "1";
    auto *w = open(new Trbuy_sale_lod_sn);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList cut = ElidedCells(w->DBGrid1);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QString past = LastColumnOutOfReach(w->DBGrid1);
    QVERIFY2(past.isEmpty(), qPrintable(past));
}

void TestReportGridText::grossProfitShowsWholeTexts() {
    auto *w = open(new Trep_profit);
    w->picker1->setText("01/03/2026");
    w->picker2->setText("31/03/2026");
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList cut = ElidedCells(w->DBGrid1);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QString past = LastColumnOutOfReach(w->DBGrid1);
    QVERIFY2(past.isEmpty(), qPrintable(past));
}

// The grids are tried on the smallest screen the shops use, 1366 x 768, not on the test platform's.
int main(int argc, char **argv) {
    return RunOnScreen(argc, argv, QRect(0, 0, 1366, 768), [](int argc, char **argv) {
        TestReportGridText test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_report_grid_text.moc"
