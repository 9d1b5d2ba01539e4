/*
 * Drives the report windows as a user would on a shop of two sales and one receipt: opens a
 * window, sets dates or a product, clicks process, then print or export. The results are read from
 * the grid, the totals, the CSV files, the PDF pages and the messages. The fixture's p collects
 * what the user is told and out what is printed; out writes a PDF when it has been given a path.
 * The last two tests stop the fixture and start the main window, to reach the reports through its
 * menu.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/fakeprintoutput.h"
#include "print/reportoutput.h"
#include "reports/cPoint.h"
#include "reports/cexpire_product.h"
#include "reports/crStock_Card_All.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reportwindows.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString firstLine(const QString &path) {
    QFile f(path);
    // A missing file gives a text naming its path, so a failed comparison shows which export was
    // not written.
    if (!f.open(QIODevice::ReadOnly))
        return "<no file " + path + ">";
    return QString::fromUtf8(f.readLine()).trimmed();
}

QByteArray wholeFile(const QString &path) {
    QFile f(path);
    // A missing file reads as a marker. The export test looks for known fields in its first copy
    // before comparing a second one, so two missing files cannot pass as equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

} // namespace

// The line and stock report windows on a small shop: each opens, runs, previews or exports.
class TestLineReportWindows : public QObject, private ReportWindowFixture {
    Q_OBJECT

    void exec(const QString &sql) { QVERIFY(t->exec(sql)); }
    // The bills are dated 2026 while their lines carry 2569, the same year in the Buddhist era.
    // The sales belong to different offices, customers and sellers, so a filter on any of these
    // keeps exactly one. The first bill has a discount of 2, which makes the net total 100 + 30 -
    // 2 = 128.
    void shop() {
        exec(
            "insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no, sale_name, discount) "
            "values ('INVN1000001', '000', '05/03/2026', '10:00:00', 'C1', 'Somchai', 'S1', 'Anan', 2), "
            "('INVN1000002', '001', '06/03/2026', '11:00:00', 'C2', 'Malee', 'S2', 'Boon', 0)");
        exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty, pro_unit, "
             "unit_price, discount, price, tax, total, stk_post) values "
             "('INVN1000001', '000', '05/03/2569', 'A1', 'Milk', 'L1', 'box 1', 5, 'box', 20, 0, 100, 0, 100, 1), "
             "('INVN1000002', '001', '06/03/2569', 'B1', 'Soap', '', '', 2, 'pc', 15, 0, 30, 0, 30, 1)");
        exec("insert into order0 (inv_no, of_no, inv_date, cust_name, discount) values "
             "('RECN3000001', '000', '01/03/2026', 'Seller', 0)");
        // The receipt gives both products a cost, 12 and 9, for the gross profit. Milk alone has
        // an expiry date, so it is the single candidate for the expiring lots.
        exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty, pro_unit, "
             "unit_price, price, tax, total, exp_date, stk_post) values "
             "('RECN3000001', '000', '01/03/2026', 'A1', 'Milk', 'L1', 'box 1', 24, 'box', 12, 288, 0, 288, "
             "'10/12/2026', 2), "
             "('RECN3000001', '000', '01/03/2026', 'B1', 'Soap', '', '', 10, 'pc', 9, 90, 0, 90, '', 2)");
        // The products start with a total of 0, so stock comes from the lines: milk 24 - 5 = 19
        // against a point of 20, soap 10 - 2 = 8 against 5.
        exec("insert into product (pro_no, pro_name, pro_total, pro_rorder) values ('A1', 'Milk', 0, 20), "
             "('B1', 'Soap', 0, 5)");
    }

private slots:
    void init() {
        QVERIFY(start());
        // Globals outlive a test, so this one is set again for each.
        cglobal::TypeVat = "0";
        shop();
    }
    void cleanup() { stop(); }

    void salesByDateTimeRunsPrintsAndExports();
    void salesByNameOffersNoProducts();
    void salesPreviewShowsTheGridsListingAndPrintsItWhole();
    void salesExportAfterAPrintWritesEveryField();
    void aLineDeletedMeanwhileIsNeverAnEmptyRow();
    void lotLinesOfSalesRunPrintBothLayoutsAndExport();
    void grossProfitRunsAndExports();
    void stockCardRunsAndExports();
    void stockCardTellsOnceTheFrameHasEnded();
    void gridShowsAmountsWithTheirDecimals_data();
    void gridShowsAmountsWithTheirDecimals();
    void weighedQuantitiesListedAsHeld_data();
    void weighedQuantitiesListedAsHeld();
    void stockCardKeepsWeighedBalances();
    void searchByGroupKeepsItsTitle_data();
    void searchByGroupKeepsItsTitle();
    void expiringSearchKindOffersTheReport();
    void reorderPointPreviews();
    void expiringLotsRunPreviewAndExport();
    void laoOfficeListsHaveAllOffices();
    void menuOpensEachReport_data();
    void menuOpensEachReport();
    void hiddenItemsStayHidden();
};

// Follows one window through a full run, a run for one office and a run that finds nothing,
// checking after each what may still be printed or exported.
void TestLineReportWindows::salesByDateTimeRunsPrintsAndExports() {
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_pro);
    // The open window is also reachable through the global form pointer.
    QCOMPARE(forms::rbuy_sale_pro.data(), w);
    QCOMPARE(w->ComboBox2->itemText(0), QString("ทั้งหมด"));
    // There is nothing to print before the first run; the button becomes available once lines are
    // found.
    QVERIFY(!w->SpeedButton4->isEnabled());
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 8), (QStringList{"Milk", "Soap"}));
    // Totals of the two bills: 100 + 30 = 130 before the discount, 2 discount, and 128 left in
    // field 4.
    QCOMPARE(w->Totals.values.at(0)->text(), QString("130.00"));
    QCOMPARE(w->Totals.values.at(1)->text(), QString("2.00"));
    QCOMPARE(w->Totals.values.at(4)->text(), QString("128.00"));
    QVERIFY(w->SpeedButton4->isEnabled());
    w->SpeedButton4->click();
    QCOMPARE(out->calls.size(), 1);
    w->Button_CSV->click();
    // The exports go to a CSV folder under the current directory, in a file named after the
    // report.
    QVERIFY(firstLine("CSV/สรุปการขายตามวันที่-เวลา และพนักงาน.csv").startsWith("'tt_price','total_price'"));
    // One office: the line's office.
    w->ComboBox2->setCurrentText("001");
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 8), QStringList{"Soap"});
    // April has no bills. The buttons must go off again and the total return to zero, so that the
    // results of the earlier run cannot be printed or exported as if they belonged to April.
    w->DT_Picker1->setDate(QDate(2026, 4, 1));
    w->SpeedButton3->click();
    QVERIFY(!w->SpeedButton4->isEnabled());
    QVERIFY(!w->Button_CSV->isEnabled());
    QCOMPARE(w->Totals.values.at(4)->text(), QString("0.00"));
}

// Another workstation deletes a line while the listing is on screen; the grid reaches the page that held
// it: the report is processed again and the user told once, and no row is ever empty.
void TestLineReportWindows::aLineDeletedMeanwhileIsNeverAnEmptyRow() {
    // Adds 260 lines, Z000 to Z259, at 10 each: 262 lines with the shop's own two and 130 + 2,600
    // = 2,730 in total. They have no date themselves, so they are listed by that of their bill.
    QVERIFY(t->exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 259)"
                    " insert into invoice1 (inv_no, of_no, pro_no, pro_name, pro_qty, unit_price, price, stk_post)"
                    " select 'INVN1000001', '000', printf('Z%03d', i), 'Tea', 1, 10, 10, 1 from n"));
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_pro);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->RadioGroup3->item(5)->click(); // by product code: A1, B1, Z000 .. Z259
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 262);
    QCOMPARE(w->Totals.values.at(0)->text(), QString("2,730.00"));
    // Forgets earlier messages, so the comparisons below see just those caused by the deletion.
    p->clear();
    // Sorted by code, Z250 stands at row 252, after A1, B1 and Z000 to Z249. It is deleted
    // straight in the database, without the window being told.
    QVERIFY(t->exec("delete from invoice1 where pro_no = 'Z250'"));
    QAbstractItemModel *grid = w->DBGrid1->model();
    grid->index(255, 7).data(); // the user scrolls to the page that held the line
    // Processing again does not have to finish within the data() call above, so this waits with
    // the event loop running until the count drops.
    QTRY_COMPARE(grid->rowCount(), 261);
    QCOMPARE(p->texts(), QStringList{"ข้อมูลมีการเปลี่ยนแปลงหลังประมวลผล ประมวลผลใหม่แล้ว..."});
    // One line of 10 less: the totals follow the new run as well as the rows.
    QCOMPARE(w->Totals.values.at(0)->text(), QString("2,720.00"));
    // Reading every row makes the grid visit all of its pages, including those not loaded since
    // the second run.
    for (int r = 0; r < grid->rowCount(); ++r)
        QVERIFY2(!grid->index(r, 0).data().toString().isEmpty(), qPrintable(QString::number(r)));
    // The rows after the deleted line have moved up: Z251 now stands where Z250 was.
    QCOMPARE(grid->index(252, 7).data().toString(), QString("Z251"));
    // Reading the whole grid must not have raised the message a second time.
    QCOMPARE(p->texts().size(), 1);
}

// The preview shows at once the listing the grid holds; only its print of every page opens the listing again,
// carrying what its rows print, and prints every line with the totals.
void TestLineReportWindows::salesPreviewShowsTheGridsListingAndPrintsItWhole() {
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_pro);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    // Keeping this pointer also keeps the first listing alive, so a later one cannot take over its
    // address and be mistaken for it.
    const ReportListingPtr shown = w->Lines();
    w->SpeedButton4->click(); // previewed, nothing printed
    QCOMPARE(out->calls, QStringList{"preview"});
    QCOMPARE(w->Lines(), shown);

    QTemporaryDir dir;
    // From here on the test output prints from the preview, since it now has a path to write to.
    // The same button so covers both the preview alone and the preview followed by a print.
    out->pdfPath = dir.filePath("sales.pdf");
    w->SpeedButton4->click(); // previewed, then printed from the preview
    QVERIFY(w->Lines() != shown);
    QCOMPARE(w->Lines()->rowCount(), 2);
    const QString text = PdfText(out->pdfPath);
    for (const char *printed : {"Milk", "Soap", "130.00", "128.00"})
        QVERIFY2(text.contains(QLatin1String(printed)), printed);
    // The grid now stands on the listing opened for the print and must still show the same lines.
    QCOMPARE(GridColumn(w->DBGrid1, 8), (QStringList{"Milk", "Soap"}));
    // Opening the listing again finds the same lines, so the user is told nothing.
    QVERIFY(p->texts().isEmpty());
}

// The print carries only what it prints through its sort; an export after it still writes every field of every
// line, as an export straight after processing does, and a print after the export prints the same.
void TestLineReportWindows::salesExportAfterAPrintWritesEveryField() {
    cglobal::SalesReportMode = "1";
    const QString csv = "CSV/สรุปการขายตามวันที่-เวลา และพนักงาน.csv";
    auto *w = open(new Trbuy_sale_pro);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->SpeedButton3->click();
    // The export writes the grid's own listing: it does not sort every line again to carry its fields.
    const ReportListing *shown = w->Lines().get();
    w->Button_CSV->click();
    QCOMPARE(w->Lines().get(), shown);
    // The file as written straight after processing is the measure for the export made after the
    // print.
    const QByteArray straight = wholeFile(csv);
    QCOMPARE(p->texts().size(), 1); // the file's name, said once it is written
    const QString saved = p->texts().first();
    QVERIFY2(saved.contains(csv), qPrintable(saved));
    // Fields from the bill as well as the line, among them the customer's name and the product
    // code, which the listing opened for the print does not carry.
    for (const char *field : {"'Somchai'", "'Malee'", "'A1'", "'L1'", "'box 1'", "'INVN1000002'", "'Boon'"})
        QVERIFY2(straight.contains(field), field);

    // Starts again from a fresh listing, so the print below is the first action on it.
    w->SpeedButton3->click();
    QTemporaryDir dir;
    out->pdfPath = dir.filePath("sales.pdf");
    w->SpeedButton4->click(); // previewed, then printed from the preview
    const QString printed = PdfText(out->pdfPath);
    for (const char *text :
         {"INVN1000001", "05/03/2026", "10:00:00", "Anan", "Milk", "box", "100.00", "Soap", "30.00", "130.00"})
        QVERIFY2(printed.contains(QLatin1String(text)), text);
    // What the print read its lines from carries what it prints, and not the rest.
    const QStringList fields = w->Lines()->fields();
    QVariantList first;
    // Visits one row, starting at row 0. The fields are looked up by name because their places in
    // the listing are not fixed here.
    QVERIFY(w->Lines()->visitRows(0, 1, [&](const ListedRow &row) {
        for (const char *field : {"PRO_NAME", "SALE_NAME", "CUST_NAME", "PRO_NO"})
            first << row.value(int(fields.indexOf(field)));
        return true;
    }));
    // The product's and the seller's names are printed and so carried; the customer's name and the
    // product code are not, and come back as empty values.
    QCOMPARE(first, (QVariantList{"Milk", "Anan", QVariant(), QVariant()}));
    // Removed first, so that an export which wrote nothing is not compared with the file left from
    // the earlier one.
    QFile::remove(csv);
    w->Button_CSV->click();
    QCOMPARE(wholeFile(csv), straight);
    // Column 3 shows the customer's code, which is not printed; it has to be filled in the grid
    // all the same.
    QCOMPARE(GridColumn(w->DBGrid1, 3), (QStringList{"C1", "C2"}));

    out->pdfPath = dir.filePath("again.pdf");
    w->SpeedButton4->click();
    QCOMPARE(PdfText(out->pdfPath), printed);
    // Two exports, two identical messages: neither print added one of its own.
    QCOMPARE(p->texts(), (QStringList{saved, saved}));
}

// The window by name offers two choices in RadioGroup2 and opens with the second one selected. Its
// title is compared with the two leading spaces it is shown with.
void TestLineReportWindows::salesByNameOffersNoProducts() {
    cglobal::SalesReportMode = "1";
    auto *w = open(new Trbuy_sale_name);
    QCOMPARE(w->RadioGroup2->count(), 2);
    QCOMPARE(w->RadioGroup2->itemIndex(), 1);
    QCOMPARE(w->windowTitle(), QString("  รายงานการขายตามวันที่ - เวลา และลูกค้า"));
}

void TestLineReportWindows::lotLinesOfSalesRunPrintBothLayoutsAndExport() {
    // The kind is chosen before the window opens; "1" gives the sales, as Kind() confirms below.
    cglobal::LotSnReportKind = "1";
    auto *w = open(new Trbuy_sale_lod_sn);
    QCOMPARE(w->Kind(), LotSnKind::Sales);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    // The text is looked for in the lines' details: "box" is part of the milk line's "box 1",
    // while the soap line has none and drops out.
    w->Edit1->setText("box");
    w->SpeedButton3->click();
    QCOMPARE(w->Lines()->rowCount(), 1);
    QCOMPARE(w->Totals.values.at(0)->text(), QString("100.00"));
    QCOMPARE(w->Totals.values.at(1)->text(), QString("2.00")); // every bill of the range, details aside
    // The two buttons print the two layouts, each adding one call to the output.
    w->SpeedButton4->click();
    w->SpeedButton5->click();
    QCOMPARE(out->calls.size(), 2);
    w->SpeedButton8->click();
    QVERIFY(firstLine("CSV/รายการขาย.csv").startsWith("'tt_price','total_price','mvat'"));
}

// The cost of each line comes from the receipt. The bill's discount of 2 is not taken from the
// margin, which stays at 40 + 12 = 52.
void TestLineReportWindows::grossProfitRunsAndExports() {
    auto *w = open(new Trep_profit);
    QVERIFY(!w->Edit1->isEnabled());
    w->picker1->setText("01/03/2026");
    w->picker2->setText("31/03/2026");
    w->SpeedButton3->click();
    QCOMPARE(w->Lines()->rowCount(), 2);
    // Milk: 5 x (20 - 12) = 40; Soap: 2 x (15 - 9) = 12.
    QCOMPARE(w->Label8->text(), QString("52.00"));
    w->Button2->click();
    QVERIFY(firstLine("CSV/รายการกำไร-ขาดทุน.csv").startsWith("'munit_price','msum_aver_price_in'"));
}

void TestLineReportWindows::stockCardRunsAndExports() {
    auto *w = open(new TrStock_Card_All);
    QCOMPARE(w->ComboBox1->count(), 3); // the empty entry, then the products ever sold
    w->ComboBox1->setCurrentText("A1");
    // The range starts the day after the receipt, so its 24 are the opening balance and not a row
    // of the card. The sale of 5 is the one row and leaves 19.
    w->picker1->setText("02/03/2026");
    w->picker2->setText("31/03/2026");
    w->SpeedButton1->click();
    QCOMPARE(w->Label7->text(), QString("24.00"));
    QCOMPARE(w->Label4->text(), QString("19.00"));
    QCOMPARE(w->Card().rowCount(), 1);
    w->Button_CSV->click();
    QVERIFY(firstLine("CSV/รายงานสินค้าและวัตถุดิบคงเหลือ แสดงมูลค่า.csv").startsWith("'min','mout','mbalance'"));
}

namespace {

// Notes, at each message, whether the card's grid takes input, whether its process button shows and
// whether another workstation could write to the file.
class CardWatcher final : public Prompter {
public:
    // Installs itself as the program's prompter for as long as it lives. It has to exist before
    // the run whose messages it records.
    CardWatcher() { setPrompter(this); }
    ~CardWatcher() override { setPrompter(nullptr); }
    // Must be set before the first info() message, which reads the window's grid and button
    // through it.
    TrStock_Card_All *window = nullptr;
    QStringList seen;
    void warning(const QString &text, const QString &) override { seen << "warning: " + text; }
    // Questions are answered no and input is cancelled, but both are noted, so an unexpected one
    // breaks the exact comparison in the test.
    bool question(const QString &text, const QString &) override {
        seen << "question: " + text;
        return false;
    }
    std::optional<QString> inputText(const QString &, const QString &label, const QString &, bool) override {
        seen << "input: " + label;
        return std::nullopt;
    }
    void info(const QString &text, const QString &) override {
        // A second, separately named connection to the same file stands for the other workstation;
        // a lock held by the window's own connection blocks it as it would a real one.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other_workstation");
        other.setDatabaseName(cglobal::DatabasePath);
        // Without waiting time a locked file is refused at once. Otherwise the attempt would stand
        // still for SQLite's busy timeout before it could report the lock.
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        bool free = false;
        if (other.open()) {
            // The query lives inside this block so that it is gone before the connection is
            // removed.
            QSqlQuery q(other);
            // "begin immediate" asks for the write lock without changing any data, and the
            // rollback gives it back. Both must succeed for the file to count as free.
            free = q.exec("begin immediate") && q.exec("rollback");
        }
        // Qt requires that no handle still uses a connection when it is removed, so the variable
        // is emptied first.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other_workstation");
        seen << QStringLiteral("%1 grid %2, button %3, file %4")
                    .arg(text, window->DBGrid1->isEnabled() ? "enabled" : "disabled",
                         window->SpeedButton1->isVisible() ? "shown" : "hidden", free ? "free" : "held");
    }
};

} // namespace

// The empty product: no rows, and the two messages of the run, told once the frame has ended while the grid
// still takes no input.
void TestLineReportWindows::stockCardTellsOnceTheFrameHasEnded() {
    CardWatcher watcher;
    auto *w = open(new TrStock_Card_All);
    watcher.window = w;
    // Entry 0 is the empty one, so the run has no product to read and leaves the card without
    // rows.
    w->ComboBox1->setCurrentIndex(0);
    w->SpeedButton1->click();
    // At both messages the run is not over for the user, with the grid disabled and the button
    // hidden, yet the file can already be written by others. A message waiting for an answer must
    // not hold up the other workstations.
    QCOMPARE(watcher.seen, (QStringList{"deleted memory stock... grid disabled, button hidden, file free",
                                        "inserted memory stock...แล้ว OK grid disabled, button hidden, file free"}));
    QCOMPARE(w->Card().rowCount(), 0);
    // Once the click returns, the window takes input again.
    QVERIFY(w->DBGrid1->isEnabled());
    QVERIFY(w->SpeedButton1->isVisible());
    QCOMPARE(w->Label4->text(), QString("0.00"));
}

void TestLineReportWindows::gridShowsAmountsWithTheirDecimals_data() {
    QTest::addColumn<bool>("withProducts");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("quantity");
    const struct {
        const char *name;
        ScreenLanguage language;
        const char *locale;
        // The expected text of 1,234 pieces; the Lao screen shows whole quantities without
        // decimals.
        const char *quantity;
    } languages[] = {{"th", ScreenLanguage::Thai, "th_TH", "1,234.00"},
                     {"en", ScreenLanguage::English, "en_US", "1,234.00"},
                     {"lo", ScreenLanguage::Lao, "lo_LA", "1,234"}};
    // Two windows in three languages give six cases, each with the system locale that goes with
    // the language.
    for (const bool withProducts : {true, false}) {
        for (const auto &l : languages)
            QTest::addRow("%s, %s", withProducts ? "sales by product" : "sales by name", l.name)
                << withProducts << int(l.language) << QString::fromLatin1(l.locale) << QString::fromLatin1(l.quantity);
    }
}

// Both sales-by-date windows show every amount with two decimals and thousands separators in every
// screen language, whatever the system's locale (a Lao one has no decimals in its currency format), a
// kip-sized amount among baht-sized ones; a whole quantity shows without decimals on the Lao screen, and a
// discount of 2.5 % or 0 % keeps its decimals.
void TestLineReportWindows::gridShowsAmountsWithTheirDecimals() {
    QFETCH(bool, withProducts);
    QFETCH(int, language);
    QFETCH(QString, locale);
    QFETCH(QString, quantity);
    // Copies the present default locale before it is changed.
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(locale));
    // A failed check returns from the middle of the test; the guard puts the locale back on that
    // path too, so later tests are not affected.
    auto restore = qScopeGuard([&] { QLocale::setDefault(systemLocale); });
    cglobal::Language = ScreenLanguage(language);
    cglobal::SalesReportMode = "1";
    // The quantity times the unit price gives 1234 x 800,372.77 = 987,659,998.18, shown in column
    // 11. The stored price differs from that and is shown in column 16, so the two columns cannot
    // be confused.
    exec("update invoice1 set discount = 2.5, pro_qty = 1234, unit_price = 800372.77, price = 987653963.43 "
         "where pro_no = 'A1'");
    exec("update invoice1 set unit_price = 15.25, price = 30.5 where pro_no = 'B1'");
    // The cast gives both choices the common base class, through which the rest of the test works
    // on either window.
    SalesByDateTimeWindow *w =
        withProducts ? static_cast<SalesByDateTimeWindow *>(open(new Trbuy_sale_pro)) : open(new Trbuy_sale_name);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->RadioGroup3->setItemIndex(5); // by product code: A1, then B1
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 7), (QStringList{"A1", "B1"}));
    // The soap's quantity of 2 follows the same rule as the milk's: "2" on the Lao screen and
    // "2.00" on the others.
    QCOMPARE(GridColumn(w->DBGrid1, 9), (QStringList{quantity, quantity == "1,234" ? "2" : "2.00"}));
    QCOMPARE(GridColumn(w->DBGrid1, 10), (QStringList{"800,372.77", "15.25"}));
    QCOMPARE(GridColumn(w->DBGrid1, 11), (QStringList{"987,659,998.18", "30.50"}));
    QCOMPARE(GridColumn(w->DBGrid1, 12), (QStringList{"2.50", "0.00"}));
    QCOMPARE(GridColumn(w->DBGrid1, 16), (QStringList{"987,653,963.43", "30.50"}));
}

void TestLineReportWindows::weighedQuantitiesListedAsHeld_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("shown");
    // The quantities in order of product code, A1, A2 and B1. Decimals that are really there show
    // in both languages; the whole quantity alone differs.
    QTest::newRow("th") << int(ScreenLanguage::Thai) << QStringList{"1.255", "1,234.5678", "2.00"};
    QTest::newRow("lo") << int(ScreenLanguage::Lao) << QStringList{"1.255", "1,234.5678", "2"};
}

// A weighed line is listed with the quantity it was sold with, on the grid and on the listing's paper
// (which shows quantities with their decimals in every language).
void TestLineReportWindows::weighedQuantitiesListedAsHeld() {
    QFETCH(int, language);
    QFETCH(QStringList, shown);
    cglobal::Language = ScreenLanguage(language);
    cglobal::SalesReportMode = "1";
    // The price is the exact product, 1.255 x 129.5 = 162.5225, which the paper shows as 162.52.
    exec("update invoice1 set pro_qty = 1.255, unit_price = 129.5, price = 162.5225 where pro_no = 'A1'");
    // The pork line joins the first bill; by code it is sorted between milk and soap.
    exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, pro_qty, pro_unit, unit_price, discount, "
         "price, tax, total, stk_post) values ('INVN1000001', '000', '05/03/2569', 'A2', 'Pork', 1234.5678, 'kg', "
         "129.5, 0, 159876.5301, 0, 159876.5301, 1)");
    auto *w = open(new Trbuy_sale_pro);
    w->DT_Picker1->setDate(QDate(2026, 3, 1));
    w->DT_Picker2->setDate(QDate(2026, 3, 31));
    w->RadioGroup3->setItemIndex(5); // by product code
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 7), (QStringList{"A1", "A2", "B1"}));
    QCOMPARE(GridColumn(w->DBGrid1, 9), shown);

    out->pdfPath = QDir::current().filePath(QStringLiteral("listing.pdf"));
    w->SpeedButton4->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // The page is split into words and each expected amount must be a word of its own, so "1.255"
    // is not satisfied by a longer number that contains it.
    QStringList words;
    for (const PdfWord &word : PdfWords(out->pdfPath, 1))
        words << word.text;
    for (const char *printed : {"1.255", "1,234.5678", "2.00", "162.52", "159,876.53"})
        QVERIFY2(words.contains(QLatin1String(printed)), printed);
}

// The stock card's quantities keep a weighed product's decimals, a balance below zero included.
void TestLineReportWindows::stockCardKeepsWeighedBalances() {
    // Receiving 0.535 and selling 1.2555 leaves 0.535 - 1.2555 = -0.7205. The fourth decimal would
    // be lost if balances were rounded to two or three places.
    exec("update order1 set pro_qty = 0.535 where pro_no = 'A1'");
    exec("update invoice1 set pro_qty = 1.2555 where pro_no = 'A1'");
    auto *w = open(new TrStock_Card_All);
    w->ComboBox1->setCurrentText("A1");
    w->picker1->setText("02/03/2026");
    w->picker2->setText("31/03/2026");
    w->SpeedButton1->click();
    QCOMPARE(w->Label7->text(), QString("0.535"));
    QCOMPARE(w->Label4->text(), QString("-0.7205"));
    QCOMPARE(w->Card().rowCount(), 1);
    // Column 10 holds the quantity sold and column 11 the balance after it, which has to agree
    // with the closing balance in Label4.
    QCOMPARE(GridColumn(w->DBGrid1, 10), QStringList{"1.2555"});
    QCOMPARE(GridColumn(w->DBGrid1, 11), QStringList{"-0.7205"});
}

void TestLineReportWindows::searchByGroupKeepsItsTitle_data() {
    QTest::addColumn<bool>("withProducts");
    QTest::addColumn<QString>("title");
    // The titles are compared with their surrounding spaces, as the windows open with them.
    QTest::newRow("by product") << true << "  กำหนดการค้นหาโดย   ";
    QTest::newRow("by name") << false << "  กำหนดพนักงานโดย   ";
}

void TestLineReportWindows::searchByGroupKeepsItsTitle() {
    QFETCH(bool, withProducts);
    cglobal::SalesReportMode = "1";
    SalesByDateTimeWindow *w =
        withProducts ? static_cast<SalesByDateTimeWindow *>(open(new Trbuy_sale_pro)) : open(new Trbuy_sale_name);
    QCOMPARE(w->windowTitle(), QString("  รายงานการขายตามวันที่ - เวลา และลูกค้า"));
    QTEST(w->RadioGroup1->title(), "title");
    // Choosing the first entry of RadioGroup2 gives the search group the same title in both
    // windows, this time without the spaces.
    w->RadioGroup2->item(0)->click();
    QCOMPARE(w->RadioGroup1->title(), QString("กำหนดพนักงานโดย"));
}

// The report button waits until a search kind is chosen. Kind 0 opens the text field; kind 3
// closes it again but keeps the report available, as it needs no text.
void TestLineReportWindows::expiringSearchKindOffersTheReport() {
    auto *w = open(new Texpire_product);
    QVERIFY(!w->SpeedButton8->isEnabled());
    w->RadioGroup1->item(0)->click();
    QVERIFY(w->SpeedButton8->isEnabled());
    QVERIFY(w->Edit1->isEnabled());
    w->RadioGroup1->item(3)->click();
    QVERIFY(w->SpeedButton8->isEnabled());
    QVERIFY(!w->Edit1->isEnabled());
}

void TestLineReportWindows::reorderPointPreviews() {
    auto *w = open(new TPoint);
    // One click both fills the grid and shows the preview. Soap has 8 left against a point of 5
    // and is not listed.
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 0), QStringList{"A1"}); // 24 - 5 = 19 at a point of 20
    QCOMPARE(out->calls.size(), 1);
}

void TestLineReportWindows::expiringLotsRunPreviewAndExport() {
    auto *w = open(new Texpire_product);
    // The limit is the very day the milk expires, which still counts. Its lot has 24 - 5 = 19
    // left; the soap has no expiry date and stays out.
    w->picker1->setText("10/12/2026");
    w->Button3->click();
    QCOMPARE(w->Lots().rowCount(), 1);
    QCOMPARE(w->Lots().value(0, "mtotal").toDouble(), 19.0);
    w->SpeedButton8->click();
    QCOMPARE(out->calls.size(), 1);
    w->Button1->click();
    QCOMPARE(firstLine("CSV/รายงานสินค้าที่หมดอายุ.csv"),
             QString("'mtotal','PRO_NO','PRO_NAME','ATTRIB','PRO_UNIT','EXP_DATE','INV_NO'"));
}

// The entry for all offices is translated, so the query must not take its Lao text for an office
// code: that would find no lines in place of the two expected.
void TestLineReportWindows::laoOfficeListsHaveAllOffices() {
    cglobal::Language = ScreenLanguage::Lao;
    cglobal::SalesReportMode = "1";
    // Opens the lot window in its other kind, for purchases, so its office list is checked there
    // too.
    cglobal::LotSnReportKind = "0";
    auto *sales = open(new Trbuy_sale_pro);
    auto *lots = open(new Trbuy_sale_lod_sn);
    auto *profit = open(new Trep_profit);
    for (QComboBox *combo : {sales->ComboBox2, lots->ComboBox2, profit->ComboBox2})
        QCOMPARE(combo->itemText(0), QString("ທັ້ງຫມົດ"));
    sales->DT_Picker1->setDate(QDate(2026, 3, 1));
    sales->DT_Picker2->setDate(QDate(2026, 3, 31));
    sales->SpeedButton3->click();
    QCOMPARE(sales->Lines()->rowCount(), 2); // both offices
}

void TestLineReportWindows::menuOpensEachReport_data() {
    // The first column names the menu action, the second the window it should open. For the lot
    // window the number after the colon is its kind, since two menu items open the same class.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("sales by product") << "mmrep_out_stock_pro"
                                      << "rbuy_sale_pro";
    QTest::newRow("sales by name") << "mmrep_out_stock_date"
                                   << "rbuy_sale_name";
    QTest::newRow("purchase lots") << "mmrep_in_stock_sn"
                                   << "rbuy_sale_lod_sn:0";
    QTest::newRow("sale lots") << "mmrep_out_stock_sn"
                               << "rbuy_sale_lod_sn:1";
    QTest::newRow("re-order point") << "mmrep_point"
                                    << "Point";
    QTest::newRow("expiring lots") << "mmrep_expire"
                                   << "expire_product";
    QTest::newRow("gross profit") << "mmrep_profit"
                                  << "rep_profit";
    QTest::newRow("stock card") << "mmrep_stockcard"
                                << "rStock_Card_All";
}

void TestLineReportWindows::menuOpensEachReport() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    // Ends the fixture started by init(), because startMain() brings up the program in a folder of
    // its own. Qt Test calls cleanup() once more after the test, so stopping twice has to be
    // harmless.
    cleanup();
    RunFolder folder;
    QVERIFY(folder.ok());
    // Declared before the main window, so that it outlives it even when a check returns early.
    ScriptedPrompter prompter;
    auto main = startMain(prompter);
    // A disabled action ignores trigger(), so the item is enabled first, whatever state the menu
    // starts in.
    main->setMenuItemEnabled(item, true);
    main->findChild<QAction *>(item)->trigger();
    QString opened;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Passes over the main window and any other window that is not the expected one or not
        // shown. If the report did not open, the name stays empty and the comparison fails.
        if (w->objectName() != window.section(':', 0, 0) || !w->isVisible())
            continue;
        if (auto *lots = qobject_cast<Trbuy_sale_lod_sn *>(w))
            opened = w->objectName() + ":" + QString::number(int(lots->Kind()));
        else
            opened = w->objectName();
    }
    QCOMPARE(opened, window);
    // Opening a report from the menu must not show the user any message.
    QVERIFY(prompter.log.empty());
    // The main window goes first, while the prompter and the folder it was started with still
    // exist.
    main.reset();
}

void TestLineReportWindows::hiddenItemsStayHidden() {
    cleanup();
    RunFolder folder;
    QVERIFY(folder.ok());
    ScriptedPrompter prompter;
    auto main = startMain(prompter);
    // An action's isVisible() tells whether it is offered at all, not whether its menu is open at
    // the moment, so no menu has to be opened for the check.
    for (const char *item : {"mmrep_profit", "mmrep_stockcard", "mmrep_in_stock", "mmrep_out_stock"})
        QVERIFY2(!main->findChild<QAction *>(item)->isVisible(), item);
    main.reset();
}

QTEST_MAIN(TestLineReportWindows)
#include "tst_line_report_windows.moc"
