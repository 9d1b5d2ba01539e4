#include "core/cglobal.h"
#include "gridtext.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reports/crepcust.h"
#include "reportwindows.h"
#include "shopscreens.h"
#include "ui/gridcolumns.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The listings read by pages, each with a line far down that holds the widest amount, quantity, code and
// date of the whole listing among lines of baht-sized amounts: the grid's columns of amounts, quantities,
// dates and codes hold that line's values whole, as wide as the listing's widest, not its first page's.
class TestReportGridWidest : public QObject, private ReportWindowFixture {
    Q_OBJECT

    enum Listing { SalesByDate, SalesByLot, PurchasesByLot, GrossProfit };

    // lines ordinary lines of 1 x 30.00 on bills of their own, then the one widest line, on the last bill.
    void fill(Listing listing, int lines) {
        const QString name = QStringLiteral("ผงซักฟอกสูตรเข้มข้นพิเศษ ขนาดใหญ่ ถุงเติม 2.7 กก. แพ็คคู่");
        const bool purchases = listing == PurchasesByLot;
        const QString head = purchases ? QStringLiteral("order0") : QStringLiteral("invoice");
        const QString line = purchases ? QStringLiteral("order1") : QStringLiteral("invoice1");
        const QString kind = purchases ? QStringLiteral("RECN3") : QStringLiteral("INVN1");
        const QString partyColumns = purchases ? QStringLiteral("cust_name, discount")
                                               : QStringLiteral("cust_no, cust_name, sale_no, sale_name, discount");
        const QString parties =
            purchases ? QStringLiteral("'Water Co', 0") : QStringLiteral("'C1', 'Som', 'S1', 'Ann', 0");
        QVERIFY(t->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, inv_time, %2)"
                                       " with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                                       " select ? || (1000000 + i), '000', '15/04/2026', '09:00:00', %3 from n")
                            .arg(head, partyColumns, parties),
                        {lines, kind}));
        QVERIFY(
            t->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2,"
                                   " pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post)"
                                   " with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                                   " select ? || (1000000 + i), '000', '15/04/2026', 'P' || (i % 7), 'Soap',"
                                   " 'LOT-2026-' || substr('0000' || i, -4), '', 1, 'ea', 30, 0, 30, 0, 30, 1 from n")
                        .arg(line),
                    {lines - 1, kind}));
        // The last bill of the range: its line holds the widest of every column, its lot as long as every other
        // line's and wider by its letters.
        QVERIFY(t->exec(QStringLiteral("insert into %1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2,"
                                       " pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post)"
                                       " values (? || (1000000 + ?), '000', '15/04/2026', 'PRO-2026-000000000123',"
                                       " ?, 'SN00000006080', 'SN0000000000608', 1000.125, 'ea', 1234567.89,"
                                       " 12.75, 1234567890.12, 86419752.31, 1320987642.43, 1)")
                            .arg(line),
                        {kind, lines, name}));
    }

    QTableView *run(Listing listing) {
        switch (listing) {
        case SalesByDate: {
            cglobal::SalesReportMode = "1";
            auto *w = open(new Trbuy_sale_pro);
            w->DT_Picker1->setDate(QDate(2026, 4, 1));
            w->DT_Picker2->setDate(QDate(2026, 4, 30));
            w->SpeedButton3->click();
            return w->DBGrid1;
        }
        case SalesByLot:
        case PurchasesByLot: {
            cglobal::LotSnReportKind = listing == SalesByLot ? "1" : "0";
            auto *w = open(new Trbuy_sale_lod_sn);
            w->DT_Picker1->setDate(QDate(2026, 4, 1));
            w->DT_Picker2->setDate(QDate(2026, 4, 30));
            w->SpeedButton3->click();
            return w->DBGrid1;
        }
        case GrossProfit: {
            auto *w = open(new Trep_profit);
            w->picker1->setText("01/04/2026");
            w->picker2->setText("30/04/2026");
            w->SpeedButton3->click();
            return w->DBGrid1;
        }
        }
        return nullptr;
    }

private slots:
    void init() {
        QVERIFY(start());
        cglobal::TypeVat = "0";
    }
    void cleanup() { stop(); }

    void widestLineFarDownStandsWhole_data();
    void widestLineFarDownStandsWhole();
    void rowsStandAtTheirOwnHeights_data();
    void rowsStandAtTheirOwnHeights();
    void registerListingBreaksBetweenWordsAndValues_data();
    void registerListingBreaksBetweenWordsAndValues();
};

void TestReportGridWidest::widestLineFarDownStandsWhole_data() {
    QTest::addColumn<int>("listing");
    QTest::addColumn<int>("lines");
    const struct {
        const char *name;
        Listing listing;
    } listings[] = {{"sales by date", SalesByDate},
                    {"sales by lot", SalesByLot},
                    {"purchases by lot", PurchasesByLot},
                    {"gross profit", GrossProfit}};
    for (const auto &l : listings) {
        QTest::addRow("%s, after the 200th line", l.name) << int(l.listing) << 260;
        QTest::addRow("%s, after the 100,000th line", l.name) << int(l.listing) << 100'005;
    }
}

void TestReportGridWidest::widestLineFarDownStandsWhole() {
    QFETCH(int, listing);
    QFETCH(int, lines);
    fill(Listing(listing), lines);
    QTableView *grid = run(Listing(listing));
    QVERIFY(grid);
    const QAbstractItemModel *model = grid->model();
    QCOMPARE(model->rowCount(), lines + 1);
    QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
    // The widest line is the last; the first page never saw it.
    const int last = model->rowCount() - 1;
    const QList<int> wrapping = WrappingColumns(grid);
    const QFontMetrics metrics = grid->fontMetrics();
    int checked = 0;
    QStringList cut;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || wrapping.contains(c))
            continue;
        const QString text = model->index(last, c).data().toString();
        if (text.isEmpty())
            continue;
        ++checked;
        const int need = CellWidthForText(grid, metrics.horizontalAdvance(text));
        if (grid->columnWidth(c) < need)
            cut << QStringLiteral("%1 \"%2\": %3 of %4 px")
                       .arg(model->headerData(c, Qt::Horizontal).toString(), text)
                       .arg(grid->columnWidth(c))
                       .arg(need);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // Amounts, a quantity, a code and a date at least.
    QVERIFY2(checked >= 5, qPrintable(QString::number(checked)));
    // The widest amount, the kip-sized one, is among them and painted whole.
    bool kipSized = false;
    for (int c = 0; c < model->columnCount(); ++c)
        kipSized = kipSized || (!grid->isColumnHidden(c) && model->index(last, c).data().toString().size() >= 16);
    QVERIFY(kipSized);
}

// A shop's short name and long name in each screen language; with pastFirstPage, also the listings whose
// first page, by which the grid was fitted, holds short names only.
static void addNameRows(bool pastFirstPage) {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<int>("longFrom");
    const QString thai = QStringLiteral("ผงซักฟอกสูตรเข้มข้นพิเศษ ขนาดใหญ่ ถุงเติม 2.7 กก. แพ็คคู่ ราคาพิเศษ");
    const QString lao = QStringLiteral("ເບຍລາວ ຂວດໃຫຍ່ 640 ມລ ແພັກ 12 ຂວດ ສົ່ງຈາກໂຮງງານເມືອງໄຊເສດຖາ ນະຄອນຫຼວງວຽງຈັນ");
    QTest::newRow("th") << int(ScreenLanguage::Thai) << QStringLiteral("สบู่") << thai << 0;
    QTest::newRow("en") << int(ScreenLanguage::English) << QStringLiteral("Soap")
                        << QStringLiteral("NORTHEASTERN CONSTRUCTION PROFESSIONAL CEMENT 50 KG BAG GREY SPECIAL") << 0;
    QTest::newRow("lo") << int(ScreenLanguage::Lao) << QStringLiteral("ສະບູ") << lao << 0;
    if (!pastFirstPage)
        return;
    QTest::newRow("th, long names past the first page")
        << int(ScreenLanguage::Thai) << QStringLiteral("สบู่") << thai << 230;
    QTest::newRow("lo, long names past the first page")
        << int(ScreenLanguage::Lao) << QStringLiteral("ສະບູ") << lao << 230;
}

void TestReportGridWidest::rowsStandAtTheirOwnHeights_data() {
    addNameRows(true);
}

// A shop's mix of names, a long one every fifth line, in whichever order the listing sorts them: the short
// rows stand one line tall beside the tall ones, a tall one at most a few lines, and at least ten rows are
// in view; far down the listing as well.
void TestReportGridWidest::rowsStandAtTheirOwnHeights() {
    QFETCH(int, language);
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    QFETCH(int, longFrom);
    cglobal::Language = ScreenLanguage(language);
    constexpr int kLines = 1000;
    QVERIFY(t->exec("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no,"
                    " sale_name, discount)"
                    " with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                    " select 'INVN1' || (1000000 + i), '000', '15/04/2026', '09:00:00', 'C1', 'Som', 'S1', 'Ann', 0"
                    " from n",
                    {kLines - 1}));
    QVERIFY(t->exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty,"
                    " pro_unit, unit_price, discount, price, tax, total, stk_post)"
                    " with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                    " select 'INVN1' || (1000000 + i), '000', '15/04/2026', 'P' || (i % 7),"
                    " substr('000' || i, -4) || ' ' || case when i % 5 = 1 and i >= ? then ? else ? end, '', '', 1,"
                    " 'ea', 30, 0, 30, 0, 30, 1 from n",
                    {kLines - 1, longFrom, longName, shortName}));
    QTableView *grid = run(SalesByDate);
    QCOMPARE(grid->model()->rowCount(), kLines);
    QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
    const int oneLine = grid->verticalHeader()->defaultSectionSize();
    const int nameColumn = 8; // PRO_NAME in the sales window's grid
    QVERIFY(WrappingColumns(grid).contains(nameColumn));
    // Scrolled to, and walked to by keys as a clerk reads the listing from its end: Ctrl+End, then Page Up.
    for (const int start : {0, 230, 700, -1, -2, -3}) {
        if (start >= 0) {
            grid->scrollTo(grid->model()->index(start, 0), QAbstractItemView::PositionAtTop);
        } else {
            grid->setFocus();
            if (start == -1)
                QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(grid, Qt::Key_PageUp);
        }
        QApplication::processEvents();
        const int top = grid->rowAt(0);
        QVERIFY(top >= 0);
        int whole = 0;
        for (int r = top; r < kLines; ++r) {
            const QRect cell = grid->visualRect(grid->model()->index(r, 0));
            if (!grid->viewport()->rect().contains(cell))
                break;
            ++whole;
            const bool isLong = grid->model()->index(r, nameColumn).data().toString().endsWith(longName);
            const int height = grid->rowHeight(r);
            const QString at = QStringLiteral("row %1: %2 px, one line %3").arg(r).arg(height).arg(oneLine);
            QVERIFY2(isLong ? height <= 4 * oneLine : height == oneLine, qPrintable(at));
        }
        QVERIFY2(whole >= 10, qPrintable(QString::number(whole)));
        // The tall rows hold their lines (at most a few, the last ended by "…").
        const QStringList cut = ElidedCells(grid, whole, top);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
}

void TestReportGridWidest::registerListingBreaksBetweenWordsAndValues_data() {
    addNameRows(false);
}

// The customer listing, a register held whole, with a shop's mix: short names beside a long one every eighth
// row, an address on every tenth, telephone numbers as one value or two, an e-mail on some. Each row is as tall as its
// own texts (a short one a line), at least ten rows stand in view, a telephone list breaks only after its ", ", and no
// word of Latin letters is broken inside.
void TestReportGridWidest::registerListingBreaksBetweenWordsAndValues() {
    QFETCH(int, language);
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    cglobal::Language = ScreenLanguage(language);
    constexpr int kCustomers = 300;
    const int before = t->value("select count(*) from customer").toInt();
    QVERIFY(
        t->exec("insert into customer (cust_no, cust_name, cust_add1, cust_tel, cust_email, cust_cre, cust_disc)"
                " with recursive n(i) as (select 0 union all select i + 1 from n where i < ?)"
                " select 'C' || (10000 + i), substr('000' || i, -4) || ' ' || case when i % 8 = 3 then ? else ? end,"
                " case when i % 10 = 2 then ? else '' end,"
                " case when i % 4 = 0 then '020 5555 1234, 021 212 345' when i % 4 = 2 then '021-999999, 020-99999999' "
                "else '021-' || (212000 + i) end,"
                " case when i % 6 = 1 then 'accounts.northeastern@example.com' else '' end, '30', 0 from n",
                {kCustomers - 1, longName, shortName, QStringLiteral("PROFESSIONAL BUILDING 99/9 ") + longName}));
    auto *w = open(new Trepcust);
    QTest::keyClick(w->RadioGroup1->item(w->RadioGroup1->count() - 1), Qt::Key_Space);
    w->Button1->click();
    QTableView *grid = w->DBGrid2;
    QCOMPARE(grid->model()->rowCount(), before + kCustomers);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
    const QAbstractItemModel *model = grid->model();
    const QFontMetrics metrics = grid->fontMetrics();
    const QList<int> wrapping = WrappingColumns(grid);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!wrapping.contains(c))
            continue;
        for (const char *word : {"PROFESSIONAL", "NORTHEASTERN", "CONSTRUCTION"}) {
            bool holds = false;
            for (int r = 0; r < before + kCustomers && !holds; ++r)
                holds = model->index(r, c).data().toString().contains(QLatin1String(word));
            if (holds)
                QVERIFY2(grid->columnWidth(c) >= CellWidthForText(grid, metrics.horizontalAdvance(QLatin1String(word))),
                         qPrintable(
                             QStringLiteral("column %1 (%2 px) breaks %3").arg(c).arg(grid->columnWidth(c)).arg(word)));
        }
    }
    const int oneLine = grid->verticalHeader()->defaultSectionSize();
    for (const int start : {0, 240}) {
        grid->scrollTo(model->index(start, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const int top = grid->rowAt(0);
        QVERIFY(top >= 0);
        int whole = 0, low = 0;
        for (int r = top; r < before + kCustomers; ++r) {
            const QRect cell = grid->visualRect(model->index(r, 0));
            if (!grid->viewport()->rect().contains(cell))
                break;
            ++whole;
            low += grid->rowHeight(r) == oneLine ? 1 : 0;
        }
        QVERIFY2(whole >= 10, qPrintable(QString::number(whole)));
        // The short rows (no long name, no address) stand a line tall beside the tall ones.
        QVERIFY2(low > 0, qPrintable(QStringLiteral("no row of one line among %1").arg(whole)));
    }
    // Every row has its height now that each page was in view: none cut.
    const QStringList cut = ElidedCells(grid, before + kCustomers);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

int main(int argc, char **argv) {
    return RunOnShopScreens(argc, argv, [](int argc, char **argv) {
        TestReportGridWidest test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}
#include "tst_report_grid_widest.moc"
