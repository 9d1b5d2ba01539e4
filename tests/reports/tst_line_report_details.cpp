/*
 * Opens report windows on a few inserted bills and measures what surrounds the rows: band heights,
 * page breaks, hidden columns, captions, the fit of headings and units, and the gross profit's
 * starting dates. A test sets the globals that choose language and report kind, opens the window,
 * sets dates where it needs them and clicks the process button. It then reads the grid, lays the
 * report out with prepare(), or sends it to the fixture's output, which can write a PDF. The
 * fixture is started and stopped around every test and data row, so bills and windows do not carry
 * over.
 */
#include "core/cglobal.h"
#include "pdftools.h"
#include "print/bandedreport.h"
#include "print/reportoutput.h"
#include "reports/cexpire_product.h"
#include "reports/crStock_Card_All.h"
#include "reports/crbuy_sale_lod_sn.h"
#include "reports/crbuy_sale_name.h"
#include "reports/crbuy_sale_pro.h"
#include "reports/crep_profit.h"
#include "reportwindows.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

// The placed elements of one name over every page of a prepared report, top to bottom.
QList<const PlacedElement *> placed(const PreparedReport &report, const QString &name) {
    // The result points at placed elements and does not copy them, so the prepared report has to
    // stay alive while the list is in use.
    QList<const PlacedElement *> out;
    for (const PreparedPage &page : report.pages)
        out += page.find(name);
    return out;
}

// The fields of a report grid's hidden columns, left to right.
QStringList hiddenFields(QTableView *grid) {
    // A grid with another kind of model gives a null pointer here; the loop is then skipped and
    // the empty result fails against any expected list.
    auto *model = qobject_cast<ReportGridModel *>(grid->model());
    QStringList out;
    for (int c = 0; model && c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            out << model->fieldAt(c);
    }
    return out;
}

} // namespace

// What the line report windows show beyond their rows: the lot layout's details, the grids' kept
// columns, the captions of the three screen languages and the gross profit's first dates.
class TestLineReportDetails : public QObject, private ReportWindowFixture {
    Q_OBJECT

    void exec(const QString &sql) { QVERIFY2(t->exec(sql), qPrintable(sql)); }
    // One sale bill of March 2026 per entry, each with one line carrying those details.
    void saleLinesWithDetails(const QStringList &details) {
        // Entry 0 becomes bill INVN1000001 with lot L1, entry 29 bill INVN1000030 with lot L30.
        // The number is padded to six digits, so the bills sort in the order of the entries.
        for (int i = 0; i < details.size(); ++i) {
            const QString no = QStringLiteral("INVN1%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            exec(QStringLiteral("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no, "
                                "sale_name, discount) values ('%1', '000', '05/03/2026', '10:00:00', 'C1', 'Somchai', "
                                "'S1', 'Anan', 0)")
                     .arg(no));
            // The entry itself goes into attrib2. It is put in by the last arg(), so a percent
            // sign with a digit inside it would not be taken for a placeholder.
            exec(QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, "
                                "pro_qty, pro_unit, unit_price, discount, price, tax, total, stk_post) values ('%1', "
                                "'000', '05/03/2026', 'A1', 'Milk', 'L%2', '%3', 1, 'box', 20, 0, 20, 0, 20, 1)")
                     .arg(no)
                     .arg(i + 1)
                     .arg(details.at(i)));
        }
    }
    // One bill with a milk line that has a lot and details and a soap line that has neither, plus
    // a receipt of 24 milk from before the sale. Each of the four windows in the hidden column
    // test finds at least one row here.
    void shop() {
        exec("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, cust_name, sale_no, sale_name, "
             "discount) values ('INVN1000001', '000', '05/03/2026', '10:00:00', 'C1', 'Somchai', 'S1', 'Anan', 0)");
        exec("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, attrib2, pro_qty, pro_unit, "
             "unit_price, discount, price, tax, total, stk_post) values "
             "('INVN1000001', '000', '05/03/2026', 'A1', 'Milk', 'L1', 'box 1', 5, 'box', 20, 0, 100, 0, 100, 1), "
             "('INVN1000001', '000', '05/03/2026', 'B1', 'Soap', '', '', 2, 'pc', 15.5, 0, 31, 0, 31, 1)");
        exec("insert into order0 (inv_no, of_no, inv_date, cust_name, discount) values "
             "('RECN3000001', '000', '01/03/2026', 'Seller', 0)");
        exec("insert into order1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, pro_qty, pro_unit, unit_price, "
             "price, tax, total, stk_post) values "
             "('RECN3000001', '000', '01/03/2026', 'A1', 'Milk', 'L1', 24, 'box', 12, 288, 0, 288, 2)");
    }
    // Opens the lot window for sales, with the kind set before the window is built, and processes
    // March 2026, the month of the bills inserted here. The caller gets a window that has already
    // been run, so its bills must be in the database first.
    Trbuy_sale_lod_sn *saleLots() {
        cglobal::LotSnReportKind = "1";
        auto *w = open(new Trbuy_sale_lod_sn);
        w->DT_Picker1->setDate(QDate(2026, 3, 1));
        w->DT_Picker2->setDate(QDate(2026, 3, 31));
        w->SpeedButton3->click();
        return w;
    }

private slots:
    void init() { QVERIFY(start()); }
    void cleanup() { stop(); }

    void lotLayoutBandHoldsTheDetails();
    void lotLayoutPdfPagesHoldEveryDetailsLine();
    void gridsKeepTheirHiddenColumns_data();
    void gridsKeepTheirHiddenColumns();
    void captionsOfEachLanguage_data();
    void captionsOfEachLanguage();
    void listingHeadingsFitTheirColumns_data();
    void listingHeadingsFitTheirColumns();
    void unitColumnsHoldTheWidestUnit_data();
    void unitColumnsHoldTheWidestUnit();
    void grossProfitFirstRunFindsTodaysBills();
};

// Band heights are read as the distance between the bill numbers of neighbouring rows. The fourth
// line is there to mark where the third band ends, and its own empty details show that nothing
// spills over into it.
void TestLineReportDetails::lotLayoutBandHoldsTheDetails() {
    const QString serial = QStringLiteral("SN-WXYZ0123456789WXYZ0123456789WXYZ01234");
    QCOMPARE(serial.size(), 40); // the widest details the column holds
    saleLinesWithDetails({QString(), QStringLiteral("box 1"), serial, QString()});
    auto *w = saleLots();
    QCOMPARE(w->Lines()->rowCount(), 4);
    w->SpeedButton4->click();
    // The click sends the report to the output; prepare() then gives the placed boxes to measure.
    const PreparedReport r = w->RLReport1.prepare();
    QCOMPARE(r.pageCount(), 1);
    const QList<const PlacedElement *> bills = placed(r, "RLDBText1");
    const QList<const PlacedElement *> details = placed(r, "RLDBText5");
    QCOMPARE(bills.size(), 4);
    QCOMPARE(details.size(), 4);
    // Needs a following row: with four bills, 0 to 2 are the valid arguments.
    auto bandHeight = [&](int row) { return bills.at(row + 1)->rect.top() - bills.at(row)->rect.top(); };
    // A second line adds 16 to the band, 22 + 16 = 38, the same line height the wrapped text is
    // measured with below.
    QCOMPARE(bandHeight(0), 22.0); // no details
    QCOMPARE(bandHeight(1), 38.0); // short details: the band of two lines
    QCOMPARE(details.at(1)->text, QString("box 1"));

    // Forty characters without a blank: broken inside the word, printed whole, and the band below them.
    const PlacedElement *longDetails = details.at(2);
    QVERIFY(!longDetails->clip);
    // The breaks made by wrapping are kept in the placed text. Joined without them, the pieces
    // must give the serial back, so no character is lost and no hyphen added.
    const QStringList lines = longDetails->text.split('\n');
    QVERIFY2(lines.size() >= 2, qPrintable(longDetails->text));
    QCOMPARE(lines.join(QString()), serial);
    // The box has to grow with its lines: three lines, for example, need at least 48.
    QVERIFY(longDetails->rect.height() >= lines.size() * 16.0);
    QVERIFY(bandHeight(2) >= 38.0);
    // The wrapped text must end before the next bill number begins, or the two would print over
    // each other.
    QVERIFY(longDetails->rect.bottom() <= bills.at(3)->rect.top());
    QVERIFY(details.at(3)->text.isEmpty());
}

void TestLineReportDetails::lotLayoutPdfPagesHoldEveryDetailsLine() {
    QStringList details;
    for (int i = 1; i <= 30; ++i)
        details << QStringLiteral("Blue %1").arg(i);
    // Thirty bands of 38 make 1140, against 660 if each stayed at the single height of 22.
    saleLinesWithDetails(details);
    auto *w = saleLots();
    QCOMPARE(w->Lines()->rowCount(), 30);
    // With a path set, the test output also writes the pages to this PDF when the preview is
    // shown. The calls list still holds just the one preview.
    out->pdfPath = QDir::current().filePath("lots.pdf");
    w->SpeedButton4->click();
    QCOMPARE(out->calls, QStringList{"preview"});
    // Every line has details, so every band is two lines high: thirty of them need a second page.
    QCOMPARE(ReadPdfInfo(out->pdfPath).pages, 2);
    const QString first = PdfText(out->pdfPath, 1), second = PdfText(out->pdfPath, 2);
    // "Blue 1" is also the start of "Blue 10" to "Blue 19", so the first entry is looked for as a
    // whole word.
    QVERIFY(first.contains("INVN1000001") && first.contains(QRegularExpression("\\bBlue 1\\b")));
    QVERIFY(second.contains("INVN1000030") && second.contains("Blue 30"));
    // The second page continues the list: the first bill must not be printed again there.
    QVERIFY(!second.contains("INVN1000001"));
}

void TestLineReportDetails::gridsKeepTheirHiddenColumns_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("hidden");
    // The names stand in the order of the grid's columns, as hiddenFields() reads them. The empty
    // name is a hidden column whose field name is empty.
    QTest::newRow("sales by product") << "sales" << QStringList{"CUST_NO", "SALE_NO",        "total_price",
                                                                "",        "total_rate_vat", "PRO_UNIT"};
    QTest::newRow("lot lines") << "lots" << QStringList{"PRO_UNIT"};
    QTest::newRow("gross profit") << "profit" << QStringList{"CUST_NO", "SALE_NO"};
    QTest::newRow("stock card") << "card" << QStringList{"due_date", "cust_no", "pro_qty"};
}

// Each branch opens one window and hands on its grid and its process button; the checks after that
// are the same for all of them. The window stays open after its branch ends, so both pointers
// remain usable.
void TestLineReportDetails::gridsKeepTheirHiddenColumns() {
    QFETCH(QString, window);
    QFETCH(QStringList, hidden);
    shop();
    QTableView *grid = nullptr;
    QPushButton *run = nullptr;
    if (window == "sales") {
        // The mode is set before the window is constructed, as in the other tests that open a
        // sales window.
        cglobal::SalesReportMode = "1";
        auto *w = open(new Trbuy_sale_pro);
        w->DT_Picker1->setDate(QDate(2026, 3, 1));
        w->DT_Picker2->setDate(QDate(2026, 3, 31));
        grid = w->DBGrid1;
        run = w->SpeedButton3;
    } else if (window == "lots") {
        auto *w = saleLots();
        grid = w->DBGrid1;
        run = w->SpeedButton3;
    } else if (window == "profit") {
        auto *w = open(new Trep_profit);
        // This window and the stock card take their dates as typed day/month/year text, where the
        // sales and lot windows have date editors.
        w->picker1->setText("01/03/2026");
        w->picker2->setText("31/03/2026");
        grid = w->DBGrid1;
        run = w->SpeedButton3;
    } else {
        auto *w = open(new TrStock_Card_All);
        w->ComboBox1->setCurrentText("A1");
        w->picker1->setText("01/01/2026");
        w->picker2->setText("31/03/2026");
        grid = w->DBGrid1;
        run = w->SpeedButton1;
    }
    // The columns are hidden from the moment the window opens, before there are any rows.
    QCOMPARE(hiddenFields(grid), hidden);
    // A run replaces the rows; the columns stay hidden, and the codes are there for whoever reads them.
    run->click();
    // An empty grid would prove little about a run, so rows are required before the columns are
    // checked again.
    QVERIFY(grid->model()->rowCount() > 0);
    QCOMPARE(hiddenFields(grid), hidden);
    // The second run replaces rows that are already on screen, where the first one filled an empty
    // grid.
    run->click();
    QCOMPARE(hiddenFields(grid), hidden);
}

void TestLineReportDetails::captionsOfEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    // After the label's name come the captions in Thai, English and Lao, in the order of the
    // language settings 0, 1 and 2; the loop below relies on that when it reads r[lang + 1].
    const char *const sales[][4] = {{"Label1", "ตั้งแต่วันที่", "Begin Date", "ຕັ້ງແຕ່ວັນທີ່"},
                                    {"Label2", "ถึงวันที่", "End Date", "ສິ້ນສຸດວັນທີ່"},
                                    {"Label14", "เวลา", "Time", "ເວລາ"},
                                    {"Label15", "เวลา", "Time", "ເວລາ"},
                                    {"Label31", "สนง / สาขา", "Office/Branch", "ສນງ./ສາຂາ"}};
    const char *const lots[][4] = {{"Label1", "ตั้งแต่วันที่", "Begin Date", "ຕັ້ງແຕ່ວັນທີ່"},
                                   {"Label2", "ถึงวันที่", "End Date", "ສິ້ນສຸດວັນທີ່"},
                                   {"Label31", "ต้องการดู สนง / สาขา", "Office/Branch", "ສນງ./ສາຂາ"}};
    // The table is taken by reference so that it keeps its length, which lets one loop serve both
    // the five sales labels and the three lot labels.
    auto rows = [](const char *window, const auto &table) {
        for (const auto &r : table) {
            for (int lang = 0; lang < 3; ++lang)
                QTest::addRow("%s %s %d", window, r[0], lang)
                    << QString::number(lang) << window << r[0] << QString::fromUtf8(r[lang + 1]);
        }
    };
    rows("sales", sales);
    rows("lots", lots);
    // The lot grid's VAT column: titled in English as in Lao, not left in Thai.
    QTest::newRow("lots grid VAT 0") << "0"
                                     << "lots"
                                     << "DBGrid1:11" << QString("มูลค่าภาษี");
    QTest::newRow("lots grid VAT 1") << "1"
                                     << "lots"
                                     << "DBGrid1:11" << QString("Tax");
    QTest::newRow("lots grid VAT 2") << "2"
                                     << "lots"
                                     << "DBGrid1:11" << QString("ພາສີ");
}

void TestLineReportDetails::captionsOfEachLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    // The language is set before the window is constructed, so the captions read below are those
    // it opens with.
    cglobal::Language = languageFromSetting(language);
    cglobal::SalesReportMode = "1";
    cglobal::LotSnReportKind = "1";
    // The two windows are different classes, so both are cast to QWidget to give the choice one
    // type. The sales captions are read from the window by name, not from the one by product.
    QWidget *w = window == "sales" ? static_cast<QWidget *>(open(new Trbuy_sale_name))
                                   : static_cast<QWidget *>(open(new Trbuy_sale_lod_sn));
    // A label written "DBGrid1:11" means the heading of column 11 of that grid; the part after the
    // colon is the column number, counted from 0.
    if (label.startsWith("DBGrid1:")) {
        auto *grid = w->findChild<QTableView *>("DBGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->model()->headerData(label.section(':', 1).toInt(), Qt::Horizontal).toString(), caption);
        return;
    }
    auto *l = w->findChild<QLabel *>(label);
    // A renamed label fails here with a clear message, before its text is read through a null
    // pointer.
    QVERIFY(l);
    QCOMPARE(l->text(), caption);
}

void TestLineReportDetails::listingHeadingsFitTheirColumns_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    // Two listings in three languages give six cases.
    for (const char *window : {"sales", "lots"}) {
        for (const char *language : {"0", "1", "2"})
            QTest::addRow("%s %s", window, language) << window << language;
    }
}

// Every heading of a listing prints whole in its column, in every language: a word wider than its column
// (the Lao unit heading in bold) is set smaller, not cut.
void TestLineReportDetails::listingHeadingsFitTheirColumns() {
    QFETCH(QString, window);
    QFETCH(QString, language);
    cglobal::Language = languageFromSetting(language);
    cglobal::SalesReportMode = "1";
    cglobal::LotSnReportKind = "1";
    // The bills go in before either window runs, so both listings have lines to print under their
    // headings.
    shop();
    BandedReport *report = nullptr;
    if (window == "sales") {
        auto *w = open(new Trbuy_sale_pro);
        w->DT_Picker1->setDate(QDate(2026, 3, 1));
        w->DT_Picker2->setDate(QDate(2026, 3, 31));
        w->SpeedButton3->click();
        report = &w->RLReport1;
    } else {
        report = &saleLots()->RLReport1;
    }
    const PreparedReport r = report->prepare();
    QVERIFY(r.pageCount() >= 1);
    int headings = 0;
    QList<double> baselines;
    // Goes through the band as designed and looks each heading up on the first prepared page, so
    // that a heading which was never placed is noticed too.
    for (const ReportElement &e : report->band("RLBand1").elements()) {
        // Left out are elements that are not labels, labels without text, and RLLabel1; none of
        // them enters the count at the end.
        if (e.kind != ElementKind::Label || e.name == "RLLabel1" || e.text.isEmpty())
            continue;
        const QList<const PlacedElement *> p = r.pages.first().find(e.name);
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.first()->text, e.text);
        // Measures with the font the heading was placed in, not the designed one, because fitting
        // may have made it smaller.
        QVERIFY2(ReportTextWidth(p.first()->font, p.first()->text) <= p.first()->rect.width(), qPrintable(e.text));
        // The baseline is the top of the box plus the font's ascent. A smaller heading has to
        // start lower to share it: top 10 with ascent 12 and top 13 with ascent 9 both stand at
        // 22.
        baselines << p.first()->rect.top() + ReportAscent(p.first()->font);
        ++headings;
    }
    // A heading set smaller stands on the line of the others.
    for (double baseline : baselines)
        QVERIFY2(qAbs(baseline - baselines.first()) <= 0.5,
                 qPrintable(QStringLiteral("%1 against %2").arg(baseline).arg(baselines.first())));
    // Without this count the loop could pass by skipping everything. It changes when a heading is
    // added to either listing or removed.
    QCOMPARE(headings, window == "sales" ? 8 : 7);
}

void TestLineReportDetails::unitColumnsHoldTheWidestUnit_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("unit");
    // The longer Thai and Lao words are cut to ten. left() counts characters as stored, so vowel
    // and tone marks drawn above or below a letter use up places as well.
    const QStringList units = {QStringLiteral("BOTTLE"), QStringLiteral("CARTON-24X"), QStringLiteral("แพ็คใหญ่"),
                               QStringLiteral("กล่องใหญ่พิเศษ").left(10), QStringLiteral("ກະປ໋ອງໃຫຍ່ພິເສດ").left(10)};
    // Three listings with five units each give fifteen cases.
    for (const char *listing : {"sales by date", "expiring lots", "lot and serial"}) {
        for (const QString &unit : units)
            QTest::addRow("%s, %s", listing, qPrintable(unit)) << listing << unit;
    }
}

// Every listing's unit column holds the widest unit the product register takes (ten characters), in the
// print font, with the pixel the print keeps from the box's edge.
void TestLineReportDetails::unitColumnsHoldTheWidestUnit() {
    QFETCH(QString, listing);
    QFETCH(QString, unit);
    QVERIFY(unit.size() <= 10);
    BandedReport *report = nullptr;
    QString band, element;
    if (listing == "sales by date") {
        report = &open(new Trbuy_sale_pro)->RLReport1;
        band = "RLBand2";
        element = "RLDBText7";
    } else if (listing == "expiring lots") {
        report = &open(new Texpire_product)->RLReport1;
        band = "RLBand2";
        element = "RLDBText6";
    } else {
        // The unit column checked for the lot window is the one in its second layout, RLReport2;
        // the tests above look at the first.
        report = &saleLots()->RLReport2;
        band = "RLBand7";
        element = "RLDBText17";
    }
    const ReportElement &e = report->band(band).element(element);
    // Makes sure the named element is still the unit column, so that a changed layout cannot have
    // the test measure some other box.
    QCOMPARE(e.field, QStringLiteral("PRO_UNIT"));
    QVERIFY2(ReportTextWidth(e.font, unit) <= e.width - 1,
             qPrintable(QStringLiteral("%1 wide in %2").arg(ReportTextWidth(e.font, unit)).arg(e.width)));
}

void TestLineReportDetails::grossProfitFirstRunFindsTodaysBills() {
    // The sale windows write the header's date with the Gregorian year (and some a Buddhist-era line date).
    const QDate today = QDate::currentDate();
    exec(QStringLiteral("insert into invoice (inv_no, of_no, inv_date, inv_time, cust_no, sale_no) values "
                        "('INVN1000009', '000', '%1', '09:00:00', 'C1', 'S1')")
             .arg(today.toString("dd/MM/yyyy")));
    // Adding 543 years turns 2026 into 2569. A range check on the line's date as it stands would
    // miss the bill, so the sale has to be found through its header.
    exec(
        QStringLiteral("insert into invoice1 (inv_no, of_no, inv_date, pro_no, pro_name, attrib, pro_qty, unit_price, "
                       "discount, price, stk_post) values ('INVN1000009', '000', '%1', 'B1', 'Soap', '', 2, 15, 0, 30, "
                       "1)")
            .arg(today.addYears(543).toString("dd/MM/yyyy")));
    // The date fields are left alone on purpose: the range the window opens with must already
    // include today.
    auto *w = open(new Trep_profit);
    w->SpeedButton3->click();
    QCOMPARE(w->Lines()->rowCount(), 1);
    DataTable lines;
    // The listing is read in full into a table, from which a field can be taken by row and name.
    QVERIFY(ReadWholeListing(*w->Lines(), &lines));
    QCOMPARE(lines.text(0, "INV_NO"), QString("INVN1000009"));
    QCOMPARE(w->Label8->text(), QString("30.00")); // no purchase: the whole sale is margin
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestLineReportDetails)
#include "tst_line_report_details.moc"
