/*
 * Drives the customer, supplier, staff, profit, tax and best-buy report windows against a small
 * March 2022 shop, then the main menu that opens them. Each test opens a window through the
 * fixture, fills in its fields, clicks its buttons, and reads the result from the grid, the
 * labels, the prepared report pages, the CSV or the PDF. The fixture's t runs the SQL, p holds the
 * messages shown to the user and out records the print calls. The cglobal settings (language,
 * report kind, VAT) are shared state, and the tests mostly set them before building a window. The
 * expected figures all derive from the rows inserted by shop(), so a change there moves many of
 * them.
 */
#include "app/cmain.h"
#include "appfixtures.h"
#include "core/cglobal.h"
#include "pdftools.h"
#include "platform/fakeprintoutput.h"
#include "platform/qtprintoutput.h"
#include "print/reportoutput.h"
#include "reports/C_sTax.h"
#include "reports/cBest_Buy.h"
#include "reports/cProfit.h"
#include "reports/crepSale.h"
#include "reports/crepcust.h"
#include "reports/crepsupply.h"
#include "reportwindows.h"
#include "testsupport.h"
#include "ui/radiogroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// The real preview dialog, shown rather than run: it reports how many pages it painted.
class ShowRealPreview final : public PrintOutput {
public:
    // Stays at -1 unless a preview came up with at least one page, so a test can tell "never
    // painted" from a real count.
    int pages = -1;
    void preview(QPrinter &printer, const PaintPages &paint) override {
        // The dialog belongs to this function and is destroyed on return, so the page count has to
        // be copied out before then.
        std::unique_ptr<QPrintPreviewDialog> dialog(QtPrintOutput::createPreview(printer, paint));
        dialog->show();
        auto *widget = dialog->findChild<QPrintPreviewWidget *>();
        // The preview widget lays out its pages while events are handled. The wait runs the event
        // loop until there is a page or the time limit passes; show() does not block as exec()
        // would.
        if (widget && QTest::qWaitFor([widget] { return widget->pageCount() > 0; }))
            pages = widget->pageCount();
    }
    // The other ways of printing are refused or do nothing, so a report that took one of them
    // would leave pages at -1.
    void previewPages(QPrinter &, const PreviewPages &) override {}
    bool choosePrinter(QPrinter &) override { return false; }
    bool useDefaultPrinter(QPrinter &) override { return false; }
};

// A file that cannot be opened comes back as a single line naming its path, so the failed
// comparison shows which file was missing.
QStringList csvLines(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {"<no file " + path + ">"};
    // Text ending in a line break splits into one piece too many: "a\r\nb\r\n" gives "a", "b" and
    // "". The empty last piece is dropped so that the size is the number of lines. Lines ended by
    // a bare "\n" would stay joined and fail the comparisons.
    QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList titles(QTableView *grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Clicks the button as a user would, so whatever the window does on a change of choice runs too.
// The item must exist, since the pointer is used unchecked.
void choose(RadioGroup *group, int item) {
    group->item(item)->click();
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture is a private base, so its
// members are not taken for test slots.
class TestReportWindows : public QObject, private ReportWindowFixture {
    Q_OBJECT

    void exec(const QString &sql, const QVariantList &binds = {}) { QVERIFY(t->exec(sql, binds)); }
    // The quote in O''Brien is doubled for SQL only; the stored name is O'Brien.
    void shop() {
        exec("insert into customer (cust_no, cust_name, cust_group, cust_add1, cust_add4, cust_tel, cust_attn, "
             "cust_card) values ('C1', 'O''Brien', 'A', '1 Road', 'Lampang', '054', 'HQ', '0105')");
        exec("insert into supply (cust_no, cust_name, cust_attn, cust_card) values ('S1', 'Seller', 'B2', '0107')");
        // The amounts end in half cents on purpose: 7.005 and 0.705 round to 7.01 and 0.71, which
        // add up to 7.72, while the raw sum is 7.71. The two bills stand on the first and last day
        // of March and in different offices, so range ends and office choice both show in the
        // totals.
        exec("insert into invoice (inv_no, of_no, inv_date, cust_no, ref_order, total, tax, sum_total) values "
             "('INVV2000001', '000', '01/03/2022', 'C1', 'PO1', 100.005, 7.005, 107.01), "
             "('INVV2000002', '001', '31/03/2022', 'C1', 'PO2', 10, 0.705, 10.71)");
        // The receipt's own total of 400 differs from the 900 of its lines below, so a figure
        // shows which table it was summed from.
        exec("insert into order0 (inv_no, of_no, inv_date, cust_no, total, tax, sum_total) values "
             "('RECN3000001', '000', '15/03/2022', 'S1', 400, 0, 400)");
        // Apple has the larger quantity (3 + 2 = 5 against 4) and Banana the larger amount (500
        // against 300 + 100 = 400), so the two ranking orders give opposite results.
        exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, pro_qty, total) values "
             "('RECN3000001', '000', '15/03/2022', 'A', 'Apple', 3, 300), "
             "('RECN3000001', '000', '15/03/2022', 'A', 'Apple', 2, 100), "
             "('RECN3000001', '000', '15/03/2022', 'B', 'Banana', 4, 500)");
    }

private slots:
    // QTest runs this before every test function and every data row. If start() fails, QVERIFY
    // returns before shop() and the test itself is skipped.
    void init() {
        QVERIFY(start());
        shop();
    }
    void cleanup() { stop(); }

    void listingOpensEmptyAndSearchesWithAQuote();
    void listingEnterSearchesAndGridClickCopies();
    void listingCaptions_data();
    void listingCaptions();
    void listingPrintsAddressLines();
    void profitFigures_data();
    void profitFigures();
    void laoOfficeListHasAllOffices();
    void taxReportRunsAndExports();
    void taxReportEmptyMonthStillPrints();
    void taxReportCaptionsPrintWhole();
    void taxReportExportSaysOnlyWhatHappened();
    void taxReportToPdf();
    void bestBuyRanksAndExports_data();
    void bestBuyRanksAndExports();
    void bestBuyEmptyRangeDisablesOutputs();
    void bestBuyThroughTheRealPreview();
    void bestBuyRanksByTheShopsOwnVatSetting();
    void bestBuyTellsAFailedRead();
    void menuOpensEachReport_data();
    void menuOpensEachReport();
};

void TestReportWindows::listingOpensEmptyAndSearchesWithAQuote() {
    auto *w = open(new Trepcust);
    // Opening the window must also leave the global forms::repcust pointing at it.
    QCOMPARE(forms::repcust.data(), w);
    // The first search is of empty names: nothing, and no print.
    QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
    QVERIFY(!w->SpeedButton8->isEnabled());
    // A quote pasted straight into SQL text would end the string early and break the query; the
    // search has to find the name and show no message.
    w->Edit1->setText("O'Brien");
    w->Button1->click();
    QCOMPARE(GridColumn(w->DBGrid2, 0), QStringList{"C1"});
    QVERIFY(w->SpeedButton8->isEnabled());
    QVERIFY(p->log.empty());
    w->Edit1->setText("nobody");
    w->Button1->click();
    QCOMPARE(w->DBGrid2->model()->rowCount(), 0);
    QVERIFY(!w->SpeedButton8->isEnabled());
}

void TestReportWindows::listingEnterSearchesAndGridClickCopies() {
    auto *w = open(new Trepsupply);
    // Item 6 lists everybody, so Enter in an empty box finds the supplier here, unlike a name
    // search for nothing.
    choose(w->RadioGroup1, 6);
    QCOMPARE(w->Label1->text(), QString("ทั้งหมด"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(GridColumn(w->DBGrid2, 0), QStringList{"S1"});
    choose(w->RadioGroup1, 0);
    QCOMPARE(w->Label1->text(), QString("ชื่อ ที่ต้องการค้นหา"));
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(0, 3));
    // The slot is called directly, after the current cell is set, so no mouse position is needed.
    w->DBGrid2CellClick();
    QCOMPARE(w->Edit1->text(), QString("Seller"));
    // With everybody listed there is nothing to search for, so the click leaves the box empty
    // instead of copying the name.
    choose(w->RadioGroup1, 6);
    w->DBGrid2CellClick();
    QCOMPARE(w->Edit1->text(), QString());
}

// The language is given as its stored setting, "0", "1" or "2", and goes through
// languageFromSetting. The Lao screen is expected to keep the English "&Print".
void TestReportWindows::listingCaptions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstItem");
    QTest::addColumn<QString>("firstColumn");
    QTest::addColumn<QString>("print");
    QTest::newRow("th") << "0"
                        << " รายงานทะเบียนพนักงาน"
                        << "1. ชื่อ"
                        << "รหัสพนักงาน"
                        << "พิมพ์";
    QTest::newRow("en") << "1"
                        << " Report Sale/Officer"
                        << "Sale Name"
                        << "Sale Id."
                        << "&Print";
    QTest::newRow("lo") << "2"
                        << " ລາຍງານພະນັກງານຂາຍ"
                        << "ຊື່ ພນງ."
                        << "ລະຫັດ ພນງ."
                        << "&Print";
}

void TestReportWindows::listingCaptions() {
    QFETCH(QString, language);
    cglobal::Language = languageFromSetting(language);
    auto *w = open(new Trepsale);
    // QTEST compares with the data column of that name. value(0) gives an empty string for an
    // empty list, so a window without items fails the comparison rather than stopping the program.
    QTEST(w->windowTitle(), "title");
    QTEST(w->RadioGroup1->items().value(0), "firstItem");
    QTEST(titles(w->DBGrid2).value(0), "firstColumn");
    QTEST(w->SpeedButton8->text(), "print");
    // The salary stays out of sight; the last column is the e-mail address.
    QVERIFY(w->DBGrid2->isColumnHidden(8));
    // Field 9 comes right after the hidden column 8. The cast holds only while the grid's model is
    // a ReportGridModel.
    QCOMPARE(static_cast<ReportGridModel *>(w->DBGrid2->model())->fieldAt(9), QString("SALE_EMAIL"));
}

void TestReportWindows::listingPrintsAddressLines() {
    cglobal::Language = ScreenLanguage::English;
    auto *w = open(new Trepcust);
    // Item 2 searches by customer number, hence "C1" in the box.
    choose(w->RadioGroup1, 2);
    w->Edit1->setText("C1");
    w->Button1->click();
    w->SpeedButton8->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // Prepares the pages again straight from the report, so that texts can be looked up by element
    // name without a preview.
    const PreparedReport prepared = w->RLReport1.prepare();
    QCOMPARE(prepared.pageCount(), 1);
    const PreparedPage &page = prepared.pages.first();
    QCOMPARE(page.first("RLLabel14")->text, QString("Cust Id."));
    // Only the first and fourth address lines are filled; the two empty ones between them must
    // leave no extra spaces.
    QCOMPARE(page.first("RLMemo1")->text, QString("1 Road Lampang Tel. 054"));
    QCOMPARE(page.first("RLDBText2")->text, QString("O'Brien"));
}

void TestReportWindows::profitFigures_data() {
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("office");          // combo index
    QTest::addColumn<QStringList>("figures"); // purchases, sales, difference
    // Sales are 107.01 + 10.71 = 117.72, from bills on both end dates. Purchases are the receipt's
    // own 400, and the difference is 117.72 - 400 = -282.28.
    QTest::newRow("both ends included, purchases above sales")
        << QDate(2022, 3, 1) << QDate(2022, 3, 31) << 0 << QStringList{"400.00", "117.72", "-282.28"};
    QTest::newRow("begin after end") << QDate(2022, 3, 31) << QDate(2022, 3, 1) << 0
                                     << QStringList{"0.00", "0.00", "0.00"};
    // Combo index 2 is office 001, which has only the second bill and no receipt, so the
    // difference equals the sales.
    QTest::newRow("office 001") << QDate(2022, 3, 1) << QDate(2022, 3, 31) << 2
                                << QStringList{"0.00", "10.71", "10.71"};
}

void TestReportWindows::profitFigures() {
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(int, office);
    QFETCH(QStringList, figures);
    auto *w = open(new Tprofit);
    QCOMPARE(w->Label6->text(), QString("0.00"));
    QCOMPARE(w->ComboBox2->itemText(2), QString("001"));
    w->DT_Picker1->setDate(begin);
    w->DT_Picker2->setDate(end);
    w->ComboBox2->setCurrentIndex(office);
    w->SpeedButton3->click();
    // The labels are not numbered in reading order: Label7 holds purchases, Label6 sales and
    // Label8 the difference.
    QCOMPARE((QStringList{w->Label7->text(), w->Label6->text(), w->Label8->text()}), figures);
}

// A Lao user chooses all offices like everyone else, and the first run counts them all.
void TestReportWindows::laoOfficeListHasAllOffices() {
    // Set before the window is built, so that the office list is filled with the Lao captions.
    cglobal::Language = ScreenLanguage::Lao;
    auto *w = open(new Tprofit);
    QCOMPARE(w->ComboBox2->itemText(0), QString("ທັ້ງຫມົດ"));
    QCOMPARE(w->ComboBox2->currentIndex(), 0);
    w->DT_Picker1->setDate(QDate(2022, 3, 1));
    w->DT_Picker2->setDate(QDate(2022, 3, 31));
    w->SpeedButton3->click();
    QCOMPARE(w->Label6->text(), QString("117.72"));
    // All offices means an empty filter, not the caption's text; filtering by the Lao words would
    // match no bill, and the total would not be 117.72.
    QCOMPARE(cglobal::OfficeFilter, QString());
    QCOMPARE(w->windowTitle(), QString("ລາຍໄດ້ - ການໃຊ້ຈ່າຍ"));
}

void TestReportWindows::taxReportRunsAndExports() {
    cglobal::TaxReportKind = 1;
    auto *w = open(new TsTax);
    QCOMPARE(w->Kind(), TaxKind::Output);
    // Nothing has been run yet, so there is nothing to print or export.
    QVERIFY(!w->BitBtn4->isEnabled());
    QVERIFY(!w->btnexport->isEnabled());
    w->ComboBox1->setCurrentText("03");
    w->ComboBox2->setCurrentText("2022");
    w->SpeedButton2->click();
    QCOMPARE(GridColumn(w->DBGrid1, 1), (QStringList{"INVV2000001", "INVV2000002"}));
    // Each tax is rounded to two places with halves going up. Binary doubles cannot hold 7.005
    // exactly, so plain formatting could print 7.00.
    QCOMPARE(GridColumn(w->DBGrid1, 7), (QStringList{"7.01", "0.71"}));
    // 100.005 + 10 = 110.005, shown as 110.01.
    QCOMPARE(w->Label4->text(), QString("110.01"));
    // The sum of the rounded rows, 7.01 + 0.71, so that the total agrees with the column above it.
    QCOMPARE(w->Label1->text(), QString("7.72"));
    // Adds the two figures shown, 110.01 + 7.72 = 117.73. The bills' stored sums would give
    // 117.72, the figure the profit window shows.
    QCOMPARE(w->Label6->text(), QString("117.73"));
    QVERIFY(w->BitBtn4->isEnabled());
    QVERIFY(w->btnexport->isEnabled());
    w->btnexport->click();
    const QStringList lines = csvLines("CSV/ภาษีขาย.csv");
    QCOMPARE(lines.size(), 3);
    // The computed fields come first, then the query's own: mtax carries the rounded 7.01 and TAX
    // the stored 7.005.
    QCOMPARE(lines[0], QString("'mcust_attn','mcust_card','mtax','INV_DATE','INV_NO','REF_ORDER','CUST_NO','TOTAL',"
                               "'TAX','CUST_NAME','CUST_CARD'"));
    QCOMPARE(lines[1], QString("'HQ','0105','7.01','01/03/2022','INVV2000001','PO1','C1','100.005','7.005','O'Brien',"
                               "'0105'"));
    QCOMPARE(p->texts(),
             (QStringList{"บันทึกลงแฟ้ม  CSV/ภาษีขาย.csv สำเร็จ...", "ดำเนินการสร้างแฟ้ม CSV/ภาษีขาย.csv เรียบร้อยแล้ว..."}));
}

// A month without documents is still a return to print; export follows the first run that found documents.
void TestReportWindows::taxReportEmptyMonthStillPrints() {
    cglobal::TaxReportKind = 0;
    auto *w = open(new TsTax);
    QCOMPARE(w->windowTitle(), QString("ภาษีซื้อ"));
    QVERIFY(!w->BitBtn4->isEnabled());
    w->ComboBox1->setCurrentText("03");
    w->ComboBox2->setCurrentText("2022");
    w->SpeedButton2->click(); // the only receipt of March is without VAT
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(w->BitBtn4->isEnabled());
    QVERIFY(!w->btnexport->isEnabled());
    QCOMPARE(w->Label6->text(), QString("0.00"));

    cglobal::TaxReportKind = 1;
    auto *sales = open(new TsTax);
    sales->ComboBox1->setCurrentText("03");
    sales->ComboBox2->setCurrentText("2022");
    sales->SpeedButton2->click();
    QCOMPARE(sales->DBGrid1->model()->rowCount(), 2);
    QVERIFY(sales->btnexport->isEnabled());
    // April has no bills, so the total must go back to 0.00 rather than keep March's figure.
    sales->ComboBox1->setCurrentText("04");
    sales->SpeedButton2->click();
    QCOMPARE(sales->DBGrid1->model()->rowCount(), 0);
    QVERIFY(sales->BitBtn4->isEnabled());
    QVERIFY(sales->btnexport->isEnabled());
    QCOMPARE(sales->Label6->text(), QString("0.00"));
}

// Every caption of the printed listing fits its box, so none runs into its neighbour: each text measured
// in the font it prints with.
void TestReportWindows::taxReportCaptionsPrintWhole() {
    for (int kind : {0, 1}) {
        cglobal::TaxReportKind = kind;
        auto *w = open(new TsTax);
        w->ComboBox1->setCurrentText("03");
        w->ComboBox2->setCurrentText("2022");
        w->SpeedButton2->click();
        const PreparedReport prepared = w->RLReport1.prepare();
        QVERIFY(prepared.pageCount() >= 1);
        int checked = 0;
        QStringList cut;
        for (const PlacedElement &e : prepared.pages.first().elements) {
            // Only fixed captions are measured; an empty one takes no room.
            if (e.kind != ElementKind::Label || e.text.isEmpty())
                continue;
            QFont font;
            font.setFamilies({"Loma", "DejaVu Sans", "Phetsarath OT"});
            // QFont refuses a pixel size of zero or less, so 1 is the least.
            font.setPixelSize(qMax(1, e.font.pixelSize));
            font.setBold(e.font.bold);
            font.setStyleStrategy(QFont::PreferNoShaping);
            const double width = QFontMetricsF(font).horizontalAdvance(e.text);
            // Half a pixel is allowed for fractional widths: in a box of 80, a text of 80.4 passes
            // and one of 80.6 is listed.
            if (width > e.rect.width() + 0.5)
                cut << QStringLiteral("%1 '%2': %3 px in %4").arg(e.name, e.text).arg(width).arg(e.rect.width());
            ++checked;
        }
        // Without a least count the test would pass on a page where no caption was found at all.
        QVERIFY(checked >= 12);
        // The misfits are collected first, so one failure names all of them for that kind.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
}

// A file that could not be written is not announced as made.
void TestReportWindows::taxReportExportSaysOnlyWhatHappened() {
    cglobal::TaxReportKind = 1;
    auto *w = open(new TsTax);
    w->ComboBox1->setCurrentText("03");
    w->ComboBox2->setCurrentText("2022");
    w->SpeedButton2->click();
    // With the folder gone the file cannot be opened for writing, which forces the failure.
    QVERIFY(QDir("CSV").removeRecursively());
    w->btnexport->click();
    QCOMPARE(p->texts(), QStringList{"ไม่สามารถดำเนิการได้..."});
    QVERIFY(QDir().mkpath("CSV"));
    // The Thai failure message is cleared so that the next check sees only what the second export
    // says.
    p->clear();
    // The language changes while the window stays open, so the second click shows that the export
    // follows the language of the moment: no message, and no file under the Thai name.
    cglobal::Language = ScreenLanguage::English;
    w->btnexport->click();
    QVERIFY(p->log.empty());
    QVERIFY(!QFile::exists("CSV/ภาษีขาย.csv"));
}

void TestReportWindows::taxReportToPdf() {
    cglobal::TaxReportKind = 1;
    cglobal::ShopName = "Kestrom Shop";
    exec("update prismsys set of_taxid = '0999999999999'");
    auto *w = open(new TsTax);
    w->ComboBox1->setCurrentText("03");
    w->ComboBox2->setCurrentText("2022");
    w->SpeedButton2->click();
    out->pdfPath = QDir::current().filePath("tax.pdf");
    w->BitBtn4->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    const PdfInfo info = ReadPdfInfo(out->pdfPath);
    QCOMPARE(info.pages, 1);
    // 210 mm is the width of A4, 210 / 25.4 * 72 = about 595.3 points; less than a point of
    // difference is allowed for rounding.
    QVERIFY(qAbs(info.pagePts.width() - mmToPts(210)) < 1);
    const QString text = PdfText(out->pdfPath);
    // The message of a failure is the text that was not found in the PDF.
    for (const char *expected :
         {"INVV2000001", "INVV2000002", "PO1", "110.01", "7.72", "Kestrom Shop", "0999999999999", "117.73"})
        QVERIFY2(text.contains(expected), expected);
}

void TestReportWindows::bestBuyRanksAndExports_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("firstTwo");
    QTest::newRow("th, by quantity") << "0" << 0 << "CSV/รายงานสินค้าที่ซื้อมาก.csv"
                                     << QStringList{"'mcount_pro_no','msum_pro_qty','msum_total','PRO_NO','PRO_NAME',"
                                                    "'sqty','st'",
                                                    "'','5','400','A','Apple','5','400'"};
    // Order 1 ranks by amount, so Banana's 500 leads although its quantity is smaller.
    QTest::newRow("lo writes the English name") << "2" << 1 << "CSV/Report Best Buy.csv"
                                                << QStringList{"'mcount_pro_no','msum_pro_qty','msum_total',"
                                                               "'PRO_NO','PRO_NAME','sqty','st'",
                                                               "'','4','500','B','Banana','4','500'"};
}

void TestReportWindows::bestBuyRanksAndExports() {
    QFETCH(QString, language);
    QFETCH(int, order);
    QFETCH(QString, file);
    QFETCH(QStringList, firstTwo);
    cglobal::Language = languageFromSetting(language);
    cglobal::BestReportKind = 0;
    auto *w = open(new TBest_Buy);
    QVERIFY(!w->SpeedButton2->isEnabled());
    QVERIFY(!w->Button_CSV->isEnabled());
    w->picker1->setText("01/03/2022");
    // The receipt is dated on this very day, so the run also shows that the end date is included.
    w->picker2->setText("15/03/2022");
    choose(w->RadioGroup1, order);
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 0), order == 0 ? (QStringList{"A", "B"}) : (QStringList{"B", "A"}));
    // Apple stands in row 0 when ranked by quantity and in row 1 when ranked by amount, so its row
    // number equals order and the same figures serve both cases.
    QCOMPARE(GridColumn(w->DBGrid1, 2).value(order), QString("5.00"));
    QCOMPARE(GridColumn(w->DBGrid1, 3).value(order), QString("400.00"));
    QVERIFY(w->SpeedButton2->isEnabled());
    w->Button_CSV->click();
    QCOMPARE("CSV/" + w->CsvFileName(), file);
    // The heading and the best ranked product; the lines after them are left out.
    QCOMPARE(csvLines(file).mid(0, 2), firstTwo);
}

void TestReportWindows::bestBuyEmptyRangeDisablesOutputs() {
    cglobal::BestReportKind = 0;
    auto *w = open(new TBest_Buy);
    w->picker1->setText("01/03/2022");
    w->picker2->setText("15/03/2022");
    // A run that finds products comes first, so that the buttons are seen to go from enabled to
    // disabled.
    w->SpeedButton3->click();
    QVERIFY(w->Button_CSV->isEnabled());
    w->picker1->setText("16/03/2022"); // after the end
    w->SpeedButton3->click();
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!w->SpeedButton2->isEnabled());
    QVERIFY(!w->Button_CSV->isEnabled());
    QVERIFY(p->log.empty());
}

void TestReportWindows::bestBuyThroughTheRealPreview() {
    cglobal::Language = ScreenLanguage::English;
    cglobal::BestReportKind = 0;
    ShowRealPreview preview;
    // Takes the place of the recording output for this test; preview has to live until the print
    // button has been clicked.
    setPrintOutput(&preview);
    auto *w = open(new TBest_Buy);
    QCOMPARE(w->windowTitle(), QString(" Best Buy"));
    w->picker1->setText("01/03/2022");
    w->picker2->setText("31/03/2022");
    w->SpeedButton3->click();
    w->SpeedButton2->click();
    // A value of -1 here would mean that the preview was never reached or painted nothing.
    QCOMPARE(preview.pages, 1);
    const PreparedPage page = w->RLReport1.prepare().pages.first();
    QCOMPARE(page.first("RLLabel1")->text, QString("Best Buy"));
    QCOMPARE(page.first("RLLabel2")->text, QString("Product Id."));
    // One quantity for each ranked product, Apple and Banana, with Apple's 5.00 first.
    QCOMPARE(page.find("RLDBText3").size(), 2);
    QCOMPARE(page.first("RLDBText3")->text, QString("5.00"));
}

// Printing a VAT document sets the print forms' own VAT kind; the ranking follows the shop's setting.
void TestReportWindows::bestBuyRanksByTheShopsOwnVatSetting() {
    // Cherry's quantity of 9 beats Apple's 5, so it would lead the first ranking if its receipt
    // were counted there.
    exec("insert into order0 (inv_no, of_no, inv_date, cust_no, sum_total) values "
         "('RECV4000001', '000', '15/03/2022', 'S1', 90)");
    exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, pro_qty, total) values "
         "('RECV4000001', '000', '15/03/2022', 'C', 'Cherry', 9, 90)");
    cglobal::BestReportKind = 0;
    // The two settings are given opposite values, and swapped for the second run, so that
    // following the wrong one changes the result both times.
    cglobal::PrintHaveVat = "1";
    auto *w = open(new TBest_Buy);
    w->picker1->setText("01/03/2022");
    w->picker2->setText("31/03/2022");
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 0), (QStringList{"A", "B"}));
    cglobal::HaveVat = "1";
    cglobal::PrintHaveVat = "0";
    w->SpeedButton3->click();
    QCOMPARE(GridColumn(w->DBGrid1, 0), QStringList{"C"});
}

// A ranking that cannot be read says so instead of passing for an empty one.
void TestReportWindows::bestBuyTellsAFailedRead() {
    cglobal::BestReportKind = 1;
    auto *w = open(new TBest_Buy);
    // Dropped once the window is open, so the failure falls on the run and not on the opening.
    exec("drop table invoice1");
    w->SpeedButton3->click();
    // QCOMPARE needs both sides to be of the same type, hence the std::size_t.
    QCOMPARE(p->log.size(), std::size_t(1));
    QCOMPARE(p->log.front().kind, QString("warning"));
    // Only the opening words are compared, as the text after them is not fixed here.
    QVERIFY2(p->last().startsWith("ไม่สามารถอ่านข้อมูลได้ "), qPrintable(p->last()));
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!w->Button_CSV->isEnabled());
}

void TestReportWindows::menuOpensEachReport_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    // The expected value is the window's object name, followed by a colon and the kind for windows
    // that serve two reports.
    QTest::newRow("most bought") << "mmrep_best_buy"
                                 << "Best_Buy:0";
    QTest::newRow("best selling") << "mmrep_best_sale"
                                  << "Best_Buy:1";
    QTest::newRow("input tax") << "mmrep_tax_in_stock"
                               << "sTax:0";
    QTest::newRow("output tax") << "mmrep_tax_out_stock"
                                << "sTax:1";
    QTest::newRow("customers") << "mmrep_cust"
                               << "repcust";
    QTest::newRow("suppliers") << "mmrep_supply"
                               << "repsupply";
    QTest::newRow("staff") << "mmrep_sale_per"
                           << "repsale";
    QTest::newRow("purchases against sales") << "mmrep_in_out"
                                             << "profit";
}

void TestReportWindows::menuOpensEachReport() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    // Ends the fixture's own session first, because this test starts the whole program in a run
    // folder of its own. QTest calls cleanup() again afterwards, so stop() has to bear a second
    // call.
    cleanup();
    RunFolder folder;
    QVERIFY(folder.ok());
    // Declared before main, so it outlives the window that uses it.
    ScriptedPrompter prompter;
    auto main = startMain(prompter);
    // A disabled action ignores trigger(), and the test would then find no window.
    main->setMenuItemEnabled(item, true);
    main->findChild<QAction *>(item)->trigger();
    main->findChild<QAction *>(item)->trigger(); // a second copy opens beside the first
    QString opened;
    int copies = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The list also holds the main window and hidden windows. section() takes the part before
        // the colon, "Best_Buy" from "Best_Buy:0", and the whole text when there is no colon.
        if (w->objectName() != window.section(':', 0, 0) || !w->isVisible())
            continue;
        ++copies;
        // Both reports of a pair share one object name, so the kind is added to tell them apart.
        // If several windows match, opened keeps the last one and copies counts them all.
        if (auto *best = qobject_cast<TBest_Buy *>(w))
            opened = w->objectName() + ":" + QString::number(int(best->Kind()));
        else if (auto *tax = qobject_cast<TsTax *>(w))
            opened = w->objectName() + ":" + QString::number(int(tax->Kind()));
        else
            opened = w->objectName();
    }
    QCOMPARE(opened, window);
    QCOMPARE(copies, 2);
    QVERIFY(prompter.log.empty());
    main.reset();
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestReportWindows)
#include "tst_report_windows.moc"
