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
    void longListingRowsStandAtTheWrappedHeight();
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

// A listing of many pages whose 50-character names wrap: every row, the last as well, stands at the height
// the wrapped names need as soon as the run has placed the columns, all of them in view; the clerk's
// Ctrl+End shows the last line whole; a run whose names fit a line brings every row back to one line.
void TestReportGridText::longListingRowsStandAtTheWrappedHeight() {
    constexpr int kLines = 1000;
    constexpr int kNameColumn = 8; // PRO_NAME in the sales window's grid
    const QString name =
        QStringLiteral("น้ำดื่มแร่ธรรมชาติตราช้างเผือก ขวดใหญ่พิเศษ แพ็คหก ").leftJustified(48, QChar(0x0E21), true);
    QCOMPARE(name.size(), 48);
    const QString party = QStringLiteral("ห้างหุ้นส่วนจำกัด ศรีสมบูรณ์การค้า ").leftJustified(50, QChar(0x0E21), true);
    // Four lines a bill of the widest party, salesperson and amounts; forty products, each name ending in its
    // two digits.
    QVERIFY(t->exec("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no,"
                    " sale_name, ref_order, discount)"
                    " with recursive n(i) as (select 0 union all select i + 1 from n where i < 249)"
                    " select 'INVN1' || (200000 + i), '000', '15/04/2026', '23:59:58', 'C888888888', ?,"
                    " 'S888888888', ?, ?, 0 from n",
                    {party, party, party}));
    QVERIFY(t->exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty,"
                    " pro_unit, unit_price, discount, price, tax, total, stk_post)"
                    " with recursive n(i) as (select 0 union all select i + 1 from n where i < 999)"
                    " select 'INVN1' || (200000 + i / 4), '000', '15/04/2026', '88888888' || (1000000 + i % 40),"
                    " ? || (10 + i % 40), 'LOT-9999999999999', '', 999, 'กล่องใหญ่', 999999.99, 99.99, 999999990,"
                    " 0, 999999990, 1 from n",
                    {name}));
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_pro);
    QTableView *grid = w->DBGrid1;
    const int oneLine = grid->verticalHeader()->defaultSectionSize();
    // March's dozen lines first: the row titles of a thousand lines are wider than those of a dozen.
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    QCOMPARE(grid->model()->rowCount(), 12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->DT_Picker1->setDate(QDate(2026, 4, 1));
    w->DT_Picker2->setDate(QDate(2026, 4, 30));
    w->SpeedButton3->click();
    QCOMPARE(grid->model()->rowCount(), kLines);
    // As the run has placed them, before the window's events are seen to.
    QVERIFY(WrappingColumns(grid).contains(kNameColumn));
    QString past = LastColumnOutOfReach(grid);
    QVERIFY2(past.isEmpty(), qPrintable(past));
    const int wrapped = grid->rowHeight(0);
    QVERIFY2(wrapped > oneLine, qPrintable(QStringLiteral("%1 in %2").arg(wrapped).arg(oneLine)));
    // The rows in view, each as its own texts need: the same texts, the same height.
    for (int row = 1; row <= grid->rowAt(grid->viewport()->height() - 1); ++row)
        QCOMPARE(grid->rowHeight(row), wrapped);

    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), 0);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), kLines - 1);
    // The last page took its rows' heights as it came into view.
    QCOMPARE(grid->rowHeight(kLines - 1), wrapped);
    const QRect last = grid->visualRect(grid->model()->index(kLines - 1, kNameColumn));
    QVERIFY2(
        grid->viewport()->rect().contains(last),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(last.x()).arg(last.y()).arg(last.width()).arg(last.height())));
    // The rows in view hold their lines.
    const int top = grid->rowAt(0);
    const QStringList cut = ElidedCells(grid, kLines - top, top);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 5).join(QStringLiteral("; "))));
    past = LastColumnOutOfReach(grid);
    QVERIFY2(past.isEmpty(), qPrintable(past));

    exec("update invoice set cust_name = 'Shop', sale_name = 'Som', ref_order = '' where inv_date = '15/04/2026'");
    exec("update invoice1 set pro_name = 'Water' where inv_date = '15/04/2026'");
    w->SpeedButton3->click();
    QCOMPARE(grid->model()->rowCount(), kLines);
    for (int row : {0, 200, kLines - 1})
        QCOMPARE(grid->rowHeight(row), oneLine);
    QCOMPARE(grid->verticalHeader()->length(), kLines * oneLine);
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
